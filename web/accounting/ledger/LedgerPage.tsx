"use client";

import { Suspense, useMemo, useState } from "react";
import Link from "next/link";
import { useSearchParams } from "next/navigation";
import {
  Button,
  Card,
  Code,
  Combobox,
  EmptyState,
  Field,
  LoadingState,
  Money,
  PageHeader,
  Td,
  WindowedTable,
  isoToJalali,
  jalaliText,
  QueryError,
  TableHead,
} from "@/frame/ui";
import { formatMoney, toPersianDigits } from "@/framework/value";
import {
  DateRangeFields,
  ReportBody,
  accountCode,
  accountName,
  balanceText,
  downloadCsv,
  toAmount,
  useAccounts,
  useDetails,
  useFiscalYearQuery,
  type Account,
  type DetailAccount,
} from "@/shared/account-lookups";
import { voucherHref } from "@/accounting/vouchers";
import { ledgerReport, type LedgerReport, type LedgerRow } from "./queries";

export const LEDGER_CSV_HEADER = ["تاریخ", "شماره سند", "حساب", "تفصیلی", "شرح", "بدهکار", "بستانکار", "مانده"];

/** The ledger's CSV rows: one per movement, the figures as the service sent them. */
export function ledgerCsvRows(rows: readonly LedgerRow[]): string[][] {
  return rows.map((r) => [
    isoToJalali(r.voucher.date),
    String(r.voucher.number),
    `${r.account.code} ${r.account.name}`,
    r.detail?.name ?? "",
    r.description || r.voucher.description,
    r.debit,
    r.credit,
    r.balance,
  ]);
}

/** A debit or credit cell: money, blank at zero. */
function Amount({ value }: { value: string }) {
  return toAmount(value) === 0n ? null : <Money value={value} />;
}

const accountKey = (a: Account) => a.id;
const detailKey = (d: DetailAccount) => d.id;
const detailLabel = (d: DetailAccount) => d.name;
const detailCode = (d: DetailAccount) => d.code;

/** The ledger of an account, a subsidiary-ledger entry or both, with running balance. */
export function LedgerPage() {
  // The fallback stands while the address is read, not for a query.
  return (
    <Suspense fallback={<LoadingState />}>
      <LedgerFromAddress />
    </Suspense>
  );
}

function LedgerFromAddress() {
  const params = useSearchParams();
  const accountId = params.get("accountId");
  const detailId = params.get("detailId");
  return <Ledger key={`${accountId}|${detailId}`} initialAccountId={accountId} initialDetailId={detailId} />;
}

function Ledger({ initialAccountId, initialDetailId }: { initialAccountId: string | null; initialDetailId: string | null }) {
  const accounts = useAccounts();
  const details = useDetails();
  const [accountId, setAccountId] = useState(initialAccountId);
  const [detailId, setDetailId] = useState(initialDetailId);
  const [from, setFrom] = useState<string | null>(null);
  const [to, setTo] = useState<string | null>(null);
  const chosen = Boolean(accountId || detailId);
  const report = useFiscalYearQuery(ledgerReport, { accountId, detailId, from, to }, { enabled: chosen });
  const data = report.data;
  const accountItems = useMemo(() => accounts.data ?? [], [accounts.data]);
  const detailItems = useMemo(() => details.data ?? [], [details.data]);

  return (
    <div>
      <PageHeader
        title="دفتر حساب"
        description="دفتر کل، معین یا تفصیلی با مانده جاری"
        actions={
          data && (
            <Button variant="outline" onClick={() => downloadCsv("ledger.csv", LEDGER_CSV_HEADER, ledgerCsvRows(data.rows))}>
              خروجی Excel
            </Button>
          )
        }
      />
      <Card>
        <div className="mb-3 grid gap-3 md:grid-cols-4">
          <Field label="حساب (گروه، کل یا معین)">
            <Combobox
              aria-label="حساب (گروه، کل یا معین)"
              items={accountItems}
              getKey={accountKey}
              getLabel={accountName}
              getCode={accountCode}
              value={accountId}
              placeholder="انتخاب حساب"
              onChange={(key) => setAccountId(key)}
            />
          </Field>
          <Field label="تفصیلی">
            <Combobox
              aria-label="تفصیلی"
              items={detailItems}
              getKey={detailKey}
              getLabel={detailLabel}
              getCode={detailCode}
              value={detailId}
              placeholder="همه"
              onChange={(key) => setDetailId(key)}
            />
          </Field>
          <DateRangeFields from={from} to={to} onFrom={setFrom} onTo={setTo} />
        </div>
        <div className="mb-3 flex flex-col gap-2 empty:hidden">
          <QueryError query={accounts} />
          <QueryError query={details} />
        </div>
        {!chosen ? (
          <EmptyState title="حساب یا تفصیلی را انتخاب کنید" description="حساب (گروه، کل یا معین) یا تفصیلی را در کادرهای بالا برگزینید تا گردش و مانده آن نمایش داده شود." />
        ) : (
          <ReportBody query={report}>{(data) => <LedgerTable report={data} />}</ReportBody>
        )}
      </Card>
    </div>
  );
}

function LedgerTable({ report }: { report: LedgerReport }) {
  return (
    <>
      <WindowedTable
        rows={report.rows}
        rowKey={(r) => r.id}
        head={
          <TableHead columns={["تاریخ", "سند", "حساب", "شرح", "بدهکار", "بستانکار", "مانده"]} />
        }
        before={
          <>
            <tr className="bg-gray-50 dark:bg-gray-900/40">
              <Td colSpan={4}>مانده ابتدای دوره</Td>
              {/* The opening figures are shown as they are, zero too; only a movement's empty side is left blank. */}
              <Td>
                <Money value={report.opening.debit} />
              </Td>
              <Td>
                <Money value={report.opening.credit} />
              </Td>
              <Td className="whitespace-nowrap">{balanceText(report.opening.balance)}</Td>
            </tr>
          </>
        }
        renderRow={(r, _i, rowProps) => (
          <tr {...rowProps}>
            <Td className="whitespace-nowrap">{jalaliText(r.voucher.date)}</Td>
            <Td>
              <Link href={voucherHref(r.voucher.id)} className="text-[var(--kelvaro-primary-text)] hover:underline">
                {toPersianDigits(r.voucher.number)}
              </Link>
            </Td>
            <Td className="text-xs">
              <div>
                <Code>{r.account.code}</Code> {r.account.name}
              </div>
              {r.detail && <div className="text-gray-500 dark:text-gray-400">{r.detail.name}</div>}
            </Td>
            <Td className="max-w-xs truncate">{r.description || r.voucher.description}</Td>
            <Td>
              <Amount value={r.debit} />
            </Td>
            <Td>
              <Amount value={r.credit} />
            </Td>
            <Td className="whitespace-nowrap">{balanceText(r.balance)}</Td>
          </tr>
        )}
        foot={
          <tfoot>
            <tr className="font-bold">
              <Td colSpan={4}>جمع گردش و مانده پایان</Td>
              <Td>
                <Money value={report.totals.debit} />
              </Td>
              <Td>
                <Money value={report.totals.credit} />
              </Td>
              <Td className="whitespace-nowrap">{balanceText(report.closing.balance)}</Td>
            </tr>
          </tfoot>
        }
      />
      {report.rows.length === 0 && (
        <p className="mt-3 text-sm text-gray-600 dark:text-gray-300">
          {`گردشی در این دوره وجود ندارد، مانده: ${formatMoney(toAmount(report.closing.balance))}`}
        </p>
      )}
    </>
  );
}
