import { z } from "zod";
import { keptAmount } from "@/frame/drafts";
import { itemSchema } from "@/shared/lookups";
import type { DocHead, DocLine } from "./model";

/** What a new stock document keeps of its typing. */
export interface DocDraftState {
  head: DocHead;
  lines: DocLine[];
}

/** The kept document as read back: its kind comes from the address, the lines come without their keys. */
export const keptDocSchema = z.object({
  head: z.object({
    date: z.string(),
    warehouseId: z.string(),
    toWarehouseId: z.string(),
    counterAccountId: z.string(),
    description: z.string(),
  }),
  lines: z.array(
    z.object({
      // The editor lists the item's units.
      item: itemSchema.refine((i) => Array.isArray(i.units)).nullable(),
      unitId: z.string(),
      qty: z.string(),
      unitCost: keptAmount.nullable(),
      batchNo: z.string(),
      expiryDate: z.string().nullable(),
      serials: z.string(),
    }),
  ),
});

export type KeptDoc = z.infer<typeof keptDocSchema>;

/** Whether the document holds anything typed (the date and the warehouse it starts on are not typing). */
export const typedNothing = ({ head, lines }: DocDraftState) =>
  head.description === "" &&
  head.toWarehouseId === "" &&
  head.counterAccountId === "" &&
  lines.every((l) => !l.item && l.qty === "" && l.unitCost === null && l.batchNo === "" && l.expiryDate === null && l.serials === "");
