"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Settings } from "lucide-react";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  Field,
  FormDialog,
  ListView,
  Money,
  MoneyInput,
  PageHeader,
  ProgressBar,
  Select,
  SettingsDialog,
  Table,
  Td,
  Th,
  thresholdTone,
  type ToneStep,
  NumberInput,
} from "@/frame/ui";
import { bpToPercentText, currentJalaliMonth, toPersianDecimal } from "@/framework/value";
import {
  commissionMonths,
  readRate,
  type CommissionSettings,
  type VisitorCommission,
} from "./model";
import { commissionSettingsQuery, commissionsQuery, loadCommissionSettings, pakhshKeys } from "./queries";

const muted = "text-xs text-gray-600 dark:text-gray-400";
/** The achievement bar turns green once the target is reached. */
const REACHED: readonly ToneStep[] = [{ atLeast: 100, tone: "green" }];
const percentText = (bp: number) => `${toPersianDecimal(bpToPercentText(bp))}٪`;

export function CommissionsPage() {
  const { can } = useSession();
  const [months] = useState(() => commissionMonths(currentJalaliMonth()));
  const [month, setMonth] = useState(months[0].value);
  const [target, setTarget] = useState<VisitorCommission | null>(null);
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
              <thead>
                <tr>
                  <Th>ویزیتور</Th>
                  <Th>فروش</Th>
                  <Th>برگشتی</Th>
                  <Th>فروش خالص</Th>
                  <Th>هدف</Th>
                  <Th>تحقق</Th>
                  <Th>پورسانت</Th>
                  <Th>پاداش</Th>
                  <Th>جمع</Th>
                </tr>
              </thead>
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

function TargetDialog({
  visitor,
  month,
  monthLabel,
  onClose,
}: {
  visitor: VisitorCommission;
  month: string;
  monthLabel: string;
  onClose: () => void;
}) {
  const qc = useQueryClient();
  const [amount, setAmount] = useState<bigint | null>(null);
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`هدف فروش ${visitor.name} — ${monthLabel}`}
      submitLabel="ثبت"
      submitDisabled={amount === null}
      successMessage="هدف ثبت شد"
      onSubmit={async () => {
        if (amount === null) return false;
        await apiRequest("/pakhsh/targets", {
          method: "PUT",
          body: { userId: visitor.userId, month, amount: amount.toString() },
        });
        await invalidateAfterWrite(qc, pakhshKeys.commissions);
      }}
    >
      <Field label="هدف فروش خالص ماه">
        <MoneyInput value={amount} onValueChange={setAmount} />
      </Field>
    </FormDialog>
  );
}

/** The settings form: every rate as the percentage text typed. */
interface RatesForm {
  defaultRate: string;
  bonusRate: string;
  personal: Record<string, string>;
  /** The stored personal rates, kept for users the table does not show. */
  users: Record<string, number>;
}

const seedRates = (s: CommissionSettings): RatesForm => ({
  defaultRate: bpToPercentText(s.defaultBp),
  bonusRate: bpToPercentText(s.targetBonusBp),
  personal: Object.fromEntries(Object.entries(s.users ?? {}).map(([id, bp]) => [id, bpToPercentText(bp)])),
  users: { ...(s.users ?? {}) },
});

/** The settings to store, or the first reader's message when a rate cannot be read. */
function settingsOf(form: RatesForm, visitors: readonly VisitorCommission[]): CommissionSettings | string {
  const base = readRate(form.defaultRate);
  if (!base.ok) return base.error;
  const bonus = readRate(form.bonusRate);
  if (!bonus.ok) return bonus.error;
  const users = { ...form.users };
  for (const v of visitors) {
    const read = readRate(form.personal[v.userId] ?? "");
    if (!read.ok) return read.error;
    // An emptied personal rate gives the visitor the default again.
    if (read.bp === null) delete users[v.userId];
    else users[v.userId] = read.bp;
  }
  return { defaultBp: base.bp ?? 0, targetBonusBp: bonus.bp ?? 0, users };
}

function CommissionSettingsDialog({
  open,
  visitors,
  onClose,
}: {
  open: boolean;
  visitors: readonly VisitorCommission[];
  onClose: () => void;
}) {
  const qc = useQueryClient();
  return (
    <SettingsDialog<CommissionSettings, RatesForm>
      open={open}
      onClose={onClose}
      title="تنظیمات پورسانت"
      queryKey={commissionSettingsQuery().queryKey}
      load={loadCommissionSettings}
      seed={seedRates}
      invalid={(form) => typeof settingsOf(form, visitors) === "string"}
      successMessage="تنظیمات پورسانت ذخیره شد"
      onSubmit={async (form) => {
        const settings = settingsOf(form, visitors);
        if (typeof settings === "string") return false;
        await apiRequest("/pakhsh/settings", { method: "PUT", body: settings });
        await invalidateAfterWrite(qc, pakhshKeys.commissions, commissionSettingsQuery().queryKey);
      }}
    >
      {(form, setForm) => (
        <div className="space-y-3">
          <Field label="پورسانت پیش‌فرض (درصد فروش خالص)">
            <NumberInput
              rule="linePercentBp"
              data-autofocus
              text={form.defaultRate}
              onTextChange={(t) => setForm((f) => ({ ...f, defaultRate: t }))}
            />
          </Field>
          <Field label="پاداش رسیدن به هدف (درصد فروش خالص)">
            <NumberInput
              rule="linePercentBp"
              text={form.bonusRate}
              onTextChange={(t) => setForm((f) => ({ ...f, bonusRate: t }))}
            />
          </Field>
          {visitors.map((v) => {
            const text = form.personal[v.userId] ?? "";
            return (
              <Field key={v.userId} label={`پورسانت اختصاصی ${v.name} (خالی = پیش‌فرض)`}>
                <NumberInput
                  rule="linePercentBp"
                  text={text}
                  onTextChange={(value) => setForm((f) => ({ ...f, personal: { ...f.personal, [v.userId]: value } }))}
                />
              </Field>
            );
          })}
        </div>
      )}
    </SettingsDialog>
  );
}
