// @vitest-environment node
import { describe, expect, it } from "vitest";
import { promotion } from "@/test/fixtures/promotions";
import {
  addToCart,
  buildSaleRequest,
  cartTotals,
  cleanQtyText,
  localStockFor,
  splitSerials,
  stepQty,
  unitPriceFor,
  type PosCartLine,
  type PosItem,
} from "./cart";

const milk: PosItem = {
  id: "milk",
  name: "شیر",
  salePrice: "50000",
  categoryId: "dairy",
  trackInventory: true,
  units: [
    { unitId: "box", factor: "12" },
    { unitId: "pack", factor: "6", salePrice: "270000" },
    { unitId: "half", factor: "0.5" },
  ],
};
const phone: PosItem = { id: "phone", name: "گوشی", salePrice: "9000000", tracking: "serial" };

let n = 0;
const key = () => `k${++n}`;
const line = (item: PosItem, qty: string, extra: Partial<PosCartLine> = {}): PosCartLine => ({
  key: key(),
  item,
  unitId: "",
  unitPrice: unitPriceFor(item, ""),
  qty,
  discount: null,
  serials: "",
  ...extra,
});

const noTax = { enabled: false, rate: 0 };
const clock = { date: "2025-03-20", weekday: 4, minute: 600 };

describe("adding items", () => {
  it("raises the quantity of the same item in the same unit, and keeps other units and serial items apart", () => {
    let cart = addToCart([], milk, "", undefined, key);
    cart = addToCart(cart, milk, "", undefined, key);
    expect(cart.map((l) => [l.unitId, l.qty])).toEqual([["", "2"]]);

    cart = addToCart(cart, milk, "box", undefined, key);
    expect(cart.map((l) => [l.unitId, l.qty])).toEqual([["", "2"], ["box", "1"]]);

    cart = addToCart(addToCart(cart, phone, "", undefined, key), phone, "", undefined, key);
    expect(cart.filter((l) => l.item.id === "phone").map((l) => l.qty)).toEqual(["1", "1"]);
  });

  it("appends a weighed quantity as a new line even when the item is in the cart", () => {
    const cart = addToCart(addToCart([], milk, "", undefined, key), milk, "", "1.250", key);
    expect(cart.map((l) => l.qty)).toEqual(["1", "1.250"]);
  });

  it.each([
    ["the main unit at the sale price", "", 50000n],
    ["a box of 12 at the sale price times the factor", "box", 600000n],
    ["a pack at the item's own price for that unit", "pack", 270000n],
    ["a half unit", "half", 25000n],
    ["a unit the item does not list at the sale price", "crate", 50000n],
  ])("prices %s", (_, unitId, price) => {
    expect(unitPriceFor(milk, unitId)).toBe(price);
    expect(addToCart([], milk, unitId, undefined, key)[0].unitPrice).toBe(price);
  });
});

describe("quantity text", () => {
  it.each([
    ["1.5", 1, "2.5"],
    ["0.5", -1, "0"],
    ["0", -1, "0"],
    ["", 1, "1"],
    ["2.50", 1, "3.5"],
    ["1.2.3", 1, "1"],
  ])("%s stepped by %i gives %s", (text, delta, out) => {
    expect(stepQty(text, delta)).toBe(out);
  });

  it("keeps digits, the point and the grouping marks only, folding Persian digits and the Persian decimal sign first", () => {
    expect(cleanQtyText("۱٫۵ kg")).toBe("1.5");
    expect(cleanQtyText("2-a,3")).toBe("2,3");
    expect(cleanQtyText("۱٬۵")).toBe("1٬5");
  });

  it.each([
    ["1,500", 1, "1501"],
    ["1,5", 1, "1"],
  ])("%s stepped by %i gives %s: the steps read the grouping as the kit does", (text, delta, out) => {
    expect(stepQty(text, delta)).toBe(out);
  });
});

