"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { formatMoney, toPersianDigits, type IsoDate } from "@/framework/value";
import { TICKET_KINDS, TICKET_KIND_LABELS, type TicketKind } from "@/framework/edition";
import {
  CodeInput,
  DateInput,
  Field,
  FormDialog,
  Input,
  MoneyInput,
  Select,
} from "@/frame/ui";
import { SettlementDialog, serializePayments, useSettlementSubmit, type PaymentLine } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { PassengerRows } from "./PassengerRows";
import { emptyPassengerRow, passengersComplete, passengersMissing, toPassenger, type PassengerRow } from "./passengers";
import { localNoonTimestamp } from "@/frame/inputs/dates";
import { TICKETS_KEY, type IssueRequest } from "./types";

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
function requestOf(form: IssueForm): Omit<IssueRequest, "payments" | "opId"> {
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


/**
 * The issue dialog: the ticket's details and travellers, then the customer's
 * payment for the price (credit allowed), sent together. Mounted only while
 * open, so each opening starts from an empty form.
 */
export function IssueTicketDialog({ onClose }: { onClose: () => void }) {
  const queryClient = useQueryClient();
  const [form, setForm] = useState<IssueForm>(initialForm);
  const [settling, setSettling] = useState(false);

  const set = <K extends keyof IssueForm>(key: K, value: IssueForm[K]) => setForm((f) => ({ ...f, [key]: value }));

  const request = requestOf(form);
  // A retry of the same entries and payments is the same submission and keeps its key.
  const issue = useSettlementSubmit({
    request: (lines: PaymentLine[]) => ({
      path: "/safar/tickets",
      body: { ...request, payments: serializePayments(lines) } satisfies Omit<IssueRequest, "opId">,
    }),
    success: (answer: { number: string } | undefined) => `بلیت ${toPersianDigits(answer?.number ?? "")} صادر شد`,
    onDone: () => {
      void queryClient.invalidateQueries({ queryKey: TICKETS_KEY });
      void queryClient.invalidateQueries({ queryKey: ["dashboard"] });
      setSettling(false);
      onClose();
    },
    onFailed: () => setSettling(false),
  });

  const fee = form.fare !== null && form.price !== null ? form.price - form.fare : null;
  // A price of 0 has nothing to receive and nothing to send, so it cannot go on either.
  const ready =
    form.customer !== null &&
    form.supplier !== null &&
    fee !== null &&
    fee >= 0n &&
    form.price !== null &&
    form.price > 0n &&
    passengersComplete(form.passengers);

  // What is still to fill, in the form's order.
  const missing = [
    form.customer === null && "مشتری",
    form.supplier === null && { label: "تأمین‌کننده", field: "تأمین‌کننده (ایرلاین/کانتر)" },
    form.fare === null && { label: "نرخ تأمین‌کننده", field: "نرخ تأمین‌کننده (کل)" },
    form.price === null && { label: "قیمت فروش", field: PRICE_FIELD },
    passengersMissing(form.passengers),
  ];
  const reason =
    fee !== null && fee < 0n
      ? { text: "قیمت فروش را اصلاح کنید", field: PRICE_FIELD }
      : form.price === 0n
        ? { text: "قیمت فروش باید بیشتر از صفر باشد", field: PRICE_FIELD }
        : undefined;

  const proceed = () => {
    if (!ready) return false;
    setSettling(true);
    return false;
  };

  return (
    <>
      <FormDialog
        open
        wide
        onClose={onClose}
        title="صدور بلیت"
        submitLabel="ادامه و دریافت"
        submitDisabled={!ready}
        missing={missing}
        submitDisabledReason={reason}
        successMessage={null}
        onSubmit={proceed}
      >
        <div className="grid grid-cols-1 gap-3 sm:grid-cols-2">
          <Field label="نوع">
            <Select aria-label="نوع" value={form.kind} onChange={(e) => set("kind", e.target.value as TicketKind)}>
              {TICKET_KINDS.map((k) => (
                <option key={k} value={k}>
                  {TICKET_KIND_LABELS[k]}
                </option>
              ))}
            </Select>
          </Field>
          <Field label="مسیر / شرح">
            <Input
              aria-label="مسیر / شرح"
              placeholder="تهران ← مشهد"
              value={form.route}
              onChange={(e) => set("route", e.target.value)}
            />
          </Field>
          <Field label="مشتری">
            <PersonPicker label="مشتری" role="customer" value={form.customer} onChange={(p) => set("customer", p)} />
          </Field>
          <Field label="تأمین‌کننده (ایرلاین/کانتر)">
            <PersonPicker label="تأمین‌کننده (ایرلاین/کانتر)" role="supplier" value={form.supplier} onChange={(p) => set("supplier", p)} />
          </Field>
          <Field label="تاریخ سفر">
            <DateInput aria-label="تاریخ سفر" value={form.travelDate} onValueChange={(d) => set("travelDate", d)} />
          </Field>
          <Field label="PNR / شماره رزرو">
            <CodeInput
              aria-label="PNR / شماره رزرو"
              value={form.pnr}
              onChange={(e) => set("pnr", e.target.value.toUpperCase())}
            />
          </Field>
          <Field label="نرخ تأمین‌کننده (کل)">
            <MoneyInput aria-label="نرخ تأمین‌کننده (کل)" value={form.fare} onValueChange={(v) => set("fare", v)} />
          </Field>
          <Field
            label="قیمت فروش (کل)"
            error={fee !== null && fee < 0n ? FEE_BELOW_FARE : undefined}
            hint={fee !== null && fee >= 0n ? `کارمزد آژانس: ${formatMoney(fee)} ریال` : undefined}
          >
            <MoneyInput aria-label="قیمت فروش (کل)" value={form.price} onValueChange={(v) => set("price", v)} />
          </Field>
          <div className="flex flex-col gap-1 text-sm sm:col-span-2">
            <span className="font-medium text-gray-700 dark:text-gray-300">مسافران</span>
            <PassengerRows rows={form.passengers} onChange={(rows) => set("passengers", rows)} />
          </div>
        </div>
      </FormDialog>
      <SettlementDialog
        open={settling}
        total={form.price ?? 0n}
        allowCredit
        allowInstallments={false}
        title="دریافت بلیت"
        busy={issue.busy}
        onClose={() => setSettling(false)}
        onConfirm={(lines) => void issue.submit(lines)}
      />
    </>
  );
}
