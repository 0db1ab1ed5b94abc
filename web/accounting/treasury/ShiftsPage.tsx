"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import {
  Badge,
  Button,
  Card,
  Dialog,
  RecordView,
  Field,
  FormDialog,
  ListView,
  Money,
  MoneyInput,
  PageHeader,
  Select,
  Table,
  Td,
  Th,
  useBusyAction,
} from "@/frame/ui";
import { formatJalali, toPersianDigits, type RialAmount } from "@/framework/value";
import { Loaded } from "@/accounting/Loaded";
import { firstActive, useTreasuryAccounts, TreasuryFailure } from "@/shared/treasury";
import { PAYMENT_METHOD_LABELS } from "@/shared/vocabulary";
import { currentShiftQuery, shiftReportQuery, shiftsQuery, treasuryKeys } from "./queries";

export interface CashShift {
  id: string;
  number: number;
  cashBoxId: string;
  openedAt: string;
  closedAt: string | null;
  expectedCash: string | null;
  countedCash: string | null;
  difference: string | null;
}

export interface ShiftReport {
  sales: { count: number; total: string };
  returns: { count: number; total: string };
  expectedCash: string;
  byMethod: Record<string, { receipt: string; payment: string }>;
}

export const SHIFT_CURRENT_KEY = treasuryKeys.shiftCurrent;
export const SHIFTS_KEY = treasuryKeys.shifts;

/** Counted minus expected: below zero a shortage, above an overage. */
export function shiftDifference(counted: RialAmount | null, expected: string): RialAmount {
  return (counted ?? 0n) - BigInt(expected);
}

const shiftTime = (iso: string) => formatJalali(iso, "MM/dd HH:mm");
const methodLabel = (m: string) => (PAYMENT_METHOD_LABELS as Record<string, string>)[m] ?? m;

function useRefreshShifts() {
  const qc = useQueryClient();
  return () => Promise.all([qc.invalidateQueries({ queryKey: treasuryKeys.shiftCurrent }), qc.invalidateQueries({ queryKey: treasuryKeys.shifts })]);
}