describe("totals", () => {
  it("leaves out zero lines, taxes by the item's rate or the business's first rate, and skips exempt items", () => {
    const cart = [
      line(milk, "2", { item: { ...milk, vatRateBp: 500 } }),
      line(phone, "0"),
      line({ id: "book", name: "کتاب", salePrice: "100000", vatExempt: true }, "1"),
      line({ id: "pen", name: "خودکار", salePrice: "10000" }, "3"),
    ];
    const t = cartTotals({ lines: cart, invoiceDiscount: null, tax: { enabled: true, rate: 1000 }, promotions: [], member: false });
    if (t.state !== "ok") throw new Error(t.state);
    expect(t.index).toEqual([0, -1, 1, 2]);
    expect(t.totals.lines.map((l) => l.tax)).toEqual([5000n, 0n, 3000n]);
    expect(t.totals.subtotal).toBe(230000n);
    expect(t.totals.total).toBe(238000n);
  });

  it("has no totals without a line above zero", () => {
    expect(cartTotals({ lines: [line(milk, "0")], invoiceDiscount: null, tax: noTax, promotions: [], member: false })).toEqual({
      state: "none",
    });
  });

  it.each([
    ["a quantity with four decimals", [line(milk, "1.2345")], null, "دقت بیش از 3 رقم اعشار مجاز نیست: 1.2345"],
    // A misplaced grouping mark is refused, never read as 15 nor left out of the sale quietly.
    ["a misplaced grouping mark", [line(milk, "2"), line(milk, "1,5")], null, "عدد نامعتبر: 1,5"],
    ["a quantity longer than an amount", [line(milk, "1234567890123456789012345")], null, "عدد بیش از ۱۸ رقم است"],
    ["an invoice discount above the lines", [line(milk, "1")], 60000n, "تخفیف فاکتور نامعتبر است"],
  ])("fails with the reason for %s", (_, cart, discount, message) => {
    expect(cartTotals({ lines: cart, invoiceDiscount: discount, tax: noTax, promotions: [], member: false })).toEqual({
      state: "error",
      message,
    });
  });

  it("takes line promotions as line discounts and adds the basket promotion to the invoice discount", () => {
    const promotions = [
      promotion({ id: "p10", name: "ده درصد", percentBp: 1000, allItems: false, categoryIds: ["dairy"] }),
      promotion({ id: "b", name: "سبد", kind: "basket", allItems: false, amount: 20000n, minTotal: 100000n }),
    ];
    const cart = [line(milk, "2"), line({ id: "pen", name: "خودکار", salePrice: "10000" }, "1")];
    const t = cartTotals({ lines: cart, invoiceDiscount: 5000n, tax: noTax, promotions, member: false, clock });
    if (t.state !== "ok") throw new Error(t.state);
    expect(t.promotions?.lines.map((l) => l.discount)).toEqual([10000n, 0n]);
    expect(t.promotions?.basket?.label).toBe("سبد");
    expect(t.totals.lineDiscount).toBe(10000n);
    expect(t.totals.discount).toBe(25000n);
    expect(t.totals.total).toBe(110000n - 10000n - 25000n);
  });

  it("applies a members-only promotion only for a member", () => {
    const promotions = [promotion({ percentBp: 1000, membersOnly: true })];
    const totalFor = (member: boolean) => {
      const t = cartTotals({ lines: [line(milk, "1")], invoiceDiscount: null, tax: noTax, promotions, member, clock });
      return t.state === "ok" ? t.totals.total : null;
    };
    expect(totalFor(false)).toBe(50000n);
    expect(totalFor(true)).toBe(45000n);
  });
});

describe("the sale request", () => {
  it("sends the lines above zero with their unit, quantity in Latin digits without grouping, and serials, and only the typed discount", () => {
    const cart = [
      line(milk, "2", { unitId: "box", unitPrice: 600000n }),
      line(milk, "0"),
      line(phone, "1", { serials: " 111, 222،333\n" }),
      line(phone, "1", { serials: "  " }),
      line({ id: "nail", name: "میخ", salePrice: "10" }, "1,500"),
      line({ id: "wire", name: "سیم", salePrice: "10" }, "۲٫۵۰۰"),
    ];
    const body = buildSaleRequest({
      lines: cart,
      customer: { id: "p1", displayName: "علی" },
      invoiceDiscount: 1000n,
      date: "2025-03-20",
      payments: [{ method: "cash", amount: "100", cashBoxId: "cb" }],
    });
    expect(body).toEqual({
      type: "sale",
      date: "2025-03-20",
      personId: "p1",
      discount: "1000",
      lines: [
        { itemId: "milk", unitId: "box", qty: "2", unitPrice: "600000", discount: null },
        { itemId: "phone", unitId: null, qty: "1", unitPrice: "9000000", discount: null, serials: ["111", "222", "333"] },
        { itemId: "phone", unitId: null, qty: "1", unitPrice: "9000000", discount: null },
        { itemId: "nail", unitId: null, qty: "1500", unitPrice: "10", discount: null },
        { itemId: "wire", unitId: null, qty: "2.500", unitPrice: "10", discount: null },
      ],
      payments: [{ method: "cash", amount: "100", cashBoxId: "cb" }],
    });
    expect(splitSerials("")).toEqual([]);
  });

  it("carries the plan only when given", () => {
    const base = { lines: [line(milk, "1")], customer: null, invoiceDiscount: null, date: "2025-03-20", payments: [] };
    expect(buildSaleRequest(base)).not.toHaveProperty("installments");
    const full = buildSaleRequest({ ...base, plan: { count: 3, firstDueDate: "2025-04-20" } });
    expect(full.installments).toEqual({ count: 3, firstDueDate: "2025-04-20" });
  });

  it("takes stock-tracked lines from the local stock in thousandths of the main unit", () => {
    const cart = [
      line(milk, "2", { unitId: "box" }),
      line(milk, "1.5"),
      line(milk, "0"),
      line(phone, "1"),
    ];
    expect(localStockFor(cart)).toEqual([
      { itemId: "milk", warehouseId: "", qty: 24000n },
      { itemId: "milk", warehouseId: "", qty: 1500n },
    ]);
  });
});
