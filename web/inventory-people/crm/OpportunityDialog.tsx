"use client";

import { useQueryClient } from "@tanstack/react-query";
import { FormDialog, useFormState } from "@/frame/ui";
import type { IsoDate } from "@/framework/value";
import type { Person } from "@/shared/lookups";
import { opportunityBody, STAGE_LABELS, STAGES, type Opportunity, type Stage } from "./model";
import { personField } from "@/shared/lookups";
import { saveOpportunity } from "./queries";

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
      missing={[customer === "" && { label: "مشتری", field: "مشتری فرصت" }, title.trim() === "" && "عنوان"]}
      form={form}
      fields={[
        personField<OpportunityForm>("person", { label: "مشتری", name: "مشتری فرصت", hidden: !!o || !!personId }),
        { kind: "text", name: "title", label: "عنوان" },
        { kind: "select", name: "stage", label: "مرحله", options: STAGES.map((s) => ({ value: s, label: STAGE_LABELS[s] })) },
        { kind: "money", name: "amount", label: "مبلغ برآوردی" },
        { kind: "date", name: "expectedClose", label: "تاریخ پیش‌بینی بستن" },
        { kind: "text", name: "lostReason", label: "دلیل عدم موفقیت", hidden: stage !== "lost" },
      ]}
      onSubmit={async ({ title, stage, amount, expectedClose, lostReason }) => {
        const body = opportunityBody({ personId: customer, title, stage, amount, expectedClose, lostReason }, !!o);
        await saveOpportunity(qc, o?.id ?? null, body);
      }}
    />
  );
}
