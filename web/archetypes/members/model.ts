import type { membershipVocabulary } from "@/framework/engines";
import type { EntityId } from "@/shared/vocabulary";

/** A plan or course on sale: its price, what it gives (days, sessions) and its places. */
export interface MemberPlan {
  id: EntityId;
  name: string;
  price: string;
  days: number | null;
  sessions: number | null;
  capacity: number | null;
  enrolled: number;
  schedule: string;
}

export type MembershipState = keyof typeof membershipVocabulary.MEMBERSHIP_STATUS_LABEL;

export interface Membership {
  id: EntityId;
  number: string;
  person: { displayName: string };
  plan: string;
  startsAt: string;
  endsAt: string | null;
  daysLeft: number | null;
  sessionsLeft: number | null;
  state: MembershipState;
}

/** The service's answer to a check-in: whom it greets and what is left. */
export interface CheckInResult {
  name: string;
  sessionsLeft: number | null;
  daysLeft: number | null;
}

export interface Attendance {
  id: EntityId;
  at: string;
  name: string;
  plan: string;
}
