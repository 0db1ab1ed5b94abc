"use client";

import { useMemo, useState, type ReactNode } from "react";
import { useSession } from "@/frame/session";
import {
  Code,
  Button,
  Card,
  EmptyState,
  Field,
  NumberInput,
  PageHeader,
  Select,
  WindowedBlocks,
  jalaliText,
} from "@/frame/ui";
import { formatMoney, toPersianDigits, type TypedNumber } from "@/framework/value";
import { DateRangeFields, ReportBody, toAmount, useFiscalYearQuery } from "@/shared/account-lookups";
import { journalPages, ledgerPages, type JournalRow, type LedgerBookPage, type LegalBooksReport, type BookPage, type Sums } from "./pages";
import { legalBooksReport } from "./queries";

export const JOURNAL_MODES = [
  ["voucher", "به تفکیک سند"],
  ["day", "خلاصه روزانه"],
  ["month", "خلاصه ماهانه"],
] as const;

type Mode = (typeof JOURNAL_MODES)[number][0];

/** A whole-number option: empty or zero gives the default; a number outside the range is refused. */
function useCountOption(fallback: number, min: number, max: number) {
  const [text, setText] = useState("");
  const [value, setValue] = useState(fallback);
  const [refused, setRefused] = useState(false);
  const onTextChange = (next: string, reading: TypedNumber) => {
    setText(next);
    if (!reading.ok) return setRefused(false);
    const n = reading.value === null ? 0 : Number(reading.value);
    if (n === 0) {
      setValue(fallback);
      setRefused(false);
    } else if (n >= min && n <= max) {
      setValue(n);
      setRefused(false);
    } else setRefused(true);
  };
  return { text, value, refused, onTextChange };
}

const NO_ENTRIES = "سند قطعی در این بازه نیست";

const cellClass = "border border-gray-300 px-2 py-1 print:border-black dark:border-gray-600";

const amountText = (value: string | bigint) => {
  const n = typeof value === "bigint" ? value : toAmount(value);
  return n > 0n ? formatMoney(n) : "";
};

function PageHead({ business, title, year, page }: { business: string; title: ReactNode; year: string; page: number }) {
  return (
    <div className="mb-2 flex items-center justify-between gap-2 text-sm">
      <span>{business}</span>
      <span className="font-bold">
        {title}
        {` — سال مالی ${year}`}
      </span>
      <span>{`صفحه ${toPersianDigits(page)}`}</span>
    </div>
  );
}

function SumCells({ sums }: { sums: Sums }) {
  return (
    <>
      <td className={cellClass} dir="ltr">
        {formatMoney(sums.debit)}
      </td>
      <td className={cellClass} dir="ltr">
        {formatMoney(sums.credit)}
      </td>
    </>
  );
}

