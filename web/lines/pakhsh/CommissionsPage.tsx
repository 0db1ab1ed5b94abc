"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { Settings } from "lucide-react";
import { useSession } from "@/frame/session";
import {
  TableHead,
  Button,
  Card,
  Field,
  ListView,
  Money,
  PageHeader,
  ProgressBar,
  Select,
  Table,
  Td,
  thresholdTone,
  lazyDialog,
  usePreloadWhenIdle,
  type ToneStep,
} from "@/frame/ui";
import { bpToPercentText, currentJalaliMonth, toPersianDecimal } from "@/framework/value";
import { commissionMonths, type VisitorCommission } from "./model";
import { commissionsQuery } from "./queries";

// The dialogs come once the page is idle, or when first opened.
const TargetDialog = lazyDialog(() => import("./CommissionDialogs").then((m) => m.TargetDialog));
const CommissionSettingsDialog = lazyDialog(() => import("./CommissionDialogs").then((m) => m.CommissionSettingsDialog));

const muted = "text-xs text-gray-600 dark:text-gray-400";

/** The achievement bar turns green once the target is reached. */
const REACHED: readonly ToneStep[] = [{ atLeast: 100, tone: "green" }];
const percentText = (bp: number) => `${toPersianDecimal(bpToPercentText(bp))}٪`;

export function CommissionsPage() {
  const { can } = useSession();
  const [months] = useState(() => commissionMonths(currentJalaliMonth()));
  const [month, setMonth] = useState(months[0].value);
  const [target, setTarget] = useState<VisitorCommission | null>(null);
  usePreloadWhenIdle(TargetDialog, CommissionSettingsDialog);
  const [settings, setSettings] = useState(false);
  const list = useQuery(commissionsQuery(month));
  const manages = can("settings.manage");
  const monthLabel = months.find((m) => m.value === month)?.label ?? month;

  return (
    <div className="space-y-4">
      <PageHeader
        title="پورسانت و هدف فروش"
        description="فروش خالص هر ویزیتور (فروش منهای برگشتی)، تحقق هدف ماه، پورسانت و پاداش"
        actions={
          <>
            <Field label="ماه">
              <Select value={month} onChange={(e) => setMonth(e.target.value)}>
                {months.map((m) => (
                  <option key={m.value} value={m.value}>
                    {m.label}
                  </option>
                ))}
              </Select>
            </Field>
            {manages && (
              <Button variant="outline" aria-label="تنظیمات پورسانت" title="تنظیمات پورسانت" onClick={() => setSettings(true)}>
                <Settings className="h-4 w-4" aria-hidden />
              </Button>
            )}
          </>
        }
      />
      <Card>
        <ListView
          query={list}
          items={list.data}
          empty={{
            title: "ویزیتوری نیست",
            description:
              "برای ویزیتورها در «مسیر و ویزیت» مسیر بسازید؛ فروش فاکتورهایی که از سفارش آن‌ها صادر شود به نامشان ثبت می‌شود.",
          }}
        >
          {(rows) => (
            <Table>
              <TableHead columns={["ویزیتور", "فروش", "برگشتی", "فروش خالص", "هدف", "تحقق", "پورسانت", "پاداش", "جمع"]} />
              <tbody>
                {rows.map((v) => (
                  <tr key={v.userId}>
                    <Td>
                      <div>{v.name}</div>
                      <div className={muted}>{percentText(v.rateBp)}</div>
                    </Td>
                    <Td>
                      <Money value={v.sales} />
                    </Td>
                    <Td>
                      <Money value={v.returns} />
                    </Td>
                    <Td>
                      <Money value={v.net} className="font-bold" />
                    </Td>
                    <Td>
                      <div>{v.target === null ? "—" : <Money value={v.target} />}</div>
                      {manages && (
                        <Button
                          size="sm"
                          variant="ghost"
                          aria-label={`${v.target === null ? "تعیین هدف" : "تغییر"} ${v.name}`}
                          onClick={() => setTarget(v)}
                        >
                          {v.target === null ? "تعیین هدف" : "تغییر"}
                        </Button>
                      )}
                    </Td>
                    <Td>
                      {v.achievementPct === null ? (
                        "—"
                      ) : (
                        <div className="min-w-24 space-y-1">
                          <ProgressBar
                            value={v.achievementPct}
                            label={`تحقق ${v.name}`}
                            tone={thresholdTone(v.achievementPct, REACHED, "blue")}
                          />
                          <div className={muted}>{`${toPersianDecimal(v.achievementPct)}٪`}</div>
                        </div>
                      )}
                    </Td>
                    <Td>
                      <Money value={v.commission} />
                    </Td>
                    <Td>
                      <Money value={v.bonus} />
                    </Td>
                    <Td>
                      <Money value={v.total} className="font-bold" />
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {target && <TargetDialog visitor={target} month={month} monthLabel={monthLabel} onClose={() => setTarget(null)} />}
      <CommissionSettingsDialog open={settings} visitors={list.data ?? []} onClose={() => setSettings(false)} />
    </div>
  );
}
