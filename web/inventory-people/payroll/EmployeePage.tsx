"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import Link from "next/link";
import { useSearchParams } from "next/navigation";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  Code,
  EmptyState,
  Money,
  PageHeader,
  Table,
  Td,
  lazyDialog,
  usePreloadWhenIdle,
  TableHead,
  RecordView,
} from "@/frame/ui";
import { formatIsoJalali, toPersianDigits } from "@/framework/value";
import { EmployeeForm } from "@/shared/lookups";
import { LoansTable, periodLabel, runKindLabel } from "./vocabulary";
import { employeeFileQuery, employeesWritten, payrollKeys } from "./queries";
import { CONTRACT_KINDS, type ContractKind, type EmployeeFile } from "./employee";

export { CONTRACT_KINDS, contractBody, type Allowance, type Contract, type ContractKind, type EmployeeFile } from "./employee";

// The file's forms come once the page is idle, or when first opened.
const ContractDialog = lazyDialog(() => import("./EmployeeDialogs").then((m) => m.ContractDialog));
const LoanDialog = lazyDialog(() => import("./EmployeeDialogs").then((m) => m.LoanDialog));
const SettleDialog = lazyDialog(() => import("./EmployeeDialogs").then((m) => m.SettleDialog));

export const employeeFileKey = payrollKeys.employeeFile;
const dash = (v: string | null | undefined) => (v ? v : "—");
const jalaliOrDash = (v: string | null | undefined) => (v ? formatIsoJalali(v.slice(0, 10)) : "—");

export function EmployeePage() {
  const id = useSearchParams().get("id") ?? "";
  const q = useQuery({ ...employeeFileQuery(id), enabled: !!id });
  usePreloadWhenIdle(EmployeeForm, ContractDialog, LoanDialog, SettleDialog);

  // Reached without a person (an old bookmark, a link cut short): nothing is asked, so say so and lead back.
  if (!id)
    return (
      <Card>
        <h1 className="sr-only">پرونده کارمند</h1>
        <EmptyState
          title="کارمندی انتخاب نشده"
          description="پرونده هر کارمند از فهرست کارکنان باز می‌شود."
          action={
            <Link
              href="/payroll"
              className="inline-flex h-11 items-center rounded-lg bg-[var(--kelvaro-primary)] px-4 text-[var(--kelvaro-primary-fg)] hover:opacity-90"
            >
              فهرست کارکنان
            </Link>
          }
        />
      </Card>
    );
  return (
    <RecordView query={q} title="پرونده کارمند">
      {(e) => <EmployeeFileView e={e} />}
    </RecordView>
  );
}

/** One employee's file: particulars, contracts, loans and slips, with what the manager may do on it. */
function EmployeeFileView({ e }: { e: EmployeeFile }) {
  const { can } = useSession();
  const qc = useQueryClient();
  const [dialog, setDialog] = useState<null | "edit" | "loan" | "settle" | "contract">(null);
  const close = () => setDialog(null);
  const refresh = () => employeesWritten(qc);
  const active = e.status === "active";
  const manage = active && can("payroll.manage");
  const name = `${e.firstName} ${e.lastName}`;

  return (
    <div>
      <PageHeader
        title={name}
        description={active ? (e.jobTitle ?? "") : `ترک کار از ${jalaliOrDash(e.endDate)}`}
        actions={
          manage && (
            <div className="flex flex-wrap gap-2">
              <Button variant="outline" onClick={() => setDialog("edit")}>
                ویرایش پرونده
              </Button>
              <Button variant="outline" onClick={() => setDialog("loan")}>
                وام / مساعده
              </Button>
              {can("payroll.run") && (
                <Button variant="outline" onClick={() => setDialog("settle")}>
                  تسویه حساب
                </Button>
              )}
              <Button onClick={() => setDialog("contract")}>حکم جدید</Button>
            </div>
          )
        }
      />
      <ParticularsCard e={e} />
      <ContractsCard contracts={e.contracts} />
      <Card title="وام و مساعده" className="mb-4">
        {e.loans.length === 0 ? (
          <p className="py-4 text-center text-sm text-gray-500 dark:text-gray-400">وامی ثبت نشده</p>
        ) : (
          <LoansTable loans={e.loans} canVoid={manage} refreshKey={payrollKeys.employees} />
        )}
      </Card>
      <SlipsCard slips={e.slips} />
      {dialog === "edit" && <EmployeeForm employee={e} onClose={close} onSaved={() => void refresh()} />}
      {dialog === "contract" && <ContractDialog employee={e} onClose={close} onSaved={refresh} />}
      {dialog === "loan" && <LoanDialog employee={e} onClose={close} onSaved={refresh} />}
      {dialog === "settle" && <SettleDialog employee={e} onClose={close} />}
    </div>
  );
}