/** One printed page of a book: its head line and its table, ending with a page break in print. */
function PrintedPage({
  head,
  columns,
  number,
  children,
}: {
  head: { business: string; title: ReactNode; year: string };
  columns: readonly string[];
  number: number;
  children: ReactNode;
}) {
  return (
    <section className="mb-6 break-after-page">
      <PageHead {...head} page={number} />
      <table className="w-full border-collapse text-sm" data-book-page={number}>
        <thead>
          <tr>
            {columns.map((h) => (
              <th key={h} className={cellClass}>
                {h}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>{children}</tbody>
      </table>
    </section>
  );
}

/** A row of sums: the label across `span` columns, the debit and credit, and `trailing` empty columns. */
function SumRow({ label, span, sums, trailing = 0, bold }: { label: string; span: number; sums: Sums; trailing?: number; bold?: boolean }) {
  return (
    <tr className={bold ? "font-bold" : "font-medium"}>
      <td className={cellClass} colSpan={span}>
        {label}
      </td>
      <SumCells sums={sums} />
      {trailing > 0 && <td className={cellClass} colSpan={trailing} />}
    </tr>
  );
}

const JOURNAL_COLUMNS = ["ردیف", "تاریخ", "شماره سند", "کد", "شرح (نام حساب)", "بدهکار", "بستانکار"];
const LEDGER_COLUMNS = ["تاریخ", "شماره سند", "صفحه روزنامه", "شرح", "بدهکار", "بستانکار", "تشخیص", "مانده"];

/** The journal and the general ledger of the selected fiscal year, cut into printed pages. */
export function LegalBooksPage() {
  const { tenant } = useSession();
  const [book, setBook] = useState<"journal" | "ledger">("journal");
  const [from, setFrom] = useState<string | null>(null);
  const [to, setTo] = useState<string | null>(null);
  const [mode, setMode] = useState<Mode>("voucher");
  const lines = useCountOption(30, 10, 60);
  const journalStart = useCountOption(1, 1, 1_000_000);
  const ledgerStart = useCountOption(1, 1, 1_000_000);

  const report = useFiscalYearQuery(legalBooksReport, {
    from,
    to,
    mode,
    linesPerPage: lines.value,
    startPage: journalStart.value,
  });
  const data = report.data;
  const business = tenant?.tenant.name ?? "";
  const hasJournal = Boolean(data && data.journal.length > 0);

  return (
    <div>
      <div className="print:hidden">
        <PageHeader
          title="دفاتر قانونی"
          description="دفتر روزنامه و دفتر کل در سطح حساب کل، فقط از اسناد قطعی"
          actions={
            <Button variant="outline" disabled={!hasJournal} onClick={() => window.print()}>
              چاپ
            </Button>
          }
        />
        <Card className="mb-4">
          <div className="grid gap-3 md:grid-cols-4">
            <Field label="دفتر">
              <Select value={book} onChange={(e) => setBook(e.target.value as "journal" | "ledger")}>
                <option value="journal">روزنامه</option>
                <option value="ledger">کل</option>
              </Select>
            </Field>
            <DateRangeFields from={from} to={to} onFrom={setFrom} onTo={setTo} />
            <Field label="ثبت در روزنامه">
              <Select value={mode} onChange={(e) => setMode(e.target.value as Mode)}>
                {JOURNAL_MODES.map(([value, text]) => (
                  <option key={value} value={value}>
                    {text}
                  </option>
                ))}
              </Select>
            </Field>
            <Field label="سطر در هر صفحه" error={lines.refused ? "بین ۱۰ تا ۶۰" : undefined} hint="۱۰ تا ۶۰">
              <NumberInput text={lines.text} onTextChange={lines.onTextChange} placeholder="30" />
            </Field>
            <Field label="شروع صفحه روزنامه">
              <NumberInput text={journalStart.text} onTextChange={journalStart.onTextChange} placeholder="1" />
            </Field>
            {book === "ledger" && (
              <Field label="شروع صفحه دفتر کل">
                <NumberInput text={ledgerStart.text} onTextChange={ledgerStart.onTextChange} placeholder="1" />
              </Field>
            )}
          </div>
        </Card>
      </div>
      <ReportBody query={report} idle={<EmptyState title={NO_ENTRIES} />}>
        {(data) =>
          data.journal.length === 0 ? (
            <EmptyState title={NO_ENTRIES} />
          ) : book === "journal" ? (
            <JournalBook report={data} linesPerPage={lines.value} business={business} />
          ) : (
            <GeneralLedgerBook report={data} linesPerPage={lines.value} startPage={ledgerStart.value} business={business} />
          )
        }
      </ReportBody>
    </div>
  );
}

/**
 * The usual height on screen of a printed page: its head line, the header
 * row, the carried and summed rows and its lines, and the space after it. A
 * long book draws only the pages near the view (printing draws them all).
 */
const printedPageHeight = (linesPerPage: number) => 28 + (linesPerPage + 3) * 30 + 24;

function JournalBook({ report, linesPerPage, business }: { report: LegalBooksReport; linesPerPage: number; business: string }) {
  const pages = useMemo(() => journalPages(report.journal, linesPerPage), [report.journal, linesPerPage]);
  return (
    <WindowedBlocks
      items={pages}
      itemKey={(_page, i) => i}
      estimateSize={printedPageHeight(linesPerPage)}
      renderItem={(page) => <JournalPage page={page} business={business} year={report.fiscalYear.title} />}
    />
  );
}

function JournalPage({ page, business, year }: { page: BookPage<JournalRow>; business: string; year: string }) {
  return (
    <PrintedPage head={{ business, title: "دفتر روزنامه", year }} columns={JOURNAL_COLUMNS} number={page.number}>
      {page.carriedIn && <SumRow label="نقل از صفحه قبل" span={5} sums={page.carriedIn} />}
      {page.rows.map((r, i) => {
        const credit = toAmount(r.credit) > 0n;
        return (
          <tr key={i}>
            <td className={cellClass}>{toPersianDigits(r.row)}</td>
            <td className={cellClass}>{jalaliText(r.date)}</td>
            <td className={cellClass}>{toPersianDigits(r.doc)}</td>
            <td className={cellClass}><Code kind="code">{r.code}</Code></td>
            <td className={cellClass}>
              <span className={credit ? "ps-8" : undefined}>{r.name}</span>
              {!credit && r.description && <span className="text-gray-500 dark:text-gray-400">{` — ${r.description}`}</span>}
            </td>
            <td className={cellClass} dir="ltr">
              {amountText(r.debit)}
            </td>
            <td className={cellClass} dir="ltr">
              {amountText(r.credit)}
            </td>
          </tr>
        );
      })}
      <SumRow label={page.last ? "جمع کل" : "جمع نقل به صفحه بعد"} span={5} sums={page.carriedOut} bold />
    </PrintedPage>
  );
}

function GeneralLedgerBook({
  report,
  linesPerPage,
  startPage,
  business,
}: {
  report: LegalBooksReport;
  linesPerPage: number;
  startPage: number;
  business: string;
}) {
  const pages = useMemo(() => ledgerPages(report.ledgers, linesPerPage, startPage), [report.ledgers, linesPerPage, startPage]);
  return (
    <WindowedBlocks
      items={pages}
      itemKey={(page) => page.number}
      estimateSize={printedPageHeight(linesPerPage)}
      renderItem={(page) => <LedgerPageView page={page} business={business} year={report.fiscalYear.title} />}
    />
  );
}

function LedgerPageView({ page, business, year }: { page: LedgerBookPage; business: string; year: string }) {
  return (
    <PrintedPage
      head={{
        business,
        title: (
          <>
            دفتر کل — <Code>{page.code}</Code> {page.name}
          </>
        ),
        year,
      }}
      columns={LEDGER_COLUMNS}
      number={page.number}
    >
      {page.carriedIn && <SumRow label="نقل از صفحه قبل" span={4} sums={page.carriedIn} trailing={2} />}
      {page.rows.map((r, i) => {
        const balance = toAmount(r.balance);
        return (
          <tr key={i}>
            <td className={cellClass}>{jalaliText(r.date)}</td>
            <td className={cellClass}>{toPersianDigits(r.doc)}</td>
            <td className={cellClass}>{toPersianDigits(r.page)}</td>
            <td className={cellClass}>{r.description}</td>
            <td className={cellClass} dir="ltr">
              {amountText(r.debit)}
            </td>
            <td className={cellClass} dir="ltr">
              {amountText(r.credit)}
            </td>
            <td className={cellClass}>{balance > 0n ? "بد" : balance < 0n ? "بس" : "—"}</td>
            <td className={cellClass} dir="ltr">
              {formatMoney(balance < 0n ? -balance : balance)}
            </td>
          </tr>
        );
      })}
      <SumRow label={page.last ? "جمع" : "جمع نقل به صفحه بعد"} span={4} sums={page.carriedOut} trailing={2} bold />
    </PrintedPage>
  );
}
