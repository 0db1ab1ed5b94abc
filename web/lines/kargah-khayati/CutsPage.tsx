"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  EmptyState,
  lazyDialog,
  ListView,
  PageAction,
  PageHeader,
  QueryError,
  Table,
  TableHead,
  Td,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { formatJalali, formatMoney, joinParts, serviceRialOrZero, toPersianDecimal, toPersianDigits } from "@/framework/value";
import { garmentCutsQuery, garmentWsQuery } from "./queries";
import type { GarmentCut, SewingDispatch } from "./model";
import { muted } from "./model";

export { GARMENT_CUTS_KEY, GARMENT_WS_KEY, cutPreview, metresText } from "./model";
export type { CutSize, SewingDispatch, GarmentCut, WorkshopBalance, CutPreview } from "./model";

// The dialogs come once the page is idle, or when first opened.
const NewCutDialog = lazyDialog(() => import("./CutDialogs").then((m) => m.NewCutDialog));
const DispatchDialog = lazyDialog(() => import("./CutDialogs").then((m) => m.DispatchDialog));
const ReceiptDialog = lazyDialog(() => import("./CutDialogs").then((m) => m.ReceiptDialog));

const num = (n: number | string | null | undefined) => toPersianDecimal(n ?? 0);
const dash = (n: number) => (n ? toPersianDigits(n) : "—");

export function CutsPage() {
  const { can } = useSession();
  const acting = can("inventory.adjust");
  const cuts = useQuery(garmentCutsQuery());
  const workshops = useQuery(garmentWsQuery());
  const [creating, setCreating] = useState(false);
  const [dispatching, setDispatching] = useState<GarmentCut | null>(null);
  const [receiving, setReceiving] = useState<SewingDispatch | null>(null);
  usePreloadWhenIdle(NewCutDialog, DispatchDialog, ReceiptDialog);

  return (
    <div className="space-y-4">
      <PageHeader
        title="برش و دوخت"
        description="برش با نسبت سایز، ارسال به کارگاه‌های دوخت، تحویل سایزبه‌سایز و بهای تمام‌شده"
        actions={
          acting && (
            <PageAction onClick={() => setCreating(true)}>
              <Plus className="size-4" aria-hidden /> برش جدید
            </PageAction>
          )
        }
      />
      {workshops.data && workshops.data.length > 0 && (
        <div className="flex flex-wrap gap-2" data-testid="workshop-badges">
          {workshops.data.map((w) => (
            <Badge key={w.id} tone={w.pieces > 0 ? "amber" : "neutral"}>
              {`${w.name}: ${toPersianDigits(w.pieces)} قطعه نزد کارگاه`}
            </Badge>
          ))}
        </div>
      )}
      <QueryError query={workshops} />
      {cuts.data?.length === 0 ? (
        <Card>
          <EmptyState title="برشی ثبت نشده" action={acting ? { label: "برش جدید", onClick: () => setCreating(true) } : undefined} />
        </Card>
      ) : (
        <ListView query={cuts} items={cuts.data} empty={{ title: "برشی ثبت نشده", action: acting ? { label: "برش جدید", onClick: () => setCreating(true) } : undefined }}>
          {(rows) => (
            <div className="space-y-4">
              {rows.map((cut) => (
                <CutCard key={cut.id} cut={cut} acting={acting} onDispatch={() => setDispatching(cut)} onReceive={setReceiving} />
              ))}
            </div>
          )}
        </ListView>
      )}
      {creating && <NewCutDialog onClose={() => setCreating(false)} />}
      {dispatching && <DispatchDialog cut={dispatching} onClose={() => setDispatching(null)} />}
      {receiving && <ReceiptDialog dispatch={receiving} onClose={() => setReceiving(null)} />}
    </div>
  );
}

function CutCard({
  cut,
  acting,
  onDispatch,
  onReceive,
}: {
  cut: GarmentCut;
  acting: boolean;
  onDispatch: () => void;
  onReceive: (d: SewingDispatch) => void;
}) {
  const open = cut.status === "open";
  const number = toPersianDigits(cut.number);
  const canSend = open && cut.sizes.some((s) => s.planned > s.sent);
  const totals = [`در جریان ساخت ${money(cut.wip)}`, `کارمزد دوخت ${money(cut.fees)}`, `ارزش تحویلی ${money(cut.value)}`];
  if (cut.unitCost !== null && cut.unitCost !== undefined) totals.push(`بهای هر قطعه ${money(cut.unitCost)}`);
  return (
    <Card>
      <div className="space-y-3" data-testid={`cut-${cut.number}`}>
        <div className="flex flex-wrap items-center gap-2">
          <h2 className="font-semibold">{`برش ${number} — ${cut.model}`}</h2>
          <Badge tone={open ? "blue" : "green"}>{open ? "باز" : "بسته"}</Badge>
          {acting && canSend && (
            <Button size="sm" variant="outline" className="ms-auto" context={`برش ${number}`} onClick={onDispatch}>
              ارسال به کارگاه
            </Button>
          )}
        </div>
        <p className={muted}>
          {joinParts([
            cut.createdAt ? formatJalali(new Date(cut.createdAt), "d MMMM") : "—",
            `${cut.fabric} ${num(cut.fabricM)} متر (${toPersianDigits(cut.layers)} لایه × ${num(cut.markerM)} متر)`,
          ])}
        </p>
        <Table>
          <TableHead columns={["سایز", "برش", "ارسال", "سالم", "معیوب"]} />
          <tbody>
            {cut.sizes.map((s) => (
              <tr key={s.id}>
                <Td>{s.label}</Td>
                <Td>{dash(s.planned)}</Td>
                <Td>{dash(s.sent)}</Td>
                <Td>{dash(s.good)}</Td>
                <Td>{dash(s.damaged)}</Td>
              </tr>
            ))}
          </tbody>
        </Table>
        <p className="text-sm">{joinParts(totals)}</p>
        {cut.dispatches.map((d) => {
          const parts = [d.workshop, `کارمزد ${money(d.fee)}`, `ارسال ${toPersianDigits(d.sent)}`, `سالم ${toPersianDigits(d.good)}`];
          if (d.damaged > 0) parts.push(`معیوب ${toPersianDigits(d.damaged)}`);
          parts.push(`مانده ${toPersianDigits(d.sent - d.good - d.damaged)}`);
          return (
            <div key={d.id} className="flex flex-wrap items-center gap-2 text-sm">
              <span>{joinParts(parts)}</span>
              {acting && d.status === "open" && (
                <Button size="sm" variant="secondary" aria-label={`تحویل از ${d.workshop}`} onClick={() => onReceive(d)}>
                  تحویل
                </Button>
              )}
            </div>
          );
        })}
      </div>
    </Card>
  );
}

/** An amount inside a line of text: grouped, Persian digits. */
const money = (value: string | null | undefined) => formatMoney(serviceRialOrZero(value));
