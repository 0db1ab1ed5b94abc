"use client";

import { useQueryClient } from "@tanstack/react-query";
import { Field, FormDialog, Input, Money, useFormState, type FormField } from "@/frame/ui";
import { readPercent, toPersianDigits, type NumberRuleName } from "@/framework/value";
import { sendKeyed, useMoneySubmission, SettleFormDialog } from "@/shared/settlement";
import { personField, type Person } from "@/shared/lookups";
import { typedNumberOr } from "@/archetypes/shared/lineKit";
import { cancelWaybill, waybillRequest, waybillsWritten, type WaybillBody, waybillSettlement } from "./queries";
import { FREIGHT_TERMS, FREIGHT_TERMS_LABEL, freightSplit, type FreightTerms, type Waybill } from "./model";

/** A typed number as the service takes it: empty is 0, unreadable is null. */
export const typedNumber = (text: string, rule: NumberRuleName) => typedNumberOr(text, rule, 0) ?? null;

/** The waybill's form as typed: numbers as their text, the freight in whole rials. */
interface WaybillForm {
  sender: Person | null;
  receiverName: string;
  receiverMobile: string;
  origin: string;
  destination: string;
  cargo: string;
  weight: string;
  packages: string;
  driver: Person | null;
  truckPlate: string;
  freight: bigint | null;
  percent: string;
  terms: string;
}

const NEW_WAYBILL: WaybillForm = {
  sender: null,
  receiverName: "",
  receiverMobile: "",
  origin: "",
  destination: "",
  cargo: "",
  weight: "",
  packages: "",
  driver: null,
  truckPlate: "",
  freight: null,
  percent: "10",
  terms: "prepaid",
};

const WAYBILL_FIELDS: FormField<WaybillForm>[] = [
  personField("sender", { label: "فرستنده" }),
  { kind: "text", name: "receiverName", label: "گیرنده" },
  {
    kind: "custom",
    key: "receiverMobile",
    render: ({ values, set }) => (
      <Field label="موبایل گیرنده">
        <Input kind="phone" value={values.receiverMobile} onChange={(e) => set("receiverMobile", e.target.value)} />
      </Field>
    ),
  },
  { kind: "text", name: "origin", label: "مبدأ" },
  { kind: "text", name: "destination", label: "مقصد" },
  { kind: "text", name: "cargo", label: "نوع بار" },
  { kind: "number", name: "weight", label: "وزن (کیلو)", rule: "weight" },
  { kind: "number", name: "packages", label: "تعداد بسته", rule: "count" },
  personField("driver", { label: "راننده" }),
  { kind: "code", name: "truckPlate", label: "پلاک کامیون" },
  { kind: "money", name: "freight", label: "کرایه" },
  { kind: "number", name: "percent", label: "کمیسیون (درصد)", rule: "percent" },
  { kind: "select", name: "terms", label: "نوع پرداخت", options: FREIGHT_TERMS.map((t) => ({ value: t, label: FREIGHT_TERMS_LABEL[t] })) },
];

/** Why the waybill cannot go yet, beyond the fields still empty. */
function waybillRefusal(v: WaybillForm, weightKg: number | null, packages: number | null, split: unknown) {
  if ([v.receiverName, v.origin, v.destination, v.cargo].some((t) => t.trim().length === 1)) return "گیرنده، مبدأ، مقصد و نوع بار هر یک دست‌کم دو حرف است";
  if (v.weight.trim() !== "" && weightKg === null) return { text: "«وزن (کیلو)» را اصلاح کنید", field: "وزن (کیلو)" };
  if (v.packages.trim() !== "" && packages === null) return { text: "«تعداد بسته» را اصلاح کنید", field: "تعداد بسته" };
  if (v.freight !== null && v.freight <= 0n) return { text: "«کرایه» باید بیشتر از صفر باشد", field: "کرایه" };
  if (v.freight !== null && split === null) return { text: "«کمیسیون (درصد)» را اصلاح کنید", field: "کمیسیون (درصد)" };
  return undefined;
}

export function NewWaybillDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const submission = useMoneySubmission();
  const form = useFormState<WaybillForm>(NEW_WAYBILL);
  const v = form.values;
  const terms = v.terms as FreightTerms;

  const percent = readPercent(v.percent);
  const commissionBp = percent.ok ? percent.bp : null;
  const split = freightSplit(v.freight, commissionBp);
  const weightKg = typedNumber(v.weight, "weight");
  const packages = typedNumber(v.packages, "count");
  const filled = (t: string) => t.trim().length >= 2;
  const ready =
    v.sender !== null &&
    v.driver !== null &&
    filled(v.receiverName) &&
    filled(v.origin) &&
    filled(v.destination) &&
    filled(v.cargo) &&
    split !== null &&
    weightKg !== null &&
    packages !== null;

  const body: WaybillBody = {
    senderId: v.sender?.id,
    receiverName: v.receiverName.trim(),
    origin: v.origin.trim(),
    destination: v.destination.trim(),
    cargo: v.cargo.trim(),
    weightKg: weightKg ?? 0,
    packages: packages ?? 0,
    driverId: v.driver?.id,
    truckPlate: v.truckPlate.trim(),
    freight: v.freight?.toString(),
    commissionBp,
    terms,
  };
  if (v.receiverMobile.trim()) body.receiverMobile = v.receiverMobile.trim();
  const issued = (answer: unknown) => `بارنامه ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} صادر شد`;

  // Postpaid: nothing to settle now; the waybill books the commission and the driver's share under one key, kept across retries.
  const postNow = async () => {
    const answer = await submission.attempt(waybillRequest(body), sendKeyed);
    await waybillsWritten(qc);
    return answer;
  };

  return (
    <SettleFormDialog
      title="بارنامه جدید"
      wide
      onClose={onClose}
      form={form}
      fields={WAYBILL_FIELDS}
      columns={3}
      submitDisabled={!ready}
      missing={[
        v.sender === null && "فرستنده",
        v.receiverName.trim() === "" && "گیرنده",
        v.origin.trim() === "" && "مبدأ",
        v.destination.trim() === "" && "مقصد",
        v.cargo.trim() === "" && "نوع بار",
        v.driver === null && "راننده",
        v.freight === null && "کرایه",
      ]}
      submitDisabledReason={waybillRefusal(v, weightKg, packages, split)}
      submitLabel={terms === "prepaid" ? "دریافت کرایه و صدور" : "صدور"}
      direct={terms === "postpaid" ? postNow : null}
      successMessage={issued}
      settle={
        v.freight === null
          ? null
          : {
              total: v.freight,
              allowCredit: true,
              title: "دریافت کرایه از فرستنده",
              write: waybillSettlement(body),
              success: issued,
            }
      }
    >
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
  const form = useFormState({ reason: "" });
  const reason = form.values.reason;
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`ابطال بارنامه ${toPersianDigits(waybill.number)}`}
      submitLabel="ابطال"
      form={form}
      fields={[{ kind: "text", name: "reason", label: "علت" }]}
      submitDisabled={reason.trim().length < 2}
      missing={[reason.trim() === "" && "علت"]}
      submitDisabledReason={reason.trim().length === 1 ? { text: "«علت» دست‌کم دو حرف است", field: "علت" } : undefined}
      successMessage="بارنامه باطل و سند آن برگشت خورد"
      onSubmit={async () => {
        await cancelWaybill(qc, waybill.id, reason.trim());
      }}
    />
  );
}
