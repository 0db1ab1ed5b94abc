import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { ContractMargin } from "./MarginPage";

export const PEYMANKARI_MARGIN_KEY = ["peymankari-margin"] as const;
export const peymankariMarginQuery = () =>
  queryOptions({ queryKey: PEYMANKARI_MARGIN_KEY, queryFn: () => apiRead(wireList(wireRecord<ContractMargin>({ id: entityId })), "/peymankari/margin") });
