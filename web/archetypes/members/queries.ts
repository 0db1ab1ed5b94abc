import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { textOrNumber } from "@/archetypes/shared/wire";
import type { EntityId } from "@/shared/vocabulary";
import type { Attendance, CheckInResult, MemberPlan, Membership } from "./model";
import { ALL_MEMBERSHIPS_KEY, fetchMemberships } from "./records";
import { MEMBERSHIP_WRITE_KEYS } from "./queries";
import type { SettlementWrite } from "@/shared/settlement";

export const MEMBER_PLANS_KEY = ["member-plans"] as const;
/** The memberships list, keyed by state; the portal's own members list keys ["members"] alone. */
export const MEMBERS_KEY = "members";
export const ATTENDANCE_KEY = ["attendance"] as const;

const optionalText = z.string().nullable().optional();
/** A count left out is "not counted", the same as null. */
const countOrNone = z
  .number()
  .nullish()
  .transform((v) => v ?? null);

const planSchema = wireRecord<MemberPlan>({
  id: entityId,
  name: z.string(),
  price: optionalText,
  days: countOrNone,
  sessions: countOrNone,
  capacity: countOrNone,
  enrolled: z.number(),
  schedule: optionalText,
});

/** A membership in the list: number, person and plan are drawn; what is left reads "— روز" only when known. */
const membershipSchema = wireRecord<Membership>({
  id: entityId,
  number: textOrNumber,
  person: z.object({ displayName: z.string() }).passthrough(),
  plan: z.string(),
  startsAt: z.string(),
  endsAt: optionalText,
  daysLeft: countOrNone,
  sessionsLeft: countOrNone,
  state: z.string(),
});

const attendanceSchema = wireRecord<Attendance>({ id: entityId, at: z.string(), name: z.string(), plan: z.string() });

export const memberKeys = {
  plans: MEMBER_PLANS_KEY,
  memberships: [MEMBERS_KEY] as const,
  attendance: ATTENDANCE_KEY,
  all: ALL_MEMBERSHIPS_KEY,
};

/** GET /x/members/plans: the plans on sale, with their places. */
export const memberPlansQuery = () =>
  queryOptions({ queryKey: memberKeys.plans, queryFn: () => apiRead(wireList(planSchema), "/x/members/plans") });

/** GET /x/members of one state: key [MEMBERS_KEY, state]; "all" sends none. */
export function membershipsQuery(state: string) {
  const { queryKey, query } = statusFilterQuery(MEMBERS_KEY, state, "state");
  return queryOptions({ queryKey, queryFn: () => apiRead(wireList(membershipSchema), "/x/members", { query }) });
}

/** GET /x/members, every membership, for picking a person's. */
export const allMembershipsQuery = () =>
  queryOptions({ queryKey: memberKeys.all, queryFn: fetchMemberships });

/** GET /x/members/attendance of a day. */
export const attendanceQuery = (day: string) =>
  queryOptions({
    queryKey: memberKeys.attendance,
    queryFn: () => apiRead(wireList(attendanceSchema), "/x/members/attendance", { query: { day } }),
  });

/** What a membership's write marks stale: the memberships, the plans' places and today's check-ins. */
const WRITE_KEYS = [memberKeys.memberships, memberKeys.plans, memberKeys.attendance];
export const membershipsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ...WRITE_KEYS);
export { WRITE_KEYS as MEMBERSHIP_WRITE_KEYS };

/** POST /x/members: a membership sold, its payment lines under `payments` (sent by the settlement). */
export const MEMBERSHIP_SALE_PATH = "/x/members";
export interface MembershipSaleBody {
  personId: EntityId;
  planId: EntityId;
}

/**
 * POST /x/members/check-in: a member's code or mobile checked in. The lists
 * are marked stale without waiting, so the next scan is not held up.
 */
export async function checkInMember(qc: QueryClient, key: string): Promise<CheckInResult> {
  const answer = await apiRequest<CheckInResult>("/x/members/check-in", { method: "POST", body: { key } });
  void membershipsWritten(qc);
  return answer;
}

/** POST /x/members/{id}/freeze: the membership paused for `days` days. */
export async function freezeMembership(qc: QueryClient, id: EntityId, body: { days: number }): Promise<void> {
  await apiRequest(`/x/members/${id}/freeze`, { method: "POST", body });
  await membershipsWritten(qc);
}

/** POST /x/members/{id}/cancel: the membership cancelled, with the reason. */
export async function cancelMembership(qc: QueryClient, id: EntityId, body: { reason: string }): Promise<void> {
  await apiRequest(`/x/members/${id}/cancel`, { method: "POST", body });
  await membershipsWritten(qc);
}

export interface NewPlanBody {
  name: string;
  itemId: EntityId;
  days: number | null;
  sessions: number | null;
  capacity: number | null;
  schedule: string;
}

/** POST /x/members/plans: a new plan or course, priced by its service item. */
export async function createPlan(qc: QueryClient, body: NewPlanBody): Promise<void> {
  await apiRequest("/x/members/plans", { method: "POST", body });
  await invalidateAfterWrite(qc, memberKeys.plans);
}

/** POST /x/members/remind: the renewal reminders sent; the answer says how many. */
export function sendRenewalReminders(): Promise<{ sent: number }> {
  return apiRequest<{ sent: number }>("/x/members/remind", { method: "POST" });
}

/** A membership sold, settled: the payment lines under `payments` (and its instalments); the members go stale after it. */
export const membershipSaleSettlement = (personId: EntityId, planId: EntityId): SettlementWrite => ({ path: MEMBERSHIP_SALE_PATH, body: { personId, planId }, member: "payments", invalidate: MEMBERSHIP_WRITE_KEYS });
