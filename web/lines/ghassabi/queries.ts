import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import type { Breakdown, CutTemplate } from "./model";
import type { ColdBoard } from "./model";

export const GHASSABI_TEMPLATES_KEY = ["ghassabi-templates"] as const;
export const GHASSABI_BREAKDOWNS_KEY = ["ghassabi-breakdowns"] as const;
export const GHASSABI_COLD_KEY = ["ghassabi-cold"] as const;

/** GET /ghassabi/templates, kept as sent; the page reads its members. */
export const ghassabiTemplatesQuery = () => queryOptions({ queryKey: GHASSABI_TEMPLATES_KEY, queryFn: () => apiRead(wireList(wireRecord<CutTemplate>({})), "/ghassabi/templates") });

/** GET /ghassabi/breakdowns, kept as sent; the page reads its members. */
export const ghassabiBreakdownsQuery = () => queryOptions({ queryKey: GHASSABI_BREAKDOWNS_KEY, queryFn: () => apiRead(wireList(wireRecord<Breakdown>({})), "/ghassabi/breakdowns") });

/** GET /ghassabi/cold, kept as sent; the page reads its members. */
export const ghassabiColdQuery = () => queryOptions({ queryKey: GHASSABI_COLD_KEY, queryFn: () => apiRead(wireRecord<ColdBoard>({}), "/ghassabi/cold") });
