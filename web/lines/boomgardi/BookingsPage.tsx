"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, DASHBOARD_KEY, errorText, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  DateInput,
  Field,
  FormDialog,
  Input,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  Select,
  SettingsDialog,
  StatusBadge,
  Table,
  Td,
  Th,
  Textarea,
  isoDaysFromToday,
  localNoonTimestamp,
} from "@/frame/ui";
import { SettleAndPost } from "@/shared/settlement";
import { GuestFields, NO_GUEST, guestMembers, guestNamed, type StayGuest } from "@/archetypes/shared/GuestFields";
import { divTrunc, formatJalali, readCount, toPersianDigits, type IsoDate } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";
import { BOOKINGS_KEY, SETTINGS_KEY, UNITS_KEY, bookingsQuery, loadLodgeSettings, lodgeQuoteQuery, unitsQuery } from "./queries";

/** Wire amounts are decimal texts of whole rials. */
type Amount = string;

export interface LodgeUnit {
  id: EntityId;
  name: string;
  rate: Amount;
  weekendRate: Amount | null;
  capacity: number | null;
  baseGuests: number;
  extraGuestRate: Amount;
  description: string;
  online: boolean;
}

export interface LodgeBooking {
  id: EntityId;
  number: string | number;
  source: string;
  unit: string;
  customerName: string;
  mobile: string;
  personId: EntityId | null;
  startsAt: string;
  endsAt: string;
  guests: number;
  amount: Amount;
  deposit: Amount;
  depositPaid: Amount;
  status: "pending" | "confirmed" | "cancelled" | "expired";
  rentalStatus: "reserved" | "active" | "returned";
  holdUntil: string | null;
  refundPct: number;
}

export interface LodgeQuote {
  lines: Array<{ night: string; season: string; extra: Amount; total: Amount }>;
  nights: number;
  amount: Amount;
  depositPct: number;
  deposit: Amount;
  ok: boolean;
  minNights: number;
}

export interface LodgeSeason {
  name: string;
  from: string;
  to: string;
  pct: number;
  minNights?: number;
}

export interface LodgeSettings {
  depositPct: number;
  holdHours: number;
  seasons: LodgeSeason[];
  tiers: Array<{ daysBefore: number; refundPct: number }>;
}

const WRITE_KEYS = [BOOKINGS_KEY, UNITS_KEY, DASHBOARD_KEY];

const STATUSES = {
  pending: { label: "در انتظار بیعانه", tone: "amber" },
  confirmed: { label: "قطعی", tone: "green" },
  cancelled: { label: "لغو", tone: "neutral" },
  expired: { label: "منقضی (بدون بیعانه)", tone: "red" },
} as const;

const STAY_LABELS: Record<string, string> = { active: "مقیم", returned: "تسویه‌شده" };

/** What a cancellation refunds: the paid deposit's share by the refund percentage, the rial fraction dropped. */
export function refundAmount(depositPaid: Amount, refundPct: number): bigint {
  return divTrunc(BigInt(depositPaid) * BigInt(refundPct), 100n);
}

/** What a booking's deposit button asks: the rest of the deposit, else the rest of the stay. */
export function depositDue(b: Pick<LodgeBooking, "amount" | "deposit" | "depositPaid">): bigint {
  const paid = BigInt(b.depositPaid);
  const rest = BigInt(b.deposit) - paid;
  return rest > 0n ? rest : BigInt(b.amount) - paid;
}

const isOpen = (b: LodgeBooking) => b.status === "pending" || b.status === "confirmed";
const day = (iso: string) => formatJalali(iso, "d MMMM");

