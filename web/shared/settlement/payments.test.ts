// @vitest-environment node
import { describe, expect, it } from "vitest";
import {
  canConfirmSettlement,
  otherMethodLine,
  planToSend,
  serializePayments,
  settlementSums,
  withMethod,
  type PaymentLine,
} from "./payments";

const defaults = { cashBoxId: "box-1", posTerminalId: "pos-1", bankAccountId: "bank-1" };
// null: the line names no box / terminal.
const cash = (amount: bigint, box: string | null = "box-1"): PaymentLine => ({ method: "cash", amount, cashBoxId: box ?? undefined });
const pos = (amount: bigint, terminal: string | null = "pos-1"): PaymentLine => ({ method: "pos", amount, posTerminalId: terminal ?? undefined });

describe("confirm rules", () => {
  it.each<[string, bigint, PaymentLine[], boolean, boolean]>([
    ["exact cash", 1_000_000n, [cash(1_000_000n)], false, true],
    ["cash over-paid: change 200,000 ≤ cash", 1_000_000n, [cash(1_200_000n)], false, true],
    ["card reader over-paid: change not covered by cash", 1_000_000n, [pos(1_200_000n)], false, false],
    ["cash 500,000 + reader 700,000: change 200,000 ≤ cash 500,000", 1_000_000n, [cash(500_000n), pos(700_000n)], false, true],
    ["cash 100,000 + reader 1,200,000: change 300,000 > cash", 1_000_000n, [cash(100_000n), pos(1_200_000n)], false, false],
    ["zero amount", 1_000_000n, [cash(1_000_000n), pos(0n)], true, false],
    ["negative amount", 1_000_000n, [cash(1_100_000n), pos(-100_000n)], true, false],
    ["total 0: the single cash line of 0", 0n, [cash(0n)], true, false],
    ["total 0 with everything on credit (no lines)", 0n, [], true, true],
    ["cash without box", 1_000n, [cash(1_000n, null)], false, false],
    ["card reader without terminal", 1_000n, [pos(1_000n, null)], false, false],
    ["card to card without bank", 1_000n, [{ method: "card", amount: 1_000n }], false, false],
    ["transfer without bank", 1_000n, [{ method: "transfer", amount: 1_000n }], false, false],
    ["transfer with bank", 1_000n, [{ method: "transfer", amount: 1_000n, bankAccountId: "bank-1" }], false, true],
    ["cheque without number", 1_000n, [{ method: "cheque", amount: 1_000n, cheque: { number: "", dueDate: "2025-01-01" } }], false, false],
    ["cheque without due date", 1_000n, [{ method: "cheque", amount: 1_000n, cheque: { number: "12", dueDate: "" } }], false, false],
    ["complete cheque", 1_000n, [{ method: "cheque", amount: 1_000n, cheque: { number: "12", dueDate: "2025-01-01" } }], false, true],
    ["unpaid rest without credit", 1_000n, [cash(400n)], false, false],
    ["unpaid rest with credit", 1_000n, [cash(400n)], true, true],
    ["everything on credit without credit", 1_000n, [], false, false],
  ])("%s", (_name, total, lines, allowCredit, ok) => {
    expect(canConfirmSettlement(total, lines, allowCredit)).toBe(ok);
  });

  it("sums the paid, cash, remaining and change parts", () => {
    expect(settlementSums(1_000_000n, [cash(500_000n), pos(700_000n)])).toEqual({
      paid: 1_200_000n,
      cash: 500_000n,
      remaining: -200_000n,
      change: 200_000n,
    });
    expect(settlementSums(1_000n, [pos(300n)])).toEqual({ paid: 300n, cash: 0n, remaining: 700n, change: 0n });
  });
});

describe("serializePayments", () => {
  it.each<[string, PaymentLine[], unknown[]]>([
    ["no lines: all on credit", [], []],
    ["cash line", [cash(1_500n)], [{ method: "cash", amount: "1500", cashBoxId: "box-1" }]],
    [
      "card line with an empty reference leaves it out",
      [{ method: "card", amount: 20n, bankAccountId: "bank-1", reference: "" }],
      [{ method: "card", amount: "20", bankAccountId: "bank-1" }],
    ],
    [
      "reader line with a reference",
      [{ method: "pos", amount: 20n, posTerminalId: "pos-1", reference: "778899" }],
      [{ method: "pos", amount: "20", posTerminalId: "pos-1", reference: "778899" }],
    ],
    [
      "cheque without bank name and Sayad id",
      [{ method: "cheque", amount: 9n, cheque: { number: "123", dueDate: "2025-03-21", bankName: "", sayadId: "" } }],
      [{ method: "cheque", amount: "9", cheque: { number: "123", dueDate: "2025-03-21" } }],
    ],
    [
      "cheque with bank name and Sayad id",
      [{ method: "cheque", amount: 9n, cheque: { number: "123", dueDate: "2025-03-21", bankName: "ملت", sayadId: "1234567890123456" } }],
      [{ method: "cheque", amount: "9", cheque: { number: "123", dueDate: "2025-03-21", bankName: "ملت", sayadId: "1234567890123456" } }],
    ],
    [
      "cheque data on another method is not sent; order kept",
      [cash(5n), { method: "transfer", amount: 6n, bankAccountId: "bank-2", cheque: { number: "1", dueDate: "2025-01-01" } }],
      [
        { method: "cash", amount: "5", cashBoxId: "box-1" },
        { method: "transfer", amount: "6", bankAccountId: "bank-2" },
      ],
    ],
  ])("%s", (_name, lines, wire) => {
    expect(serializePayments(lines)).toEqual(wire);
  });
});

describe("line changes", () => {
  it("a new method keeps amount and reference and takes that method's default", () => {
    const line: PaymentLine = { method: "pos", amount: 70n, posTerminalId: "pos-9", reference: "55" };
    expect(withMethod(line, "transfer", defaults)).toEqual({ method: "transfer", amount: 70n, reference: "55", bankAccountId: "bank-1" });
    expect(withMethod(line, "cheque", defaults)).toEqual({ method: "cheque", amount: 70n, reference: "55", cheque: { number: "", dueDate: "" } });
    expect(withMethod(line, "cash", defaults)).toEqual({ method: "cash", amount: 70n, reference: "55", cashBoxId: "box-1" });
  });

  it("another method takes the unpaid rest, or 0 when nothing is unpaid", () => {
    expect(otherMethodLine(1_000n, [cash(400n)], defaults)).toEqual({ method: "pos", amount: 600n, posTerminalId: "pos-1" });
    expect(otherMethodLine(1_000n, [cash(1_200n)], defaults)).toEqual({ method: "pos", amount: 0n, posTerminalId: "pos-1" });
  });

  it.each<[string, { count: number; firstDueDate: string | null } | null, bigint, boolean, unknown]>([
    ["ticked with a date and a rest", { count: 6, firstDueDate: "2025-05-01" }, 500n, true, { count: 6, firstDueDate: "2025-05-01" }],
    ["no first date", { count: 6, firstDueDate: null }, 500n, true, undefined],
    ["nothing unpaid", { count: 6, firstDueDate: "2025-05-01" }, 0n, true, undefined],
    ["not ticked", null, 500n, true, undefined],
    ["credit not allowed", { count: 6, firstDueDate: "2025-05-01" }, 500n, false, undefined],
  ])("instalment plan: %s", (_name, draft, remaining, allowCredit, expected) => {
    expect(planToSend(draft, remaining, allowCredit)).toEqual(expected);
  });
});
