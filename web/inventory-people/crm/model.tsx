"use client";

import type { IsoDate } from "@/framework/value";

export const ACTIVITIES_KEY = "crm-activities";
export const OPPORTUNITIES_KEY = "crm-opportunities";
export const RFM_KEY = "crm-rfm";
export const CUSTOMER_KEY = "crm-customer";
export const LOYALTY_KEY = "crm-loyalty";
export const GIFT_CARDS_KEY = "crm-gift-cards";

/** Kinds a user may log; "sms" activities are logged by the service only. */
export const ACTIVITY_KINDS = Object.freeze({ call: "تماس", meeting: "جلسه", note: "یادداشت", task: "کار" });
export const ACTIVITY_LABELS: Readonly<Record<string, string>> = Object.freeze({ ...ACTIVITY_KINDS, sms: "پیامک" });

export const STAGES = ["lead", "qualified", "proposal", "negotiation", "won", "lost"] as const;
export type Stage = (typeof STAGES)[number];
export const STAGE_LABELS: Readonly<Record<Stage, string>> = Object.freeze({
  lead: "سرنخ",
  qualified: "واجد شرایط",
  proposal: "پیشنهاد قیمت",
  negotiation: "مذاکره",
  won: "موفق",
  lost: "ناموفق",
});

export interface Activity {
  id: string;
  kind: string;
  subject: string;
  body: string | null;
  dueAt: string | null;
  doneAt: string | null;
  createdAt: string;
  personId: string;
  person: { displayName: string } | null;
}

export interface Opportunity {
  id: string;
  title: string;
  stage: Stage;
  personId: string;
  personName: string;
  amount: string;
  expectedClose: string | null;
  lostReason: string | null;
}
export interface Opportunities {
  weighted: string;
  pipeline: { stage: string; count: number; amount: string }[];
  items: Opportunity[];
}

/** The due date goes only with tasks and meetings. */
export function activityBody(f: { personId: string; kind: string; subject: string; body: string; dueAt: IsoDate | null }) {
  const dated = f.kind === "task" || f.kind === "meeting";
  return { personId: f.personId, kind: f.kind, subject: f.subject.trim(), body: f.body, dueAt: dated ? f.dueAt : null };
}

/** Whether a follow-up's due instant has passed. */
export const isOverdue = (dueAt: string | null, now = Date.now()) => !!dueAt && new Date(dueAt).getTime() < now;

/** The body of an opportunity; `lostReason` goes only with an update. */
export function opportunityBody(
  f: { personId: string; title: string; stage: Stage; amount: bigint | null; expectedClose: IsoDate | null; lostReason: string },
  update: boolean,
) {
  const body: Record<string, unknown> = {
    personId: f.personId,
    title: f.title.trim(),
    stage: f.stage,
    amount: (f.amount ?? 0n).toString(),
    expectedClose: f.expectedClose,
  };
  if (update) body.lostReason = f.lostReason;
  return body;
}
