"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  DateInput,
  Field,
  FormDialog,
  Input,
  LineGate,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  StageButton,
  Table,
  Td,
  Th,
  localTimeTimestamp,
  nextStage,
  todayIso,
  useToast,
  type BadgeTone,
  type Stage,
  TimeInput,
} from "@/frame/ui";
import { useDeliveryStep, SettleFormDialog } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { formatJalali, joinParts, readTypedNumber, toPersianDigits, type IsoDate } from "@/framework/value";
import { CancelOrderButton, DepositForm, rialsOrZero } from "@/archetypes/shared/lineKit";
import { AKKASI_LINE } from "./config";
import { studioQuery } from "./queries";

/** A row of the studio's order list. */
export interface StudioOrder {
  id: string;
  number: number | string;
  customer: string;
  package: string;
  album: boolean;
  shootAt: string;
  frames: unknown[];
  includedPrints: number;
  extra: number;
  estimate: string;
  deposit: string;
  status: string;
  statusLabel: string;
  fileLink: string;
}

export const STUDIO_KEY = ["studio"] as const;
const WRITES = [STUDIO_KEY];

const tone = (status: string): BadgeTone => (status === "delivered" ? "green" : status === "ready" ? "amber" : "blue");

/** The order's stages in their order; the button reads by the stage it reaches. */
export const STUDIO_STAGES: readonly Stage[] = [
  { value: "booked", label: "رزروشده", tone: "blue", next: "shot" },
  { value: "shot", label: "عکاسی انجام شد", tone: "blue", next: "selected", button: "ثبت انتخاب" },
  { value: "selected", label: "عکس‌ها انتخاب شد", tone: "blue", next: "editing" },
  { value: "editing", label: "روتوش و ادیت", tone: "blue", next: "printing" },
  { value: "printing", label: "چاپ و آلبوم", tone: "blue", next: "ready" },
  { value: "ready", label: "آماده تحویل", tone: "amber", next: "delivered" },
  { value: "delivered", label: "تحویل شد", tone: "green" },
  { value: "cancelled", label: "لغو", tone: "neutral" },
];

/** Prints in the package: whole numbers, Persian digits read; letters refused. */

const orderPath = (id: string, action: string) => `/akkasi/orders/${encodeURIComponent(id)}/${action}`;

/** What is left to pay at delivery: the estimate less the deposit, never below 0. */
export function studioBalance(order: Pick<StudioOrder, "estimate" | "deposit">): string {
  const left = rialsOrZero(order.estimate) - rialsOrZero(order.deposit);
  return (left > 0n ? left : 0n).toString();
}

export function OrdersPage() {
  return (
    <LineGate line={AKKASI_LINE}>
      <Orders />
    </LineGate>
  );
}

