import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import type { ListResource } from "@/frame/ui";
import { entityId, isoDateText, rialText, wirePage, wireRecord } from "@/framework/value/wire";
import { z } from "zod";
import type { VoucherRow } from "@/shared/account-lookups";
import { voucherSchema } from "@/shared/account-lookups/schemas";

/** The keys of the vouchers: `lists` reaches every list, `one(id)` one voucher. */
export const voucherKeys = {
  lists: ["vouchers"] as const,
  list: (fiscalYearId: string | null) => ["vouchers", fiscalYearId] as const,
  one: (id: string | null) => ["voucher", id] as const,
};

export const voucherPath = (id: string) => `/accounting/vouchers/${encodeURIComponent(id)}`;

/** One voucher with its lines. */
export const voucherQuery = (id: string) =>
  queryOptions({ queryKey: voucherKeys.one(id), queryFn: () => apiRead(voucherSchema, voucherPath(id)) });

const voucherRowSchema = wireRecord<VoucherRow>({
  id: entityId,
  number: z.number(),
  date: isoDateText,
  status: z.string(),
  totalDebit: rialText,
});

/** The vouchers of a fiscal year, paged. */
export const vouchersList = (fiscalYearId: string | null): ListResource<VoucherRow> => ({
  queryKey: voucherKeys.list(fiscalYearId),
  path: "/accounting/vouchers",
  schema: wirePage(voucherRowSchema),
});
