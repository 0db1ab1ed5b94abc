import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { FxRevaluation } from "./model";

const revaluationListSchema = wireList(
  wireRecord<FxRevaluation>({ id: entityId, date: isoDateText, gain: rialText, loss: rialText, status: z.string() }),
);
const presetListSchema = wireList(wireRecord<{ code: string; name: string }>({ code: z.string(), name: z.string() }));

/** The keys of the foreign-currency pages; `position` is the fiscal-year report's family. */
export const fxKeys = {
  position: ["fx-position"] as const,
  revaluations: ["fx-revaluations"] as const,
  presets: ["currency-presets"] as const,
};

export const fxRevaluationsQuery = () =>
  queryOptions({ queryKey: fxKeys.revaluations, queryFn: () => apiRead(revaluationListSchema, "/finance/fx/revaluations") });

/** The currencies the service knows, offered when adding one. */
export const currencyPresetsQuery = () =>
  queryOptions({ queryKey: fxKeys.presets, queryFn: () => apiRead(presetListSchema, "/finance/currencies/presets") });
