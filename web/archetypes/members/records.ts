import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { EntityId } from "@/shared/vocabulary";
import type { Membership } from "./model";

/** Key of the whole membership list as the health lines read it (apart from the tool's own state filter). */
export const ALL_MEMBERSHIPS_KEY = ["members-all"] as const;

/**
 * One membership as the business's other pages read it: the tool's own record plus the
 * members the session counting needs. `sessionsTotal` 0 or absent means unlimited.
 */
export interface MembershipRecord extends Omit<Membership, "person"> {
  person?: { id?: EntityId; displayName: string };
  personId?: EntityId;
  sessionsUsed?: number;
  sessionsTotal?: number | null;
}

/** Every membership of the business, unfiltered. */
/** A membership as the pages that count sessions read it ("<plan> (<used>/<total>)"). */
const recordSchema = wireRecord<MembershipRecord>({
  id: entityId,
  plan: z.string(),
  state: z.string(),
  personId: entityId.nullable().optional(),
  person: z.object({ id: entityId.nullable().optional(), displayName: z.string() }).passthrough().nullable().optional(),
  sessionsUsed: z.number().nullable().optional(),
  sessionsTotal: z.number().nullable().optional(),
});

/** GET /x/members, every membership (no state asked). */
export function fetchMemberships(): Promise<MembershipRecord[]> {
  return apiRead(wireList(recordSchema), "/x/members");
}

/** Sessions still open on a membership; null when it is unlimited. */
export function sessionsRemaining(m: Pick<MembershipRecord, "sessionsUsed" | "sessionsTotal">): number | null {
  const total = m.sessionsTotal ?? 0;
  if (total <= 0) return null;
  return Math.max(0, total - (m.sessionsUsed ?? 0));
}

/** The person a membership belongs to: `personId`, else the embedded person's id. */
export function membershipPersonId(m: Pick<MembershipRecord, "personId" | "person">): EntityId | undefined {
  return m.personId ?? m.person?.id;
}
