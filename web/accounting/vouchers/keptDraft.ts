import { z } from "zod";
import { keptAmount } from "@/frame/drafts";
import type { VoucherLineDraft } from "./model";

/** What the voucher editor keeps of its typing. */
export interface VoucherDraftState {
  date: string;
  description: string;
  lines: VoucherLineDraft[];
}

/** The kept voucher as read back: the lines without their keys on screen. */
export const keptVoucherSchema = z.object({
  date: z.string(),
  description: z.string(),
  lines: z.array(
    z.object({
      accountId: z.string().nullable(),
      detailId: z.string().nullable(),
      debit: keptAmount.nullable(),
      credit: keptAmount.nullable(),
      description: z.string(),
      costCenterId: z.string().nullable(),
      projectId: z.string().nullable(),
      currency: z.string().nullable(),
      fx: z.string(),
      fxRate: keptAmount.nullable(),
    }),
  ),
});

export type KeptVoucher = z.infer<typeof keptVoucherSchema>;

const blankLine = (l: VoucherLineDraft) =>
  !l.accountId && !l.detailId && l.debit === null && l.credit === null && l.description === "" &&
  !l.costCenterId && !l.projectId && !l.currency && l.fx === "" && l.fxRate === null;

/** Whether a new voucher holds anything typed (its date alone is not typing). */
export const typedNothing = (v: VoucherDraftState) => v.description === "" && v.lines.every(blankLine);
