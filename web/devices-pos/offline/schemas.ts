import { z } from "zod";
import { entityId, wireRecord } from "@/framework/value/wire";
import type { OfflinePerson, OfflineStockRow, PullResponse, PulledItem, PushResult } from "./types";

const optionalText = z.string().nullable().optional();
/** Stock on the wire: thousandths of the main unit as integer decimal text. */
const thousandths = z.string().regex(/^-?\d+$/, "مقدار عددی نیست");

/**
 * A pulled item: kept as it came, with the members the store indexes and
 * searches by, and the point of sale sells with, checked.
 */
const pulledItemSchema = wireRecord<PulledItem>({
  id: entityId,
  name: z.string(),
  code: optionalText,
  isActive: z.boolean().optional(),
  searchKey: z.string().optional(),
  barcodes: z
    .array(z.object({ barcode: z.string(), unitId: optionalText }).passthrough())
    .nullable()
    .optional(),
});

const pulledPersonSchema = wireRecord<OfflinePerson>({
  id: entityId,
  displayName: z.string(),
  isActive: z.boolean().optional(),
  searchKey: z.string().optional(),
});

const stockRowSchema = wireRecord<OfflineStockRow>({
  itemId: entityId,
  warehouseId: z.string(),
  qty: thousandths,
  reserved: thousandths,
});

/**
 * GET /sync/pull. A page that does not match is refused whole, before
 * anything is written: the store keeps what it had, and the cursor stays.
 */
export const pullResponseSchema = wireRecord<PullResponse>({
  full: z.boolean(),
  items: z.array(pulledItemSchema),
  persons: z.array(pulledPersonSchema),
  stock: z.array(stockRowSchema),
  settings: z.unknown(),
  cursor: z.string().nullable(),
});

/** POST /sync/push: one row per operation answered. */
export const pushResultsSchema = z.array(wireRecord<PushResult>({ opId: z.string(), status: z.string() }));