/** The employee's particulars and what is left to pay them. */
function ParticularsCard({ e }: { e: EmployeeFile }) {
  const marital = (e.married ? "متأهل" : "مجرد") + (e.children > 0 ? `، ${toPersianDigits(e.children)} فرزند` : "");
  return (
    <Card title="مشخصات" className="mb-4">
      <dl className="grid gap-x-6 gap-y-2 text-sm sm:grid-cols-2 lg:grid-cols-3">
        {(
          [
            ["کد پرسنلی", e.code ? <Code>{e.code}</Code> : "—"],
            ["کد ملی", e.nationalId ? <Code>{e.nationalId}</Code> : "—"],
            ["نام پدر", dash(e.fatherName)],
            ["سمت", dash(e.jobTitle)],
            ["تاریخ استخدام", jalaliOrDash(e.hireDate)],
            ["شماره بیمه", e.insuranceNo ? <Code>{e.insuranceNo}</Code> : "—"],
            ["وضعیت تأهل", marital],
            ["شبا", e.sheba ? <Code>{e.sheba}</Code> : "—"],
            ["مانده مرخصی", `${toPersianDigits(e.leaveBalance ?? 0)} روز`],
            ["موبایل", e.mobile ? <Code kind="phone">{e.mobile}</Code> : "—"],
          ] as const
        ).map(([label, value]) => (
          <div key={label} className="flex gap-2">
            <dt className="text-gray-500 dark:text-gray-400">{label}:</dt>
            <dd>{value}</dd>
          </div>
        ))}
      </dl>
      <p className="mt-3 font-bold">
        مانده حقوق پرداختنی: <Money value={e.payable} />
      </p>
    </Card>
  );
}

/** The employee's contracts, or why none means no pay. */
function ContractsCard({ contracts }: { contracts: EmployeeFile["contracts"] }) {
  return (
    <Card title="احکام حقوقی" className="mb-4">
      {contracts.length === 0 ? (
        <div className="py-4 text-center text-sm text-gray-500 dark:text-gray-400">
          <p className="font-bold">حکمی ثبت نشده</p>
          <p>بدون حکم، حقوق این کارمند محاسبه نمی‌شود</p>
        </div>
      ) : (
        <Table>
          <TableHead columns={["شماره", "نوع", "از تاریخ", "مزد روزانه", "حق مسکن", "بن", "سایر مزایا"]} />
          <tbody>
            {contracts.map((c) => (
              <tr key={c.id}>
                <Td>{toPersianDigits(c.number)}</Td>
                <Td>{CONTRACT_KINDS[c.kind as ContractKind] ?? c.kind}</Td>
                <Td>{jalaliOrDash(c.startsAt)}</Td>
                <Td><Money value={c.dailyWage} /></Td>
                <Td><Money value={c.housing} /></Td>
                <Td><Money value={c.bon} /></Td>
                <Td>{c.allowances.length ? c.allowances.map((a) => a.title).join("، ") : "—"}</Td>
              </tr>
            ))}
          </tbody>
        </Table>
      )}
    </Card>
  );
}

/** The employee's pay slips, each with its printable slip. */
function SlipsCard({ slips }: { slips: EmployeeFile["slips"] }) {
  return (
    <Card title="فیش‌های حقوقی">
      {slips.length === 0 ? (
        <p className="py-4 text-center text-sm text-gray-500 dark:text-gray-400">هنوز فیشی صادر نشده</p>
      ) : (
        <Table>
          <TableHead columns={["دوره", "نوع", "کارکرد", "ناخالص", "کسورات", "خالص", ""]} />
          <tbody>
            {slips.map((s) => (
              <tr key={s.id}>
                <Td>{periodLabel(s.run.year, s.run.month)}</Td>
                <Td>{runKindLabel(s.run.kind)}</Td>
                <Td>{toPersianDigits(s.workDays)}</Td>
                <Td><Money value={s.gross} /></Td>
                <Td><Money value={s.deductions} /></Td>
                <Td><Money value={s.net} /></Td>
                <Td>
                  <a className="text-blue-700 hover:underline dark:text-blue-300" href={`/print/payslip?id=${s.id}`} target="_blank" rel="noreferrer">
                    فیش
                  </a>
                </Td>
              </tr>
            ))}
          </tbody>
        </Table>
      )}
    </Card>
  );
}
