"use client";

import { useRef, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { errorText, runInOrder } from "@/frame/api";
import {
  Badge,
  Button,
  Check,
  Code,
  DateInput,
  Field,
  FormDialog,
  Input,
  isoDaysFromToday,
  MoneyInput,
  Select,
  SettingsDialog,
  Table,
  TableHead,
  Td,
  useFormState,
  useToast,
} from "@/frame/ui";
import { formatIsoJalali, readCount, readTypedNumber, serviceRialOrZero, toPersianDigits } from "@/framework/value";
import { SettleAndPost, sendKeyed, useMoneySubmission } from "@/shared/settlement";
import { type Item, itemField, type Person, PersonPicker } from "@/shared/lookups";
import {
  VISIT_KINDS,
  VISIT_SLOTS,
  VISIT_STATUS,
  initialTicks,
  plannedVisits,
  type HomeVisit,
  type HomeVisitSettings,
  type InvoiceForVisits,
  type ScheduleChoice,
  type VisitKind,
  type VisitSlot,
  type VisitStatus,
  muted,
} from "./model";
import {
  bookVisit,
  closeVisitRequest,
  homeSettingsQuery,
  invoiceForVisits,
  loadHomeSettings,
  rescheduleVisit,
  saveVisitSettings,
  visitsWritten,
  closeVisitSettlement,
} from "./queries";

const tomorrow = () => isoDaysFromToday(1);

function ScheduleEditor({ label, value, onChange }: { label: string; value: ScheduleChoice; onChange: (s: ScheduleChoice) => void }) {
  return (
    <div className="grid gap-3 sm:grid-cols-3">
      <Field label={`روز ${label}`}>
        <DateInput value={value.scheduledOn} onValueChange={(d) => onChange({ ...value, scheduledOn: d })} />
      </Field>
      <Field label="بازه">
        <Select aria-label={`بازه ${label}`} value={value.slot} onChange={(e) => onChange({ ...value, slot: e.target.value as VisitSlot })}>
          {Object.entries(VISIT_SLOTS).map(([s, text]) => (
            <option key={s} value={s}>
              {text}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="تکنسین / راننده">
        <Input aria-label={`تکنسین / راننده ${label}`} value={value.technician} onChange={(e) => onChange({ ...value, technician: e.target.value })} />
      </Field>
    </div>
  );
}

type Ticks = { delivery: boolean[]; install: boolean[] };

/** The sale invoice's number, looked up on Enter or with "نمایش". */
function InvoiceLookup({ numberText, onNumberText, onLoad }: { numberText: string; onNumberText: (text: string) => void; onLoad: () => void }) {
  return (
    <div className="flex items-end gap-2">
      <Field label="شماره فاکتور فروش">
        <Input
          data-autofocus
          dir="ltr"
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
            <p>{[person.displayName, person.mobile, place].filter(Boolean).join("، ")}</p>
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

export function ServiceDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const form = useFormState({ person: null as Person | null, serial: "", item: null as Item | null, note: "" });
  const { person, serial, item, note } = form.values;
  const [when, setWhen] = useState<ScheduleChoice>(() => ({ scheduledOn: tomorrow(), slot: "morning", technician: "" }));

  const submit = async () => {
    if (!person || !when.scheduledOn) return false;
    const answer = await bookVisit({
      kind: "service",
      personId: person.id,
      itemId: item?.id ?? null,
      serialNo: serial.trim(),
      scheduledOn: when.scheduledOn,
      slot: when.slot,
      technician: when.technician.trim(),
      note: note.trim(),
    });
    toast(answer?.underWarranty ? "نوبت سرویس ثبت شد (در گارانتی، بدون اجرت)" : "نوبت سرویس ثبت شد", "success");
    await visitsWritten(qc);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="نوبت سرویس و تعمیر در منزل"
      wide
      submitLabel="ثبت نوبت"
      submitDisabled={!person || !when.scheduledOn}
      missing={[!person && "مشتری", !when.scheduledOn && `روز ${VISIT_KINDS.service}`]}
      onSubmit={submit}
      successMessage={null}
      form={form}
      fields={[
        {
          // The customers listed with their mobile beside the name.
          kind: "custom",
          key: "person",
          render: ({ set }) => (
            <Field label="مشتری">
              <PersonPicker label="مشتری" value={person} onChange={(p) => set("person", p)} placeholder="جستجوی مشتری…" hint={(p) => p.mobile ?? ""} />
            </Field>
          ),
        },
        { kind: "code", name: "serial", label: "سریال دستگاه (برای بررسی گارانتی)" },
        itemField<typeof form.values>("item", { label: "دستگاه (اگر سریال ندارد)", placeholder: "جستجوی کالا…" }),
        { kind: "textarea", name: "note", label: "شرح ایراد / درخواست" },
      ]}
    >
      <ScheduleEditor label={VISIT_KINDS.service} value={when} onChange={setWhen} />
    </FormDialog>
  );
}

const CLOSED: Record<Exclude<VisitStatus, "scheduled">, string> = {
  done: "انجام شد",
  failed: "ناموفق ثبت شد؛ زمان جدید بگیرید",
  cancelled: "نوبت لغو شد",
};

export function OutcomeDialog({ visit, onClose }: { visit: HomeVisit; onClose: () => void }) {
  const qc = useQueryClient();
  const submission = useMoneySubmission();
  const form = useFormState(() => ({ result: "", fee: serviceRialOrZero(visit.fee) as bigint | null }));
  const { result, fee } = form.values;
  const [settling, setSettling] = useState(false);
  const due = !visit.underWarranty && (fee ?? 0n) > 0n;
  const body = (status: VisitStatus) => ({
    status,
    result: result.trim(),
    fee: visit.underWarranty ? null : (fee ?? 0n).toString(),
  });
  const doneText = (answer: unknown) =>
    (answer as { feeInvoiceId?: unknown } | null)?.feeInvoiceId ? "انجام شد و فاکتور اجرت صادر شد" : "انجام شد";
  const customer = visit.person?.displayName ?? "—";
  // A service under warranty takes no fee: the box gives way to the note.
  const warrantied = visit.kind !== "delivery" && !!visit.underWarranty;

  const close = (status: Exclude<VisitStatus, "scheduled">) => async () => {
    const answer = await submission.attempt(closeVisitRequest(visit.id, body(status)), sendKeyed);
    await visitsWritten(qc);
    return answer;
  };
  const closed = (status: Exclude<VisitStatus, "scheduled">) => ({
    onSubmit: close(status),
    successMessage: status === "done" ? doneText : CLOSED[status],
  });

  return (
    <>
      <FormDialog
        open={!settling}
        onClose={onClose}
        title={`نتیجه ${VISIT_KINDS[visit.kind] ?? visit.kind} — ${customer}`}
        submitLabel={due ? "انجام شد و دریافت اجرت" : "انجام شد"}
        onSubmit={
          due
            ? () => {
                setSettling(true);
                return false;
              }
            : close("done")
        }
        successMessage={doneText}
        secondaryActions={[
          { label: "لغو نوبت", variant: "ghost", ...closed("cancelled") },
          { label: "ناموفق", ...closed("failed") },
          due && { label: "انجام شد (اجرت نسیه)", ...closed("done") },
        ]}
        form={form}
        fields={[
          { kind: "text", name: "result", label: "شرح کار انجام‌شده / علت", autoFocus: true },
          {
            kind: "custom",
            key: "warranty",
            hidden: !warrantied,
            render: () => <Badge tone="green">دستگاه در گارانتی است؛ اجرت دریافت نمی‌شود</Badge>,
          },
          { kind: "money", name: "fee", label: visit.kind === "delivery" ? "هزینه ارسال (اختیاری)" : "اجرت", hidden: warrantied },
        ]}
      />
      {settling && (
        <SettleAndPost
          open
          onClose={() => setSettling(false)}
          total={fee ?? 0n}
          allowCredit
          title="دریافت اجرت"
          write={closeVisitSettlement(visit.id, body("done"))}
          success={doneText}
          onDone={onClose}
        />
      )}
    </>
  );
}

export function MoveDialog({ visit, onClose }: { visit: HomeVisit; onClose: () => void }) {
  const qc = useQueryClient();
  const [when, setWhen] = useState<ScheduleChoice>({ scheduledOn: visit.scheduledOn, slot: visit.slot, technician: visit.technician });
  const submit = async () => {
    await rescheduleVisit(qc, visit.id, { scheduledOn: when.scheduledOn, slot: when.slot, technician: when.technician.trim() });
  };
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`تغییر زمان ${VISIT_KINDS[visit.kind] ?? visit.kind} — ${visit.person?.displayName ?? "—"}`}
      wide
      submitLabel="ثبت زمان جدید"
      submitDisabled={!when.scheduledOn}
      missing={[!when.scheduledOn && "روز جدید"]}
      onSubmit={submit}
      successMessage="زمان جدید ثبت و پیامک شد"
    >
      <ScheduleEditor label="جدید" value={when} onChange={setWhen} />
    </FormDialog>
  );
}

interface SettingsText {
  capacity: Record<VisitKind, string>;
  installFee: bigint | null;
  serviceFee: bigint | null;
  freeInstall: boolean;
}

const readCapacity = (text: string) => readCount(text, { min: 1, empty: 1 });

export function SettingsForm({ open, onClose }: { open: boolean; onClose: () => void }) {
  const qc = useQueryClient();
  const kinds = Object.keys(VISIT_KINDS) as VisitKind[];
  return (
    <SettingsDialog<HomeVisitSettings, SettingsText>
      open={open}
      onClose={onClose}
      title="تنظیمات نوبت‌دهی"
      queryKey={homeSettingsQuery().queryKey}
      load={loadHomeSettings}
      seed={(s) => ({
        capacity: { delivery: String(s.capacity.delivery), install: String(s.capacity.install), service: String(s.capacity.service) },
        installFee: serviceRialOrZero(s.installFee),
        serviceFee: serviceRialOrZero(s.serviceFee),
        freeInstall: s.freeInstall,
      })}
      invalid={(f) => kinds.some((k) => !readCapacity(f.capacity[k]).ok)}
      onSubmit={async (f) => {
        const capacity = Object.fromEntries(kinds.map((k) => [k, (readCapacity(f.capacity[k]) as { value: number }).value]));
        await saveVisitSettings(qc, {
          capacity,
          installFee: (f.installFee ?? 0n).toString(),
          serviceFee: (f.serviceFee ?? 0n).toString(),
          freeInstall: f.freeInstall,
        });
      }}
      successMessage="تنظیمات ذخیره شد"
    >
      {(f, setForm) => (
        <div className="space-y-3">
          <p className="text-sm font-medium">ظرفیت هر بازه (تعداد نوبت)</p>
          <div className="grid gap-3 sm:grid-cols-3">
            {kinds.map((k) => {
              const read = readCapacity(f.capacity[k]);
              return (
                <Field key={k} label={VISIT_KINDS[k]} error={read.ok ? undefined : read.error}>
                  <Input
                    inputMode="numeric"
                    value={f.capacity[k]}
                    onChange={(e) => setForm((held) => ({ ...held, capacity: { ...held.capacity, [k]: e.target.value } }))}
                  />
                </Field>
              );
            })}
          </div>
          <Field label="اجرت پیش‌فرض نصب">
            <MoneyInput value={f.installFee} onValueChange={(v) => setForm((held) => ({ ...held, installFee: v }))} />
          </Field>
          <Field label="اجرت پیش‌فرض سرویس خارج از گارانتی">
            <MoneyInput value={f.serviceFee} onValueChange={(v) => setForm((held) => ({ ...held, serviceFee: v }))} />
          </Field>
          <Check label="نصب همراه خرید رایگان است" checked={f.freeInstall} onCheckedChange={(on) => setForm((held) => ({ ...held, freeInstall: on }))} />
        </div>
      )}
    </SettingsDialog>
  );
}
