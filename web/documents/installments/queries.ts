import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { InstallmentPreview, InstallmentRow, InstallmentSaleRequest, InstallmentSettings } from "./terms";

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
