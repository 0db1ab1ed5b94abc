import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { EntityId } from "@/shared/vocabulary";
import type { DentalPlan, ToothChartEntry } from "./PlansPage";

export const CHART_KEY = ["tooth-chart"] as const;
export const PLANS_KEY = ["dental-plans"] as const;

const chartSchema = wireRecord<ToothChartEntry>({ tooth: z.number(), state: z.string() });

/** GET one patient's tooth chart: an entry for every tooth that is not healthy. */
export const toothChartQuery = (personId: EntityId) =>
  queryOptions({
    queryKey: [...CHART_KEY, personId],
    queryFn: () => apiRead(wireList(chartSchema), `/dandan/patients/${encodeURIComponent(String(personId))}/chart`),
  });

const planSchema = wireRecord<DentalPlan>({
  id: entityId,
  total: rialText,
  paid: rialText,
  balance: rialText,
  items: wireList(wireRecord({ id: entityId })),
  schedule: wireList(wireRecord({ due: z.string() })),
});

/** GET /dandan/plans, of one patient or of everyone. */
export const dentalPlansQuery = (personId: EntityId | null) =>
  queryOptions({
    queryKey: [...PLANS_KEY, personId ?? "all"],
    queryFn: () => apiRead(wireList(planSchema), "/dandan/plans", personId ? { query: { personId } } : {}),
  });
