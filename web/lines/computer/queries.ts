import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { PARTS_KEY } from "./BuildPage";
import type { PartGroup } from "./BuildPage";

/** GET /computer/parts, kept as sent; the page reads its members. */
export const partsQuery = () => queryOptions({ queryKey: PARTS_KEY, queryFn: () => apiRead(wireList(wireRecord<PartGroup>({})), "/computer/parts") });
