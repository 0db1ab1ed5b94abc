import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { itemsForSelectQuery } from "@/shared/lookups";
import type { TailoringOrder } from "./OrdersPage";

/** An open order; the page reads missing measurements or next stages as none. */
const orderSchema = wireRecord<TailoringOrder>({
  id: entityId,
  number: z.union([z.number(), z.string()]),
  customer: z.string(),
  dueOn: isoDateText.nullable(),
  garment: z.string(),
  measures: z.record(z.number()).nullish(),
  fabric: z.string(),
  price: rialText,
  deposit: rialText,
  stage: z.string(),
  stageLabel: z.string(),
  fittings: z.number(),
  next: z.array(z.string()).nullish(),
  remaining: rialText,
});

export const MEZON_ORDERS_KEY = ["mezon-orders"] as const;

/** The open tailoring orders with their measurements, stage and the stages they may move to. */
export const mezonOrdersQuery = () =>
  queryOptions({ queryKey: MEZON_ORDERS_KEY, queryFn: () => apiRead(wireList(orderSchema), "/mezon/orders") });

export const MEZON_FABRICS_KEY = ["mezon-fabrics"] as const;
/** The items offered as the order's fabric. */
export const mezonFabricsQuery = () => itemsForSelectQuery(MEZON_FABRICS_KEY[0]);

/** The body measurements in their order, in centimetres. */
export const MEASURES = [
  { key: "height", label: "قد لباس" },
  { key: "shoulder", label: "سرشانه" },
  { key: "chest", label: "دور سینه" },
  { key: "waist", label: "دور کمر" },
  { key: "hip", label: "دور باسن" },
  { key: "sleeve", label: "قد آستین" },
  { key: "arm", label: "دور بازو" },
  { key: "neck", label: "دور گردن" },
] as const;

export const WRITES = [MEZON_ORDERS_KEY];
