"use client";

import { useMemo, useState, type Dispatch, type SetStateAction } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Button, Code, Combobox, Field, FormDialog, MoneyInput, QueryError, useFormState } from "@/frame/ui";
import { JALALI_MONTHS } from "@/framework/value";
import {
  accountCode,
  accountLabel,
  accountName,
  toAmount,
  useAccounts,
  useCostCenters,
  useProjects,
  type Account,
} from "@/shared/account-lookups";
import { budgetAccounts, emptyMonths, evenSplit, monthsTotal, type BudgetReport, type MonthAmounts } from "./model";
import { saveBudget, type BudgetBody } from "./queries";

interface DraftLine {
  accountId: string;
  months: MonthAmounts;
}

const accountKey = (a: Account) => a.id;

/** The lines of a budget being edited: its months read back as amounts (an empty month stays empty). */
function draftLines(report: BudgetReport | null): DraftLine[] {
  return (
    report?.lines.map((l) => ({
      accountId: l.accountId,
      months: Array.from({ length: 12 }, (_, i) => {
        const v = l.months[i]?.budget;
        return v === undefined || v === null || v === "" ? null : toAmount(v);
      }),
    })) ?? []
  );
}

export function BudgetDialog({
  report,
  onClose,
  onSaved,
}: {
  report: BudgetReport | null;
  onClose: () => void;
  onSaved: (id: string) => void;
}) {
  const { fiscalYearId } = useSession();
  const qc = useQueryClient();
  const accountsQuery = useAccounts();
  const costCentersQuery = useCostCenters();
  const projectsQuery = useProjects();
  const form = useFormState(() => ({
    name: report?.budget.name ?? "",
    costCenterId: report?.budget.costCenterId ?? "",
    projectId: report?.budget.projectId ?? "",
  }));
  const { name } = form.values;
  const [lines, setLines] = useState<DraftLine[]>(() => draftLines(report));

  const submit = async () => {
    const { costCenterId, projectId } = form.values;
    const body: BudgetBody = {
      name,
      costCenterId: costCenterId || null,
      projectId: projectId || null,
      notes: report?.budget.notes ?? "",
      fiscalYearId: report?.budget.fiscalYearId ?? fiscalYearId,
      lines: lines.map((l) => ({ accountId: l.accountId, amounts: l.months.map((m) => String(m ?? 0n)) })),
    };
    const saved = await saveBudget(qc, report?.budget.id ?? null, body);
    onSaved(saved.id);
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title={report ? "ویرایش بودجه" : "بودجه جدید"}
      successMessage="بودجه ذخیره شد"
      submitDisabled={name.trim() === "" || lines.length === 0}
      missing={[name.trim() === "" && "عنوان", lines.length === 0 && { label: "حساب‌های بودجه", field: "حساب بودجه" }]}
      form={form}
      columns={3}
      fields={[
        { kind: "text", name: "name", label: "عنوان" },
        { kind: "select", name: "costCenterId", label: "مرکز هزینه", placeholder: "کل کسب‌وکار", options: optionsOf(costCentersQuery.data) },
        { kind: "select", name: "projectId", label: "پروژه", placeholder: "—", options: optionsOf(projectsQuery.data) },
      ]}
      onSubmit={submit}
    >
      {/* The lists the budget chooses from: a failed one says so, with its retry. */}
      <div className="flex flex-col gap-2 empty:hidden">
        <QueryError query={accountsQuery} />
        <QueryError query={costCentersQuery} />
        <QueryError query={projectsQuery} />
      </div>
      <BudgetLines accounts={accountsQuery.data} lines={lines} setLines={setLines} />
    </FormDialog>
  );
}

/** A list's entries as the options of a select. */
const optionsOf = (list: readonly { id: string; name: string }[] | undefined) => (list ?? []).map((e) => ({ value: e.id, label: e.name }));

/** Adding an income or expense account, then each account's twelve months. */
function BudgetLines({
  accounts,
  lines,
  setLines,
}: {
  accounts: Account[] | undefined;
  lines: DraftLine[];
  setLines: Dispatch<SetStateAction<DraftLine[]>>;
}) {
  const [picked, setPicked] = useState<string | null>(null);
  const eligible = useMemo(() => budgetAccounts(accounts), [accounts]);
  const offered = useMemo(() => eligible.filter((a) => !lines.some((l) => l.accountId === a.id)), [eligible, lines]);
  const byId = useMemo(() => new Map(eligible.map((a) => [a.id, a])), [eligible]);

  const setMonths = (accountId: string, months: MonthAmounts) =>
    setLines((all) => all.map((l) => (l.accountId === accountId ? { ...l, months } : l)));

  return (
    <>
      <div className="flex items-end gap-2">
        <Field label="افزودن حساب درآمد/هزینه" className="flex-1">
          <Combobox
            aria-label="حساب بودجه"
            items={offered}
            getKey={accountKey}
            getLabel={accountName}
            getCode={accountCode}
            value={picked}
            placeholder="کد یا نام حساب"
            onChange={(key) => setPicked(key)}
          />
        </Field>
        <Button
          variant="outline"
          disabled={!picked}
          onClick={() => {
            if (!picked) return;
            setLines((all) => [...all, { accountId: picked, months: emptyMonths() }]);
            setPicked(null);
          }}
        >
          افزودن
        </Button>
      </div>
      <div className="space-y-3">
        {lines.map((l) => (
          <BudgetLineCard
            key={l.accountId}
            account={byId.get(l.accountId)}
            months={l.months}
            onMonths={(months) => setMonths(l.accountId, months)}
            onRemove={() => setLines((all) => all.filter((x) => x.accountId !== l.accountId))}
          />
        ))}
      </div>
    </>
  );
}

/** One account's budget: the year's total (split evenly when typed) and each month. */
function BudgetLineCard({
  account,
  months,
  onMonths,
  onRemove,
}: {
  account: Account | undefined;
  months: MonthAmounts;
  onMonths: (months: MonthAmounts) => void;
  onRemove: () => void;
}) {
  // Names for the boxes' labels hold the code as plain text; the heading draws it through the code piece.
  const label = account ? accountLabel(account) : "";
  const total = monthsTotal(months);
  return (
    <div className="rounded-lg border border-gray-200 p-3 dark:border-gray-700">
      <div className="mb-2 flex flex-wrap items-end gap-2">
        <span className="flex-1 font-bold">
          {account && (
            <>
              <Code>{account.code}</Code> {account.name}
            </>
          )}
        </span>
        <Field label="سالانه (تقسیم مساوی)">
          <MoneyInput value={total === 0n ? null : total} onValueChange={(v) => onMonths(evenSplit(months, v))} />
        </Field>
        <Button variant="ghost" size="sm" aria-label={`حذف ${label}`} onClick={onRemove}>
          حذف
        </Button>
      </div>
      <div className="grid grid-cols-2 gap-2 md:grid-cols-6">
        {JALALI_MONTHS.map((month, i) => (
          <label key={month} className="text-xs">
            {month}
            <MoneyInput
              aria-label={`${month} ${label}`}
              value={months[i]}
              onValueChange={(v) => onMonths(months.map((m, j) => (j === i ? v : m)))}
            />
          </label>
        ))}
      </div>
    </div>
  );
}
