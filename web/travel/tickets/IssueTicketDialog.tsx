"use client";

import { formatMoney, toPersianDigits, type IsoDate } from "@/framework/value";
import { TICKET_KINDS, TICKET_KIND_LABELS, type TicketKind } from "@/framework/edition";
import { CodeInput, Field, MoneyInput, useFormState, type FormField } from "@/frame/ui";
import { SettleFormDialog } from "@/shared/settlement";
import { personField, type Person } from "@/shared/lookups";
import { PassengerRows } from "./PassengerRows";
import { emptyPassengerRow, passengersComplete, passengersMissing, toPassenger, type PassengerRow } from "./passengers";
import { localNoonTimestamp } from "@/frame/inputs/dates";
import { issueTicketSettlement, type IssueEntries } from "./queries";

export const FEE_BELOW_FARE = "قیمت فروش کمتر از نرخ است";
const PRICE_FIELD = "قیمت فروش (کل)";

interface IssueForm {
  kind: TicketKind;
  route: string;
  pnr: string;
  travelDate: IsoDate | null;
  fare: bigint | null;
  price: bigint | null;
  customer: Person | null;
  supplier: Person | null;
  passengers: PassengerRow[];
}

const initialForm = (): IssueForm => ({
  kind: "flight",
  route: "",
  pnr: "",
  travelDate: null,
  fare: null,
  price: null,
  customer: null,
  supplier: null,
  passengers: [emptyPassengerRow()],
});

/** The request without its payments and key: what the user entered. */
function requestOf(form: IssueForm): IssueEntries {
  const route = form.route.trim();
  const pnr = form.pnr.trim().toUpperCase();
  return {
    kind: form.kind,
    supplierId: form.supplier?.id ?? "",
    customerId: form.customer?.id ?? "",
    ...(route ? { route } : {}),
    ...(pnr ? { pnr } : {}),
    travelDate: localNoonTimestamp(form.travelDate),
    passengers: form.passengers.map(toPassenger),
    fare: (form.fare ?? 0n).toString(),
    price: (form.price ?? 0n).toString(),
  };
}

/** The agency's fee (price − fare) once both are typed. */
const feeOf = (form: IssueForm) => (form.fare !== null && form.price !== null ? form.price - form.fare : null);

const KIND_OPTIONS = TICKET_KINDS.map((k) => ({ value: k, label: TICKET_KIND_LABELS[k] }));

/** The issue form's fields, in the order drawn: two columns, the travellers across both. */
const FIELDS: readonly FormField<IssueForm>[] = [
  { kind: "select", name: "kind", label: "نوع", options: KIND_OPTIONS },
  { kind: "text", name: "route", label: "مسیر / شرح", placeholder: "تهران ← مشهد" },
  personField("customer", { label: "مشتری", role: "customer" }),
  personField("supplier", { label: "تأمین‌کننده (ایرلاین/کانتر)", role: "supplier" }),
  { kind: "date", name: "travelDate", label: "تاریخ سفر" },
  {
    // The booking code is written in capitals as it is typed.
    kind: "custom",
    key: "pnr",
    render: ({ values, set }) => (
      <Field label="PNR / شماره رزرو">
        <CodeInput aria-label="PNR / شماره رزرو" value={values.pnr} onChange={(e) => set("pnr", e.target.value.toUpperCase())} />
      </Field>
    ),
  },
  { kind: "money", name: "fare", label: "نرخ تأمین‌کننده (کل)" },
  {
    // The price says the agency's fee under it, or that it is below the fare.
    kind: "custom",
    key: "price",
    render: ({ values, set }) => {
      const fee = feeOf(values);
      return (
        <Field
          label={PRICE_FIELD}
          error={fee !== null && fee < 0n ? FEE_BELOW_FARE : undefined}
          hint={fee !== null && fee >= 0n ? `کارمزد آژانس: ${formatMoney(fee)} ریال` : undefined}
        >
          <MoneyInput aria-label={PRICE_FIELD} value={values.price} onValueChange={(v) => set("price", v)} />
        </Field>
      );
    },
  },
  {
    kind: "custom",
    key: "passengers",
    render: ({ values, set }) => (
      <div className="flex flex-col gap-1 text-sm sm:col-span-2">
        <span className="font-medium text-gray-700 dark:text-gray-300">مسافران</span>
        <PassengerRows rows={values.passengers} onChange={(rows) => set("passengers", rows)} />
      </div>
    ),
  },
];

/**
 * The issue dialog: the ticket's details and travellers, then the customer's
 * payment for the price (credit allowed), sent together. Mounted only while
 * open, so each opening starts from an empty form.
 */
export function IssueTicketDialog({ onClose }: { onClose: () => void }) {
  const form = useFormState<IssueForm>(initialForm);
  const values = form.values;

  const fee = feeOf(values);
  // A price of 0 has nothing to receive and nothing to send, so it cannot go on either.
  const ready =
    values.customer !== null &&
    values.supplier !== null &&
    fee !== null &&
    fee >= 0n &&
    values.price !== null &&
    values.price > 0n &&
    passengersComplete(values.passengers);

  // What is still to fill, in the form's order.
  const missing = [
    values.customer === null && "مشتری",
    values.supplier === null && { label: "تأمین‌کننده", field: "تأمین‌کننده (ایرلاین/کانتر)" },
    values.fare === null && { label: "نرخ تأمین‌کننده", field: "نرخ تأمین‌کننده (کل)" },
    values.price === null && { label: "قیمت فروش", field: PRICE_FIELD },
    passengersMissing(values.passengers),
  ];
  const reason =
    fee !== null && fee < 0n
      ? { text: "قیمت فروش را اصلاح کنید", field: PRICE_FIELD }
      : values.price === 0n
        ? { text: "قیمت فروش باید بیشتر از صفر باشد", field: PRICE_FIELD }
        : undefined;

  return (
    <SettleFormDialog
      wide
      onClose={onClose}
      title="صدور بلیت"
      submitLabel="ادامه و دریافت"
      form={form}
      columns={2}
      fields={FIELDS}
      submitDisabled={!ready}
      missing={missing}
      submitDisabledReason={reason}
      // Mounted with the form, so the settlement's cash boxes and readers are read while the form is filled.
      settle={{
        write: issueTicketSettlement(requestOf(values)),
        title: "دریافت بلیت",
        total: values.price ?? 0n,
        allowCredit: true,
        success: (answer) => `بلیت ${toPersianDigits((answer as { number?: string } | undefined)?.number ?? "")} صادر شد`,
      }}
    />
  );
}
