// @vitest-environment node
import { describe, expect, it, vi } from "vitest";
import {
  baseName,
  createDryRunGate,
  importWithDryRun,
  parseDelimited,
  readTable,
  readWorkbook,
  sheetFromCells,
  tableFromCells,
} from "./read";
import { csvText, type CsvCell } from "@/shared/account-lookups/csv";

vi.mock("read-excel-file/browser", () => ({
  readSheet: vi.fn(async () => [["name", null, "qty"], ["a", "x", 2], [null, "", null], ["b", null, true, "dropped"]]),
  default: vi.fn(async () => [{ sheet: "S1", data: [["title"], [null, null], [" code ", null, "n"], [1, "", 2.5]] }]),
}));

describe("parseDelimited", () => {
  it.each([
    ["BOM, CRLF and blank lines anywhere", "\uFEFFa,b\r\n\r\n  \n1,2\r\n", [{ a: "1", b: "2" }]],
    ["a header alone gives nothing", "a,b\n\n", []],
    ["tab beats comma when it gives more pieces", "a\tb\tc,d\n1\t2\t3,4", [{ a: "1", b: "2", "c,d": "3,4" }]],
    ["a tie goes to the earlier candidate", "a,b;c\n1,2;3", [{ a: "1", "b;c": "2;3" }]],
    ["no candidate gives comma", "name\nx,y", [{ name: "x", c1: "y" }]],
    ["quotes hold the delimiter; a doubled quote inside is one quote", 'a,b\n"1,5", "he said ""hi"""', [{ a: "1,5", b: 'he said "hi"' }]],
    ["a doubled quote in a quoted cell stays", 'name,price\n"پیچ 1/2"" استیل",1500', [{ name: 'پیچ 1/2" استیل', price: "1500" }]],
    ["a quote inside an unquoted cell is a character", 'name,price\nپیچ 1/2" استیل,1500', [{ name: 'پیچ 1/2" استیل', price: "1500" }]],
    ["a quoted line break stays in its cell", 'name,price\r\n"پیچ\r\nاستیل",1500\r\nمهره,200', [{ name: "پیچ\r\nاستیل", price: "1500" }, { name: "مهره", price: "200" }]],
    ["a quoted blank line stays in its cell", 'a,b\n"x\n\ny",1', [{ a: "x\n\ny", b: "1" }]],
    ["records end at CR alone too", "a,b\r1,2\r3,4", [{ a: "1", b: "2" }, { a: "3", b: "4" }]],
    ["a quoted cell keeps its white space; one unquoted is trimmed", 'a,b\n" x ", y ', [{ a: " x ", b: "y" }]],
    ["the export's apostrophe is taken off a formula guard only", "a,b,c,d\n'=1+2,'-,'abc,'-1500", [{ a: "=1+2", b: "-", c: "'abc", d: "'-1500" }]],
    ["fields are trimmed, short lines lack columns", "a;b;c\n 1 ; 2", [{ a: "1", b: "2" }]],
    ["extras go under c<i>", "a,b\n1,2,3,4", [{ a: "1", b: "2", c2: "3", c3: "4" }]],
    ["the later of equal names wins", "a,a\n1,2", [{ a: "2" }]],
  ])("%s", (_, text, rows) => {
    expect(parseDelimited(text)).toEqual(rows);
  });
});

