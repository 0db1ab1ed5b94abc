"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { TOUR_COST_KINDS, TOUR_COST_KIND_LABELS, type TourCostKind } from "@/framework/edition";
import { serviceRialOrZero, toPersianDecimal, toPersianDigits } from "@/framework/value";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Code,
  EmptyState,
  FormDialog,
  RecordView,
  Money,
  Table,
  TableHead,
  Td,
  useFormState,
  useToast,
  ViewDialog,
  type FormField,
  type FormState,
} from "@/frame/ui";
import { SettleFormDialog } from "@/shared/settlement";
import { personField, type Person } from "@/shared/lookups";
import { PassengerRows, emptyPassengerRow, passengersComplete, passengersMissing, toPassenger, type PassengerRow } from "@/travel/tickets";
import { Profit } from "./parts";
import { bookingLine, bookingTotals, isOpen, type Tour } from "./model";
import { addTourCost, setTourStatus, tourBookingSettlement, tourQuery } from "./queries";

type View = "detail" | "book" | "cost";

/** The passenger list, the part of the detail that is printed. */
function Manifest({ tour }: { tour: Tour }) {
  const manifest = tour.manifest ?? [];
  return (
    <section className="print-area flex flex-col gap-2">
      <h3 className="font-bold">{`فهرست مسافران (${toPersianDigits(manifest.length)} از ${toPersianDigits(tour.capacity)})`}</h3>
      {manifest.length === 0 ? (
        <EmptyState title="ثبت‌نامی نشده" />
      ) : (
        <Table>
          <TableHead columns={["#", "نام", "کد ملی / گذرنامه", "رده", "ثبت‌کننده"]} />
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
  );
}

function Costs({ tour }: { tour: Tour }) {
  const costs = tour.costs ?? [];
  return (
    <section className="flex flex-col gap-2">
      <h3 className="font-bold">هزینه‌ها</h3>
      {costs.length === 0 ? (
        <EmptyState title="هزینه‌ای ثبت نشده" />
      ) : (
        <Table>
          <TableHead columns={["نوع", "شرح", "تأمین‌کننده", "مبلغ"]} />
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
  );
}

function TourBody({ tour }: { tour: Tour }) {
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
      <Manifest tour={tour} />
      <Costs tour={tour} />
    </div>
  );
}

interface BookingForm {
  customer: Person | null;
  rows: PassengerRow[];
}

const initialBooking = (): BookingForm => ({ customer: null, rows: [emptyPassengerRow()] });

const BOOKING_FIELDS: readonly FormField<BookingForm>[] = [
  personField("customer", { label: "مشتری (پرداخت‌کننده)", role: "customer" }),
  {
    kind: "custom",
    key: "rows",
    render: ({ values, set }) => (
      <div className="flex flex-col gap-1 text-sm">
        <span className="font-medium text-gray-700 dark:text-gray-300">مسافران</span>
        <PassengerRows rows={values.rows} onChange={(rows) => set("rows", rows)} min={1} max={50} withChild />
      </div>
    ),
  },
];

/** The booking of travellers on the tour, then the customer's payment for the total (credit allowed). */
function BookingDialog({ id, tour, form, onBack }: { id: string; tour: Tour; form: FormState<BookingForm>; onBack: () => void }) {
  const { customer, rows } = form.values;
  const totals = bookingTotals(rows, serviceRialOrZero(tour.price), serviceRialOrZero(tour.childPrice));
  const canBook = customer !== null && passengersComplete(rows);
  return (
    <SettleFormDialog
      key="book"
      onClose={onBack}
      wide
      title={`ثبت‌نام ${tour.name}`}
      submitLabel="ادامه و دریافت"
      form={form}
      fields={BOOKING_FIELDS}
      submitDisabled={!canBook}
      missing={[customer === null && "مشتری (پرداخت‌کننده)", passengersMissing(rows)]}
      cancelLabel="بازگشت"
      // Mounted with the form, so the settlement's cash boxes are read while it is filled.
      settle={{
        write: tourBookingSettlement(id, {
          customerId: customer?.id ?? "",
          adults: totals.adults,
          children: totals.children,
          passengers: rows.map(toPassenger),
        }),
        title: `ثبت‌نام ${tour.name}`,
        total: totals.total,
        allowCredit: true,
        success: (answer) => `ثبت‌نام انجام شد — فاکتور ${toPersianDigits((answer as { invoiceNumber?: string } | undefined)?.invoiceNumber ?? "")}`,
      }}
      onDone={() => form.reset(initialBooking())}
    >
      <p className="font-medium">{bookingLine(totals)}</p>
    </SettleFormDialog>
  );
}

interface CostForm {
  kind: TourCostKind;
  supplier: Person | null;
  description: string;
  amount: bigint | null;
}

const initialCost = (): CostForm => ({ kind: "hotel", supplier: null, description: "", amount: null });

const COST_FIELDS: readonly FormField<CostForm>[] = [
  { kind: "select", name: "kind", label: "نوع", options: TOUR_COST_KINDS.map((k) => ({ value: k, label: TOUR_COST_KIND_LABELS[k] })) },
  personField("supplier", { label: "تأمین‌کننده", role: "supplier" }),
  { kind: "text", name: "description", label: "شرح" },
  { kind: "money", name: "amount", label: "مبلغ" },
];

/** A supplier's cost charged to the tour; back to the detail once recorded. */
function CostDialog({ id, tour, form, onBack }: { id: string; tour: Tour; form: FormState<CostForm>; onBack: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const cost = form.values;
  const canSave = cost.supplier !== null && cost.description.trim() !== "" && cost.amount !== null && cost.amount !== 0n;

  // A failure throws: the form shows it and keeps what was typed.
  const save = async () => {
    if (!cost.supplier || cost.amount === null) return false;
    await addTourCost(qc, id, { supplierId: cost.supplier.id, kind: cost.kind, description: cost.description, amount: cost.amount.toString() });
    toast("هزینه ثبت شد", "success");
    form.reset(initialCost());
    onBack();
    // Back to the detail, not closed.
    return false;
  };

  return (
    <FormDialog
      key="cost"
      open
      onClose={onBack}
      wide
      title={`هزینه ${tour.name}`}
      submitLabel="ثبت هزینه"
      form={form}
      fields={COST_FIELDS}
      submitDisabled={!canSave}
      missing={[cost.supplier === null && "تأمین‌کننده", cost.description.trim() === "" && "شرح", cost.amount === null && "مبلغ"]}
      submitDisabledReason={cost.amount === 0n ? { text: "«مبلغ» باید بیشتر از صفر باشد", field: "مبلغ" } : undefined}
      cancelLabel="بازگشت"
      successMessage={null}
      onSubmit={save}
    />
  );
}

/** The tour's figures, passengers and costs, with the ways on that the permissions allow. */
function DetailView({ id, tour, onClose, onView }: { id: string; tour: Tour; onClose: () => void; onView: (view: View) => void }) {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const [saving, setSaving] = useState(false);
  const open = isOpen(tour);

  const toggleStatus = async () => {
    if (saving) return;
    setSaving(true);
    try {
      await setTourStatus(qc, id, open ? "closed" : "open");
    } catch (error) {
      toast(errorText(error), "error");
    } finally {
      setSaving(false);
    }
  };

  return (
    <ViewDialog
      key="detail"
      open
      onClose={onClose}
      wide
      title={tour.name}
      actions={[
        can("sales.invoice.create") && open && { label: "ثبت‌نام", onClick: () => onView("book") },
        can("purchase.invoice.create") && { label: "ثبت هزینه", onClick: () => onView("cost") },
        { label: "چاپ فهرست مسافران", onClick: () => window.print() },
        can("settings.manage") && {
          label: open ? "بستن ثبت‌نام" : "باز کردن ثبت‌نام",
          disabled: saving,
          onClick: () => void toggleStatus(),
        },
      ]}
    >
      <TourBody tour={tour} />
    </ViewDialog>
  );
}

/**
 * The tour's detail, switching in place to the booking or the cost form and
 * back; each keeps what was typed while the detail shows. A change marks the
 * tour's list and detail stale.
 */
export function TourDetailDialog({ id, onClose }: { id: string; onClose: () => void }) {
  const [view, setView] = useState<View>("detail");
  const booking = useFormState<BookingForm>(initialBooking);
  const cost = useFormState<CostForm>(initialCost);
  const detail = useQuery(tourQuery(id));
  const tour = detail.data;
  const back = () => setView("detail");

  if (!tour) {
    return (
      <ViewDialog open onClose={onClose} title="تور" wide>
        <RecordView query={detail}>{() => null}</RecordView>
      </ViewDialog>
    );
  }
  if (view === "book") return <BookingDialog id={id} tour={tour} form={booking} onBack={back} />;
  if (view === "cost") return <CostDialog id={id} tour={tour} form={cost} onBack={back} />;
  return <DetailView id={id} tour={tour} onClose={onClose} onView={setView} />;
}
