import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { DRIVERS_KEY, WAYBILLS_KEY } from "./model";
import type { DriverSettleKind, FreightDriver, FreightTerms, Waybill } from "./model";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";

const freightDriverSchema = wireRecord<FreightDriver>({
  id: entityId,
  name: z.string(),
  mobile: z.string().nullable(),
  balance: rialText,
  inTransit: z.number(),
  monthLoads: z.number(),
  monthFreight: rialText,
  monthCommission: rialText,
});

/** GET /barbari/drivers. */
export const driversQuery = () => queryOptions({ queryKey: DRIVERS_KEY, queryFn: () => apiRead(wireList(freightDriverSchema), "/barbari/drivers") });

/** GET /barbari/waybills of one status filter ("همه": no status sent). */
export const waybillsQuery = (status: string) => {
  const { queryKey, query } = statusFilterQuery(WAYBILLS_KEY, status);
  return queryOptions({ queryKey, queryFn: () => apiRead(wireList(wireRecord<Waybill>({ id: entityId, freight: rialText, commission: rialText })), "/barbari/waybills", { query }) });
};

/** Every cached list of waybills, whatever its filter, and the drivers' balances. */
export const WRITES = [[WAYBILLS_KEY], DRIVERS_KEY];

/**
 * A waybill: the sender, the receiver (and their mobile when given), the way,
 * the cargo with its weight and packages, the driver and truck, the freight
 * (whole rials as text), the agency's commission in basis points, and whether
 * the freight is paid now or on delivery.
 */
export type WaybillBody = {
  senderId: string | undefined;
  receiverName: string;
  receiverMobile?: string;
  origin: string;
  destination: string;
  cargo: string;
  weightKg: number;
  packages: number;
  driverId: string | undefined;
  truckPlate: string;
  freight: string | undefined;
  commissionBp: number | null;
  terms: FreightTerms;
};

/** POST /barbari/waybills, sent with a key: prepaid with the freight's payments, postpaid without. */
export const waybillRequest = (body: WaybillBody): MoneyRequest => ({ path: "/barbari/waybills", body });

/** After a waybill is issued: the waybills and the drivers' balances are stale. */
export const waybillsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ...WRITES);

/** A driver's account settled (`kind`: paid, received or advanced), sent with its payment lines. */
export const settleDriverRequest = (driverId: string, kind: DriverSettleKind) => ({
  path: `/barbari/drivers/${encodeURIComponent(driverId)}/settle`,
  body: { kind },
});

/** POST /barbari/waybills/{id}/cancel: the waybill is void and its voucher reversed. */
export async function cancelWaybill(qc: QueryClient, id: string, reason: string): Promise<void> {
  await apiRequest(`/barbari/waybills/${encodeURIComponent(id)}/cancel`, { method: "POST", body: { reason } });
  await invalidateAfterWrite(qc, ...WRITES);
}

/** POST /barbari/waybills/{id}/deliver: the cargo reached its receiver. */
export async function deliverWaybill(qc: QueryClient, id: string): Promise<void> {
  await apiRequest(`/barbari/waybills/${encodeURIComponent(id)}/deliver`, { method: "POST" });
  await invalidateAfterWrite(qc, ...WRITES);
}

/** `settleDriverRequest` settled, its payment lines under `payments`; `[DRIVERS_KEY]` and the dashboard go stale after it. */
export const settleDriverSettlement = (driverId: string, kind: DriverSettleKind): SettlementWrite => ({ ...settleDriverRequest(driverId, kind), member: "payments", invalidate: [DRIVERS_KEY] });

/** `waybillRequest` settled, its payment lines under `payments`; `WRITES` and the dashboard go stale after it. */
export const waybillSettlement = (body: WaybillBody): SettlementWrite => ({ ...waybillRequest(body), member: "payments", invalidate: WRITES });
