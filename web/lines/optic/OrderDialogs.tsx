"use client";

import { useRef, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Field, FormDialog, NumberInput, MoneyInput, isoDaysFromToday, useFormState, useToast, QueryError } from "@/frame/ui";
import { formatJalali, toPersianDigits, type IsoDate } from "@/framework/value";
import { sendKeyed, useMoneySubmission } from "@/shared/settlement";
import { firstActive, useTreasuryAccounts, TreasuryFailure } from "@/shared/treasury";
import { itemField, personField, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { NO_CASH_BOX, newOpticOrderRequest, opticOrdersWritten, saveCustomerRx, savedRxQuery, type NewOpticOrder } from "./queries";
import { NEW_RX, RX_RULE, lensHint, prescriptionError, readPrescription, type EyeText, type RxText } from "./rx";

/** A prescription stored for a customer, kept so a retried order reuses it. */
export interface StoredRx {
  personId: string;
  rx: string;
  id: string;
}

export function NewOrderDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const submission = useMoneySubmission();
  const treasury = useTreasuryAccounts();
  const form = useFormState(() => ({
    person: null as Person | null,
    rxChoice: "",
    frame: null as Item | null,
    lens: null as Item | null,
    lab: null as Person | null,
    labCost: null as bigint | null,
    dueDate: isoDaysFromToday(5) as IsoDate | null,
    prepay: null as bigint | null,
    insurer: null as Person | null,
    share: null as bigint | null,
  }));
  const { person, rxChoice, frame, lens, lab, labCost, dueDate, prepay, insurer, share } = form.values;
  const [rx, setRx] = useState<RxText>(NEW_RX);
  const stored = useRef<StoredRx | null>(null);

  const saved = useQuery({ ...savedRxQuery(person?.id), enabled: person !== null });
  const isNew = rxChoice === "";
  const rxError = isNew ? prescriptionError(rx) : null;
  const ready = person !== null && rxError === null && (frame !== null || lens !== null) && dueDate !== null;


  const submit = async () => {
    if (!ready || !person) return false;
    const paid = prepay ?? 0n;
    const box = firstActive(treasury.boxes);
    if (paid > 0n && !box) {
      toast(NO_CASH_BOX, "error");
      return false;
    }
    let rxId: string | null = isNew ? null : rxChoice;
    if (isNew) {
      const prescription = readPrescription(rx);
      const text = JSON.stringify(prescription);
      const personId = String(person.id);
      // The same prescription stored by an earlier attempt is reused, so a retried order carries the same body and key.
      if (stored.current?.personId !== personId || stored.current.rx !== text) {
        const answer = await saveCustomerRx(qc, personId, prescription);
        stored.current = { personId, rx: text, id: answer.id };
      }
      rxId = stored.current.id;
    }
    const body: NewOpticOrder = {
      personId: person.id,
      rxId,
      frameItemId: frame?.id ?? null,
      lensItemId: lens?.id ?? null,
      labId: lab?.id ?? null,
      labCost: labCost === null ? null : labCost.toString(),
      dueDate,
      insurerId: insurer?.id ?? null,
      insurerShare: insurer && share !== null ? share.toString() : null,
      payments: paid > 0n && box ? [{ method: "cash", amount: paid.toString(), cashBoxId: box.id }] : [],
    };
    const answer = await submission.attempt(newOpticOrderRequest(body), sendKeyed);
    toast(`سفارش ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`, "success");
    await opticOrdersWritten(qc);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="سفارش عینک جدید"
      wide
      submitLabel="ثبت سفارش"
      submitDisabled={!ready}
      missing={[person === null && "مشتری", frame === null && lens === null && "فریم", dueDate === null && "موعد تحویل"]}
      submitDisabledReason={rxError ? "نسخه را اصلاح کنید" : undefined}
      onSubmit={submit}
      successMessage={null}
      form={form}
      columns={2}
      fields={[
        {
          kind: "custom",
          key: "person",
          // Another customer's saved prescriptions are not theirs: choosing one goes back to a new prescription.
          render: ({ values, patch }) => (
            <Field label="مشتری">
              <PersonPicker label="مشتری" value={values.person} onChange={(p) => patch({ person: p, rxChoice: "" })} placeholder="جستجوی مشتری…" />
            </Field>
          ),
        },
        {
          kind: "select",
          name: "rxChoice",
          label: "نسخه",
          hidden: person === null,
          options: [
            { value: "", label: "نسخه جدید" },
            ...(saved.data ?? []).map((s) => ({
              value: s.id,
              label: `${formatJalali(s.createdAt, "yyyy/MM/dd")} — OD ${s.summary.od} | OS ${s.summary.os}`,
            })),
          ],
        },
        { kind: "custom", key: "saved-failed", hidden: person === null, render: () => <QueryError query={saved} /> },
        {
          kind: "custom",
          key: "rx",
          hidden: !isNew,
          render: () => (
            <div className="sm:col-span-2">
              <RxFields rx={rx} error={rxError} onChange={setRx} />
            </div>
          ),
        },
        itemField<typeof form.values>("frame", { label: "فریم", placeholder: "جستجوی فریم…" }),
        itemField<typeof form.values>("lens", { label: "عدسی", placeholder: "جستجوی عدسی…" }),
        personField<typeof form.values>("lab", { label: "لابراتوار", role: "supplier", placeholder: "لابراتوار…" }),
        { kind: "money", name: "labCost", label: "هزینه لابراتوار" },
        { kind: "date", name: "dueDate", label: "موعد تحویل" },
        {
          kind: "custom",
          key: "prepay",
          render: ({ values, set }) => (
            <Field label="پیش‌پرداخت نقدی">
              <MoneyInput value={values.prepay} onValueChange={(v) => set("prepay", v)} />
              <TreasuryFailure accounts={treasury} />
            </Field>
          ),
        },
        personField<typeof form.values>("insurer", { label: "بیمه تکمیلی (اختیاری)", placeholder: "بیمه‌گر…" }),
        { kind: "money", name: "share", label: "سهم بیمه", hidden: insurer === null },
      ]}
    />
  );
}

