import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { CASE_TEMPLATES_KEY } from "./model";
import type { CaseTemplates } from "./model";

/** GET /x/cases/templates, kept as sent; the page reads its members. */
export const caseTemplatesQuery = () => queryOptions({ queryKey: CASE_TEMPLATES_KEY, queryFn: () => apiRead(wireRecord<CaseTemplates>({}), "/x/cases/templates") });
