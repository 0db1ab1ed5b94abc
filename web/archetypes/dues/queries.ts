import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { EntityId } from "@/shared/vocabulary";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, isoDateText, quantityText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { textOrNumber } from "@/archetypes/shared/wire";
import {
  DONATIONS_KEY,
  DUES_BILLS_KEY,
  DUES_PREVIEW_KEY,
  DUES_RULES_KEY,
  DUES_SUMMARY_KEY,
  DUES_UNITS_KEY,
  DUES_WRITE_KEYS,
  type Donation,
  type DuesBill,
  type DuesPreview,
  type DuesRule,
  type DuesSummary,
  type DuesUnit,
} from "./model";
import type { SettlementWrite } from "@/shared/settlement";

const optionalText = z.string().nullable().optional();

/** The month's figures; the count of open bills is drawn as a number. */
const summarySchema = wireRecord<DuesSummary>({
  billed: optionalText,
  collected: optionalText,
  outstanding: optionalText,
  donations: optionalText,
  openBills: textOrNumber,
});

const previewSchema = wireRecord<DuesPreview>({
  unitId: entityId,
  unit: z.string(),
  lines: z.array(z.object({ name: z.string() }).passthrough()),
  amount: optionalText,
});

/** A bill: what is due is summed per debtor to settle, so it must be whole rials. */
const billSchema = wireRecord<DuesBill>({
  id: entityId,
  number: textOrNumber,
  title: z.string(),
  unit: z.string(),
  person: z.string(),
  personId: entityId,
  amount: optionalText,
  due: rialText,
  paid: optionalText,
  dueDate: isoDateText,
  overdue: z.boolean().nullable().optional(),
  status: z.string(),
});

export const duesKeys = {
  summary: DUES_SUMMARY_KEY,
  units: DUES_UNITS_KEY,
  rules: DUES_RULES_KEY,
  preview: DUES_PREVIEW_KEY,
  bills: [DUES_BILLS_KEY] as const,
  donations: DONATIONS_KEY,
};

/** GET /x/dues/summary of a date range (the key holds none: the page asks the last 30 days). */
export const duesSummaryQuery = (from: string, to: string) =>
  queryOptions({ queryKey: duesKeys.summary, queryFn: () => apiRead(summarySchema, "/x/dues/summary", { query: { from, to } }) });

const duesUnitSchema = wireRecord<DuesUnit>({
  id: entityId,
  name: z.string(),
  owner: z.string(),
  ownerId: entityId.nullable(),
  resident: z.string().nullable(),
  residentId: entityId.nullable(),
  area: quantityText,
  occupants: z.number(),
  coefficient: quantityText,
  due: rialText,
  isActive: z.boolean(),
});

/** GET /x/dues/units. */
export const duesUnitsQuery = () =>
  queryOptions({ queryKey: duesKeys.units, queryFn: () => apiRead(wireList(duesUnitSchema), "/x/dues/units") });

const duesRuleSchema = wireRecord<DuesRule>({
  id: entityId,
  name: z.string(),
  method: z.enum(["fixed", "equal", "area", "occupants", "coefficient"]),
  amount: rialText,
  isActive: z.boolean(),
});

/** GET /x/dues/rules. */
export const duesRulesQuery = () =>
  queryOptions({ queryKey: duesKeys.rules, queryFn: () => apiRead(wireList(duesRuleSchema), "/x/dues/rules") });

/** GET /x/dues/preview: what issuing the bills now would charge each unit. */
export const duesPreviewQuery = () =>
  queryOptions({ queryKey: duesKeys.preview, queryFn: () => apiRead(wireList(previewSchema), "/x/dues/preview"), retry: false });

/** GET /x/dues/bills of one status: key [DUES_BILLS_KEY, status]; "all" sends none. */
export function duesBillsQuery(status: string) {
  const { queryKey, query } = statusFilterQuery(DUES_BILLS_KEY, status);
  return queryOptions({ queryKey, queryFn: () => apiRead(wireList(billSchema), "/x/dues/bills", { query }) });
}

