"use client";

import { useMemo, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import { Button, Code, Combobox, Field, FormDialog, Input, MoneyInput, Select, QueryError } from "@/frame/ui";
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
import { budgetKeys } from "./queries";

interface DraftLine {
  accountId: string;
  months: MonthAmounts;
}

const accountKey = (a: Account) => a.id;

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
  const accounts = accountsQuery.data;
  const costCenters = costCentersQuery.data ?? [];
  const projects = projectsQuery.data ?? [];
  const [name, setName] = useState(report?.budget.name ?? "");
  const [costCenterId, setCostCenterId] = useState(report?.budget.costCenterId ?? "");
  const [projectId, setProjectId] = useState(report?.budget.projectId ?? "");
  const [lines, setLines] = useState<DraftLine[]>(
    () =>
      report?.lines.map((l) => ({
        accountId: l.accountId,
        months: Array.from({ length: 12 }, (_, i) => {
          const v = l.months[i]?.budget;
          return v === undefined || v === null || v === "" ? null : toAmount(v);
        }),
      })) ?? [],
  );
  const [picked, setPicked] = useState<string | null>(null);
  const eligible = useMemo(() => budgetAccounts(accounts), [accounts]);
  const offered = useMemo(() => eligible.filter((a) => !lines.some((l) => l.accountId === a.id)), [eligible, lines]);
  const byId = useMemo(() => new Map(eligible.map((a) => [a.id, a])), [eligible]);

  const setMonths = (accountId: string, months: MonthAmounts) =>
    setLines((all) => all.map((l) => (l.accountId === accountId ? { ...l, months } : l)));

  const submit = async () => {
    const body = {
      name,
      costCenterId: costCenterId || null,
      projectId: projectId || null,
      notes: report?.budget.notes ?? "",
      fiscalYearId: report?.budget.fiscalYearId ?? fiscalYearId,
      lines: lines.map((l) => ({ accountId: l.accountId, amounts: l.months.map((m) => String(m ?? 0n)) })),
    };
    const saved = report
      ? await apiRequest<{ id: string }>(`/finance/budgets/${encodeURIComponent(report.budget.id)}`, { method: "PUT", body })
      : await apiRequest<{ id: string }>("/finance/budgets", { method: "POST", body });
    void qc.invalidateQueries({ queryKey: budgetKeys.list });
    void qc.invalidateQueries({ queryKey: budgetKeys.reports });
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
      onSubmit={submit}
    >
      <div className="grid gap-3 md:grid-cols-3">
        <Field label="عنوان">
          <Input value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="مرکز هزینه">
          <Select value={costCenterId} onChange={(e) => setCostCenterId(e.target.value)}>
            <option value="">کل کسب‌وکار</option>
            {costCenters.map((c) => (
              <option key={c.id} value={c.id}>
                {c.name}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="پروژه">
          <Select value={projectId} onChange={(e) => setProjectId(e.target.value)}>
            <option value="">—</option>
            {projects.map((p) => (
              <option key={p.id} value={p.id}>
                {p.name}
              </option>
            ))}
          </Select>
        </Field>
      </div>
      {/* The lists the budget chooses from: a failed one says so, with its retry. */}
      <div className="mt-3 flex flex-col gap-2 empty:hidden">
        <QueryError query={accountsQuery} />
        <QueryError query={costCentersQuery} />
        <QueryError query={projectsQuery} />
      </div>
      <div className="mt-3 flex items-end gap-2">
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
      <div className="mt-3 space-y-3">
        {lines.map((l) => {
          const account = byId.get(l.accountId);
          // Names for the boxes' labels hold the code as plain text; the heading draws it through the code piece.
          const label = account ? accountLabel(account) : "";
          const total = monthsTotal(l.months);
          return (
            <div key={l.accountId} className="rounded-lg border border-gray-200 p-3 dark:border-gray-700">
              <div className="mb-2 flex flex-wrap items-end gap-2">
                <span className="flex-1 font-bold">
                  {account && (
                    <>
                      <Code>{account.code}</Code> {account.name}
                    </>
                  )}
                </span>
                <Field label="سالانه (تقسیم مساوی)">
                  <MoneyInput
                    value={total === 0n ? null : total}
                    onValueChange={(v) => setMonths(l.accountId, evenSplit(l.months, v))}
                  />
                </Field>
                <Button
                  variant="ghost"
                  size="sm"
                  aria-label={`حذف ${label}`}
                  onClick={() => setLines((all) => all.filter((x) => x.accountId !== l.accountId))}
                >
                  حذف
                </Button>
              </div>
              <div className="grid grid-cols-2 gap-2 md:grid-cols-6">
                {JALALI_MONTHS.map((month, i) => (
                  <label key={month} className="text-xs">
                    {month}
                    <MoneyInput
                      aria-label={`${month} ${label}`}
                      value={l.months[i]}
                      onValueChange={(v) => setMonths(l.accountId, l.months.map((m, j) => (j === i ? v : m)))}
                    />
                  </label>
                ))}
              </div>
            </div>
          );
        })}
      </div>
    </FormDialog>
  );
}
