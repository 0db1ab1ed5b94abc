"use client";

import { useRef, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { DateInput, Field, FormDialog, NumberInput, MoneyInput, Select, isoDaysFromToday, useToast, QueryError } from "@/frame/ui";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { sendKeyed, useMoneySubmission } from "@/shared/settlement";
import { firstActive, useTreasuryAccounts, TreasuryFailure } from "@/shared/treasury";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { NO_CASH_BOX, opticKeys, savedRxQuery } from "./queries";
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
  const [person, setPerson] = useState<Person | null>(null);
  const [rxChoice, setRxChoice] = useState("");
  const [rx, setRx] = useState<RxText>(NEW_RX);
  const [frame, setFrame] = useState<Item | null>(null);
  const [lens, setLens] = useState<Item | null>(null);
  const [lab, setLab] = useState<Person | null>(null);
  const [labCost, setLabCost] = useState<bigint | null>(null);
  const [dueDate, setDueDate] = useState<string | null>(() => isoDaysFromToday(5));
  const [prepay, setPrepay] = useState<bigint | null>(null);
  const [insurer, setInsurer] = useState<Person | null>(null);
  const [share, setShare] = useState<bigint | null>(null);
  const stored = useRef<StoredRx | null>(null);

  const saved = useQuery({ ...savedRxQuery(person?.id), enabled: person !== null });
  const isNew = rxChoice === "";
  const rxError = isNew ? prescriptionError(rx) : null;
  const ready = person !== null && rxError === null && (frame !== null || lens !== null) && dueDate !== null;

  const choosePerson = (p: Person | null) => {
    setPerson(p);
    setRxChoice("");
  };
  const setEye = (eye: "od" | "os", field: keyof EyeText, text: string) =>
    setRx((r) => ({ ...r, [eye]: { ...r[eye], [field]: text } }));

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
        const answer = await apiRequest<{ id: string }>(`/optic/customers/${encodeURIComponent(personId)}/prescriptions`, {
          method: "POST",
          body: { rx: prescription },
        });
        stored.current = { personId, rx: text, id: answer.id };
        void qc.invalidateQueries({ queryKey: opticKeys.prescriptions(person.id) });
      }
      rxId = stored.current.id;
    }
    const body = {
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
    const answer = await submission.attempt({ path: "/optic/orders", body }, sendKeyed);
    toast(`سفارش ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`, "success");
    await invalidateAfterWrite(qc, opticKeys.orders);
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
    >
      <div className="grid gap-3 sm:grid-cols-2">
        <Field label="مشتری">
          <PersonPicker label="مشتری" value={person} onChange={choosePerson} placeholder="جستجوی مشتری…" />
        </Field>
        {person && (
          <>
            <Field label="نسخه">
              <Select value={rxChoice} onChange={(e) => setRxChoice(e.target.value)}>
                <option value="">نسخه جدید</option>
                {saved.data?.map((s) => (
                  <option key={s.id} value={s.id}>
                    {`${formatJalali(s.createdAt, "yyyy/MM/dd")} — OD ${s.summary.od} | OS ${s.summary.os}`}
                  </option>
                ))}
              </Select>
            </Field>
            <QueryError query={saved} />
          </>
        )}
      </div>
      {isNew && (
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
              <NumberInput dir="ltr" rule={RX_RULE} text={rx.pd} onTextChange={(pd) => setRx((r) => ({ ...r, pd }))} />
            </Field>
            {rxError ? (
              <p role="alert" className="text-sm text-red-600 dark:text-red-400">
                {rxError}
              </p>
            ) : (
              <p role="status" className="text-sm text-gray-600 dark:text-gray-400">
                {lensHint(rx)}
              </p>
            )}
          </div>
        </div>
      )}
      <div className="mt-3 grid gap-3 sm:grid-cols-2">
        <Field label="فریم">
          <ItemPicker label="فریم" value={frame} onChange={setFrame} placeholder="جستجوی فریم…" />
        </Field>
        <Field label="عدسی">
          <ItemPicker label="عدسی" value={lens} onChange={setLens} placeholder="جستجوی عدسی…" />
        </Field>
        <Field label="لابراتوار">
          <PersonPicker label="لابراتوار" role="supplier" value={lab} onChange={setLab} placeholder="لابراتوار…" />
        </Field>
        <Field label="هزینه لابراتوار">
          <MoneyInput value={labCost} onValueChange={setLabCost} />
        </Field>
        <Field label="موعد تحویل">
          <DateInput value={dueDate} onValueChange={setDueDate} />
        </Field>
        <Field label="پیش‌پرداخت نقدی">
          <MoneyInput value={prepay} onValueChange={setPrepay} />
          <TreasuryFailure accounts={treasury} />
        </Field>
        <Field label="بیمه تکمیلی (اختیاری)">
          <PersonPicker label="بیمه تکمیلی (اختیاری)" value={insurer} onChange={setInsurer} placeholder="بیمه‌گر…" />
        </Field>
        {insurer && (
          <Field label="سهم بیمه">
            <MoneyInput value={share} onValueChange={setShare} />
          </Field>
        )}
      </div>
    </FormDialog>
  );
}
