"use client";

import { useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { Button, DateInput, Dialog, Field, Input, MoneyInput, Select, useBusyAction, FormDialog, useFormState } from "@/frame/ui";
import type { IsoDate } from "@/framework/value";
import { PersonPicker, type Person } from "@/shared/lookups";
import { crmKeys } from "./queries";
import { personField } from "@/shared/lookups";

export const ACTIVITIES_KEY = "crm-activities";
export const OPPORTUNITIES_KEY = "crm-opportunities";
export const RFM_KEY = "crm-rfm";
export const CUSTOMER_KEY = "crm-customer";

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

interface OpportunityForm {
  person: Person | null;
  title: string;
  stage: Stage;
  amount: bigint | null;
  expectedClose: IsoDate | null;
  lostReason: string;
}

export function OpportunityDialog({
  opportunity,
  personId,
  onClose,
}: {
  /** The opportunity to edit; null for a new one. */
  opportunity: Opportunity | null;
  /** The customer of a new opportunity opened from a customer file. */
  personId?: string;
  onClose: () => void;
}) {
  const qc = useQueryClient();
  const o = opportunity;
  const form = useFormState<OpportunityForm>({
    person: null,
    title: o?.title ?? "",
    stage: o?.stage ?? "lead",
    amount: o ? BigInt(o.amount || "0") : null,
    expectedClose: o?.expectedClose ? o.expectedClose.slice(0, 10) : null,
    lostReason: o?.lostReason ?? "",
  });
  const { person, title, stage } = form.values;
  const customer = o?.personId ?? personId ?? person?.id ?? "";
  const ready = customer !== "" && title.trim() !== "";
  return (
    <FormDialog
      open
      onClose={onClose}
      title={o?.title ?? "فرصت فروش جدید"}
      submitDisabled={!ready}
      form={form}
      fields={[
        personField<OpportunityForm>("person", { label: "مشتری", hidden: !!o || !!personId }),
        { kind: "text", name: "title", label: "عنوان" },
        { kind: "select", name: "stage", label: "مرحله", options: STAGES.map((s) => ({ value: s, label: STAGE_LABELS[s] })) },
        { kind: "money", name: "amount", label: "مبلغ برآوردی" },
        { kind: "date", name: "expectedClose", label: "تاریخ پیش‌بینی بستن" },
        { kind: "text", name: "lostReason", label: "دلیل عدم موفقیت", hidden: stage !== "lost" },
      ]}
      onSubmit={async ({ title, stage, amount, expectedClose, lostReason }) => {
        const body = opportunityBody({ personId: customer, title, stage, amount, expectedClose, lostReason }, !!o);
        if (o) await apiRequest(`/crm/opportunities/${o.id}`, { method: "PUT", body });
        else await apiRequest("/crm/opportunities", { method: "POST", body });
        await qc.invalidateQueries({ queryKey: [OPPORTUNITIES_KEY] });
        await qc.invalidateQueries({ queryKey: [ACTIVITIES_KEY] });
      }}
    />
  );
}
