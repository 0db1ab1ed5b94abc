"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  lazyDialog,
  LineGate,
  ListView,
  Money,
  PageHeader,
  StatusBadge,
  Table,
  TableHead,
  Td,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { formatJalali, groupedNumber, toPersianDigits } from "@/framework/value";
import { useDeliveryStep } from "@/shared/settlement";
import { RUG_WASH_STATUSES } from "./model";
import { rugWashRatesQuery, rugWashesQuery, washStepSettlement } from "./queries";
import { muted, type RugWash } from "./shared";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.FARSH_LINE);

// The dialogs come once the page is idle, or when first opened.
const IntakeDialog = lazyDialog(() => import("./WashDialogs").then((m) => m.IntakeDialog));
const RatesDialog = lazyDialog(() => import("./WashDialogs").then((m) => m.RatesDialog));

export function WashPage() {
  return (
    <LineGate line={loadLine}>
      <Washes />
    </LineGate>
  );
}

function Washes() {
  const { can } = useSession();
  const list = useQuery(rugWashesQuery());
  const rates = useQuery({ ...rugWashRatesQuery(), enabled: can("settings.manage") });
  const delivery = useDeliveryStep();
  const [intake, setIntake] = useState(false);
  const [editingRates, setEditingRates] = useState(false);
  const acting = can("sales.invoice.create");
  usePreloadWhenIdle(IntakeDialog, RatesDialog);

  // Every step goes through the delivery step: "ready" → "delivered" settles the total first.
  const step = (wash: RugWash) => {
    const next = RUG_WASH_STATUSES[wash.status]?.next;
    if (!next) return;
    const delivering = next.to === "delivered";
    delivery.start({
      write: washStepSettlement(wash.id, next.to),
      remaining: delivering ? wash.total : null,
      title: "تحویل قالیشویی " + toPersianDigits(wash.number),
      label: RUG_WASH_STATUSES[next.to].label,
    });
  };

  return (
    <div className="space-y-4">
      <PageHeader
        title="قالیشویی"
        description="نرخ متری هر خدمت با حداقل هزینه؛ پیامک آماده‌بودن"
        actions={
          <>
            {can("settings.manage") && (
              // The rates dialog opens on rates read, or on their failure to retry there.
              <Button variant="secondary" disabled={rates.isPending && !rates.isError} onClick={() => setEditingRates(true)}>
                نرخ‌ها
              </Button>
            )}
            {acting && <Button onClick={() => setIntake(true)}>پذیرش فرش</Button>}
          </>
        }
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "سفارشی ثبت نشده", action: acting ? { label: "پذیرش فرش", onClick: () => setIntake(true) } : undefined }}>
          {(rows) => (
            <Table>
              <TableHead columns={["شماره", "مشتری", "فرش‌ها", "تحویل", "مبلغ", "وضعیت", null]} />
              <tbody>
                {rows.map((w) => {
                  const next = RUG_WASH_STATUSES[w.status]?.next ?? null;
                  return (
                    <tr key={w.id} data-testid={`wash-${w.number}`}>
                      <Td>{toPersianDigits(w.number)}</Td>
                      <Td>
                        <div>{w.customer}</div>
                        {w.address && <div className={muted}>{w.address}</div>}
                      </Td>
                      <Td>
                        {w.rugs.map((r, i) => (
                          <div key={i}>
                            {`${r.label} ${r.size} — `}
                            <Money value={r.charge} />
                          </div>
                        ))}
                        <div className={muted}>{`جمع ${groupedNumber(w.area)} مم`}</div>
                      </Td>
                      <Td>{formatJalali(new Date(w.dueAt), "d MMMM")}</Td>
                      <Td>
                        <Money value={w.total} />
                      </Td>
                      <Td>
                        <StatusBadge map={RUG_WASH_STATUSES} value={w.status} />
                      </Td>
                      <Td>
                        {acting && next && (
                          <Button
                            size="sm"
                            aria-label={`${next.label} سفارش ${toPersianDigits(w.number)}`}
                            disabled={delivery.busy}
                            onClick={() => step(w)}
                          >
                            {next.label}
                          </Button>
                        )}
                      </Td>
                    </tr>
                  );
                })}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {delivery.dialog}
      {intake && <IntakeDialog onClose={() => setIntake(false)} />}
      {editingRates && (
        <RatesDialog query={rates} onClose={() => setEditingRates(false)} />
      )}
    </div>
  );
}
