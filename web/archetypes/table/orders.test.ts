// @vitest-environment node
import { describe, expect, it } from "vitest";
import { addToCart, cartQty, orderLineBody, parseZones, zonesText, type CartLine } from "./orders";

describe("zones text", () => {
  it.each<[string, ReturnType<typeof parseZones>]>([
    ["", { ok: true, zones: [] }],
    ["مرکز:۵۰۰۰۰۰:۱۰۰۰۰۰۰۰، شمال:300000", { ok: true, zones: [{ name: "مرکز", fee: "500000", freeAbove: "10000000" }, { name: "شمال", fee: "300000" }] }],
    ["غرب\n,، شرق:۱۲۰٬۰۰۰:", { ok: true, zones: [{ name: "غرب", fee: "0" }, { name: "شرق", fee: "120000" }] }],
    ["مرکز:500000:ده", { ok: false, error: "عدد نامعتبر: ده" }],
    ["مرکز:-5", { ok: false, error: "عدد نامعتبر: -5" }],
  ])("%j", (text, expected) => {
    expect(parseZones(text)).toEqual(expected);
  });

  it("writes the stored zones back as they read", () => {
    const zones = [{ name: "مرکز", fee: "500000", freeAbove: "10000000" }, { name: "شمال", fee: "300000" }];
    expect(zonesText(zones)).toBe("مرکز:500000:10000000، شمال:300000");
    expect(parseZones(zonesText(zones))).toEqual({ ok: true, zones });
  });
});

describe("cart", () => {
  const kebab = { item: { id: "k", name: "کباب" }, modifiers: [], label: "", extra: 0n };
  const line = (over: Partial<CartLine>): CartLine => ({ ...kebab, key: 1, qtyText: "1", note: "", ...over });

  it.each<[string, CartLine[], string[]]>([
    ["the same plain dish grows by one", [line({ qtyText: "۲٫۵" })], ["3.5"]],
    ["a line with a note stays apart", [line({ note: "تند" })], ["1", "1"]],
    ["another options label stays apart", [line({ label: "سنگک" })], ["1", "1"]],
    ["an unreadable quantity counts as one", [line({ qtyText: "x" })], ["2"]],
  ])("%s", (_name, cart, quantities) => {
    expect(addToCart(cart, kebab, 2).map((l) => l.qtyText)).toEqual(quantities);
  });

  it.each<[string, ReturnType<typeof cartQty>]>([
    ["", { ok: true, qty: "1" }],
    ["0.5", { ok: true, qty: "1" }],
    ["۱٫۲۵", { ok: true, qty: "1.25" }],
    ["1.2.3", { ok: false, error: "عدد نامعتبر: 1.2.3" }],
  ])("quantity %j", (typed, expected) => {
    expect(cartQty(typed)).toEqual(expected);
  });

  it("leaves an empty note and no options off the wire", () => {
    expect(orderLineBody({ itemId: "k", qty: "2", note: "  ", modifiers: [] })).toEqual({ itemId: "k", qty: "2" });
  });
});
