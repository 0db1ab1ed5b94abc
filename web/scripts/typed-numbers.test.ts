// @vitest-environment node
import { readFileSync } from "node:fs";
import { join, relative } from "node:path";
import { describe, expect, it } from "vitest";
import { ROOMS, WEB as web, sources } from "./sources";

// A number the user types is read by the value kit's one reader
// (`readTypedNumber` and the readers and boxes built on it: `NumberInput`,
// `MoneyInput`, `readPercent`, `typedNumberOr`, `readLineNumber`, …): read as
// typed, or refused with the box's message. A page never keeps a typed
// number's digits and drops the rest ("1.5" read as 15, "۵ چک" as 5), never
// parses it with JavaScript's own readers, and never turns what it cannot read
// into a number of its own choosing.

/** The rooms of the front end whose pages read what users type; the kit's value room reads for them. */
const KIT = "framework/value/";

const files = ROOMS.flatMap((room) => sources(join(web, room))).map((path) => ({ file: relative(web, path), text: readFileSync(path, "utf8") }));
const pages = files.filter((f) => !f.file.startsWith(KIT));

const line = (text: string, index: number) => text.slice(0, index).split("\n").length;

/** Every match of a pattern in the pages, as "file:line: text". */
function found(pattern: RegExp, keep: (text: string, index: number) => boolean = () => true, among = pages): string[] {
  return among.flatMap(({ file, text }) =>
    [...text.matchAll(pattern)].filter((m) => keep(text, m.index ?? 0)).map((m) => `${file}:${line(text, m.index ?? 0)}: ${m[0]}`),
  );
}

/** The JSX element a position sits in: the name after the nearest "<" opening a capitalised tag before it. */
function enclosingTag(text: string, index: number): string {
  const before = text.slice(0, index);
  const opened = [...before.matchAll(/<([A-Z][A-Za-z.]*)/g)].at(-1);
  return opened ? opened[1] : "";
}

