import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, isoDateText, quantityValue, wireList, wireRecord } from "@/framework/value/wire";
import type { ExpiryBoard, ExpiryRow, ExpirySettings } from "./ExpiryPage";

export const LABANIAT_EXPIRY_KEY = ["labaniat-expiry"] as const;
const expiryRowSchema = wireRecord<ExpiryRow>({
  batchId: entityId,
  itemId: entityId,
  item: z.string(),
  batchNo: z.string(),
  expiryDate: isoDateText.nullable().optional(),
  daysLeft: z.number().nullable().optional(),
  qty: quantityValue,
  supplierId: entityId,
  supplier: z.string().nullable().optional(),
  state: z.enum(["ok", "soon", "expired", "today", "none"]),
  stateLabel: z.string(),
  returnable: z.boolean(),
});

const expirySettingsSchema = wireRecord<ExpirySettings>({ soonDays: z.number(), returnWindowDays: z.number() });

const expiryBoardSchema = wireRecord<ExpiryBoard>({ rows: wireList(expiryRowSchema), settings: expirySettingsSchema });

export const labaniatExpiryQuery = () =>
  queryOptions({ queryKey: LABANIAT_EXPIRY_KEY, queryFn: () => apiRead(expiryBoardSchema, "/labaniat/expiry") });
