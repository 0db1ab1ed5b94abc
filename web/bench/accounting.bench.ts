// Accounting hot paths, all in the page:
//   cd web && npx vitest bench --run bench/accounting.bench.ts
// - the legal books of 50,000 journal rows cut into pages of 30 with their
//   carried sums (journal; general ledger over 200 accounts);
// - the chart of 5,000 accounts: the rows shown with branches collapsed, a
//   search, and a proposed code;
// - the CSV text of 100,000 ledger rows, and the same made into the file's Blob.
import { bench, describe } from "vitest";
import { csvText, type Account } from "@/shared/account-lookups";
import { journalPages, ledgerPages, type JournalRow, type LedgerBookRow } from "@/accounting/legal";
import { proposeCode, visibleAccounts } from "@/accounting/chart";

const JOURNAL_ROWS = 50_000;
const journal: JournalRow[] = Array.from({ length: JOURNAL_ROWS }, (_, i) => ({
  row: i + 1,
  date: "2025-04-01",
  doc: Math.floor(i / 4) + 1,
  code: String(11 + (i % 40)),
  name: `حساب ${i % 40}`,
  description: i % 2 ? "" : "شرح ردیف",
  debit: i % 2 ? "0" : String(1_000_000 + i),
  credit: i % 2 ? String(1_000_000 + i - 1) : "0",
  page: Math.floor(i / 30) + 1,
}));
const ledgers = Array.from({ length: 200 }, (_, a) => ({
  code: String(1000 + a),
  name: `کل ${a}`,
  rows: Array.from({ length: JOURNAL_ROWS / 200 }, (_, i): LedgerBookRow => ({
    row: i + 1,
    date: "2025-04-01",
    doc: i + 1,
    page: 1,
    description: "گردش",
    debit: i % 2 ? "0" : "250000",
    credit: i % 2 ? "120000" : "0",
    balance: String(i * 1000),
  })),
}));

describe(`legal books, ${JOURNAL_ROWS} rows at 30 a page`, () => {
  bench("journal pages", () => {
    journalPages(journal, 30);
  });
  bench("general-ledger pages", () => {
    ledgerPages(ledgers, 30, 1);
  });
});

const ACCOUNTS = 5_000;
function chart(): Account[] {
  const out: Account[] = [];
  const base = { type: "asset", nature: "debit", requiresDetail: false, detailTypes: [], requiresCostCenter: false, currency: null, isActive: true, isSystem: false, systemKey: null } as const;
  let n = 0;
  for (let g = 1; g <= 9 && n < ACCOUNTS; g++) {
    out.push({ ...base, id: `g${g}`, code: String(g), name: `گروه ${g}`, level: 1, parentId: null, detailTypes: [] });
    n++;
    for (let l = 1; l <= 9 && n < ACCOUNTS; l++) {
      const lc = `${g}${l}`;
      out.push({ ...base, id: `l${lc}`, code: lc, name: `کل ${lc}`, level: 2, parentId: `g${g}`, detailTypes: [] });
      n++;
      for (let s = 1; s <= 60 && n < ACCOUNTS; s++) {
        const sc = `${lc}${String(s).padStart(2, "0")}`;
        out.push({ ...base, id: `s${sc}`, code: sc, name: `معین ${sc}`, level: 3, parentId: `l${lc}`, detailTypes: [] });
        n++;
      }
    }
  }
  return out;
}
const accounts = chart();
const collapsed = new Set(accounts.filter((a, i) => a.level === 2 && i % 3 === 0).map((a) => a.id));
const parent = accounts.find((a) => a.id === "l55")!;

describe(`chart of ${accounts.length} accounts`, () => {
  bench("rows shown, every third ledger account collapsed", () => {
    visibleAccounts(accounts, "", collapsed);
  });
  bench("search by code prefix", () => {
    visibleAccounts(accounts, "55", collapsed);
  });
  bench("search by name", () => {
    visibleAccounts(accounts, "معین ۷", collapsed);
  });
  bench("proposed code", () => {
    proposeCode(accounts, parent);
  });
});

const CSV_ROWS = 100_000;
const header = ["تاریخ", "شماره سند", "حساب", "تفصیلی", "شرح", "بدهکار", "بستانکار", "مانده"];
const rows = Array.from({ length: CSV_ROWS }, (_, i) => [
  "1404/01/15",
  String(i + 1),
  "1101 صندوق",
  i % 10 ? "" : "علی رضایی",
  i % 7 ? "فروش نقدی" : 'فاکتور "ویژه", مشتری',
  i % 2 ? "0" : String(1_000_000 + i),
  i % 2 ? String(1_000_000 + i) : "0",
  String(BigInt(i) * 1_000_000n - 50_000_000_000n),
]);

describe(`CSV of ${CSV_ROWS} ledger rows`, () => {
  bench("csv text", () => {
    csvText(header, rows);
  });
  bench("csv text and file blob", () => {
    new Blob([csvText(header, rows)], { type: "text/csv;charset=utf-8" });
  });
});