// The lenient readers kept only for the kit's own tests: each drops what it
// cannot read and keeps the digits, so "1.5" reads 15 and "abc" 0.
const LENIENT = /\b(?:digitsOnly|digitsAndDot|filterNumberText)\b/g;
// JavaScript's own number readers on text: "1.5" is 1 to parseInt, "12abc" is 12.
const JS_READERS = /\bparse(?:Int|Float)\s*\(/g;
// A box's text read with Number(): "" is 0, "۱۲" is NaN, "1e3" is 1000.
const BOX_NUMBER = /\bNumber\(\s*(?:e|ev|event)\.(?:target|currentTarget)\.value\s*\)/g;
// Digits kept, the rest of a typed value dropped.
const DIGITS_KEPT = /\.replace\(\s*\/(?:\\D|\[\^0-9\]|\[\^\\d\])\/g/g;
// A read number that falls back to one of the page's own when it is 0 or NaN ("0" or "abc" stored as 1).
const OWN_FALLBACK = /\bNumber\([^()]*\)\s*\|\|\s*[1-9]/g;
// A number held at one whatever was typed ("0", "-4" or "abc" stored as 1).
const AT_LEAST_ONE = /Math\.max\(\s*1\s*,\s*(?:Math\.(?:trunc|floor|round)\(|Number\()/g;
// A number box drawn as a plain text box: its text is read and refused by nobody.
const RAW_NUMBER_BOX = /<Input\b(?:[^<>]|=>|\{[^{}]*\})*?inputMode=["'](?:numeric|decimal)["'](?:[^<>]|=>|\{[^{}]*\})*?\/>/g;

/**
 * Where a bypass is right, with the reason. JavaScript's readers may read
 * what is no typed number: a colour's hex pair, a date pattern's digits
 * matched by the kit.
 */
const JS_READERS_ALLOWED: Record<string, string> = {
  "frame/ui/palette.ts": "hex pairs of a theme colour, not a typed number",
};

/** Floors of one on numbers that were not typed: computed figures and engine inputs already read. */
const AT_LEAST_ONE_ALLOWED: Record<string, string> = {
  "lines/ahan/model.ts": "pieces per bundle computed from the bundle target and the piece weight",
  "lines/cafe/model.ts": "the billing engine's round and heads, from stored settings and a count already read by readCount",
  "accounting/legal/pages.ts": "lines per printed page, a layout figure",
  "tools/backup/base64.ts": "a file's size in kilobytes, shown",
};

/**
 * Plain text boxes with a numeric keyboard, each read by a kit reader
 * (`readTypedNumber`, `readCount`, `readLineNumber`, `typedNumberOr`) whose
 * refusal the page draws itself, or holding an identifier (a code typed on the
 * numeric keyboard). The list only shrinks: a page moves its box to
 * `NumberInput`; a new page draws `NumberInput` (or `CodeInput` for a code).
 */
const RAW_BOXES: Record<string, { count: number; why: string }> = {
  "frame/inputs/MoneyInput.tsx": { count: 1, why: "the kit's amount box itself, read by readMoneyText" },
  "frame/login/loginFlow.tsx": { count: 2, why: "one-time and two-step codes: identifiers on the numeric keyboard" },
  "documents/lists/DocumentList.tsx": { count: 1, why: "a document-number search: text sent to the service's search, not a quantity" },
  "accounting/treasury/TransactionDialogs.tsx": { count: 1, why: "an amount read by readRialText as every amount box reads it" },
  "devices-pos/pos/CartCard.tsx": { count: 1, why: "the till's quantity, cleaned as typed and read by readTypedNumber (quantity); a refusal marks the box" },
  "tools/public/reserve/RentPage.tsx": { count: 1, why: "guests, readTypedNumber (count) with its refusal under the box" },
  "travel/tours/NewTourDialog.tsx": { count: 1, why: "tour capacity, readTypedNumber with its refusal under the box" },
  "frame/inputs/CustomFieldsEditor.tsx": { count: 1, why: "the kit's custom number field, read by readTypedNumber" },
  "shared/settlement/InstallmentPlanBox.tsx": { count: 1, why: "instalment count, read by readTypedNumber and refused outside 1..120" },
  "lines/shishe/OrderPage.tsx": { count: 1, why: "pane count, readLineNumber with its refusal under the box" },
  "lines/tasisat/KitDialogs.tsx": { count: 1, why: "kit count, readLineNumber" },
  "lines/gold/SellPage.tsx": { count: 1, why: "coin count, whole digits only or refused (coinQty)" },
  "lines/dandan/PlanDialogs.tsx": { count: 2, why: "tooth and instalments, readTypedNumber with refusals" },
  "lines/bonakdar/OrderDialogs.tsx": { count: 1, why: "pieces per carton, readCount" },
  "lines/sakhteman/UnitDialogs.tsx": { count: 2, why: "instalment count and floor, readLineNumber / readTypedNumber" },
  "lines/khanegi/VisitSettings.tsx": { count: 1, why: "capacity, readCount with its refusal under the box" },
  "lines/ahan/LoadingDialogs.tsx": { count: 1, why: "cuts, readTypedNumber" },
  "lines/rang/TintDialogs.tsx": { count: 1, why: "cans, readLineNumber" },
  "lines/cafe/GameDialogs.tsx": { count: 3, why: "players, round and minimum, readCount with refusals" },
  "lines/fastfood/QueueDialogs.tsx": { count: 2, why: "queue start and minutes, readCount with refusals" },
  "lines/talar/EventDialogs.tsx": { count: 2, why: "guests and event count, typedNumberOr / readCount" },
  "lines/nanvaei/BakePage.tsx": { count: 1, why: "pieces, readLineNumber" },
  "lines/mobile/UsedPage.tsx": { count: 1, why: "battery health, typedNumberOr" },
  "lines/pooshak/ExchangePage.tsx": { count: 1, why: "an invoice number: an identifier looked up, not a quantity" },
};

describe("typed numbers", () => {
  it("the patterns find the bypasses and leave the kit's readers alone", () => {
    expect("const n = digitsOnly(qty);".match(LENIENT)).toHaveLength(1);
    expect('onChange={(e) => f.set("rate", filterNumberText(e.target.value))}'.match(LENIENT)).toHaveLength(1);
    expect("readTypedNumber(qty, \"count\")".match(LENIENT)).toBeNull();
    expect("const n = parseInt(text, 10);".match(JS_READERS)).toHaveLength(1);
    expect("onChange={(e) => setDays(Number(e.target.value))}".match(BOX_NUMBER)).toHaveLength(1);
    expect('const code = typed.replace(/\\D/g, "");'.match(DIGITS_KEPT)).toHaveLength(1);
    expect("const months = Number(text) || 6;".match(OWN_FALLBACK)).toHaveLength(1);
    expect("const months = Number(text) || 0;".match(OWN_FALLBACK)).toBeNull();
    expect("return Math.max(1, Math.trunc(n));".match(AT_LEAST_ONE)).toHaveLength(1);
    expect('<Input inputMode="numeric" value={qty} onChange={(e) => set("qty", e.target.value)} />'.match(RAW_NUMBER_BOX)).toHaveLength(1);
    expect('<Input kind="code" inputMode="numeric" value={v} onChange={(e) => set(e.target.value)} />'.match(RAW_NUMBER_BOX)).toHaveLength(1);
    expect('<NumberInput rule="count" text={qty} onTextChange={setQty} />'.match(RAW_NUMBER_BOX)).toBeNull();
    expect(enclosingTag('<Select value={v} onChange={(e) => set(Number(e.target.value))}>', 40)).toBe("Select");
  });

  it("are never read by the lenient digit keepers outside the kit", () => {
    expect(found(LENIENT)).toEqual([]);
  });

  it("are never read by JavaScript's own readers", () => {
    expect(found(JS_READERS).filter((f) => !(f.split(":")[0] in JS_READERS_ALLOWED))).toEqual([]);
  });

  it("are never read from a text box with Number(); a select's value is a choice, not a typed number", () => {
    expect(found(BOX_NUMBER, (text, at) => enclosingTag(text, at) !== "Select")).toEqual([]);
  });

  it("never keep their digits and drop the rest, nor fall back to a number of the page's own", () => {
    expect(found(DIGITS_KEPT)).toEqual([]);
    expect(found(OWN_FALLBACK)).toEqual([]);
    expect(found(AT_LEAST_ONE).filter((f) => !(f.split(":")[0] in AT_LEAST_ONE_ALLOWED))).toEqual([]);
  });

  it("are typed into the kit's boxes: a plain numeric text box is a code box or one of the listed few", () => {
    const counts: Record<string, number> = {};
    for (const hit of found(RAW_NUMBER_BOX)) {
      if (/kind=["'](?:code|phone)["']/.test(hit)) continue;
      const file = hit.split(":")[0];
      counts[file] = (counts[file] ?? 0) + 1;
    }
    expect(counts).toEqual(Object.fromEntries(Object.entries(RAW_BOXES).map(([file, { count }]) => [file, count])));
  });
});
