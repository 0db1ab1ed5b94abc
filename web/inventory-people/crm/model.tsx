"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { Button, DateInput, Dialog, Field, Input, MoneyInput, Select, useBusyAction } from "@/frame/ui";
import type { IsoDate } from "@/framework/value";
import { PersonPicker, type Person } from "@/shared/lookups";
import { crmKeys } from "./queries";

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
  const write = useBusyAction();
  const o = opportunity;
  const [person, setPerson] = useState<Person | null>(null);
  const [title, setTitle] = useState(o?.title ?? "");
  const [stage, setStage] = useState<Stage>(o?.stage ?? "lead");
  const [amount, setAmount] = useState<bigint | null>(o ? BigInt(o.amount || "0") : null);
  const [expectedClose, setExpectedClose] = useState<IsoDate | null>(o?.expectedClose ? o.expectedClose.slice(0, 10) : null);
  const [lostReason, setLostReason] = useState(o?.lostReason ?? "");
  const customer = o?.personId ?? personId ?? person?.id ?? "";
  const ready = customer !== "" && title.trim() !== "";
  const save = () =>
    void write
      .run("write", async () => {
        const body = opportunityBody({ personId: customer, title, stage, amount, expectedClose, lostReason }, !!o);
        if (o) await apiRequest(`/crm/opportunities/${o.id}`, { method: "PUT", body });
        else await apiRequest("/crm/opportunities", { method: "POST", body });
        await qc.invalidateQueries({ queryKey: crmKeys.opportunities });
        await qc.invalidateQueries({ queryKey: crmKeys.activities });
        return "ذخیره شد";
      })
      .then((ok) => ok && onClose());
  return (
    <Dialog
      open
      onClose={onClose}
      title={o?.title ?? "فرصت فروش جدید"}
      footer={
        <>
          <Button variant="secondary" onClick={onClose}>
            انصراف
          </Button>
          <Button data-main-action loading={write.busy !== null} disabled={!ready} onClick={save}>
            ذخیره
          </Button>
        </>
      }
    >
      <div className="grid gap-3">
        {!o && !personId && (
          <Field label="مشتری">
            <PersonPicker label="مشتری فرصت" value={person} onChange={setPerson} />
          </Field>
        )}
        <Field label="عنوان">
          <Input aria-label="عنوان" value={title} onChange={(e) => setTitle(e.target.value)} />
        </Field>
        <Field label="مرحله">
          <Select aria-label="مرحله" value={stage} onChange={(e) => setStage(e.target.value as Stage)}>
            {STAGES.map((s) => (
              <option key={s} value={s}>
                {STAGE_LABELS[s]}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="مبلغ برآوردی">
          <MoneyInput aria-label="مبلغ برآوردی" value={amount} onValueChange={setAmount} />
        </Field>
        <Field label="تاریخ پیش‌بینی بستن">
          <DateInput aria-label="تاریخ پیش‌بینی بستن" value={expectedClose} onValueChange={setExpectedClose} />
        </Field>
        {stage === "lost" && (
          <Field label="دلیل عدم موفقیت">
            <Input aria-label="دلیل عدم موفقیت" value={lostReason} onChange={(e) => setLostReason(e.target.value)} />
          </Field>
        )}
      </div>
    </Dialog>
  );
}
