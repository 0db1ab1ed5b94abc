"use client";

import { useQueryClient } from "@tanstack/react-query";
import { voidLoan } from "./queries";
import { Button, Money, Select, StatusBadge, Table, Td, Th, useBusyAction } from "@/frame/ui";
import { currentJalaliMonth, formatIsoJalali, JALALI_MONTHS, toPersianDigits } from "@/framework/value";

export type { Loan, Period, TaxBracket } from "./model";
import type { Loan, Period, TaxBracket } from "./model";

export type RunKind = "monthly" | "eidi" | "settlement";

export const RUN_KIND_LABELS: Readonly<Record<RunKind, string>> = Object.freeze({
  monthly: "حقوق ماهانه",
  eidi: "عیدی و پاداش",
  settlement: "تسویه حساب",
});
export const runKindLabel = (kind: string) => RUN_KIND_LABELS[kind as RunKind] ?? kind;

/** "فروردین ۱۴۰۵". */
export function periodLabel(year: number, month: number): string {
  return `${JALALI_MONTHS[month - 1] ?? ""} ${toPersianDigits(year)}`;
}

/** A run's title by its kind. */
export function runTitle(run: { kind: string; year: number; month: number }): string {
  if (run.kind === "eidi") return `عیدی سال ${toPersianDigits(run.year)}`;
  if (run.kind === "settlement") return `تسویه ${periodLabel(run.year, run.month)}`;
  return `حقوق ${periodLabel(run.year, run.month)}`;
}

/** Today's Jalali year and month. */
export const currentPeriod = currentJalaliMonth;


/** A month and a year (next year, this year and the two before). */
export function PeriodPicker({ year, month, onChange }: Period & { onChange: (p: Period) => void }) {
  const now = currentJalaliMonth().year;
  const years = [now + 1, now, now - 1, now - 2];
  return (
    <div className="flex gap-2">
      <Select aria-label="ماه" value={month} onChange={(e) => onChange({ year, month: Number(e.target.value) })}>
        {JALALI_MONTHS.map((name, i) => (
          <option key={name} value={i + 1}>
            {name}
          </option>
        ))}
      </Select>
      <Select aria-label="سال" value={year} onChange={(e) => onChange({ year: Number(e.target.value), month })}>
        {years.map((y) => (
          <option key={y} value={y}>
            {toPersianDigits(y)}
          </option>
        ))}
      </Select>
    </div>
  );
}


export const LOAN_STATUS = Object.freeze({
  open: { label: "در حال کسر", tone: "amber" as const },
  settled: { label: "تسویه", tone: "green" as const },
  void: { label: "باطل", tone: "neutral" as const },
});

/** Amount minus repaid, exactly. */
export const loanRemainder = (l: Pick<Loan, "amount" | "repaid">) => BigInt(l.amount || "0") - BigInt(l.repaid || "0");

/** Whether a loan may be cancelled: open and nothing repaid. */
export const loanVoidable = (l: Pick<Loan, "status" | "repaid">) => l.status === "open" && BigInt(l.repaid || "0") === 0n;

/** The loans of an employee file or of the loans page. */
export function LoansTable({ loans, canVoid, refreshKey }: { loans: readonly Loan[]; canVoid: boolean; refreshKey: readonly unknown[] }) {
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const withEmployee = loans.some((l) => l.employee);
  const cancel = (l: Loan) => {
    if (!window.confirm("وام باطل شود؟")) return;
    void run("cancel", async () => {
      await voidLoan(qc, l.id, refreshKey);
      return "ابطال شد";
    });
  };
  return (
    <Table>
      <thead>
        <tr>
          {withEmployee && <Th>کارمند</Th>}
          <Th>نوع</Th>
          <Th>تاریخ</Th>
          <Th>مبلغ</Th>
          <Th>اقساط</Th>
          <Th>شروع کسر</Th>
          <Th>کسرشده</Th>
          <Th>مانده</Th>
          <Th>وضعیت</Th>
          {canVoid && <Th />}
        </tr>
      </thead>
      <tbody>
        {loans.map((l) => (
          <tr key={l.id}>
            {withEmployee && <Td>{l.employee ? `${l.employee.firstName} ${l.employee.lastName}` : ""}</Td>}
            <Td>{l.kind === "loan" ? "وام" : "مساعده"}</Td>
            <Td>{formatIsoJalali(l.date.slice(0, 10))}</Td>
            <Td>
              <Money value={l.amount} />
            </Td>
            <Td>
              {toPersianDigits(l.installments)} × <Money value={l.installment} />
            </Td>
            <Td>{periodLabel(l.startYear, l.startMonth)}</Td>
            <Td>
              <Money value={l.repaid} />
            </Td>
            <Td>
              <Money value={loanRemainder(l)} />
            </Td>
            <Td>
              <StatusBadge map={LOAN_STATUS} value={l.status} />
            </Td>
            {canVoid && (
              <Td>
                {loanVoidable(l) && (
                  <Button size="sm" variant="ghost" disabled={busy !== null} onClick={() => cancel(l)}>
                    ابطال
                  </Button>
                )}
              </Td>
            )}
          </tr>
        ))}
      </tbody>
    </Table>
  );
}


/**
 * "+ پله جدید": a bracket before the open one, bounded at twice the previous
 * bound (1 rial when that is 0 or there is none), at the open bracket's rate.
 */
export function addBracket(brackets: readonly TaxBracket[]): TaxBracket[] {
  const open = brackets[brackets.length - 1];
  const prev = brackets.length > 1 ? BigInt(brackets[brackets.length - 2].upTo ?? "0") : 0n;
  const bound = prev === 0n ? 1n : 2n * prev;
  return [...brackets.slice(0, -1), { upTo: bound.toString(), rateBp: open.rateBp }, open];
}

/** Brackets may be removed only while more than two remain. */
export const bracketsRemovable = (brackets: readonly unknown[]) => brackets.length > 2;
