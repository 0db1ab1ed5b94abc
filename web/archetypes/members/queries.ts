import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { statusFilterQuery } from "@/frame/ui";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import { textOrNumber } from "@/archetypes/shared/wire";
import type { Attendance, MemberPlan, Membership } from "./MembersPage";
import { ALL_MEMBERSHIPS_KEY, fetchMemberships } from "./records";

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
