"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { Field, FormDialog, Input, Money, MoneyInput, NumberInput, Select } from "@/frame/ui";
import { readPercent, toPersianDigits, type NumberRuleName } from "@/framework/value";
import { sendKeyed, useMoneySubmission, SettleFormDialog } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { typedNumberOr } from "@/archetypes/shared/lineKit";
import { WRITES } from "./queries";
import { FREIGHT_TERMS, FREIGHT_TERMS_LABEL, freightSplit, type FreightTerms, type Waybill } from "./model";

/** A typed number as the service takes it: empty is 0, unreadable is null. */
export const typedNumber = (text: string, rule: NumberRuleName) => typedNumberOr(text, rule, 0) ?? null;

export function NewWaybillDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const submission = useMoneySubmission();
  const [sender, setSender] = useState<Person | null>(null);
  const [receiverName, setReceiverName] = useState("");
  const [receiverMobile, setReceiverMobile] = useState("");
  const [origin, setOrigin] = useState("");
  const [destination, setDestination] = useState("");
  const [cargo, setCargo] = useState("");
  const [weightText, setWeightText] = useState("");
  const [packagesText, setPackagesText] = useState("");
  const [driver, setDriver] = useState<Person | null>(null);
  const [truckPlate, setTruckPlate] = useState("");
  const [freight, setFreight] = useState<bigint | null>(null);
  const [percentText, setPercentText] = useState("10");
  const [terms, setTerms] = useState<FreightTerms>("prepaid");

  const percent = readPercent(percentText);
  const commissionBp = percent.ok ? percent.bp : null;
  const split = freightSplit(freight, commissionBp);
  const weightKg = typedNumber(weightText, "weight");
  const packages = typedNumber(packagesText, "count");
  const filled = (t: string) => t.trim().length >= 2;
  const ready =
    sender !== null &&
    driver !== null &&
    filled(receiverName) &&
    filled(origin) &&
    filled(destination) &&
    filled(cargo) &&
    split !== null &&
    weightKg !== null &&
    packages !== null;

  const body: Record<string, unknown> = {
    senderId: sender?.id,
    receiverName: receiverName.trim(),
    origin: origin.trim(),
    destination: destination.trim(),
    cargo: cargo.trim(),
    weightKg: weightKg ?? 0,
    packages: packages ?? 0,
    driverId: driver?.id,
    truckPlate: truckPlate.trim(),
    freight: freight?.toString(),
    commissionBp,
    terms,
  };
  if (receiverMobile.trim()) body.receiverMobile = receiverMobile.trim();
  const issued = (answer: unknown) => `بارنامه ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} صادر شد`;

  // Postpaid: nothing to settle now; the waybill books the commission and the driver's share under one key, kept across retries.
  const postNow = async () => {
    const answer = await submission.attempt({ path: "/barbari/waybills", body }, sendKeyed);
    await invalidateAfterWrite(qc, ...WRITES);
    return answer;
  };

  return (
    <SettleFormDialog
      title="بارنامه جدید"
      wide
      onClose={onClose}
      submitDisabled={!ready}
      missing={[
        sender === null && "فرستنده",
        receiverName.trim() === "" && "گیرنده",
        origin.trim() === "" && "مبدأ",
        destination.trim() === "" && "مقصد",
        cargo.trim() === "" && "نوع بار",
        driver === null && "راننده",
        freight === null && "کرایه",
      ]}
      submitDisabledReason={
        [receiverName, origin, destination, cargo].some((t) => t.trim().length === 1)
          ? "گیرنده، مبدأ، مقصد و نوع بار هر یک دست‌کم دو حرف است"
          : weightText.trim() !== "" && weightKg === null
            ? { text: "«وزن (کیلو)» را اصلاح کنید", field: "وزن (کیلو)" }
            : packagesText.trim() !== "" && packages === null
              ? { text: "«تعداد بسته» را اصلاح کنید", field: "تعداد بسته" }
              : freight !== null && freight <= 0n
                ? { text: "«کرایه» باید بیشتر از صفر باشد", field: "کرایه" }
                : freight !== null && split === null
                  ? { text: "«کمیسیون (درصد)» را اصلاح کنید", field: "کمیسیون (درصد)" }
                  : undefined
      }
      submitLabel={terms === "prepaid" ? "دریافت کرایه و صدور" : "صدور"}
      direct={terms === "postpaid" ? postNow : null}
      successMessage={issued}
      settle={
        freight === null
          ? null
          : {
              total: freight,
              allowCredit: true,
              title: "دریافت کرایه از فرستنده",
              path: "/barbari/waybills",
              body,
              member: "payments",
              success: issued,
              invalidate: WRITES,
            }
      }
    >
      <div className="grid gap-3 md:grid-cols-3">
        <Field label="فرستنده">
          <PersonPicker label="فرستنده" value={sender} onChange={setSender} />
        </Field>
        <Field label="گیرنده">
          <Input aria-label="گیرنده" value={receiverName} onChange={(e) => setReceiverName(e.target.value)} />
        </Field>
        <Field label="موبایل گیرنده">
          <Input aria-label="موبایل گیرنده" kind="phone" value={receiverMobile} onChange={(e) => setReceiverMobile(e.target.value)} />
        </Field>
        <Field label="مبدأ">
          <Input aria-label="مبدأ" value={origin} onChange={(e) => setOrigin(e.target.value)} />
        </Field>
        <Field label="مقصد">
          <Input aria-label="مقصد" value={destination} onChange={(e) => setDestination(e.target.value)} />
        </Field>
        <Field label="نوع بار">
          <Input aria-label="نوع بار" value={cargo} onChange={(e) => setCargo(e.target.value)} />
        </Field>
        <Field label="وزن (کیلو)">
          <NumberInput aria-label="وزن (کیلو)" rule="weight" text={weightText} onTextChange={setWeightText} />
        </Field>
        <Field label="تعداد بسته">
          <NumberInput aria-label="تعداد بسته" rule="count" text={packagesText} onTextChange={setPackagesText} />
        </Field>
        <Field label="راننده">
          <PersonPicker label="راننده" value={driver} onChange={setDriver} />
        </Field>
        <Field label="پلاک کامیون">
          <Input aria-label="پلاک کامیون" value={truckPlate} onChange={(e) => setTruckPlate(e.target.value)} />
        </Field>
        <Field label="کرایه">
          <MoneyInput aria-label="کرایه" value={freight} onValueChange={setFreight} />
        </Field>
        <Field label="کمیسیون (درصد)">
          <NumberInput aria-label="کمیسیون (درصد)" rule="percent" text={percentText} onTextChange={setPercentText} />
        </Field>
        <Field label="نوع پرداخت">
          <Select aria-label="نوع پرداخت" value={terms} onChange={(e) => setTerms(e.target.value as FreightTerms)}>
            {FREIGHT_TERMS.map((t) => (
              <option key={t} value={t}>
                {FREIGHT_TERMS_LABEL[t]}
              </option>
            ))}
          </Select>
        </Field>
      </div>
      {split && (
        <p className="mt-3 text-sm" role="status">
          کمیسیون شرکت <Money value={split.commission} />، سهم راننده <Money value={split.driverShare} />
          {terms === "postpaid" && " — راننده کرایه را از گیرنده می‌گیرد و کمیسیون را بدهکار می‌شود"}
        </p>
      )}
    </SettleFormDialog>
  );
}

export function CancelDialog({ waybill, onClose }: { waybill: Waybill; onClose: () => void }) {
  const qc = useQueryClient();
  const [reason, setReason] = useState("");
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`ابطال بارنامه ${toPersianDigits(waybill.number)}`}
      submitLabel="ابطال"
      submitDisabled={reason.trim().length < 2}
      missing={[reason.trim() === "" && "علت"]}
      submitDisabledReason={reason.trim().length === 1 ? { text: "«علت» دست‌کم دو حرف است", field: "علت" } : undefined}
      successMessage="بارنامه باطل و سند آن برگشت خورد"
      onSubmit={async () => {
        await apiRequest(`/barbari/waybills/${encodeURIComponent(waybill.id)}/cancel`, { method: "POST", body: { reason: reason.trim() } });
        await invalidateAfterWrite(qc, ...WRITES);
      }}
    >
      <Field label="علت">
        <Input aria-label="علت" value={reason} onChange={(e) => setReason(e.target.value)} />
      </Field>
    </FormDialog>
  );
}
