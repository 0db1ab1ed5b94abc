// @vitest-environment node
import { describe, expect, it } from "vitest";
import { CURRENCIES } from "@/test/fixtures/ledger";
import {
  balanced,
  draftOf,
  emptyLine,
  fxFromWire,
  fxText,
  lineProblems,
  parseFxText,
  saveRequest,
  voucherTotals,
  withAccount,
  withCredit,
  withCurrency,
  withDebit,
  withFx,
  BAD_FX,
  FX_TOO_LARGE,
  NO_ACCOUNT,
  type VoucherLineDraft,
} from "./model";
import { ACCOUNTS } from "@/test/fixtures/ledger";

const line = (over: Partial<VoucherLineDraft> = {}): VoucherLineDraft => ({ ...emptyLine(), ...over });

describe("foreign amount text", () => {
  it.each<[string, bigint | null]>([
    ["12.5", 1250n],
    ["12.", 1200n],
    ["۱۲", 1200n],
    ["12٫5", 1250n],
    [" 0.05 ", 5n],
    // Beyond what a floating-point number holds exactly, still exact.
    ["123456789012345678.99", 12345678901234567899n],
    [".5", 50n],
    ["12.340", 1234n],
    ["12.345", null],
    ["-3", null],
    ["1,2", null],
    ["", null],
  ])("%j reads %s", (text, value) => {
    expect(parseFxText(text)).toBe(value);
  });

  it.each<[bigint | null, string]>([
    [1250n, "12.50"],
    [1200n, "12"],
    [5n, "0.05"],
    [-1250n, "-12.50"],
    [12345678901234567899n, "123456789012345678.99"],
    [null, ""],
  ])("stored %s shows %j", (amount, text) => {
    expect(fxText(amount)).toBe(text);
  });

  it.each<[unknown, bigint | null]>([
    [1250, 1250n],
    [-5, -5n],
    [null, null],
    [undefined, null],
    [12.5, null],
    [2 ** 60, null],
  ])("the service's %s reads %s", (wire, amount) => {
    expect(fxFromWire(wire as number | null | undefined)).toBe(amount);
  });
});

describe("line rules", () => {
  it("a non-zero side clears the other; zero or empty leaves it", () => {
    expect(withDebit(line({ credit: 100n }), 50n)).toMatchObject({ debit: 50n, credit: null });
    expect(withCredit(line({ debit: 100n }), 50n)).toMatchObject({ debit: null, credit: 50n });
    expect(withDebit(line({ credit: 100n }), 0n)).toMatchObject({ debit: 0n, credit: 100n });
    expect(withCredit(line({ debit: 100n }), null)).toMatchObject({ debit: 100n, credit: null });
  });

  it.each<[string, Partial<VoucherLineDraft>, bigint, Partial<VoucherLineDraft>]>([
    ["credit side of a credit line", { credit: 300n }, 200n, { credit: 500n, debit: null }],
    ["an empty line", {}, 200n, { credit: 200n, debit: null }],
    ["a debit line, difference above zero", { debit: 40n }, 200n, { credit: 200n, debit: null }],
    ["difference below zero", { debit: 10n }, -90n, { debit: 100n, credit: null }],
    ["no difference", { debit: 10n }, 0n, { debit: 10n, credit: null }],
  ])("balance on %s", (_name, start, difference, end) => {
    expect(balanced(line(start), difference)).toMatchObject(end);
  });

  it.each<[string, Partial<VoucherLineDraft>, string, bigint | null, Partial<VoucherLineDraft>]>([
    ["12.5 at 600000 on a line without credit", {}, "12.5", 600000n, { debit: 7500000n, credit: null }],
    ["a line holding a credit", { credit: 10n }, "1", 600000n, { credit: 600000n, debit: null }],
    ["0.05 at 3 gives 0: amounts stay", { debit: 9n }, "0.05", 3n, { debit: 9n, credit: null }],
    ["unreadable text: amounts stay", { debit: 9n }, "1.234", 600000n, { debit: 9n, fx: "1.234" }],
    ["no rate: amounts stay", { debit: 9n }, "3", null, { debit: 9n }],
  ])("fx: %s", (_name, start, fx, rate, end) => {
    expect(withFx(line(start), fx, rate)).toMatchObject(end);
  });

  it("accounts and currencies", () => {
    const usd = ACCOUNTS.find((a) => a.id === "a-usd")!;
    const cash = ACCOUNTS.find((a) => a.id === "a-cash")!;
    const start = line({ accountId: "x", detailId: "d", fx: "3", debit: 5n });
    expect(withAccount(start, usd, CURRENCIES)).toMatchObject({ accountId: "a-usd", detailId: null, currency: "USD", fxRate: 600000n, fx: "3", debit: 5n });
    expect(withAccount(line({ currency: "EUR" }), cash, CURRENCIES)).toMatchObject({ currency: "EUR" });
    expect(withAccount(start, null, CURRENCIES)).toMatchObject({ accountId: null, detailId: null });
    expect(withCurrency(line({ fx: "3" }), "EUR", CURRENCIES)).toMatchObject({ currency: "EUR", fxRate: null, fx: "3" });
    expect(withCurrency(line({ fx: "3", currency: "USD" }), null, CURRENCIES)).toMatchObject({ currency: null, fx: "" });
  });
});

describe("what is stored", () => {
  it("totals count every line but only lines with an account and an amount are sent", () => {
    const lines = [
      line({ accountId: "a1", debit: 100n }),
      line({ credit: 100n }),
      line({ accountId: "a2" }),
      line({ accountId: "a3", credit: 50n, currency: "USD", fx: "bad", fxRate: 2n }),
    ];
    expect(voucherTotals(lines)).toEqual({ debit: 100n, credit: 150n, difference: -50n });
    const body = saveRequest({ date: "2025-03-01", description: "x", lines }, "draft");
    expect(body.lines).toEqual([
      { accountId: "a1", detailId: null, debit: "100", credit: "0", description: "", costCenterId: null, projectId: null },
      { accountId: "a3", detailId: null, debit: "0", credit: "50", description: "", costCenterId: null, projectId: null, currency: "USD", fxAmount: 0, fxRate: "2" },
    ]);
    expect([...lineProblems(lines).values()]).toEqual([NO_ACCOUNT, BAD_FX]);
  });

  it("sends the foreign amount as the same JSON number, and refuses one it could not carry exactly", () => {
    const fx = (text: string) => line({ accountId: "a", debit: 1n, currency: "USD", fx: text, fxRate: 1n });
    const sent = saveRequest({ date: "2025-03-01", description: "", lines: [fx("90071992547409.91")] }, "draft");
    expect(JSON.stringify(sent.lines[0].fxAmount)).toBe("9007199254740991");
    expect(lineProblems([fx("90071992547409.91")]).size).toBe(0);
    expect([...lineProblems([fx("90071992547409.92")]).values()]).toEqual([FX_TOO_LARGE]);
  });

  it("turns a loaded line into a draft", () => {
    const d = draftOf({ accountId: "a", detailId: null, debit: "0", credit: "700", description: "", costCenterId: null, projectId: null, currency: "USD", fxAmount: 1250, fxRate: "56" });
    expect(d).toMatchObject({ debit: null, credit: 700n, fx: "12.50", fxRate: 56n });
  });
});
