import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, quantityText, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { ImportFile } from "./model";

export const IMPORT_FILES_KEY = ["import-files"] as const;
/** What a write to an import file makes stale. */
export const WRITES = [IMPORT_FILES_KEY];

/** A currency amount: decimal text of the foreign unit, to two places. */
const fxText = quantityText;

const importLineSchema = wireRecord<ImportFile["lines"][number]>({
  id: entityId,
  item: z.string(),
  qty: quantityValue,
  // The unit price in hundredths of the foreign unit.
  fxUnitX100: z.union([z.string().regex(/^\d+$/), z.number().int()]),
  fxTotal: fxText,
  landedCost: rialText.nullable(),
  unitCost: rialText.nullable(),
});

const importCostSchema = wireRecord<ImportFile["costs"][number]>({
  id: entityId,
  kindLabel: z.string(),
  description: z.string(),
  payee: z.string(),
  amount: rialText,
});

const importFileSchema = wireRecord<ImportFile>({
  id: entityId,
  number: z.union([z.string(), z.number()]),
  title: z.string(),
  supplier: z.string(),
  currency: z.string(),
  stage: z.enum(["proforma", "registered", "shipped", "arrived", "cleared"]),
  stageLabel: z.string(),
  proformaNo: z.string(),
  proformaRate: rialText,
  orderRegNo: z.string(),
  blNo: z.string(),
  cottageNo: z.string(),
  fxTotal: fxText,
  paidFx: fxText,
  paidRial: rialText,
  costTotal: rialText,
  landed: rialText,
  fxEffect: rialText,
  lines: wireList(importLineSchema),
  costs: wireList(importCostSchema),
});

/** GET /bazargani/files. */
export const importFilesQuery = () => queryOptions({ queryKey: IMPORT_FILES_KEY, queryFn: () => apiRead(wireList(importFileSchema), "/bazargani/files") });
