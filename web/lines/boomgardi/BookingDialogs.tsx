"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import { Badge, Field, FormDialog, Money, NumberInput, Select, isoDaysFromToday, localNoonTimestamp, useFormState } from "@/frame/ui";
import { SettleAndPost } from "@/shared/settlement";
import { GuestFields, NO_GUEST, guestMembers, guestNamed, type StayGuest } from "@/archetypes/shared/GuestFields";
import { formatJalali, readCount, toPersianDigits, type IsoDate } from "@/framework/value";
import { bookingSettlement, cancelBooking, cancelBookingSettlement, createBooking, lodgeQuoteQuery, type BookingBody } from "./queries";
import { refundAmount, type LodgeBooking, type LodgeQuote, type LodgeUnit } from "./model";

export function CancelDialog({ booking, onClose }: { booking: LodgeBooking; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState({ reason: "" });
  const reason = form.values.reason;
  const [refunding, setRefunding] = useState(false);
  const number = toPersianDigits(booking.number);
  const refund = refundAmount(booking.depositPaid, booking.refundPct);
  const ready = reason.trim().length >= 2;
  const done = `رزرو ${number} لغو شد`;

  const cancelPlain = async () => {
    await cancelBooking(qc, booking.id, reason);
  };

  return (
    <>
      <FormDialog
        open={!refunding}
        onClose={onClose}
        title={`لغو رزرو ${number} — ${booking.customerName}`}
        submitLabel="لغو بدون استرداد"
        submitVariant="danger"
        submitDisabled={!ready}
        missing={[reason.trim() === "" && "دلیل لغو"]}
        submitDisabledReason={reason.trim().length === 1 ? { text: "«دلیل لغو» دست‌کم دو حرف است", field: "دلیل لغو" } : undefined}
        onSubmit={cancelPlain}
        successMessage={done}
        secondaryActions={[refund > 0n && { label: "لغو و استرداد", variant: "primary", disabled: !ready, onClick: () => setRefunding(true) }]}
        form={form}
        fields={[
          {
            kind: "custom",
            key: "refund",
            render: () => (
              <div className="space-y-3 text-sm">
                <p>
                  بیعانه پرداخت‌شده <Money value={booking.depositPaid} />، طبق سیاست لغو{" "}
                  <strong>{toPersianDigits(booking.refundPct)}٪</strong> قابل استرداد: <Money value={refund} />
                </p>
                <p className="text-gray-500 dark:text-gray-400">مانده بیعانه به‌عنوان خسارت لغو فاکتور می‌شود.</p>
              </div>
            ),
          },
          { kind: "textarea", name: "reason", label: "دلیل لغو" },
        ]}
      />
      <SettleAndPost
        open={refunding}
        onClose={() => setRefunding(false)}
        closeOnFailure
        total={refund}
        allowCredit={false}
        title={`استرداد بیعانه رزرو ${number}`}
        write={cancelBookingSettlement(booking.id, reason)}
        success={done}
        onDone={onClose}
      />
    </>
  );
}

interface StayForm {
  chosenUnit: string;
  guestsText: string;
  checkIn: IsoDate | null;
  checkOut: IsoDate | null;
  guest: StayGuest;
}

export function NewBookingDialog({ units, onClose }: { units: LodgeUnit[]; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState<StayForm>(() => ({
    chosenUnit: "",
    guestsText: "2",
    checkIn: isoDaysFromToday(1),
    checkOut: isoDaysFromToday(3),
    guest: NO_GUEST,
  }));
  const { chosenUnit, guestsText, checkIn, checkOut, guest } = form.values;
  // The first unit until another is chosen, also when the units arrive after the dialog opened.
  const unitId = chosenUnit || (units[0] ? String(units[0].id) : "");
  const [settling, setSettling] = useState(false);

  const guests = readCount(guestsText, { min: 1, empty: 1 });
  const request =
    unitId && checkIn && checkOut && guests.ok
      ? { unitId, checkIn: localNoonTimestamp(checkIn)!, checkOut: localNoonTimestamp(checkOut)!, guests: guests.value }
      : null;
  // The live price of the stay: one question per request, only the latest one's answer shown.
  const quote = useQuery({ ...lodgeQuoteQuery(request), enabled: request !== null, retry: false });
  const q = request !== null ? quote.data : undefined;
  const ready = q?.ok === true && guestNamed(guest);

  const body = (): BookingBody => ({ ...request!, ...guestMembers(guest) });
  const saved = (answer: unknown) => {
    const a = answer as { number: string | number; status: string };
    return `رزرو ${toPersianDigits(a.number)} ثبت شد — ${a.status === "confirmed" ? "قطعی" : "در انتظار بیعانه"}`;
  };

  const saveWithout = async () => {
    return createBooking(qc, body());
  };
  // With a guest on file the deposit is the main way; without one, only the booking.
  const withDeposit = guest.person !== null;

  return (
    <>
      <FormDialog
        open={!settling}
        onClose={onClose}
        title="رزرو جدید"
        wide
        submitLabel={withDeposit ? "ثبت و دریافت بیعانه" : "ثبت بدون بیعانه"}
        submitDisabled={!ready}
        missing={[!unitId && "واحد", !checkIn && "ورود", !checkOut && "خروج", !guestNamed(guest) && { label: "مهمان", field: "مهمان ثبت‌شده" }]}
        submitDisabledReason={
          !guests.ok
            ? { text: "«تعداد نفر» را اصلاح کنید", field: "تعداد نفر" }
            : request !== null && quote.isFetching
              ? "قیمت اقامت در راه است"
              : request !== null && q !== undefined && q.ok !== true
                ? `حداقل ${toPersianDigits(q.minNights)} شب اقامت در این فصل لازم است`
                : undefined
        }
        onSubmit={
          withDeposit
            ? () => {
                setSettling(true);
                return false;
              }
            : saveWithout
        }
        successMessage={saved}
        secondaryActions={[withDeposit && { label: "ثبت بدون بیعانه", disabled: !ready, onSubmit: saveWithout }]}
        form={form}
        columns={2}
        fields={[
          {
            kind: "custom",
            key: "unit",
            render: ({ set }) => (
              <Field label="واحد">
                <Select data-autofocus value={unitId} onChange={(e) => set("chosenUnit", e.target.value)}>
                  {units.map((u) => (
                    <option key={String(u.id)} value={String(u.id)}>
                      {u.name}
                    </option>
                  ))}
                </Select>
              </Field>
            ),
          },
          {
            kind: "custom",
            key: "guests",
            render: ({ values, set }) => (
              <Field label="تعداد نفر">
                <NumberInput text={values.guestsText} onTextChange={(t) => set("guestsText", t)} />
              </Field>
            ),
          },
          { kind: "date", name: "checkIn", label: "ورود" },
          { kind: "date", name: "checkOut", label: "خروج" },
          { kind: "custom", key: "guest", render: ({ values, set }) => <GuestFields value={values.guest} onChange={(g) => set("guest", g)} /> },
        ]}
      >
        {/* Inside the dialog, a line with no retry: the price is asked again as the stay changes. */}
        {request !== null && quote.isError && <p className="mt-3 text-sm text-red-600">{errorText(quote.error)}</p>}
        {q && <QuoteView quote={q} />}
      </FormDialog>
      {q && (
        <SettleAndPost
          open={settling}
          onClose={() => setSettling(false)}
          closeOnFailure
          total={BigInt(q.deposit)}
          allowCredit={false}
          title="بیعانه رزرو"
          write={bookingSettlement(body())}
          success={saved}
          onDone={onClose}
        />
      )}
    </>
  );
}

export function QuoteView({ quote }: { quote: LodgeQuote }) {
  return (
    <div className="mt-3 space-y-1 text-sm" aria-label="قیمت اقامت" role="group">
      {quote.lines.map((l) => (
        <div key={l.night} className="flex items-center justify-between gap-2">
          <span>
            شب {formatJalali(l.night, "EEEE d MMMM")} {l.season && <Badge tone="amber">{l.season}</Badge>}
            {l.extra !== "0" && " + نفر اضافه"}
          </span>
          <Money value={l.total} />
        </div>
      ))}
      <div className="flex justify-between font-bold">
        <span>{toPersianDigits(quote.nights)} شب</span>
        <Money value={quote.amount} />
      </div>
      <div className="flex justify-between">
        <span>بیعانه {toPersianDigits(quote.depositPct)}٪</span>
        <Money value={quote.deposit} />
      </div>
      {!quote.ok && <p className="text-red-600">حداقل {toPersianDigits(quote.minNights)} شب اقامت در این فصل لازم است</p>}
    </div>
  );
}
