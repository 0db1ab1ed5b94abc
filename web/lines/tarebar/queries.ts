import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireRecord } from "@/framework/value/wire";
import type { WasteReport } from "./WastePage";
import { TAREBAR_WASTE_KEY } from "./shared";

export const tarebarWasteQuery = () =>
  queryOptions({ queryKey: TAREBAR_WASTE_KEY, queryFn: () => apiRead(wireRecord<WasteReport>({}), "/tarebar/waste") });
