import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import { entityId, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { InstallKit, KitDocument } from "./model";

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

/** A kit applied to a job: how many times, for whom. */
export interface KitJobBody {
  kitId: string;
  count: number;
  personId: string | number | null;
}

/** POST /tasisat/kits/apply with mode "quote": the job's price, nothing recorded. */
export const quoteKitJob = (body: KitJobBody) => apiRequest<KitDocument>("/tasisat/kits/apply", { method: "POST", body: { ...body, mode: "quote" } });

/** POST /tasisat/kits/apply, settled: the job invoiced; the kits go stale after it. */
export const kitJobRequest = (body: KitJobBody): MoneyRequest => ({ path: "/tasisat/kits/apply", body: { ...body } });

/** A new installation kit: its unit, the labour per unit (whole rials as text) and the items per unit. */
export interface NewKitBody {
  name: string;
  unitLabel: string;
  labor: string;
  lines: Array<{ itemId: string; qty: unknown }>;
}

/** POST /tasisat/kits. */
export async function createKit(qc: QueryClient, body: NewKitBody): Promise<void> {
  await apiRequest("/tasisat/kits", { method: "POST", body });
  await invalidateAfterWrite(qc, TASISAT_KITS_KEY);
}

/** `kitJobRequest` settled, its payment lines under `payments`; `[TASISAT_KITS_KEY]` and the dashboard go stale after it. */
export const kitJobSettlement = (body: KitJobBody): SettlementWrite => ({ ...kitJobRequest(body), member: "payments", invalidate: [TASISAT_KITS_KEY] });
