import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { GARMENT_CUTS_KEY, GARMENT_WS_KEY, type CutSize, type GarmentCut, type SewingDispatch, type WorkshopBalance } from "./model";

const cutSizeSchema = wireRecord<CutSize>({
  id: entityId,
  label: z.string(),
  planned: z.number(),
  sent: z.number(),
  good: z.number(),
  damaged: z.number(),
});

const sewingDispatchSchema = wireRecord<SewingDispatch>({
  id: entityId,
  workshop: z.string(),
  fee: rialText,
  sent: z.number(),
  good: z.number(),
  damaged: z.number(),
  status: z.string(),
  sizes: wireList(wireRecord({ id: entityId, label: z.string(), sent: z.number(), good: z.number(), damaged: z.number() })),
});

const garmentCutSchema = wireRecord<GarmentCut>({
  id: entityId,
  number: z.union([z.string(), z.number()]),
  model: z.string(),
  status: z.string(),
  createdAt: z.string(),
  fabric: z.string(),
  fabricM: quantityValue,
  layers: z.number(),
  markerM: quantityValue,
  sizes: wireList(cutSizeSchema),
  wip: rialText,
  fees: rialText,
  value: rialText,
  unitCost: rialText.nullable(),
  dispatches: wireList(sewingDispatchSchema),
});

/** GET /kargah-khayati/cuts. */
export const garmentCutsQuery = () => queryOptions({ queryKey: GARMENT_CUTS_KEY, queryFn: () => apiRead(wireList(garmentCutSchema), "/kargah-khayati/cuts") });

const workshopBalanceSchema = wireRecord<WorkshopBalance>({ id: entityId, name: z.string(), pieces: z.number() });

/** GET /kargah-khayati/workshops. */
export const garmentWsQuery = () => queryOptions({ queryKey: GARMENT_WS_KEY, queryFn: () => apiRead(wireList(workshopBalanceSchema), "/kargah-khayati/workshops") });

/** What a write on the cuts changes: the cuts and the workshops' balances. */
export const CUT_WRITES = [GARMENT_CUTS_KEY, GARMENT_WS_KEY];

/** Marks the cuts and the workshops stale after a write. */
export const cutsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ...CUT_WRITES);

/** A cut: the model and the fabric, the layers, the marker's length, the waste and the sizes' ratio. */
export type CutBody = { modelItemId: string; fabricItemId: string; layers: number; markerM: number; wastePct: number; ratio: unknown };

/** POST /kargah-khayati/cuts: the cut ordered and its fabric taken out of stock; the answer numbers it. */
export const createCut = (body: CutBody) => apiRequest<{ number: number }>("/kargah-khayati/cuts", { method: "POST", body });

/** POST /kargah-khayati/cuts/{id}/dispatches: pieces of each size sent to a sewing workshop for a fee. */
export async function dispatchCut(qc: QueryClient, cutId: string, body: { personId: string; fee: string; sizes: Record<string, number> }) {
  await apiRequest(`/kargah-khayati/cuts/${encodeURIComponent(cutId)}/dispatches`, { method: "POST", body });
  await cutsWritten(qc);
}

/** POST /kargah-khayati/dispatches/{id}/receipts: the sewn pieces of each size received back, good and damaged. */
export async function receiveDispatch(qc: QueryClient, dispatchId: string, body: { good: Record<string, number>; damaged: Record<string, number> }) {
  await apiRequest(`/kargah-khayati/dispatches/${encodeURIComponent(dispatchId)}/receipts`, { method: "POST", body });
  await cutsWritten(qc);
}
