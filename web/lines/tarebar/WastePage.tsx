"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  LineGate,
  ListView,
  Money,
  NumberInput,
  PageHeader,
  Table,
  TableHead,
  Td,
  thresholdTone,
  useBusyAction,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { formatIsoJalali, toPersianDigits } from "@/framework/value";
import {
  PRODUCE_DECIMAL,
  TAREBAR_BOARD_KEY,
  TAREBAR_WASTE_KEY,
  measure,
  readWeight,
  useBoard,
  type PriceBoardRow,
} from "./shared";
import { tarebarWasteQuery } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.TAREBAR_LINE);

// The dialogs come once the page is idle, or when first opened.
const SpoilDialog = lazyDialog(() => import("./WasteDialogs").then((m) => m.SpoilDialog));

export interface WasteReport {
  totalCost: string;
  rows: Array<{ itemId: string; name: string; purchasedKg: number; countKg: number; spoilKg: number; cost: string; rate: number }>;
  daily: Array<{ date: string; kg: number }>;
}

/** The rate badge: red above 8%, amber above 0, neutral otherwise. */
export const rateTone = (rate: number) =>
  thresholdTone(
    rate,
    [
      { above: 8, tone: "red" },
      { above: 0, tone: "amber" },
    ],
    "neutral",
  );

/** The shrinkage of a counted row: book stock less the weight found, three decimals at most. */
export function shrinkage(stockKg: number, actualKg: number): number {
  return Math.round((stockKg - actualKg) * 1000) / 1000;
}

export function WastePage() {
  return (
    <LineGate line={loadLine}>
      <Waste />
    </LineGate>
  );
}

function Waste() {
  const { can } = useSession();
  const board = useBoard();
  const report = useQuery(tarebarWasteQuery());
  const [spoiling, setSpoiling] = useState(false);
  usePreloadWhenIdle(SpoilDialog);
  const allowed = can("inventory.docs.create");
  const produce = board.data?.rows ?? [];

  return (
    <div className="space-y-4">
      <PageHeader
        title="افت و ضایعات"
        description="شمارش پایان روز با وزن واقعی و ثبت میوه و سبزی خراب؛ نرخ افت هر کالا نسبت به خرید"
        actions={
          allowed ? (
            <Button variant="secondary" disabled={produce.length === 0} onClick={() => setSpoiling(true)}>
              ثبت ضایعات
            </Button>
          ) : undefined
        }
      />
      <CountCard allowed={allowed} />
      <Card
        title="گزارش ۳۰ روز"
        actions={
          report.data && (
            <span className="text-sm">
              {"زیان "}
              <Money value={report.data.totalCost} />
            </span>
          )
        }
      >
        <ListView query={report} items={report.data?.rows} empty={{ title: "افتی ثبت نشده", description: "وزن واقعی پایان روز را در «شمارش پایان روز» و میوه خراب را با «ثبت ضایعات» ثبت کنید." }}>
          {(rows) => (
            <>
              <Table>
                <TableHead columns={["کالا", "خرید", "افت شمارش", "ضایعات", "زیان", "نرخ"]} />
                <tbody>
                  {rows.map((r) => (
                    <tr key={r.itemId}>
                      <Td>{r.name}</Td>
                      <Td>{measure(r.purchasedKg)}</Td>
                      <Td>{measure(r.countKg)}</Td>
                      <Td>{measure(r.spoilKg)}</Td>
                      <Td>
                        <Money value={r.cost} />
                      </Td>
                      <Td>
                        <Badge tone={rateTone(r.rate)}>{measure(r.rate)}٪</Badge>
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
              {(report.data?.daily.length ?? 0) > 0 && (
                <ul className="mt-3 flex flex-wrap gap-3 text-xs text-gray-600 dark:text-gray-400">
                  {report.data?.daily.map((d) => (
                    <li key={d.date}>{`${formatIsoJalali(d.date, "MM/dd")}: ${measure(d.kg)} کیلو`}</li>
                  ))}
                </ul>
              )}
            </>
          )}
        </ListView>
      </Card>
      {spoiling && <SpoilDialog produce={produce} onClose={() => setSpoiling(false)} />}
    </div>
  );
}

function CountCard({ allowed }: { allowed: boolean }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const board = useBoard();
  const [actual, setActual] = useState<Readonly<Record<string, string>>>({});
  const rows = board.data?.rows;

  const filled = (rows ?? []).flatMap((r) => {
    const read = readWeight(actual[r.itemId] ?? "");
    return read ? [{ itemId: r.itemId, actualKg: read.value }] : [];
  });
  const refused = (rows ?? []).some((r) => readWeight(actual[r.itemId] ?? "") === undefined);

  const send = () =>
    run("count", async () => {
      const answer = await apiRequest<{ rows?: unknown[] }>("/tarebar/count", { method: "POST", body: { rows: filled } });
      const posted = answer?.rows?.length ?? 0;
      toast(posted > 0 ? `افت ${toPersianDigits(posted)} کالا ثبت شد` : "کسری‌ای نبود", "success");
      setActual({});
      await invalidateAfterWrite(qc, TAREBAR_BOARD_KEY, TAREBAR_WASTE_KEY);
    });

  return (
    <Card
      title="شمارش پایان روز"
      actions={
        allowed ? (
          <Button size="sm" disabled={filled.length === 0 || refused} loading={busy === "count"} onClick={() => void send()}>
            ثبت شمارش
          </Button>
        ) : undefined
      }
    >
      <ListView query={board} items={rows} empty={{ title: "کالایی نیست" }}>
        {(list) => (
          <Table>
            <TableHead columns={["کالا", "موجودی دفتری", "وزن واقعی", "افت"]} />
            <tbody>
              {list.map((r) => (
                <tr key={r.itemId}>
                  <Td>{r.name}</Td>
                  <Td>{measure(r.stockKg)}</Td>
                  <Td>
                    <NumberInput
                      aria-label={`وزن واقعی ${r.name}`}
                      rule={PRODUCE_DECIMAL}
                      text={actual[r.itemId] ?? ""}
                      onTextChange={(text) => setActual((old) => ({ ...old, [r.itemId]: text }))}
                    />
                  </Td>
                  <Td>
                    <Shrinkage row={r} typed={actual[r.itemId] ?? ""} />
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}

function Shrinkage({ row, typed }: { row: PriceBoardRow; typed: string }) {
  const read = readWeight(typed);
  if (!read) return null;
  const d = shrinkage(row.stockKg, read.value);
  if (d > 0) return <span className="text-red-700 dark:text-red-400">{measure(d)}</span>;
  if (d < 0) return <span className="text-gray-600 dark:text-gray-400">بیش از دفتر</span>;
  return <>{toPersianDigits(0)}</>;
}