function Orders() {
  const { can } = useSession();
  const acting = can("sales.invoice.create");
  const list = useQuery(studioQuery());
  const delivery = useDeliveryStep({ invalidate: WRITES });
  const [booking, setBooking] = useState(false);
  const [dialog, setDialog] = useState<{ kind: "select" | "ready"; order: StudioOrder } | null>(null);

  return (
    <div className="space-y-4">
      <PageHeader
        title="سفارش‌های آتلیه"
        description="رزرو، انتخاب عکس، چاپ اضافه، آلبوم و تحویل فایل"
        actions={
          acting && (
            <Button onClick={() => setBooking(true)}>
              <Plus className="size-4" aria-hidden /> رزرو
            </Button>
          )
        }
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "سفارشی نیست" }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>شماره</Th>
                  <Th>مشتری و پکیج</Th>
                  <Th>عکاسی</Th>
                  <Th>انتخاب</Th>
                  <Th>مبلغ</Th>
                  <Th>مرحله</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((o) => (
                  <OrderRow
                    key={o.id}
                    order={o}
                    acting={acting}
                    delivery={delivery}
                    onSelect={() => setDialog({ kind: "select", order: o })}
                    onReady={() => setDialog({ kind: "ready", order: o })}
                  />
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {delivery.dialog}
      {booking && <BookingDialog onClose={() => setBooking(false)} />}
      {dialog?.kind === "select" && <SelectDialog order={dialog.order} onClose={() => setDialog(null)} />}
      {dialog?.kind === "ready" && <ReadyDialog order={dialog.order} onClose={() => setDialog(null)} />}
    </div>
  );
}

function OrderRow({
  order: o,
  acting,
  delivery,
  onSelect,
  onReady,
}: {
  order: StudioOrder;
  acting: boolean;
  delivery: ReturnType<typeof useDeliveryStep>;
  onSelect: () => void;
  onReady: () => void;
}) {
  const next = nextStage(STUDIO_STAGES, o.status);
  const number = toPersianDigits(o.number);
  const picked = Array.isArray(o.frames) ? o.frames.length : 0;

  return (
    <tr data-testid={`studio-${o.number}`}>
      <Td>{number}</Td>
      <Td>
        <div>{o.customer}</div>
        <div className="text-xs text-gray-500 dark:text-gray-400">{o.album ? joinParts([o.package, "آلبوم"]) : o.package}</div>
      </Td>
      <Td>{o.shootAt ? formatJalali(new Date(o.shootAt), "d MMMM HH:mm") : "—"}</Td>
      <Td>
        {picked > 0 ? (
          <>
            <div>{`${toPersianDigits(picked)} عکس (سهمیه ${toPersianDigits(o.includedPrints)})`}</div>
            {o.extra > 0 && <Badge tone="amber">{`${toPersianDigits(o.extra)} چاپ اضافه`}</Badge>}
          </>
        ) : (
          "—"
        )}
      </Td>
      <Td>
        <Money value={o.estimate} />
        <div className="text-xs text-gray-500 dark:text-gray-400">
          {"بیعانه "}
          <Money value={o.deposit} />
        </div>
      </Td>
      <Td>
        <Badge tone={tone(o.status)}>{o.statusLabel}</Badge>
        {o.fileLink && (
          <div dir="ltr" className="text-xs text-gray-500 dark:text-gray-400">
            {o.fileLink}
          </div>
        )}
      </Td>
      <Td>
        {acting && (
          <div className="flex flex-wrap gap-2">
            {next && (
              <StageButton
                stages={STUDIO_STAGES}
                value={o.status}
                path={orderPath(o.id, "advance")}
                number={o.number}
                ariaLabel={`${next.label} ${number}`}
                invalidate={WRITES}
                delivery={{ to: "delivered", step: delivery, remaining: studioBalance(o), title: `تحویل سفارش ${number}` }}
                onHand={(stage) => {
                  if (stage.value === "selected") onSelect();
                  else if (stage.value === "ready") onReady();
                  else return false;
                  return true;
                }}
              />
            )}
            {o.status === "booked" && <CancelOrderButton path={orderPath(o.id, "advance")} number={o.number} invalidate={WRITES} />}
          </div>
        )}
      </Td>
    </tr>
  );
}

function SelectDialog({ order, onClose }: { order: StudioOrder; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [frames, setFrames] = useState("");
  const submit = async () => {
    const answer = await apiRequest<{ frames: number; extra: number }>(orderPath(order.id, "select"), {
      method: "POST",
      body: { frames },
    });
    const extra = Number(answer?.extra ?? 0);
    toast(
      `${toPersianDigits(answer?.frames ?? 0)} عکس انتخاب شد` + (extra > 0 ? ` — ${toPersianDigits(extra)} چاپ اضافه` : ""),
      "success",
    );
    await invalidateAfterWrite(qc, ...WRITES);
  };
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`انتخاب عکس — ${order.customer}`}
      submitLabel="ثبت انتخاب"
      submitDisabled={frames.trim() === ""}
      onSubmit={submit}
      successMessage={null}
    >
      <Field label={`شماره فریم‌ها (سهمیه پکیج ${toPersianDigits(order.includedPrints)} عکس) — مثلاً ۱-۱۵، ۲۲، ۲۵-۳۶`}>
        <Input data-autofocus value={frames} onChange={(e) => setFrames(e.target.value)} />
      </Field>
    </FormDialog>
  );
}

