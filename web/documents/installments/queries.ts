import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { MoneyRequest, SerializedPayment } from "@/shared/settlement";
import type { InstallmentPreview, InstallmentRow, InstallmentSaleBody, InstallmentSaleRequest, InstallmentSettings } from "./terms";

const previewSchema = wireRecord<InstallmentPreview>({
  total: rialText,
  markup: rialText,
  down: rialText,
  credit: rialText,
  perInstallment: rialText,
});
const rowListSchema = wireList(
  wireRecord<InstallmentRow>({
    id: entityId,
    dueDate: isoDateText,
    amount: rialText,
    outstanding: rialText,
    penaltyDue: rialText,
    state: z.string(),
  }),
);
const settingsSchema = wireRecord<InstallmentSettings>({
  markupBpPerMonth: z.number(),
  penaltyBpPerMonth: z.number(),
  graceDays: z.number(),
});

/** The keys of the installments: `all` reaches every filter of the list. */
export const installmentKeys = {
  all: ["installments"] as const,
  list: (status: string, personId: string | null) => ["installments", status, personId] as const,
  settings: ["installment-settings"] as const,
  preview: (requestJson: string | null) => ["installment-preview", requestJson] as const,
};

/** The installments of one state, of everyone or of one person. */
export const installmentsQuery = (status: string, personId: string | null) =>
  queryOptions({
    queryKey: installmentKeys.list(status, personId),
    queryFn: () => apiRead(rowListSchema, "/installments", { query: { status, personId } }),
  });

export const installmentSettingsQuery = () =>
  queryOptions({ queryKey: installmentKeys.settings, queryFn: () => apiRead(settingsSchema, "/installments/settings") });

/**
 * The terms of an installment sale before it is made, keyed by the request's
 * text so the same request is asked once; the request is sent as that text reads.
 */
export const installmentPreviewQuery = (requestJson: string | null) =>
  queryOptions({
    queryKey: installmentKeys.preview(requestJson),
    queryFn: () =>
      apiRead(previewSchema, "/installments/sale/preview", {
        method: "POST",
        body: JSON.parse(requestJson!) as InstallmentSaleRequest,
      }),
  });

/** After a receipt, a penalty or a sale: every list of instalments and the dashboard are stale. */
export function installmentsWritten(qc: QueryClient): Promise<void> {
  return invalidateAfterWrite(qc, installmentKeys.all);
}

/** PUT /installments/settings: the monthly markup and penalty (basis points) and the days of grace. */
export async function saveInstallmentSettings(qc: QueryClient, body: InstallmentSettings): Promise<void> {
  await apiRequest("/installments/settings", { method: "PUT", body });
  await invalidateAfterWrite(qc, installmentKeys.settings);
}

/**
 * POST /installments/{id}/pay, sent with a key: the payments of one
 * instalment. A receipt against another outstanding than the one shown (an
 * earlier one went through though its answer was lost) is another receipt,
 * even for the same amount, so the outstanding is the request's subject.
 */
export function installmentPayRequest(row: Pick<InstallmentRow, "id" | "outstanding">, payments: SerializedPayment[]): MoneyRequest {
  return { path: `/installments/${row.id}/pay`, body: { payments }, subject: row.outstanding };
}

/** POST /installments/sale, sent with a key: the sale with its down payment, guarantors and cheques. */
export function installmentSaleRequest(body: Omit<InstallmentSaleBody, "opId">): MoneyRequest {
  return { path: "/installments/sale", body: { ...body } };
}

/** POST /installments/remind: a text message to each customer with an instalment due within `days`; nothing is recorded. */
export function sendInstallmentReminders(days: number): Promise<{ sent: number }> {
  return apiRequest<{ sent: number }>("/installments/remind", { method: "POST", body: { days } });
}

/** POST /installments/penalties: the late penalties issued as invoices, of everyone or of one person. */
export async function issueLatePenalties(qc: QueryClient, personId: string | null): Promise<unknown[]> {
  const issued = await apiRequest<unknown[]>("/installments/penalties", { method: "POST", body: personId ? { personId } : {} });
  await installmentsWritten(qc);
  return issued;
}
