"use client";

import { useMemo, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  Combobox,
  Field,
  FormDialog,
  Input,
  ListView,
  Money,
  MoneyInput,
  PageHeader,
  Select,
  Table,
  Td,
  Th,
  cn,
} from "@/frame/ui";
import { JALALI_MONTHS, toPersianDigits } from "@/framework/value";
import {
  ReportBody,
  accountCode,
  accountLabel,
  accountName,
  toAmount,
  useAccounts,
  useCostCenters,
  useFiscalYearQuery,
  useProjects,
  type Account,
} from "@/shared/account-lookups";
import {
  budgetAccounts,
  emptyMonths,
  evenSplit,
  monthsTotal,
  usedIsOver,
  usedText,
  varianceIsBad,
  type BudgetReport,
  type MonthAmounts,
} from "./model";
import { budgetKeys, budgetList, budgetReportQuery } from "./queries";


/** Monthly budgets of income and expense accounts and their comparison with the books. */
export function BudgetsPage() {
  const { can } = useSession();
  const manage = can("budget.manage");
  const [selected, setSelected] = useState<string | null>(null);
  const [dialog, setDialog] = useState<{ report: BudgetReport | null } | null>(null);
  const budgets = useFiscalYearQuery(budgetList);
  const report = useQuery({ ...budgetReportQuery(selected ?? ""), enabled: selected !== null });

  return (
    <div className="space-y-4">
      <PageHeader
        title="بودجه"
        description="بودجه ماهانه درآمد و هزینه و مقایسه با عملکرد واقعی (به تفکیک مرکز هزینه یا پروژه)"
        actions={manage && <Button onClick={() => setDialog({ report: null })}>بودجه جدید</Button>}
      />
      <Card>
        <ListView query={budgets} items={budgets.fetchStatus === "idle" && !budgets.data ? [] : budgets.data} empty={{ title: "بودجه‌ای برای سال جاری تعریف نشده" }}>
          {(rows) => (
            <div className="flex flex-wrap gap-2">
              {rows.map((b) => (
                <Button key={b.id} variant={b.id === selected ? "primary" : "outline"} onClick={() => setSelected(b.id)}>
                  {`${b.name} (${toPersianDigits(b._count?.lines ?? 0)} حساب)`}
                </Button>
              ))}
            </div>
          )}
        </ListView>
      </Card>
      {selected !== null && (
        <ReportBody query={report}>
          {(data) => <ReportCard report={data} onEdit={manage ? () => setDialog({ report: data }) : null} />}
        </ReportBody>
      )}
      {dialog && <BudgetDialog report={dialog.report} onClose={() => setDialog(null)} onSaved={setSelected} />}
    </div>
  );
}

function ReportCard({ report, onEdit }: { report: BudgetReport; onEdit: (() => void) | null }) {
  return (
    <Card
      title={`${report.budget.name} — سال ${report.fiscalYear}`}
      actions={onEdit && <Button variant="outline" size="sm" onClick={onEdit}>ویرایش</Button>}
    >
      <div className="overflow-x-auto">
        <Table>
          <thead>
            <tr>
              {["حساب", "بودجه سال", "بودجه تا امروز", "عملکرد", "انحراف", "مصرف"].map((h) => (
                <Th key={h}>{h}</Th>
              ))}
              {JALALI_MONTHS.map((m) => (
                <Th key={m} className="w-20 text-xs">
                  {m}
                </Th>
              ))}
            </tr>
          </thead>
          <tbody>
            {report.lines.map((l) => (
              <tr key={l.accountId}>
                <Td>
                  <Code>{l.code}</Code> {l.name}
                </Td>
                <Td>
                  <Money value={l.budget} />
                </Td>
                <Td>
                  <Money value={l.toDateBudget} />
                </Td>
                <Td>
                  <Money value={l.actual} />
                </Td>
                <Td
                  data-testid="variance"
                  className={varianceIsBad(l.type, toAmount(l.variance)) ? "text-red-600 dark:text-red-400" : "text-green-700 dark:text-green-400"}
                >
                  <Money value={l.variance} />
                </Td>
                <Td>{usedIsOver(l.type, l.usedBp) ? <Badge tone="red">{usedText(l.usedBp)}</Badge> : usedText(l.usedBp)}</Td>
                {l.months.map((m, i) => (
                  <Td
                    key={i}
                    className={cn(
                      "text-xs",
                      l.type !== "revenue" && toAmount(m.actual) > toAmount(m.budget) && "text-red-600 dark:text-red-400",
                    )}
                  >
                    <div>
                      <Money value={m.actual} />
                    </div>
                    <div className="text-gray-500 dark:text-gray-400">
                      <Money value={m.budget} />
                    </div>
                  </Td>
                ))}
              </tr>
            ))}
          </tbody>
        </Table>
      </div>
      <p className="mt-2 text-xs text-gray-600 dark:text-gray-300">
        در ستون ماه‌ها: عدد بالا عملکرد و عدد پایین بودجه است. انحراف = عملکرد منهای بودجه تا ماه جاری.
      </p>
    </Card>
  );
}

interface DraftLine {
  accountId: string;
  months: MonthAmounts;
}

const accountKey = (a: Account) => a.id;

function BudgetDialog({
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
  const accounts = useAccounts().data;
  const costCenters = useCostCenters().data ?? [];
  const projects = useProjects().data ?? [];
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
