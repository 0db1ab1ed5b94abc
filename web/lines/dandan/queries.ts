import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { EntityId } from "@/shared/vocabulary";
import type { LabStatus, ToothState } from "./model";

export const CHART_KEY = ["tooth-chart"] as const;
export const PLANS_KEY = ["dental-plans"] as const;
/** What a write to a chart or a plan makes stale. */
export const WRITE_KEYS = [CHART_KEY, PLANS_KEY];

/** One tooth's entry in a patient's chart. */
export interface ToothChartEntry {
  tooth: number;
  state: ToothState;
  surfaces: string;
}

export interface DentalPlanItem {
  id: EntityId;
  tooth: number | null;
  title: string;
  price: string;
  lab: string | null;
  labFee: string;
  labStatus: LabStatus;
  status: string;
}

export interface InstalmentDue {
  due: string;
  amount: string;
  state: string;
}

export interface DentalPlan {
  id: EntityId;
  number: number | string;
  patient: string;
  status: string;
  total: string;
  done: string;
  paid: string;
  balance: string;
  items: DentalPlanItem[];
  schedule: InstalmentDue[];
}

const chartSchema = wireRecord<ToothChartEntry>({ tooth: z.number(), state: z.string() });

/** GET one patient's tooth chart: an entry for every tooth that is not healthy. */
export const toothChartQuery = (personId: EntityId) =>
  queryOptions({
    queryKey: [...CHART_KEY, personId],
    queryFn: () => apiRead(wireList(chartSchema), `/dandan/patients/${encodeURIComponent(String(personId))}/chart`),
  });

/** A row of the plan; a laboratory status the page has no word for is shown as it came. */
const planItemSchema = wireRecord<DentalPlanItem>({
  id: entityId,
  tooth: z.number().nullable(),
  title: z.string(),
  price: rialText,
  lab: z.string().nullable(),
  labFee: rialText,
  labStatus: z.string(),
  status: z.string(),
});

const instalmentSchema = wireRecord<InstalmentDue>({ due: z.string(), amount: rialText, state: z.string() });

const planSchema = wireRecord<DentalPlan>({
  id: entityId,
  number: z.union([z.number(), z.string()]),
  patient: z.string(),
  status: z.string(),
  total: rialText,
  done: rialText,
  paid: rialText,
  balance: rialText,
  items: wireList(planItemSchema),
  schedule: wireList(instalmentSchema),
});

/** GET /dandan/plans, of one patient or of everyone. */
export const dentalPlansQuery = (personId: EntityId | null) =>
  queryOptions({
    queryKey: [...PLANS_KEY, personId ?? "all"],
    queryFn: () => apiRead(wireList(planSchema), "/dandan/plans", personId ? { query: { personId } } : {}),
  });
