"use client";

import { readTypedNumber, type IsoDate } from "@/framework/value";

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

// ---- campaigns ------------------------------------------------------------

export const CAMPAIGNS_KEY = "crm-campaigns";
export const SURVEYS_KEY = "crm-surveys";

export const SEGMENT_LABELS = Object.freeze({
  champions: "مشتریان طلایی",
  loyal: "وفادار",
  potential: "وفادار بالقوه",
  new: "جدید",
  promising: "امیدوارکننده",
  "need-attention": "نیازمند توجه",
  "at-risk": "در خطر ریزش",
  "cant-lose": "نباید از دست برود",
  hibernating: "خواب‌رفته",
  lost: "از دست رفته",
});

export interface Audience {
  segments?: string[];
  tags?: string[];
  birthdayMonth?: true;
  inactiveDays?: number;
  minPoints?: number;
}

/** A positive whole number typed in a box, else nothing; a refused text counts as nothing. */
function positive(text: string): number | undefined {
  const r = readTypedNumber(text, "count");
  return r.ok && r.value !== null && r.value > 0n ? Number(r.value) : undefined;
}

/** The audience with every member that has no value left out ({} when none has). */
export function audienceOf(f: { segments: readonly string[]; tagsText: string; birthdayMonth: boolean; inactiveText: string; minPointsText: string }): Audience {
  const a: Audience = {};
  if (f.segments.length) a.segments = [...f.segments];
  const tags = f.tagsText
    .split(/[،,]/)
    .map((t) => t.trim())
    .filter(Boolean);
  if (tags.length) a.tags = tags;
  if (f.birthdayMonth) a.birthdayMonth = true;
  const inactive = positive(f.inactiveText);
  if (inactive !== undefined) a.inactiveDays = inactive;
  const min = positive(f.minPointsText);
  if (min !== undefined) a.minPoints = min;
  return a;
}

/** Message parts of a text: its UTF-16 length plus the six of the appended opt-out, by 70. */
export const messageParts = (text: string) => Math.ceil((text.length + 6) / 70);

export interface Campaign {
  id: string;
  name: string;
  text: string;
  sentAt: string | null;
  createdAt: string;
  recipients: number;
  sent: number;
  failed: number;
}
export interface Surveys {
  sent: number;
  answered: number;
  avg: number | null;
  nps: number | null;
  items: { id: string; personName: string; sentAt: string; score: number | null; comment: string | null }[];
}

// ---- the club and gift cards ----------------------------------------------

/** The loyalty club's settings as the service keeps them. */
export interface LoyaltySettings {
  enabled: boolean;
  earnPer: string;
  pointValue: string;
  minRedeem: number;
}

/** One gift card. */
export interface GiftCard {
  id: string;
  code: string;
  amount: string;
  balance: string;
  expiresAt: string | null;
  status: string;
}

/** The customers by recency, frequency and money: the segments and each customer's scores. */
export interface Rfm {
  segments: { key: string; title: string; count: number; monetary: string; advice: string }[];
  customers: {
    personId: string;
    person: { displayName: string } | null;
    segment: string;
    r: number;
    f: number;
    m: number;
    recencyDays: number;
    frequency: number;
    monetary: string;
  }[];
}