export function BookingsPage() {
  const { can } = useSession();
  const [booking, setBooking] = useState(false);
  const [settings, setSettings] = useState(false);
  const [unit, setUnit] = useState<LodgeUnit | "new" | null>(null);
  const units = useQuery(unitsQuery());
  return (
    <div className="space-y-4">
      <PageHeader
        title="رزرو و بیعانه"
        description="قیمت فصلی شب‌به‌شب، بیعانه با مهلت پرداخت و لغو طبق سیاست استرداد"
        actions={
          <>
            {can("settings.manage") && (
              <Button variant="secondary" onClick={() => setSettings(true)}>
                فصل‌ها و بیعانه
              </Button>
            )}
            {can("sales.invoice.create") && <Button onClick={() => setBooking(true)}>رزرو جدید</Button>}
          </>
        }
      />
      <BookingsCard />
      <Card
        title="واحدها"
        actions={can("settings.manage") ? <Button size="sm" onClick={() => setUnit("new")}>واحد جدید</Button> : undefined}
      >
        <ListView query={units} items={units.data} empty={{ title: "واحدی تعریف نشده" }}>
          {(unitRows) => (
            <Table>
              <thead>
                <tr>
                  <Th>نام</Th>
                  <Th>نرخ شب</Th>
                  <Th>آخر هفته</Th>
                  <Th>ظرفیت پایه / کل</Th>
                  <Th>نفر اضافه</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {unitRows.map((u) => (
                  <tr key={String(u.id)}>
                    <Td>{u.name}</Td>
                    <Td>
                      <Money value={u.rate} />
                    </Td>
                    <Td>{u.weekendRate === null ? "—" : <Money value={u.weekendRate} />}</Td>
                    <Td>{`${toPersianDigits(u.baseGuests)} / ${u.capacity === null ? "—" : toPersianDigits(u.capacity)}`}</Td>
                    <Td>
                      <Money value={u.extraGuestRate} />
                    </Td>
                    <Td>
                      {can("settings.manage") && (
                        <Button size="sm" variant="secondary" aria-label={`ویرایش ${u.name}`} onClick={() => setUnit(u)}>
                          ویرایش
                        </Button>
                      )}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {booking && <NewBookingDialog units={units.data ?? []} onClose={() => setBooking(false)} />}
      <LodgeSettingsDialog open={settings} onClose={() => setSettings(false)} />
      {unit && <UnitDialog unit={unit === "new" ? null : unit} onClose={() => setUnit(null)} />}
    </div>
  );
}

function BookingsCard() {
  const { can } = useSession();
  const [all, setAll] = useState(false);
  const [paying, setPaying] = useState<LodgeBooking | null>(null);
  const [cancelling, setCancelling] = useState<LodgeBooking | null>(null);
  const list = useQuery(bookingsQuery());
  const rows = (list.data ?? []).filter((b) => all || (isOpen(b) && b.rentalStatus !== "returned"));
  return (
    <Card title="رزروها">
      <label className="mb-3 flex items-center gap-2 text-sm">
        <input type="checkbox" checked={all} onChange={(e) => setAll(e.target.checked)} /> نمایش لغو و تسویه‌شده
      </label>
      <ListView query={list} items={list.data && rows} empty={{ title: "رزروی وجود ندارد" }}>
        {(shown) => (
          <Table>
            <thead>
              <tr>
                <Th>شماره</Th>
                <Th>واحد</Th>
                <Th>مهمان</Th>
                <Th>ورود</Th>
                <Th>خروج</Th>
                <Th>نفر</Th>
                <Th>مبلغ</Th>
                <Th>بیعانه</Th>
                <Th>وضعیت</Th>
                <Th />
              </tr>
            </thead>
            <tbody>
              {shown.map((b) => {
                const actionable = isOpen(b) && b.rentalStatus === "reserved";
                const number = toPersianDigits(b.number);
                return (
                  <tr key={String(b.id)}>
                    <Td>
                      {number} {b.source === "online" && <Badge tone="blue">آنلاین</Badge>}
                    </Td>
                    <Td>{b.unit}</Td>
                    <Td>
                      <div>{b.customerName}</div>
                      {b.mobile && (
                        <div dir="ltr" className="text-right text-xs text-gray-500">
                          {b.mobile}
                        </div>
                      )}
                    </Td>
                    <Td>{day(b.startsAt)}</Td>
                    <Td>{day(b.endsAt)}</Td>
                    <Td>{toPersianDigits(b.guests)}</Td>
                    <Td>
                      <Money value={b.amount} />
                    </Td>
                    <Td>
                      <Money value={b.depositPaid} /> / <Money value={b.deposit} />
                    </Td>
                    <Td>
                      <div className="flex flex-wrap gap-1">
                        <StatusBadge map={STATUSES} value={b.status} />
                        {STAY_LABELS[b.rentalStatus] && <Badge tone="blue">{STAY_LABELS[b.rentalStatus]}</Badge>}
                      </div>
                      {b.status === "pending" && b.holdUntil && (
                        <div className="text-xs text-gray-500">مهلت تا {formatJalali(b.holdUntil, "d MMMM HH:mm")}</div>
                      )}
                    </Td>
                    <Td>
                      {actionable && (
                        <div className="flex gap-1">
                          {can("treasury.receive") && b.personId !== null && BigInt(b.depositPaid) < BigInt(b.amount) && (
                            <Button size="sm" aria-label={`بیعانه رزرو ${number}`} onClick={() => setPaying(b)}>
                              بیعانه
                            </Button>
                          )}
                          {can("sales.void") && (
                            <Button size="sm" variant="secondary" aria-label={`لغو رزرو ${number}`} onClick={() => setCancelling(b)}>
                              لغو
                            </Button>
                          )}
                        </div>
                      )}
                    </Td>
                  </tr>
                );
              })}
            </tbody>
          </Table>
        )}
      </ListView>
      {paying && (
        <SettleAndPost
          key={String(paying.id)}
          open
          onClose={() => setPaying(null)}
          total={depositDue(paying)}
          allowCredit={false}
          title={`بیعانه رزرو ${toPersianDigits(paying.number)} — ${paying.customerName}`}
          path={`/boomgardi/bookings/${encodeURIComponent(String(paying.id))}/deposit`}
          member="lines"
          success={(answer) =>
            (answer as { status?: string } | null)?.status === "confirmed" ? "بیعانه دریافت شد — رزرو قطعی شد" : "بیعانه دریافت شد"
          }
          invalidate={WRITE_KEYS}
        />
      )}
      {cancelling && <CancelDialog booking={cancelling} onClose={() => setCancelling(null)} />}
    </Card>
  );
}

function CancelDialog({ booking, onClose }: { booking: LodgeBooking; onClose: () => void }) {
  const qc = useQueryClient();
  const [reason, setReason] = useState("");
  const [refunding, setRefunding] = useState(false);
  const number = toPersianDigits(booking.number);
  const refund = refundAmount(booking.depositPaid, booking.refundPct);
  const path = `/boomgardi/bookings/${encodeURIComponent(String(booking.id))}/cancel`;
  const ready = reason.trim().length >= 2;
  const done = `رزرو ${number} لغو شد`;

  const cancelPlain = async () => {
    await apiRequest(path, { method: "POST", body: { reason } });
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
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
        onSubmit={cancelPlain}
        successMessage={done}
        secondaryActions={[refund > 0n && { label: "لغو و استرداد", variant: "primary", disabled: !ready, onClick: () => setRefunding(true) }]}
      >
        <div className="space-y-3 text-sm">
          <p>
            بیعانه پرداخت‌شده <Money value={booking.depositPaid} />، طبق سیاست لغو{" "}
            <strong>{toPersianDigits(booking.refundPct)}٪</strong> قابل استرداد: <Money value={refund} />
          </p>
          <p className="text-gray-500">مانده بیعانه به‌عنوان خسارت لغو فاکتور می‌شود.</p>
          <Field label="دلیل لغو">
            <Textarea value={reason} onChange={(e) => setReason(e.target.value)} />
          </Field>
        </div>
      </FormDialog>
      <SettleAndPost
        open={refunding}
        onClose={() => setRefunding(false)}
        closeOnFailure
        total={refund}
        allowCredit={false}
        title={`استرداد بیعانه رزرو ${number}`}
        path={path}
        body={{ reason }}
        member="refund"
        success={done}
        invalidate={WRITE_KEYS}
        onDone={onClose}
      />
    </>
  );
}

function NewBookingDialog({ units, onClose }: { units: LodgeUnit[]; onClose: () => void }) {
  const qc = useQueryClient();
  const [chosenUnit, setUnitId] = useState("");
  // The first unit until another is chosen, also when the units arrive after the dialog opened.
  const unitId = chosenUnit || (units[0] ? String(units[0].id) : "");
  const [guestsText, setGuestsText] = useState("2");
  const [checkIn, setCheckIn] = useState<IsoDate | null>(isoDaysFromToday(1));
  const [checkOut, setCheckOut] = useState<IsoDate | null>(isoDaysFromToday(3));
  const [guest, setGuest] = useState<StayGuest>(NO_GUEST);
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

  const body = (): Record<string, unknown> => ({ ...request!, ...guestMembers(guest) });
  const saved = (answer: unknown) => {
    const a = answer as { number: string | number; status: string };
    return `رزرو ${toPersianDigits(a.number)} ثبت شد — ${a.status === "confirmed" ? "قطعی" : "در انتظار بیعانه"}`;
  };

  const saveWithout = async () => {
    const answer = await apiRequest("/boomgardi/bookings", { method: "POST", body: body() });
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
    return answer;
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
      >
        <div className="grid gap-3 md:grid-cols-2">
          <Field label="واحد">
            <Select data-autofocus value={unitId} onChange={(e) => setUnitId(e.target.value)}>
              {units.map((u) => (
                <option key={String(u.id)} value={String(u.id)}>
                  {u.name}
                </option>
              ))}
            </Select>
          </Field>
          <Field label="تعداد نفر">
            <NumberInput text={guestsText} onTextChange={setGuestsText} />
          </Field>
          <Field label="ورود">
            <DateInput value={checkIn} onValueChange={setCheckIn} />
          </Field>
          <Field label="خروج">
            <DateInput value={checkOut} onValueChange={setCheckOut} />
          </Field>
          <GuestFields value={guest} onChange={setGuest} />
        </div>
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
          path="/boomgardi/bookings"
          body={body()}
          member="deposit"
          success={saved}
          invalidate={WRITE_KEYS}
          onDone={onClose}
        />
      )}
    </>
  );
}

function QuoteView({ quote }: { quote: LodgeQuote }) {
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

interface SettingsForm {
  depositPct: string;
  holdHours: string;
  seasons: Array<{ name: string; from: string; to: string; pct: string; minNights: string }>;
  tiers: Array<{ daysBefore: string; refundPct: string }>;
}

const seedSettings = (s: LodgeSettings): SettingsForm => ({
  depositPct: String(s.depositPct),
  holdHours: String(s.holdHours),
  seasons: s.seasons.map((x) => ({ ...x, pct: String(x.pct), minNights: x.minNights === undefined ? "" : String(x.minNights) })),
  tiers: s.tiers.map((t) => ({ daysBefore: String(t.daysBefore), refundPct: String(t.refundPct) })),
});

/** The settings as typed, or null while a number does not read (letters are refused, never taken as 0). */
export function settingsOf(form: SettingsForm): LodgeSettings | null {
  const depositPct = readCount(form.depositPct, { min: 0, max: 100, empty: 0 });
  const holdHours = readCount(form.holdHours, { min: 1, max: 240, empty: 1 });
  if (!depositPct.ok || !holdHours.ok) return null;
  const seasons: LodgeSeason[] = [];
  for (const s of form.seasons) {
    const pct = readCount(s.pct, { min: 0, empty: 0 });
    const min = readCount(s.minNights, { min: 1, empty: 0 });
    if (!pct.ok || !min.ok) return null;
    const season: LodgeSeason = { name: s.name, from: s.from, to: s.to, pct: pct.value };
    if (s.minNights.trim()) season.minNights = min.value;
    seasons.push(season);
  }
  const tiers: LodgeSettings["tiers"] = [];
  for (const t of form.tiers) {
    const daysBefore = readCount(t.daysBefore, { min: 0, empty: 0 });
    const refundPct = readCount(t.refundPct, { min: 0, max: 100, empty: 0 });
    if (!daysBefore.ok || !refundPct.ok) return null;
    tiers.push({ daysBefore: daysBefore.value, refundPct: refundPct.value });
  }
  return { depositPct: depositPct.value, holdHours: holdHours.value, seasons, tiers };
}

function LodgeSettingsDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  const qc = useQueryClient();
  return (
    <SettingsDialog<LodgeSettings, SettingsForm>
      open={open}
      onClose={onClose}
      title="فصل‌ها، بیعانه و سیاست لغو"
      wide
      queryKey={SETTINGS_KEY}
      load={loadLodgeSettings}
      seed={seedSettings}
      submitLabel="ذخیره"
      successMessage="تنظیمات ذخیره شد"
      invalid={(form) => settingsOf(form) === null}
      onSubmit={async (form) => {
        const body = settingsOf(form);
        if (!body) return false;
        await apiRequest("/boomgardi/settings", { method: "PUT", body });
        await invalidateAfterWrite(qc, SETTINGS_KEY, BOOKINGS_KEY);
      }}
    >
      {(form, setForm) => {
        const season = (i: number, patch: Partial<SettingsForm["seasons"][number]>) =>
          setForm((f) => ({ ...f, seasons: f.seasons.map((s, j) => (j === i ? { ...s, ...patch } : s)) }));
        const tier = (i: number, patch: Partial<SettingsForm["tiers"][number]>) =>
          setForm((f) => ({ ...f, tiers: f.tiers.map((t, j) => (j === i ? { ...t, ...patch } : t)) }));
        return (
          <div className="space-y-4 text-sm">
            <div className="grid gap-3 md:grid-cols-2">
              <Field label="درصد بیعانه">
                <NumberInput data-autofocus text={form.depositPct} onTextChange={(t) => setForm((f) => ({ ...f, depositPct: t }))} />
              </Field>
              <Field label="مهلت پرداخت (ساعت)">
                <NumberInput text={form.holdHours} onTextChange={(t) => setForm((f) => ({ ...f, holdHours: t }))} />
              </Field>
            </div>
            <fieldset className="space-y-2">
              <legend className="font-medium">فصل‌ها (ماه-روز شمسی)</legend>
              {form.seasons.map((s, i) => (
                <div key={i} className="flex flex-wrap items-center gap-2">
                  <Input aria-label={`نام فصل ${i + 1}`} className="w-32" value={s.name} onChange={(e) => season(i, { name: e.target.value })} />
                  <Input aria-label={`شروع فصل ${i + 1}`} dir="ltr" className="w-20" placeholder="12-25" value={s.from} onChange={(e) => season(i, { from: e.target.value })} />
                  <Input aria-label={`پایان فصل ${i + 1}`} dir="ltr" className="w-20" placeholder="01-13" value={s.to} onChange={(e) => season(i, { to: e.target.value })} />
                  <NumberInput aria-label={`درصد افزایش فصل ${i + 1}`} className="w-20" text={s.pct} onTextChange={(t) => season(i, { pct: t })} />
                  <NumberInput aria-label={`حداقل شب فصل ${i + 1}`} className="w-24" placeholder="حداقل شب" text={s.minNights} onTextChange={(t) => season(i, { minNights: t })} />
                  <Button size="sm" variant="ghost" aria-label={`حذف فصل ${i + 1}`} onClick={() => setForm((f) => ({ ...f, seasons: f.seasons.filter((_, j) => j !== i) }))}>
                    ×
                  </Button>
                </div>
              ))}
              <Button
                size="sm"
                variant="secondary"
                onClick={() => setForm((f) => ({ ...f, seasons: [...f.seasons, { name: "", from: "01-01", to: "01-15", pct: "0", minNights: "" }] }))}
              >
                + فصل
              </Button>
            </fieldset>
            <fieldset className="space-y-2">
              <legend className="font-medium">استرداد بیعانه</legend>
              {form.tiers.map((t, i) => (
                <div key={i} className="flex flex-wrap items-center gap-2">
                  از
                  <NumberInput aria-label={`روز قبل پله ${i + 1}`} className="w-16" text={t.daysBefore} onTextChange={(v) => tier(i, { daysBefore: v })} />
                  روز قبل ←
                  <NumberInput aria-label={`درصد استرداد پله ${i + 1}`} className="w-16" text={t.refundPct} onTextChange={(v) => tier(i, { refundPct: v })} />٪
                  {form.tiers.length > 1 && (
                    <Button size="sm" variant="ghost" aria-label={`حذف پله ${i + 1}`} onClick={() => setForm((f) => ({ ...f, tiers: f.tiers.filter((_, j) => j !== i) }))}>
                      ×
                    </Button>
                  )}
                </div>
              ))}
              <Button size="sm" variant="secondary" onClick={() => setForm((f) => ({ ...f, tiers: [...f.tiers, { daysBefore: "0", refundPct: "0" }] }))}>
                + پله
              </Button>
            </fieldset>
          </div>
        );
      }}
    </SettingsDialog>
  );
}

function UnitDialog({ unit, onClose }: { unit: LodgeUnit | null; onClose: () => void }) {
  const qc = useQueryClient();
  const [name, setName] = useState(unit?.name ?? "");
  const [rate, setRate] = useState<bigint | null>(unit ? BigInt(unit.rate) : null);
  const [weekendRate, setWeekendRate] = useState<bigint | null>(unit?.weekendRate ? BigInt(unit.weekendRate) : null);
  const [extra, setExtra] = useState<bigint | null>(unit ? BigInt(unit.extraGuestRate) : 0n);
  const [baseText, setBaseText] = useState(String(unit?.baseGuests ?? 2));
  const [capText, setCapText] = useState(unit ? (unit.capacity === null ? "" : String(unit.capacity)) : "4");
  const [description, setDescription] = useState(unit?.description ?? "");
  const [online, setOnline] = useState(unit?.online ?? true);
  const base = readCount(baseText, { min: 1, empty: 1 });
  const capacity = readCount(capText, { min: 1, empty: 1 });
  const ready = name.trim() !== "" && rate !== null && rate > 0n && base.ok && capacity.ok;
  return (
    <FormDialog
      open
      onClose={onClose}
      title={unit ? `ویرایش ${unit.name}` : "واحد جدید"}
      submitLabel="ذخیره"
      successMessage={null}
      submitDisabled={!ready}
      onSubmit={async () => {
        if (!ready || !base.ok || !capacity.ok) return false;
        const body = {
          name: name.trim(),
          rate: rate!.toString(),
          weekendRate: weekendRate === null ? null : weekendRate.toString(),
          capacity: capacity.value,
          baseGuests: base.value,
          extraGuestRate: (extra ?? 0n).toString(),
          description,
          online,
        };
        if (unit) await apiRequest(`/boomgardi/units/${encodeURIComponent(String(unit.id))}`, { method: "PUT", body });
        else await apiRequest("/boomgardi/units", { method: "POST", body });
        await invalidateAfterWrite(qc, ...WRITE_KEYS);
      }}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="نام واحد">
          <Input data-autofocus value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="نرخ هر شب">
          <MoneyInput value={rate} onValueChange={setRate} />
        </Field>
        <Field label="نرخ شب آخر هفته (اختیاری)">
          <MoneyInput value={weekendRate} onValueChange={setWeekendRate} />
        </Field>
        <Field label="نرخ هر نفر اضافه در شب">
          <MoneyInput value={extra} onValueChange={setExtra} />
        </Field>
        <Field label="ظرفیت پایه (نفر)">
          <NumberInput text={baseText} onTextChange={setBaseText} />
        </Field>
        <Field label="حداکثر ظرفیت (نفر)">
          <NumberInput text={capText} onTextChange={setCapText} />
        </Field>
        <Field label="توضیحات" className="md:col-span-2">
          <Textarea value={description} onChange={(e) => setDescription(e.target.value)} />
        </Field>
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={online} onChange={(e) => setOnline(e.target.checked)} /> رزرو آنلاین
        </label>
      </div>
    </FormDialog>
  );
}
