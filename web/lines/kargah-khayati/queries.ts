import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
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