const donationSchema = wireRecord<Donation>({ id: entityId, at: z.string(), donor: z.string(), purpose: z.string(), amount: rialText });

/** GET /x/dues/donations. */
export const donationsQuery = () =>
  queryOptions({ queryKey: duesKeys.donations, queryFn: () => apiRead(wireList(donationSchema), "/x/dues/donations") });

/** Body of a unit: its people, its area, occupants and coefficient as the shares read them; `id` when it is changed. */
export interface DuesUnitBody {
  name: string;
  ownerId: EntityId | null;
  residentId: EntityId | null;
  area: string;
  occupants: number;
  coefficient: string;
  isActive: boolean;
  id?: EntityId;
}

/** POST /x/dues/units: a unit added or changed. */
export async function saveDuesUnit(qc: QueryClient, body: DuesUnitBody): Promise<void> {
  await apiRequest("/x/dues/units", { method: "POST", body });
  await invalidateAfterWrite(qc, ...DUES_WRITE_KEYS);
}

/** POST /x/dues/share: a shared cost divided between the units; the answer says between how many. */
export async function shareCost(
  qc: QueryClient,
  body: { title: string; amount: string; method: string; dueDate: string },
): Promise<{ count: number }> {
  const answer = await apiRequest<{ count: number }>("/x/dues/share", { method: "POST", body });
  await invalidateAfterWrite(qc, ...DUES_WRITE_KEYS);
  return answer;
}

/** POST /x/dues/rules: a charge rule; the month's preview changes with it. */
export async function addDuesRule(qc: QueryClient, body: { name: string; method: string; amount: string }): Promise<void> {
  await apiRequest("/x/dues/rules", { method: "POST", body });
  await invalidateAfterWrite(qc, DUES_RULES_KEY, DUES_PREVIEW_KEY);
}

/** POST /x/dues/issue: the month's charges issued as bills; the answer says how many. */
export async function issueDues(qc: QueryClient, body: { dueDate: string }): Promise<{ count: number }> {
  const answer = await apiRequest<{ count: number }>("/x/dues/issue", { method: "POST", body });
  await invalidateAfterWrite(qc, ...DUES_WRITE_KEYS);
  return answer;
}

/** POST /x/dues/bills/{id}/void: a bill voided, with the reason. */
export async function voidDuesBill(qc: QueryClient, id: EntityId, body: { reason: string }): Promise<void> {
  await apiRequest(`/x/dues/bills/${encodeURIComponent(String(id))}/void`, { method: "POST", body });
  await invalidateAfterWrite(qc, ...DUES_WRITE_KEYS);
}

/** POST /x/dues/pay: a person's payment, spread over their open bills (sent by the settlement with its lines). */
export const DUES_PAY_PATH = "/x/dues/pay";
/** POST /x/dues/donations: a donation received (sent by the settlement with its lines). */
export const DONATIONS_PATH = "/x/dues/donations";
/** What a donation makes stale: the dues' figures and the donations. */
export const DONATION_KEYS = [...DUES_WRITE_KEYS, DONATIONS_KEY];

/** POST /x/dues/remind, no body: reminders sent to the debtors; the answer says to how many of how many. */
export function remindDebtors(): Promise<{ sent: number; debtors: number }> {
  return apiRequest<{ sent: number; debtors: number }>("/x/dues/remind", { method: "POST" });
}

/** A member's dues received, settled: the payment lines under `payments`; the dues go stale after it. */
export const duesPaymentSettlement = (personId: EntityId): SettlementWrite => ({ path: DUES_PAY_PATH, body: { personId }, member: "payments", invalidate: DUES_WRITE_KEYS });

/** A donation received, settled: the payment lines under `payments`; the donations go stale after it. */
export const donationSettlement = (donor: string, purpose: string): SettlementWrite => ({ path: DONATIONS_PATH, body: { donor, purpose }, member: "payments", invalidate: DONATION_KEYS });
