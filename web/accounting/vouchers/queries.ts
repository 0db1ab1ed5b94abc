import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { ListResource } from "@/frame/ui";
import { entityId, isoDateText, rialText, wirePage, wireRecord } from "@/framework/value/wire";
import { z } from "zod";
import type { Voucher, VoucherRow } from "@/shared/account-lookups";
import { voucherSchema } from "@/shared/account-lookups/schemas";
import type { VoucherSaveRequest } from "./model";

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

/**
 * POST /accounting/vouchers (a new voucher) or PUT /accounting/vouchers/{id}:
 * saves the voucher with its lines and status. The saved voucher is put in
 * the cache under its own key, so its page draws it without asking again;
 * the lists are marked stale without waiting.
 */
export async function saveVoucher(qc: QueryClient, id: string | null, body: VoucherSaveRequest): Promise<Voucher> {
  const saved = id
    ? await apiRequest<Voucher>(voucherPath(id), { method: "PUT", body })
    : await apiRequest<Voucher>("/accounting/vouchers", { method: "POST", body });
  void invalidateAfterWrite(qc, voucherKeys.lists);
  qc.setQueryData(voucherKeys.one(saved.id), saved);
  return saved;
}

/** The body of POST /accounting/vouchers/finalize: the vouchers to make final. */
export interface FinalizeVouchersBody {
  ids: string[];
}

/**
 * POST /accounting/vouchers/finalize: makes the listed vouchers final. The
 * lists are marked stale; `awaitLists` waits for them (the list page), the
 * editor does not.
 */
export async function finalizeVouchers(qc: QueryClient, body: FinalizeVouchersBody): Promise<{ finalized: number }> {
  const answer = await apiRequest<{ finalized: number }>("/accounting/vouchers/finalize", { method: "POST", body });
  await invalidateAfterWrite(qc, voucherKeys.lists);
  return answer;
}

/**
 * The voucher whose state changed: the lists and the voucher itself stale,
 * without waiting. A deleted voucher is marked stale but not asked again.
 */
function voucherWritten(qc: QueryClient, id: string, refetch = true): void {
  void invalidateAfterWrite(qc, voucherKeys.lists);
  void qc.invalidateQueries({ queryKey: voucherKeys.one(id), refetchType: refetch ? "active" : "none" });
}

/** POST /accounting/vouchers/finalize for the one voucher the editor shows. */
export async function finalizeVoucher(qc: QueryClient, id: string): Promise<void> {
  const body: FinalizeVouchersBody = { ids: [id] };
  await apiRequest("/accounting/vouchers/finalize", { method: "POST", body });
  voucherWritten(qc, id);
}

/** POST /accounting/vouchers/{id}/reverse: issues the reversing voucher of a final one and answers it. */
export async function reverseVoucher(qc: QueryClient, id: string): Promise<Voucher> {
  const reversal = await apiRequest<Voucher>(`${voucherPath(id)}/reverse`, { method: "POST", body: {} });
  voucherWritten(qc, id);
  return reversal;
}

/** DELETE /accounting/vouchers/{id}: removes a voucher that is not final. */
export async function deleteVoucher(qc: QueryClient, id: string): Promise<void> {
  await apiRequest(voucherPath(id), { method: "DELETE" });
  voucherWritten(qc, id, false);
}
