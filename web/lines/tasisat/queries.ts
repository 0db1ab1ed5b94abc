import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { InstallKit } from "./model";

const kitSchema = wireRecord<InstallKit>({
  id: entityId,
  name: z.string(),
  unitLabel: z.string(),
  labor: rialText,
  estimate: rialText,
  lines: wireList(wireRecord<InstallKit["lines"][number]>({ itemId: entityId, name: z.string(), qty: quantityValue })),
});

export const TASISAT_KITS_KEY = ["tasisat-kits"] as const;

/** The installation kits: each one's materials per unit, its labour and the service's estimate. */
export const tasisatKitsQuery = () =>
  queryOptions({ queryKey: TASISAT_KITS_KEY, queryFn: () => apiRead(wireList(kitSchema), "/tasisat/kits") });
