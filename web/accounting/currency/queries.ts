import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { CURRENCIES_KEY, fiscalYearReport } from "@/shared/account-lookups";
import type { FxPosition, FxRevaluation } from "./model";

const revaluationListSchema = wireList(
  wireRecord<FxRevaluation>({ id: entityId, date: isoDateText, gain: rialText, loss: rialText, status: z.string() }),
);
const presetListSchema = wireList(wireRecord<{ code: string; name: string }>({ code: z.string(), name: z.string() }));

/** The foreign balances of the fiscal year on a day, with what revaluing them would post. */
export const fxPositionReport = fiscalYearReport(
  "fx-position",
  "/finance/fx/position",
  wireRecord<FxPosition>({
    rows: z.array(z.object({ accountId: entityId, currency: z.string() }).passthrough()),
    missingRates: z.array(z.string()),
    gain: rialText,
    loss: rialText,
  }),
);

/** The keys of the foreign-currency pages; `position` is the fiscal-year report's family. */
export const fxKeys = {
  position: [fxPositionReport.name] as const,
  revaluations: ["fx-revaluations"] as const,
  presets: ["currency-presets"] as const,
};

export const fxRevaluationsQuery = () =>
  queryOptions({ queryKey: fxKeys.revaluations, queryFn: () => apiRead(revaluationListSchema, "/finance/fx/revaluations") });

/** The currencies the service knows, offered when adding one. */
export const currencyPresetsQuery = () =>
  queryOptions({ queryKey: fxKeys.presets, queryFn: () => apiRead(presetListSchema, "/finance/currencies/presets") });

/** POST /finance/currencies: adds one of the service's currencies (by its code) to the business. */
export async function addCurrency(qc: QueryClient, body: { code: string }): Promise<void> {
  await apiRequest("/finance/currencies", { method: "POST", body });
  await invalidateAfterWrite(qc, CURRENCIES_KEY);
}

/** The body of PUT /finance/currencies/{code}/rates: rials for one unit on a day. */
export interface RateBody {
  date: string;
  rate: bigint | null;
}

/** PUT /finance/currencies/{code}/rates: the day's rate; the currencies and the position change with it. */
export async function setCurrencyRate(qc: QueryClient, code: string, body: RateBody): Promise<void> {
  await apiRequest(`/finance/currencies/${encodeURIComponent(code)}/rates`, { method: "PUT", body });
  await invalidateAfterWrite(qc, CURRENCIES_KEY, fxKeys.position);
}

/** After posting or reversing a revaluation: the position and the list. */
const revaluationsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, fxKeys.position, fxKeys.revaluations);

/** POST /finance/fx/revaluations: posts the revaluation of the foreign balances on a day. */
export async function postRevaluation(qc: QueryClient, body: { date: string }): Promise<void> {
  await apiRequest("/finance/fx/revaluations", { method: "POST", body });
  await revaluationsWritten(qc);
}

/** POST /finance/fx/revaluations/{id}/reverse: reverses the latest final revaluation. */
export async function reverseRevaluation(qc: QueryClient, id: string): Promise<void> {
  await apiRequest(`/finance/fx/revaluations/${encodeURIComponent(id)}/reverse`, { method: "POST" });
  await revaluationsWritten(qc);
}
