import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { fiscalYearReport } from "@/shared/account-lookups";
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
