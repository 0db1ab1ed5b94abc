"use client";

import { useRef, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, errorText, invalidateAfterWrite, runInOrder } from "@/frame/api";
import {
  Badge,
  Button,
  Code,
  DateInput,
  Field,
  FormDialog,
  Input,
  MoneyInput,
  Select,
  SettingsDialog,
  Table,
  Td,
  Textarea,
  Th,
  isoDaysFromToday,
  useToast,
} from "@/frame/ui";
import { formatIsoJalali, readCount, readTypedNumber, toPersianDigits } from "@/framework/value";
import { SettleAndPost, sendKeyed, useMoneySubmission } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { rialsOrZero } from "@/archetypes/shared/lineKit";
import {
  HOME_SETTINGS_KEY,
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
import { homeSettingsQuery, homeTaskKeys, loadHomeSettings } from "./queries";

const WRITES = [homeTaskKeys.all];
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
      const answer = await apiRequest<InvoiceForVisits>(`/khanegi/invoice/${read.value.toString()}`);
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
      visits.map((v) => () => apiRequest("/khanegi/tasks", { method: "POST", body: v.body })),
    );
    setBooked((held) => [...held, ...visits.slice(0, result.passed).map((v) => v.id)]);
    await invalidateAfterWrite(qc, ...WRITES);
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
        <div className="flex items-end gap-2">
          <Field label="شماره فاکتور فروش">
            <Input
              data-autofocus
              dir="ltr"
              inputMode="numeric"
              value={numberText}
              onChange={(e) => setNumberText(e.target.value)}
              onKeyDown={(e) => {
                if (e.key === "Enter") {
                  e.preventDefault();
                  void load();
                }
              }}
            />
          </Field>
          <Button variant="secondary" onClick={() => void load()}>
            نمایش
          </Button>
        </div>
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
              <Table>
                <thead>
                  <tr>
                    <Th>کالا</Th>
                    <Th>سریال</Th>
                    <Th>ارسال</Th>
                    <Th>نصب</Th>
                  </tr>
                </thead>
                <tbody>
                  {invoice.lines.map((l, i) => (
                    <tr key={`${l.itemId}-${i}`}>
                      <Td>{`${l.name} × ${toPersianDigits(l.qty)}`}</Td>
                      <Td>
                        {l.serials.length ? <Code>{l.serials.join(", ")}</Code> : "—"}
                      </Td>
                      <Td>
                        <input type="checkbox" aria-label={`ارسال ${l.name}`} checked={ticks.delivery[i] ?? false} onChange={() => toggle("delivery", i)} />
                      </Td>
                      <Td>
                        <input type="checkbox" aria-label={`نصب ${l.name}`} checked={ticks.install[i] ?? false} onChange={() => toggle("install", i)} />
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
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
  const [person, setPerson] = useState<Person | null>(null);
  const [serial, setSerial] = useState("");
  const [item, setItem] = useState<Item | null>(null);
  const [note, setNote] = useState("");
  const [when, setWhen] = useState<ScheduleChoice>(() => ({ scheduledOn: tomorrow(), slot: "morning", technician: "" }));

  const submit = async () => {
    if (!person || !when.scheduledOn) return false;
    const answer = await apiRequest<{ underWarranty?: boolean }>("/khanegi/tasks", {
      method: "POST",
      body: {
        kind: "service",
        personId: person.id,
        itemId: item?.id ?? null,
        serialNo: serial.trim(),
        scheduledOn: when.scheduledOn,
        slot: when.slot,
        technician: when.technician.trim(),
        note: note.trim(),
      },
    });
    toast(answer?.underWarranty ? "نوبت سرویس ثبت شد (در گارانتی، بدون اجرت)" : "نوبت سرویس ثبت شد", "success");
    await invalidateAfterWrite(qc, ...WRITES);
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
    >
      <div className="space-y-3">
        <Field label="مشتری">
          <PersonPicker
            label="مشتری"
            value={person}
            onChange={setPerson}
            placeholder="جستجوی مشتری…"
            hint={(p) => p.mobile ?? ""}
          />
        </Field>
        <Field label="سریال دستگاه (برای بررسی گارانتی)">
          <Input kind="code" value={serial} onChange={(e) => setSerial(e.target.value)} />
        </Field>
        <Field label="دستگاه (اگر سریال ندارد)">
          <ItemPicker label="دستگاه (اگر سریال ندارد)" value={item} onChange={setItem} placeholder="جستجوی کالا…" />
        </Field>
        <Field label="شرح ایراد / درخواست">
          <Textarea value={note} onChange={(e) => setNote(e.target.value)} />
        </Field>
        <ScheduleEditor label={VISIT_KINDS.service} value={when} onChange={setWhen} />
      </div>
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
  const [result, setResult] = useState("");
  const [fee, setFee] = useState<bigint | null>(() => rialsOrZero(visit.fee));
  const [settling, setSettling] = useState(false);
  const due = !visit.underWarranty && (fee ?? 0n) > 0n;
  const path = `/khanegi/tasks/${encodeURIComponent(visit.id)}/close`;
  const body = (status: VisitStatus) => ({
    status,
    result: result.trim(),
    fee: visit.underWarranty ? null : (fee ?? 0n).toString(),
  });
  const doneText = (answer: unknown) =>
    (answer as { feeInvoiceId?: unknown } | null)?.feeInvoiceId ? "انجام شد و فاکتور اجرت صادر شد" : "انجام شد";
  const customer = visit.person?.displayName ?? "—";

  const close = (status: Exclude<VisitStatus, "scheduled">) => async () => {
    const answer = await submission.attempt({ path, body: body(status) }, sendKeyed);
    await invalidateAfterWrite(qc, ...WRITES);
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
      >
        <div className="space-y-3">
          <Field label="شرح کار انجام‌شده / علت">
            <Input data-autofocus value={result} onChange={(e) => setResult(e.target.value)} />
          </Field>
          {visit.kind !== "delivery" && visit.underWarranty ? (
            <Badge tone="green">دستگاه در گارانتی است؛ اجرت دریافت نمی‌شود</Badge>
          ) : (
            <Field label={visit.kind === "delivery" ? "هزینه ارسال (اختیاری)" : "اجرت"}>
              <MoneyInput value={fee} onValueChange={setFee} />
            </Field>
          )}
        </div>
      </FormDialog>
      {settling && (
        <SettleAndPost
          open
          onClose={() => setSettling(false)}
          total={fee ?? 0n}
          allowCredit
          title="دریافت اجرت"
          path={path}
          body={body("done")}
          member="payments"
          success={doneText}
          invalidate={WRITES}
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
    await apiRequest(`/khanegi/tasks/${encodeURIComponent(visit.id)}/reschedule`, {
      method: "POST",
      body: { scheduledOn: when.scheduledOn, slot: when.slot, technician: when.technician.trim() },
    });
    await invalidateAfterWrite(qc, ...WRITES);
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
        installFee: rialsOrZero(s.installFee),
        serviceFee: rialsOrZero(s.serviceFee),
        freeInstall: s.freeInstall,
      })}
      invalid={(f) => kinds.some((k) => !readCapacity(f.capacity[k]).ok)}
      onSubmit={async (f) => {
        const capacity = Object.fromEntries(kinds.map((k) => [k, (readCapacity(f.capacity[k]) as { value: number }).value]));
        await apiRequest("/khanegi/settings", {
          method: "PUT",
          body: {
            capacity,
            installFee: (f.installFee ?? 0n).toString(),
            serviceFee: (f.serviceFee ?? 0n).toString(),
            freeInstall: f.freeInstall,
          },
        });
        await invalidateAfterWrite(qc, HOME_SETTINGS_KEY);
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
          <label className="flex items-center gap-2 text-sm">
            <input type="checkbox" checked={f.freeInstall} onChange={(e) => setForm((held) => ({ ...held, freeInstall: e.target.checked }))} />
            نصب همراه خرید رایگان است
          </label>
        </div>
      )}
    </SettingsDialog>
  );
}
