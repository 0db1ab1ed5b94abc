"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { TOUR_COST_KINDS, TOUR_COST_KIND_LABELS, type TourCostKind } from "@/framework/edition";
import { toPersianDecimal, toPersianDigits } from "@/framework/value";
import { apiRequest, errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Code,
  EmptyState,
  FormDialog,
  RecordView,
  Field,
  Input,
  Money,
  MoneyInput,
  Select,
  Table,
  Td,
  Th,
  useToast,
  ViewDialog,
} from "@/frame/ui";
import { SettlementDialog, serializePayments, useSettlementSubmit, type PaymentLine } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import {
  PassengerRows,
  emptyPassengerRow,
  passengersComplete,
  passengersMissing,
  rialOf,
  toPassenger,
  type PassengerRow,
} from "@/travel/tickets";
import { Profit } from "./parts";
import { bookingLine, bookingTotals, isOpen, type Tour, type TourBooking, type TourCost } from "./model";
import { tourQuery } from "./queries";

type View = "detail" | "book" | "cost";


function TourBody({ tour }: { tour: Tour }) {
  const manifest = tour.manifest ?? [];
  const costs = tour.costs ?? [];
  return (
    <div className="flex flex-col gap-4 text-sm">
      <div className="flex flex-wrap gap-4">
        <span>
          فروش <Money value={tour.revenue} />
        </span>
        <span>
          هزینه <Money value={tour.cost} />
        </span>
        <span className="font-bold">
          سود <Profit value={tour.profit} /> ({toPersianDecimal(tour.marginPct)}٪)
        </span>
      </div>
      <section className="print-area flex flex-col gap-2">
        <h3 className="font-bold">{`فهرست مسافران (${toPersianDigits(manifest.length)} از ${toPersianDigits(tour.capacity)})`}</h3>
        {manifest.length === 0 ? (
          <EmptyState title="ثبت‌نامی نشده" />
        ) : (
          <Table>
            <thead>
              <tr>
                <Th>#</Th>
                <Th>نام</Th>
                <Th>کد ملی / گذرنامه</Th>
                <Th>رده</Th>
                <Th>ثبت‌کننده</Th>
              </tr>
            </thead>
            <tbody>
              {manifest.map((p, i) => (
                <tr key={i}>
                  <Td>{toPersianDigits(i + 1)}</Td>
                  <Td>{p.name}</Td>
                  <Td>
                    <Code>{p.nationalId || p.passportNo || ""}</Code>
                  </Td>
                  <Td>{p.child ? "کودک" : "بزرگسال"}</Td>
                  <Td>{p.customer}</Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </section>
      <section className="flex flex-col gap-2">
        <h3 className="font-bold">هزینه‌ها</h3>
        {costs.length === 0 ? (
          <EmptyState title="هزینه‌ای ثبت نشده" />
        ) : (
          <Table>
            <thead>
              <tr>
                <Th>نوع</Th>
                <Th>شرح</Th>
                <Th>تأمین‌کننده</Th>
                <Th>مبلغ</Th>
              </tr>
            </thead>
            <tbody>
              {costs.map((c) => (
                <tr key={c.id}>
                  <Td>{c.kindLabel}</Td>
                  <Td>{c.description}</Td>
                  <Td>{c.supplier}</Td>
                  <Td>
                    <Money value={c.amount} />
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </section>
    </div>
  );
}

interface BookingForm {
  customer: Person | null;
  rows: PassengerRow[];
}

interface CostForm {
  kind: TourCostKind;
  supplier: Person | null;
  description: string;
  amount: bigint | null;
}

const initialCost = (): CostForm => ({ kind: "hotel", supplier: null, description: "", amount: null });

/**
 * The tour's detail, switching in place to the booking or the cost form and
 * back. `onChanged` refreshes the lists after a change.
 */
export function TourDetailDialog({ id, onClose, onChanged }: { id: string; onClose: () => void; onChanged: () => unknown }) {
  const { can } = useSession();
  const toast = useToast();
  const [view, setView] = useState<View>("detail");
  const [booking, setBooking] = useState<BookingForm>({ customer: null, rows: [emptyPassengerRow()] });
  const [cost, setCost] = useState<CostForm>(initialCost);
  const [settling, setSettling] = useState(false);
  const [saving, setSaving] = useState(false);

  const detail = useQuery(tourQuery(id));
  const tour = detail.data;

  const totals = tour ? bookingTotals(booking.rows, rialOf(tour.price), rialOf(tour.childPrice)) : null;
  const afterChange = async () => {
    await Promise.all([detail.refetch(), onChanged()]);
  };

  const enrolment = useSettlementSubmit({
    request: (lines: PaymentLine[]) => {
      const body: Omit<TourBooking, "opId"> = {
        customerId: booking.customer!.id,
        adults: totals!.adults,
        children: totals!.children,
        passengers: booking.rows.map(toPassenger),
        payments: serializePayments(lines),
      };
      return { path: `/safar/tours/${id}/bookings`, body };
    },
    success: (answer: { invoiceNumber: string } | undefined) => `ثبت‌نام انجام شد — فاکتور ${toPersianDigits(answer?.invoiceNumber ?? "")}`,
    onDone: async () => {
      setSettling(false);
      setBooking({ customer: null, rows: [emptyPassengerRow()] });
      setView("detail");
      await afterChange();
    },
    // The booking form comes back with its rows.
    onFailed: () => setSettling(false),
  });
  // One change at a time.
  const busy = saving || enrolment.busy;

  const toggleStatus = async () => {
    if (!tour || busy) return;
    setSaving(true);
    try {
      await apiRequest(`/safar/tours/${id}/status`, {
        method: "POST",
        body: { status: isOpen(tour) ? "closed" : "open" },
      });
      await afterChange();
    } catch (error) {
      toast(errorText(error), "error");
    } finally {
      setSaving(false);
    }
  };

  // A failure throws: the form shows it and keeps what was typed.
  const saveCost = async () => {
    if (!cost.supplier || cost.amount === null || busy) return false;
    setSaving(true);
    try {
      const body: TourCost = {
        supplierId: cost.supplier.id,
        kind: cost.kind,
        description: cost.description,
        amount: cost.amount.toString(),
      };
      await apiRequest(`/safar/tours/${id}/costs`, { method: "POST", body });
      toast("هزینه ثبت شد", "success");
      setCost(initialCost());
      setView("detail");
      await afterChange();
    } finally {
      setSaving(false);
    }
    // Back to the detail, not closed.
    return false;
  };

  const canBook = booking.customer !== null && passengersComplete(booking.rows);
  const canSaveCost =
    cost.supplier !== null && cost.description.trim() !== "" && cost.amount !== null && cost.amount !== 0n && !busy;

  let dialog;
  const back = () => setView("detail");
  if (!tour) {
    dialog = (
      <ViewDialog open onClose={onClose} title="تور" wide>
        <RecordView query={detail}>{() => null}</RecordView>
      </ViewDialog>
    );
  } else if (view === "book") {
    dialog = (
      <FormDialog
        key="book"
        open
        onClose={back}
        wide
        title={`ثبت‌نام ${tour.name}`}
        submitLabel="ادامه و دریافت"
        submitDisabled={!canBook || busy}
        missing={[
          booking.customer === null && "مشتری (پرداخت‌کننده)",
          passengersMissing(booking.rows),
        ]}
        cancelLabel="بازگشت"
        onSubmit={() => {
          setSettling(true);
          return false;
        }}
      >
        <Field label="مشتری (پرداخت‌کننده)">
          <PersonPicker label="مشتری (پرداخت‌کننده)" role="customer" value={booking.customer} onChange={(p) => setBooking((b) => ({ ...b, customer: p }))} />
        </Field>
        <div className="flex flex-col gap-1 text-sm">
          <span className="font-medium text-gray-700 dark:text-gray-300">مسافران</span>
          <PassengerRows
            rows={booking.rows}
            onChange={(rows) => setBooking((b) => ({ ...b, rows }))}
            min={1}
            max={50}
            withChild
          />
        </div>
        {totals && <p className="font-medium">{bookingLine(totals)}</p>}
      </FormDialog>
    );
  } else if (view === "cost") {
    dialog = (
      <FormDialog
        key="cost"
        open
        onClose={back}
        wide
        title={`هزینه ${tour.name}`}
        submitLabel="ثبت هزینه"
        submitDisabled={!canSaveCost}
        missing={[cost.supplier === null && "تأمین‌کننده", cost.description.trim() === "" && "شرح", cost.amount === null && "مبلغ"]}
        submitDisabledReason={cost.amount === 0n ? { text: "«مبلغ» باید بیشتر از صفر باشد", field: "مبلغ" } : undefined}
        busy={busy}
        cancelLabel="بازگشت"
        successMessage={null}
        onSubmit={saveCost}
      >
        <Field label="نوع">
          <Select value={cost.kind} onChange={(e) => setCost((c) => ({ ...c, kind: e.target.value as TourCostKind }))}>
            {TOUR_COST_KINDS.map((k) => (
              <option key={k} value={k}>
                {TOUR_COST_KIND_LABELS[k]}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="تأمین‌کننده">
          <PersonPicker label="تأمین‌کننده" role="supplier" value={cost.supplier} onChange={(p) => setCost((c) => ({ ...c, supplier: p }))} />
        </Field>
        <Field label="شرح">
          <Input value={cost.description} onChange={(e) => setCost((c) => ({ ...c, description: e.target.value }))} />
        </Field>
        <Field label="مبلغ">
          <MoneyInput value={cost.amount} onValueChange={(v) => setCost((c) => ({ ...c, amount: v }))} />
        </Field>
      </FormDialog>
    );
  } else {
    const open = isOpen(tour);
    dialog = (
      <ViewDialog
        key="detail"
        open
        onClose={onClose}
        wide
        title={tour.name}
        actions={[
          can("sales.invoice.create") && open && { label: "ثبت‌نام", onClick: () => setView("book") },
          can("purchase.invoice.create") && { label: "ثبت هزینه", onClick: () => setView("cost") },
          { label: "چاپ فهرست مسافران", onClick: () => window.print() },
          can("settings.manage") && {
            label: open ? "بستن ثبت‌نام" : "باز کردن ثبت‌نام",
            disabled: busy,
            onClick: () => void toggleStatus(),
          },
        ]}
      >
        <TourBody tour={tour} />
      </ViewDialog>
    );
  }

  return (
    <>
      {dialog}
      {settling && tour && totals && (
        <SettlementDialog
          open
          total={totals.total}
          allowCredit
          allowInstallments={false}
          title={`ثبت‌نام ${tour.name}`}
          busy={busy}
          onClose={() => setSettling(false)}
          onConfirm={(lines) => {
            if (booking.customer && !saving) void enrolment.submit(lines);
          }}
        />
      )}
    </>
  );
}
