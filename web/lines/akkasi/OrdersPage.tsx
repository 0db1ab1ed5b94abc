"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Card,
  Code,
  LineGate,
  ListView,
  Money,
  PageHeader,
  StageButton,
  Table,
  Td,
  lazyDialog,
  nextStage,
  usePreloadWhenIdle,
  type BadgeTone,
  type Stage,
  PageAction,
  TableHead,
} from "@/frame/ui";
import { useDeliveryStep } from "@/shared/settlement";
import { formatJalali, joinParts, toPersianDigits, serviceRialOrZero } from "@/framework/value";
import { CancelOrderButton } from "@/archetypes/shared/lineKit";
import { advanceStudioOrder, cancelStudioOrder, deliverStudioOrderSettlement, STUDIO_KEY, studioQuery, type StudioOrder } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.AKKASI_LINE);

export { STUDIO_KEY, type StudioOrder };

// The dialogs come once the page is idle, or when first opened.
const SelectDialog = lazyDialog(() => import("./OrderDialogs").then((m) => m.SelectDialog));
const ReadyDialog = lazyDialog(() => import("./OrderDialogs").then((m) => m.ReadyDialog));
const BookingDialog = lazyDialog(() => import("./OrderDialogs").then((m) => m.BookingDialog));

const tone = (status: string): BadgeTone => (status === "delivered" ? "green" : status === "ready" ? "amber" : "blue");

/** The order's stages in their order; the button reads by the stage it reaches. */
export const STUDIO_STAGES: readonly Stage[] = [
  { value: "booked", label: "رزرو شده", tone: "blue", next: "shot" },
  { value: "shot", label: "عکاسی انجام شد", tone: "blue", next: "selected", button: "ثبت انتخاب" },
  { value: "selected", label: "عکس‌ها انتخاب شد", tone: "blue", next: "editing" },
  { value: "editing", label: "روتوش و ادیت", tone: "blue", next: "printing" },
  { value: "printing", label: "چاپ و آلبوم", tone: "blue", next: "ready" },
  { value: "ready", label: "آماده تحویل", tone: "amber", next: "delivered" },
  { value: "delivered", label: "تحویل شد", tone: "green" },
  { value: "cancelled", label: "لغو", tone: "neutral" },
];

/** What is left to pay at delivery: the estimate less the deposit, never below 0. */
export function studioBalance(order: Pick<StudioOrder, "estimate" | "deposit">): string {
  const left = serviceRialOrZero(order.estimate) - serviceRialOrZero(order.deposit);
  return (left > 0n ? left : 0n).toString();
}

export function OrdersPage() {
  return (
    <LineGate line={loadLine}>
      <Orders />
    </LineGate>
  );
}

function Orders() {
  const { can } = useSession();
  const acting = can("sales.invoice.create");
  const list = useQuery(studioQuery());
  const delivery = useDeliveryStep();
  const [booking, setBooking] = useState(false);
  const [dialog, setDialog] = useState<{ kind: "select" | "ready"; order: StudioOrder } | null>(null);
  usePreloadWhenIdle(SelectDialog, ReadyDialog, BookingDialog);

  return (
    <div className="space-y-4">
      <PageHeader
        title="سفارش‌های آتلیه"
        description="رزرو، انتخاب عکس، چاپ اضافه، آلبوم و تحویل فایل"
        actions={
          acting && (
            <PageAction onClick={() => setBooking(true)}>
              <Plus className="size-4" aria-hidden /> رزرو
            </PageAction>
          )
        }
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "سفارشی نیست", action: acting ? { label: "رزرو", onClick: () => setBooking(true) } : undefined }}>
          {(rows) => (
            <Table>
              <TableHead columns={["شماره", "مشتری و پکیج", "عکاسی", "انتخاب", "مبلغ", "مرحله", ""]} />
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
  const qc = useQueryClient();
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
          <div className="text-xs text-gray-500 dark:text-gray-400">
            <Code kind="link">{o.fileLink}</Code>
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
                advance={(to) => advanceStudioOrder(qc, o.id, to)}
                number={o.number}
                ariaLabel={`${next.label} ${number}`}
                delivery={{ to: "delivered", step: delivery, write: deliverStudioOrderSettlement(o.id), remaining: studioBalance(o), title: `تحویل سفارش ${number}`, confirmNothingLeft: true }}
                onHand={(stage) => {
                  if (stage.value === "selected") onSelect();
                  else if (stage.value === "ready") onReady();
                  else return false;
                  return true;
                }}
              />
            )}
            {o.status === "booked" && <CancelOrderButton cancel={() => cancelStudioOrder(qc, o.id)} number={o.number} />}
          </div>
        )}
      </Td>
    </tr>
  );
}