/** A new prescription typed eye by eye (sphere, cylinder, axis, addition), then the PD, with its error or the lens it calls for. */
function RxFields({ rx, error, onChange }: { rx: RxText; error: string | null; onChange: (change: (rx: RxText) => RxText) => void }) {
  const setEye = (eye: "od" | "os", field: keyof EyeText, text: string) => onChange((r) => ({ ...r, [eye]: { ...r[eye], [field]: text } }));
  return (
    <div className="mt-3 space-y-2">
      {(["od", "os"] as const).map((eye) => (
        <div key={eye} className="grid grid-cols-5 items-end gap-2">
          <span className="text-sm font-medium">{eye === "od" ? "OD (راست)" : "OS (چپ)"}</span>
          {(["sph", "cyl", "axis", "add"] as const).map((f) => (
            <Field key={f} label={`${f.toUpperCase()} ${eye.toUpperCase()}`}>
              <NumberInput dir="ltr" rule={RX_RULE} text={rx[eye][f]} onTextChange={(text) => setEye(eye, f, text)} />
            </Field>
          ))}
        </div>
      ))}
      <div className="flex items-end gap-3">
        <Field label="PD">
          <NumberInput dir="ltr" rule={RX_RULE} text={rx.pd} onTextChange={(pd) => onChange((r) => ({ ...r, pd }))} />
        </Field>
        {error ? (
          <p role="alert" className="text-sm text-red-600 dark:text-red-400">
            {error}
          </p>
        ) : (
          <p role="status" className="text-sm text-gray-600 dark:text-gray-400">
            {lensHint(rx)}
          </p>
        )}
      </div>
    </div>
  );
}
