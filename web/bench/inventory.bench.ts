// Inventory and spreadsheet hot paths:
//   cd web && npx vitest bench --run bench/inventory.bench.ts
// - the stock page's sort by Persian item name and exact value total over
//   20,000 balance rows;
// - reading a stock answer of 50,000 rows (JSON text to checked rows) through
//   the answer reader, against the schema's own copy of every row and the
//   bare JSON.parse (the floor);
// - reading a 50,000-line .csv into row records, against a plain line split
//   (the floor any reader pays).
import { bench, describe } from "vitest";
import { z } from "zod";
import { readAnswer } from "@/frame/api";
import { quantityValue, wireList, wireRecord } from "@/framework/value/wire";
import { sortBalances, totalValue, type StockBalance } from "@/inventory-people/stock/model";
import { parseDelimited } from "@/shared/spreadsheet";

const NAMES = ["آب معدنی", "پیچ", "چای", "ژاکت", "کاغذ", "گچ", "یخچال", "بلیت", "تور کیش", "هتل"];
const STOCK_ROWS = 20_000;
const balances: StockBalance[] = Array.from({ length: STOCK_ROWS }, (_, i) => ({
  itemId: "i" + i,
  warehouseId: "w" + (i % 5),
  qty: String(i % 97) + ".500",
  reserved: "0",
  available: String(i % 97),
  item: { code: String(i), name: `${NAMES[i % NAMES.length]} ${i}` },
  avgCost: "125000",
  value: String(1_000_000 + i * 37),
}));

describe(`stock page, ${STOCK_ROWS} rows`, () => {
  bench("sort by name (Intl.Collator fa)", () => {
    sortBalances(balances);
  });
  bench("exact value total", () => {
    totalValue(balances);
  });
});

const ANSWER_ROWS = 50_000;
const answerText = JSON.stringify(
  Array.from({ length: ANSWER_ROWS }, (_v, i) => ({
    itemId: `it-${i}`,
    warehouseId: i % 2 === 0 ? "w-1" : "w-2",
    qty: String((i % 97) + 1),
    reserved: "0",
    available: String((i % 97) + 1),
    avgCost: String(10_000 + i),
    value: String((10_000 + i) * ((i % 97) + 1)),
    item: { code: String(100_000 + i), name: `کالای نمونه شماره ${i}` },
  })),
);
const balanceList = wireList(wireRecord<StockBalance>({ itemId: z.string(), warehouseId: z.string(), qty: quantityValue }));

describe(`stock answer of ${ANSWER_ROWS} rows`, () => {
  bench("readAnswer (checked, taken as it came)", () => {
    readAnswer(balanceList, JSON.parse(answerText), "/inventory/balances");
  });
  bench("schema safeParse (a checked copy of every row)", () => {
    balanceList.safeParse(JSON.parse(answerText));
  });
  bench("JSON.parse alone (floor)", () => {
    JSON.parse(answerText);
  });
});

const CSV_LINES = 50_000;
const csv =
  "\uFEFFکد پرسنلی,کارکرد,غیبت,اضافه‌کاری,توضیح\r\n" +
  Array.from({ length: CSV_LINES }, (_, i) => `${1000 + i},${i % 31},${i % 3},8:30,"شرح، ردیف ${i}"`).join("\r\n");

describe(`.csv of ${CSV_LINES} lines`, () => {
  bench("parseDelimited (records)", () => {
    parseDelimited(csv);
  });
  bench("plain line split (floor)", () => {
    csv.split(/\r?\n/).map((l) => l.split(","));
  });
});
