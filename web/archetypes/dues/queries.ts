import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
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
  type Donation,
  type DuesBill,
  type DuesPreview,
  type DuesRule,
  type DuesSummary,
  type DuesUnit,
} from "./model";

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
