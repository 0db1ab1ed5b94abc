import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { EntityId } from "@/shared/vocabulary";
import type { LabStatus, ToothState } from "./model";
import type { SettlementWrite } from "@/shared/settlement";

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

/** PUT /dandan/patients/{id}/chart/{tooth}: the tooth's state and surfaces on the patient's chart. */
export async function setToothState(qc: QueryClient, personId: EntityId, tooth: number, body: { state: string; surfaces: string }): Promise<void> {
  await apiRequest(`/dandan/patients/${encodeURIComponent(String(personId))}/chart/${tooth}`, { method: "PUT", body });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
}

/** One treatment of a plan: the tooth (null for none), the service, the lab's fee and lab when one makes it, and the tooth's state after it. */
export type PlanItemBody = {
  tooth: number | null;
  itemId: EntityId;
  labFee?: string;
  labId: EntityId | null;
  toState: string | null;
};

/** A treatment plan: the patient, the treatments, and the instalments (their count and the first one's due date). */
export type PlanBody = {
  personId: EntityId;
  items: PlanItemBody[];
  installmentN: number;
  firstDue: string | null;
};

/** POST /dandan/plans without a down payment; the answer carries its number. */
export async function createPlan(qc: QueryClient, body: PlanBody): Promise<unknown> {
  const answer = await apiRequest("/dandan/plans", { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
  return answer;
}

/** The plan sent with its down payment's lines (under `downPayment`). */
export const planRequest = (body: PlanBody) => ({ path: "/dandan/plans", body });

/** A payment on a plan's balance, settled with its payment lines. */
export const planPaymentPath = (planId: EntityId) => `/dandan/plans/${encodeURIComponent(String(planId))}/pay`;

/** POST /dandan/items/{id}/lab: the treatment's lab work is sent out or received back. */
export async function moveLabWork(qc: QueryClient, itemId: EntityId, to: "sent" | "received"): Promise<void> {
  await apiRequest(`/dandan/items/${encodeURIComponent(String(itemId))}/lab`, { method: "POST", body: { to } });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
}

/** POST /dandan/items/{id}/done: the treatment is carried out and invoiced; the answer carries the invoice's number. */
export async function carryOutTreatment(qc: QueryClient, itemId: EntityId): Promise<{ number: number | string }> {
  const answer = await apiRequest<{ number: number | string }>(`/dandan/items/${encodeURIComponent(String(itemId))}/done`, { method: "POST" });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
  return answer;
}

/** `planRequest` settled, its payment lines under `downPayment`; `WRITE_KEYS` and the dashboard go stale after it. */
export const planSettlement = (body: PlanBody): SettlementWrite => ({ ...planRequest(body), member: "downPayment", invalidate: WRITE_KEYS });

/** A payment on the treatment plan, settled: the lines under `payments`; the plans go stale after it. */
export const planPaymentSettlement = (planId: EntityId): SettlementWrite => ({ path: planPaymentPath(planId), body: {}, member: "payments", invalidate: WRITE_KEYS });
