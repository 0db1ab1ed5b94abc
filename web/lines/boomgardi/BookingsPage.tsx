"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  ListView,
  Money,
  PageHeader,
  StatusBadge,
  Table,
  Td,
  Check,
  lazyDialog,
  usePreloadWhenIdle,
  TableHead,
} from "@/frame/ui";
import { formatJalali, toPersianDigits } from "@/framework/value";
import { bookingsQuery, unitsQuery, bookingDepositSettlement } from "./queries";
import {
  refundAmount,
  depositDue,
  settingsOf,
  type LodgeBooking,
  type LodgeQuote,
  type LodgeSettings,
  type LodgeUnit,
} from "./model";
import { LazySettleAndPost } from "@/shared/settlement";

const STATUSES = {
  pending: { label: "در انتظار بیعانه", tone: "amber" },
  confirmed: { label: "قطعی", tone: "green" },
  cancelled: { label: "لغو", tone: "neutral" },
  expired: { label: "منقضی (بدون بیعانه)", tone: "red" },
} as const;

const STAY_LABELS: Record<string, string> = { active: "مقیم", returned: "تسویه‌شده" };

const isOpen = (b: LodgeBooking) => b.status === "pending" || b.status === "confirmed";
const day = (iso: string) => formatJalali(iso, "d MMMM");

// The dialogs come once the page is idle, or when first opened.
const NewBookingDialog = lazyDialog(() => import("./BookingDialogs").then((m) => m.NewBookingDialog));
const LodgeSettingsDialog = lazyDialog(() => import("./LodgeDialogs").then((m) => m.LodgeSettingsDialog));
const UnitDialog = lazyDialog(() => import("./LodgeDialogs").then((m) => m.UnitDialog));
const CancelDialog = lazyDialog(() => import("./BookingDialogs").then((m) => m.CancelDialog));
const DepositSettle = LazySettleAndPost;

export { depositDue, refundAmount, settingsOf };
export type { LodgeBooking, LodgeQuote, LodgeSettings, LodgeUnit };

export function BookingsPage() {
  usePreloadWhenIdle(NewBookingDialog, LodgeSettingsDialog, UnitDialog, CancelDialog, DepositSettle);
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
      <BookingsCard onBook={can("sales.invoice.create") ? () => setBooking(true) : undefined} />
      <Card
        title="واحدها"
        actions={can("settings.manage") ? <Button size="sm" onClick={() => setUnit("new")}>واحد جدید</Button> : undefined}
      >
        <ListView query={units} items={units.data} empty={{ title: "واحدی تعریف نشده", action: can("settings.manage") ? { label: "واحد جدید", onClick: () => setUnit("new") } : undefined }}>
          {(unitRows) => (
            <Table>
              <TableHead columns={["نام", "نرخ شب", "آخر هفته", "ظرفیت پایه / کل", "نفر اضافه", ""]} />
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

function BookingsCard({ onBook }: { onBook?: () => void }) {
  const { can } = useSession();
  const [all, setAll] = useState(false);
  const [paying, setPaying] = useState<LodgeBooking | null>(null);
  const [cancelling, setCancelling] = useState<LodgeBooking | null>(null);
  const list = useQuery(bookingsQuery());
  const rows = (list.data ?? []).filter((b) => all || (isOpen(b) && b.rentalStatus !== "returned"));
  return (
    <Card title="رزروها">
      <Check className="mb-3 flex items-center gap-2 text-sm" label="نمایش لغو و تسویه‌شده" checked={all} onCheckedChange={setAll} />
      <ListView query={list} items={list.data && rows} empty={{ title: "رزروی وجود ندارد", action: onBook ? { label: "رزرو جدید", onClick: onBook } : undefined }}>
        {(shown) => (
          <Table>
            <TableHead columns={["شماره", "واحد", "مهمان", "ورود", "خروج", "نفر", "مبلغ", "بیعانه", "وضعیت", ""]} />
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
                        <div className="text-xs text-gray-500 dark:text-gray-400">
                          <Code kind="phone">{b.mobile}</Code>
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
                        <div className="text-xs text-gray-500 dark:text-gray-400">مهلت تا {formatJalali(b.holdUntil, "d MMMM HH:mm")}</div>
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
        <DepositSettle
          key={String(paying.id)}
          open
          onClose={() => setPaying(null)}
          total={depositDue(paying)}
          allowCredit={false}
          title={`بیعانه رزرو ${toPersianDigits(paying.number)} — ${paying.customerName}`}
          write={bookingDepositSettlement(paying.id)}
          success={(answer) =>
            (answer as { status?: string } | null)?.status === "confirmed" ? "بیعانه دریافت شد — رزرو قطعی شد" : "بیعانه دریافت شد"
          }
        />
      )}
      {cancelling && <CancelDialog booking={cancelling} onClose={() => setCancelling(null)} />}
    </Card>
  );
}