function OpenShiftForm() {
  const write = useBusyAction();
  const refresh = useRefreshShifts();
  const accounts = useTreasuryAccounts();
  const boxes = accounts.boxes.filter((b) => b.isActive);
  const [chosen, setChosen] = useState<string | null>(null);
  const [opening, setOpening] = useState<RialAmount | null>(0n);
  // Until the user picks, the box shown is the first active one, and that is the one sent.
  const cashBoxId = chosen ?? firstActive(accounts.boxes)?.id ?? "";

  const open = () =>
    write.run("write", async () => {
      await apiRequest("/treasury/shifts", {
        method: "POST",
        body: { ...(cashBoxId ? { cashBoxId } : {}), openingCash: (opening ?? 0n).toString() },
      });
      void refresh();
      return "شیفت باز شد";
    });

  return (
    <Card title="شروع شیفت">
      <div data-page-focus className="flex flex-wrap items-end gap-3">
        <Field label="صندوق" className="min-w-40">
          <Select value={cashBoxId} onChange={(e) => setChosen(e.target.value)}>
            {boxes.map((b) => (
              <option key={b.id} value={b.id}>
                {b.name}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="موجودی اول شیفت" className="min-w-40">
          <MoneyInput value={opening} onValueChange={setOpening} />
        </Field>
        <Button loading={write.busy !== null} onClick={() => void open()}>
          شروع شیفت
        </Button>
      </div>
    </Card>
  );
}

function CloseDialog({ shift, report, onClose }: { shift: CashShift; report: ShiftReport; onClose: () => void }) {
  const refresh = useRefreshShifts();
  const [counted, setCounted] = useState<RialAmount | null>(BigInt(report.expectedCash));
  const difference = shiftDifference(counted, report.expectedCash);

  const close = () => {
    onClose();
    void refresh();
  };

  return (
    <FormDialog
      open
      onClose={close}
      title="بستن شیفت"
      submitLabel="بستن و ثبت"
      successMessage="شیفت بسته شد"
      onSubmit={() => apiRequest(`/treasury/shifts/${shift.id}/close`, { method: "POST", body: { countedCash: (counted ?? 0n).toString() } })}
    >
      <div className="flex flex-col gap-3">
        <p>
          نقد مورد انتظار: <Money value={report.expectedCash} className="font-bold" />
        </p>
        <Field label="نقد شمارش‌شده">
          <MoneyInput autoFocus value={counted} onValueChange={setCounted} />
        </Field>
        {difference !== 0n && (
          <p className={difference < 0n ? "text-red-600 dark:text-red-400" : "text-green-700 dark:text-green-400"}>
            {difference < 0n ? "کسری" : "اضافه"} صندوق: <Money value={difference < 0n ? -difference : difference} /> (سند خودکار صادر می‌شود)
          </p>
        )}
      </div>
    </FormDialog>
  );
}

function Tile({ title, value, primary }: { title: string; value: string; primary?: boolean }) {
  return (
    <div className={primary ? "rounded-lg bg-[var(--kelvaro-primary)]/10 p-3" : "rounded-lg bg-gray-50 p-3 dark:bg-gray-800"}>
      <div className="text-sm text-gray-600 dark:text-gray-300">{title}</div>
      <Money value={value} className="text-lg font-bold" />
    </div>
  );
}

function OpenShiftCard({ shift }: { shift: CashShift }) {
  const [closing, setClosing] = useState(false);
  const report = useQuery(shiftReportQuery(shift.id));
  const r = report.data;
  return (
    <Card
      title={`شیفت باز شماره ${toPersianDigits(shift.number)}`}
      actions={
        <Button variant="outline" disabled={!r} onClick={() => setClosing(true)}>
          بستن شیفت (Z-Report)
        </Button>
      }
    >
      <RecordView query={report}>
        {(r) => (
          <div className="flex flex-col gap-3">
            <div className="grid gap-3 sm:grid-cols-3">
              <Tile title={`فروش (${toPersianDigits(r.sales.count)} فاکتور)`} value={r.sales.total} />
              <Tile title={`برگشتی (${toPersianDigits(r.returns.count)})`} value={r.returns.total} />
              <Tile title="نقد مورد انتظار در صندوق" value={r.expectedCash} primary />
            </div>
            <Table>
              <thead>
                <tr>
                  <Th>روش</Th>
                  <Th className="text-left">دریافت</Th>
                  <Th className="text-left">پرداخت</Th>
                </tr>
              </thead>
              <tbody>
                {Object.entries(r.byMethod ?? {}).map(([method, sums]) => (
                  <tr key={method}>
                    <Td>{methodLabel(method)}</Td>
                    <Td className="text-left">
                      <Money value={sums.receipt} />
                    </Td>
                    <Td className="text-left">
                      <Money value={sums.payment} />
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          </div>
        )}
      </RecordView>
      {closing && r && <CloseDialog shift={shift} report={r} onClose={() => setClosing(false)} />}
    </Card>
  );
}

export function ShiftsPage() {
  const accounts = useTreasuryAccounts();
  const current = useQuery(currentShiftQuery());
  const shifts = useQuery(shiftsQuery());
  const boxName = (id: string) => accounts.boxes.find((b) => b.id === id)?.name ?? "";

  return (
    <div>
      <PageHeader title="شیفت‌های صندوق" description="باز کردن شیفت، گزارش لحظه‌ای (X) و بستن با شمارش صندوق (Z)" />
      <div className="flex flex-col gap-4">
        <TreasuryFailure accounts={accounts} />
        <Loaded query={current}>{(shift) => (shift ? <OpenShiftCard key={shift.id} shift={shift} /> : <OpenShiftForm />)}</Loaded>
        <Card title="شیفت‌های قبلی">
          <ListView query={shifts} items={shifts.data} empty={{ title: "شیفتی ثبت نشده است", description: "شیفت صندوق را با «شروع شیفت» باز کنید." }}>
            {(rows) => (
              <Table>
                <thead>
                  <tr>
                    <Th>شماره</Th>
                    <Th>صندوق</Th>
                    <Th>شروع</Th>
                    <Th>پایان</Th>
                    <Th className="text-left">مورد انتظار</Th>
                    <Th className="text-left">شمارش</Th>
                    <Th className="text-left">اختلاف</Th>
                  </tr>
                </thead>
                <tbody>
                  {rows.map((s) => (
                    <tr key={s.id}>
                      <Td>{toPersianDigits(s.number)}</Td>
                      <Td>{boxName(s.cashBoxId)}</Td>
                      <Td>{shiftTime(s.openedAt)}</Td>
                      <Td>{s.closedAt ? shiftTime(s.closedAt) : <Badge tone="green">باز</Badge>}</Td>
                      <Td className="text-left">
                        <Money value={s.expectedCash} />
                      </Td>
                      <Td className="text-left">
                        <Money value={s.countedCash} />
                      </Td>
                      <Td className="text-left">
                        <Money value={s.difference} colored />
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
            )}
          </ListView>
        </Card>
      </div>
    </div>
  );
}
