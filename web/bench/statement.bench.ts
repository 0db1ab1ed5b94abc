// Parsing a pasted bank statement runs on every keystroke of the text area.
// A 5,000-line paste in the three shapes users copy (comma, tab and Persian
// digits with semicolons), against one pass of splitting the same text into
// lines as the floor.
import { bench, describe } from "vitest";
import { parseStatementText } from "@/accounting/treasury/statement";

const SHAPES = [
  (i: number) => `1405/02/${String((i % 28) + 1).padStart(2, "0")}, ${(i * 1000).toLocaleString("en-US")}, واریز ${i}`,
  (i: number) => `1405-03-${String((i % 28) + 1).padStart(2, "0")}\t-${i * 250}\tکارمزد انتقال`,
  (i: number) => `۱۴۰۵/۰۴/۰${(i % 9) + 1};۲٬۵۰۰٬${String(i % 1000).padStart(3, "0")};خرید`,
];

const text = Array.from({ length: 5000 }, (_, i) => SHAPES[i % SHAPES.length](i)).join("\r\n");

describe("statement paste of 5,000 lines", () => {
  bench("parseStatementText", () => {
    if (parseStatementText(text).length !== 5000) throw new Error("lines lost");
  });
  bench("split into trimmed lines only (floor)", () => {
    text.split("\n").map((l) => l.trim());
  });
});