describe("what the exports write, read back", () => {
  // Cells that break a naive reader: quotes, delimiters, line breaks, the
  // formula guard, white space at the ends, Persian text, empty ones.
  const NASTY: string[] = [
    'پیچ 1/2" استیل',
    '"',
    '""',
    "a,b",
    "a;b\tc",
    "one\ntwo",
    "one\r\ntwo",
    "one\rtwo",
    "\n",
    "=SUM(A1:A2)",
    "+98 21 8888",
    "-2+3",
    "@cmd",
    "\t=1",
    "\r=1",
    "'=already guarded",
    "''-x",
    "'",
    "'abc",
    "-1500",
    "-2.500",
    "-1,500",
    "-",
    "کالای «ویژه»، مدل ۱۴۰۳",
    "نیم‌فاصله",
    " leading",
    "trailing ",
    "   ",
    "",
  ];

  const readBack = (header: string[], rows: CsvCell[][]) => parseDelimited(csvText(header, rows));
  const asRecords = (header: string[], rows: CsvCell[][]) =>
    rows.map((row) => Object.fromEntries(header.map((h, i) => [h, String(row[i])])));

  it.each(NASTY.map((cell) => [cell]))("a cell %j comes back as written", (cell) => {
    const rows: CsvCell[][] = [[cell, 1], ["x", cell]];
    expect(readBack(["نام", "مبلغ"], rows)).toEqual(asRecords(["نام", "مبلغ"], rows));
  });

  it("a sheet of them, in every order, with numbers and a one-column sheet of empty cells, comes back cell for cell", () => {
    const header = ["کد", "=نام", "h,3", 'h"4'];
    const rows: CsvCell[][] = [];
    for (let i = 0; i < NASTY.length; i++) {
      rows.push([NASTY[i], NASTY[(i * 7 + 3) % NASTY.length], BigInt(i) * 10n ** 20n, NASTY[(i * 11 + 5) % NASTY.length]]);
    }
    expect(readBack(header, rows)).toEqual(asRecords(header, rows));
    expect(readBack(["تنها"], [[""], ["x"], [""]])).toEqual([{ تنها: "" }, { تنها: "x" }, { تنها: "" }]);
  });
});

describe("workbook cells", () => {
  it("first sheet: header by cell, empty header cells c<i>, blank rows skipped, extra cells dropped", () => {
    expect(tableFromCells([["name", null, 3], ["x", null, 1.5], [null, "", null], [true, "y"]])).toEqual([
      { name: "x", c1: "", "3": "1.5" },
      { name: "true", c1: "y", "3": "" },
    ]);
  });

  it("every sheet: header is the first row with two filled cells, names trimmed, empty ones ستون n", () => {
    expect(sheetFromCells([["Report"], [" code ", null, "qty"], [1, null], [null, null]])).toEqual([
      { code: "1", "ستون 2": "", qty: "" },
    ]);
    expect(sheetFromCells([["only"], [], ["one"]])).toEqual([{}, {}]);
  });
});

describe("readTable and readWorkbook", () => {
  it("reads DATA.CSV as text, in any case, and names the sheet after the file", async () => {
    const file = new File(["a,b\n1,2"], "DATA.CSV");
    expect(await readTable(file)).toEqual([{ a: "1", b: "2" }]);
    expect(await readWorkbook(new File(["a,b\n1,2"], "report.2024.Txt"))).toEqual([
      { name: "report.2024", rows: [{ a: "1", b: "2" }] },
    ]);
    expect(baseName("noext")).toBe("noext");
  });

  it("reads a workbook through the lazily loaded reader", async () => {
    const file = new File(["PK"], "book.xlsx");
    expect(await readTable(file)).toEqual([
      { name: "a", c1: "x", qty: "2" },
      { name: "b", c1: "", qty: "true" },
    ]);
    expect(await readWorkbook(file)).toEqual([{ name: "S1", rows: [{ code: "1", "ستون 2": "", n: "2.5" }] }]);
  });
});

describe("dry-run gate", () => {
  it("opens once for the same rows after a clean dry run", () => {
    const gate = createDryRunGate<object>();
    const rows = [{ a: "1" }];
    expect(gate.consume(rows)).toBe(false);
    gate.record(rows, { ok: 1, errors: [] });
    expect(gate.isOpen([{ a: "1" }])).toBe(false);
    expect(gate.consume(rows)).toBe(true);
    expect(gate.consume(rows)).toBe(false);
    gate.record(rows, { errors: [{ row: 2, message: "x" }] });
    expect(gate.consume(rows)).toBe(false);
  });

  it("stops at errors, listing at most 20; a clean run imports exactly once", async () => {
    const rows = [{ a: "1" }];
    const failing = vi.fn(async () => ({ errors: Array.from({ length: 25 }, (_, i) => ({ row: i + 2, message: "بد" })) }));
    const bad = await importWithDryRun(rows, failing);
    expect(failing).toHaveBeenCalledTimes(1);
    expect(bad.errors).toHaveLength(20);
    expect(bad.errors[0]).toBe("ردیف 2: بد");

    const send = vi.fn(async (_r: unknown, dry: boolean) => ({ ok: dry ? 0 : 3, errors: [] }));
    const good = await importWithDryRun(rows, send);
    expect(send.mock.calls.map((c) => [c[0], c[1]])).toEqual([
      [rows, true],
      [rows, false],
    ]);
    expect(good.answer?.ok).toBe(3);
  });
});