function ReadyDialog({ order, onClose }: { order: StudioOrder; onClose: () => void }) {
  const qc = useQueryClient();
  const [link, setLink] = useState(order.fileLink ?? "");
  const submit = async () => {
    await apiRequest(orderPath(order.id, "advance"), { method: "POST", body: { to: "ready", fileLink: link.trim() } });
    await invalidateAfterWrite(qc, ...WRITES);
  };
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`آماده تحویل — ${order.customer}`}
      submitLabel="ثبت و پیامک"
      submitDisabled={link.trim() === ""}
      onSubmit={submit}
      successMessage="آماده تحویل"
    >
      <Field label="لینک یا روش تحویل فایل‌ها">
        <Input
          data-autofocus
          dir="ltr"
          placeholder="https://… یا فلش حضوری"
          value={link}
          onChange={(e) => setLink(e.target.value)}
        />
      </Field>
    </FormDialog>
  );
}

function BookingDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [person, setPerson] = useState<Person | null>(null);
  const [item, setItem] = useState<Item | null>(null);
  const [day, setDay] = useState<IsoDate | null>(() => todayIso());
  const [time, setTime] = useState("10:00");
  const [prints, setPrints] = useState("20");
  const [printPrice, setPrintPrice] = useState<bigint | null>(900000n);
  const [album, setAlbum] = useState(false);
  const [albumPrice, setAlbumPrice] = useState<bigint | null>(18000000n);
  const [deposit, setDeposit] = useState<bigint | null>(null);

  const printsRead = readTypedNumber(prints, "count");
  const shootAt = localTimeTimestamp(day, time);
  const ready = person !== null && item !== null && shootAt !== null && printsRead.ok;
  const body = {
    personId: person?.id ?? "",
    packageItemId: item?.id ?? "",
    includedPrints: printsRead.ok && printsRead.value !== null ? Number(printsRead.text) : 0,
    printPrice: (printPrice ?? 0n).toString(),
    albumPrice: album ? (albumPrice ?? 0n).toString() : "0",
    album,
    shootAt,
  };
  const booked = (answer: unknown) => `رزرو ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`;

  const withDeposit = deposit !== null && deposit > 0n;
  // No deposit: nothing to settle, the booking is posted as it stands.
  const postNow = async () => {
    const answer = await apiRequest("/akkasi/orders", { method: "POST", body });
    await invalidateAfterWrite(qc, ...WRITES);
    return answer;
  };

  return (
    <SettleFormDialog
      title="رزرو عکاسی"
      submitLabel={withDeposit ? "دریافت بیعانه و ثبت" : "ثبت"}
      submitDisabled={!ready}
      wide
      onClose={onClose}
      direct={withDeposit ? null : postNow}
      successMessage={booked}
      settle={{
        title: "بیعانه آتلیه",
        total: deposit ?? 0n,
        allowCredit: false,
        path: "/akkasi/orders",
        body,
        member: "deposit",
        success: booked,
        invalidate: WRITES,
      }}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="مشتری">
          <PersonPicker label="مشتری" value={person} onChange={setPerson} />
        </Field>
        <Field label="پکیج">
          <ItemPicker label="پکیج" kind="service" value={item} onChange={setItem} />
        </Field>
        <Field label="روز عکاسی">
          <DateInput value={day} onValueChange={setDay} />
        </Field>
        <Field label="ساعت">
          <TimeInput aria-label="ساعت" value={time} onValueChange={setTime} />
        </Field>
        <Field label="چاپ شامل پکیج">
          <NumberInput aria-label="چاپ شامل پکیج" rule="count" text={prints} onTextChange={(t) => setPrints(t)} />
        </Field>
        <Field label="قیمت هر چاپ اضافه">
          <MoneyInput value={printPrice} onValueChange={setPrintPrice} />
        </Field>
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={album} onChange={(e) => setAlbum(e.target.checked)} /> آلبوم
        </label>
        {album && (
          <Field label="قیمت آلبوم">
            <MoneyInput value={albumPrice} onValueChange={setAlbumPrice} />
          </Field>
        )}
        <Field label="بیعانه">
          <MoneyInput value={deposit} onValueChange={setDeposit} />
        </Field>
      </div>
    </SettleFormDialog>
  );
}
