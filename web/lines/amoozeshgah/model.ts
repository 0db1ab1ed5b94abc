import { DASHBOARD_KEY } from "@/frame/api";
import { thresholdTone, type BadgeTone } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";
import { CLASSES_KEY, ROSTER_KEY } from "./queries";

export type FeeMode = "session" | "percent";

export const FEE_MODE_LABEL: Record<FeeMode, string> = {
  session: "مبلغ ثابت هر جلسه",
  percent: "درصد از شهریه",
};

export interface ClassTeacher {
  id: EntityId;
  name: string;
  feeMode: FeeMode;
  /** Decimal text of whole rials. */
  fee: string;
  feeBp: number;
}

export interface InstituteClass {
  id: EntityId;
  name: string;
  enrolled: number;
  capacity: number | null;
  schedule: string | null;
  held: number;
  sessions: number | null;
  tuition: string;
  teacher: ClassTeacher | null;
  fees: string;
}

export interface RosterRow {
  membershipId: EntityId;
  name: string;
  mobile: string | null;
  attended: number;
  held: number;
  pct: number;
  sessionsLeft: number | null;
  certificate: { number: string; issuedAt: string } | null;
  eligible: boolean;
}

export const WRITES = [CLASSES_KEY, ROSTER_KEY, DASHBOARD_KEY];

export const fa = (n: number | string) => toPersianDigits(String(n));

/** The tone of a student's attendance share in whole percent. */
export const attendanceTone = (pct: number): BadgeTone =>
  thresholdTone(pct, [
    { atLeast: 75, tone: "green" },
    { atLeast: 50, tone: "amber" },
  ], "red");
