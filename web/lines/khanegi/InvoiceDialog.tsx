"use client";

import { useRef, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { errorText, runInOrder } from "@/frame/api";
import { Button, Check, Code, CodeInput, Field, FormDialog, JoinedParts, Table, TableHead, Td, useToast } from "@/frame/ui";
import { formatIsoJalali, readTypedNumber, toPersianDigits } from "@/framework/value";
import { VISIT_KINDS, VISIT_STATUS, initialTicks, plannedVisits, type InvoiceForVisits, type ScheduleChoice, muted } from "./model";
import { bookVisit, invoiceForVisits, visitsWritten } from "./queries";
import { ScheduleEditor, tomorrow } from "./ScheduleEditor";

type Ticks = { delivery: boolean[]; install: boolean[] };

/** The sale invoice's number, looked up on Enter or with "نمایش". */
function InvoiceLookup({ numberText, onNumberText, onLoad }: { numberText: string; onNumberText: (text: string) => void; onLoad: () => void }) {
  return (
    <div className="flex items-end gap-2">
      <Field label="شماره فاکتور فروش">
        <CodeInput
          data-autofocus
          inputMode="numeric"
          value={numberText}
          onChange={(e) => onNumberText(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === "Enter") {
              e.preventDefault();
              onLoad();
            }
          }}
        />
      </Field>
      <Button variant="secondary" onClick={onLoad}>
        نمایش
      </Button>
    </div>
  );
}

/** The invoice's goods, each ticked for delivery, installation or both. */
function InvoiceVisitLines({ invoice, ticks, onToggle }: { invoice: InvoiceForVisits; ticks: Ticks; onToggle: (kind: keyof Ticks, i: number) => void }) {
  return (
    <Table>
      <TableHead columns={["کالا", "سریال", "ارسال", "نصب"]} />
      <tbody>
        {invoice.lines.map((l, i) => (
          <tr key={`${l.itemId}-${i}`}>
            <Td>{`${l.name} × ${toPersianDigits(l.qty)}`}</Td>
            <Td>{l.serials.length ? <Code>{l.serials.join(", ")}</Code> : "—"}</Td>
            <Td>
              <Check aria-label={`ارسال ${l.name}`} checked={ticks.delivery[i] ?? false} onChange={() => onToggle("delivery", i)} />
            </Td>
            <Td>
              <Check aria-label={`نصب ${l.name}`} checked={ticks.install[i] ?? false} onChange={() => onToggle("install", i)} />
            </Td>
          </tr>
        ))}
      </tbody>
    </Table>
  );
}

export function InvoiceDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [numberText, setNumberText] = useState("");
  const [invoice, setInvoice] = useState<InvoiceForVisits | null>(null);
  const [ticks, setTicks] = useState<Ticks>({ delivery: [], install: [] });
  const [delivery, setDelivery] = useState<ScheduleChoice>(() => ({ scheduledOn: tomorrow(), slot: "morning", technician: "" }));
  const [install, setInstall] = useState<ScheduleChoice>(() => ({ scheduledOn: tomorrow(), slot: "noon", technician: "" }));
  // The visits of this invoice already booked by an earlier press: a retry sends only the rest.
  const [booked, setBooked] = useState<string[]>([]);

  // Only the newest lookup counts: an older one answered later shows nothing.
  const lookups = useRef(0);
  const load = async () => {
    if (numberText.trim() === "") return;
    const read = readTypedNumber(numberText, "plainCount");
    if (!read.ok || read.value === null) {
      toast(read.ok ? "" : read.error, "error");
      return;
    }
    const mine = ++lookups.current;
    try {
      const answer = await invoiceForVisits(read.value.toString());
      if (mine !== lookups.current) return;
      setInvoice(answer);
      setTicks(initialTicks(answer));
      setBooked([]);
    } catch (e) {
      if (mine === lookups.current) toast(errorText(e), "error");
    }
  };

  const anyDelivery = ticks.delivery.some(Boolean);
  const anyInstall = ticks.install.some(Boolean);
  const ready =
    invoice?.person != null &&
    (anyDelivery || anyInstall) &&
    (!anyDelivery || delivery.scheduledOn !== null) &&
    (!anyInstall || install.scheduledOn !== null);

  const toggle = (kind: keyof Ticks, i: number) =>
    setTicks((t) => ({ ...t, [kind]: t[kind].map((on, j) => (j === i ? !on : on)) }));

  const submit = async () => {
    if (!ready || !invoice) return false;
    const visits = plannedVisits(invoice, ticks, { delivery, install }).filter((v) => !booked.includes(v.id));
    const result = await runInOrder(
      visits.map((v) => () => bookVisit(v.body)),
    );
    setBooked((held) => [...held, ...visits.slice(0, result.passed).map((v) => v.id)]);
    await visitsWritten(qc);
    // The visits booked so far are held above; the failure is shown and the dialog stays for a retry.
    if (result.error !== null) throw result.error;
  };

  const person = invoice?.person;
  const place = person ? [person.city, person.address].filter(Boolean).join("، ") || "بدون نشانی" : "";
  return (
    <FormDialog
      open
      onClose={onClose}
      title="نوبت ارسال و نصب از فاکتور"
      wide
      submitLabel="ثبت نوبت‌ها"
      submitDisabled={!ready}
      missing={[
        anyDelivery && delivery.scheduledOn === null && `روز ${VISIT_KINDS.delivery}`,
        anyInstall && install.scheduledOn === null && `روز ${VISIT_KINDS.install}`,
      ]}
      submitDisabledReason={
        invoice?.person == null
          ? "ابتدا فاکتور فروش را بیاورید"
          : !anyDelivery && !anyInstall
            ? "دست‌کم یک ردیف ارسال یا نصب را علامت بزنید"
            : undefined
      }
      onSubmit={submit}
      successMessage="نوبت‌ها ثبت و پیامک شد"
    >
      <div className="space-y-3">
        <InvoiceLookup numberText={numberText} onNumberText={setNumberText} onLoad={() => void load()} />
        {invoice && !person && (
          <p role="alert" className="text-sm text-red-600 dark:text-red-400">
            فاکتور مشتری ثبت‌شده ندارد؛ برای نوبت‌دهی مشتری با نشانی لازم است.
          </p>
        )}
        {invoice && person && (
          <>
            <p>
              <JoinedParts parts={[person.displayName, person.mobile && <Code kind="phone">{person.mobile}</Code>, place]} />
            </p>
            {invoice.lines.length === 0 ? (
              <p className={muted}>این فاکتور کالای قابل ارسال ندارد</p>
            ) : (
              <InvoiceVisitLines invoice={invoice} ticks={ticks} onToggle={toggle} />
            )}
            {invoice.tasks.length > 0 && (
              <p className={muted}>
                {"نوبت‌های قبلی این فاکتور: " +
                  invoice.tasks
                    .map((t) => `${VISIT_KINDS[t.kind] ?? t.kind} ${formatIsoJalali(t.scheduledOn, "MM/dd")} (${VISIT_STATUS[t.status]?.label ?? t.status})`)
                    .join("، ")}
              </p>
            )}
            {anyDelivery && <ScheduleEditor label={VISIT_KINDS.delivery} value={delivery} onChange={setDelivery} />}
            {anyInstall && <ScheduleEditor label={VISIT_KINDS.install} value={install} onChange={setInstall} />}
          </>
        )}
      </div>
    </FormDialog>
  );
}
