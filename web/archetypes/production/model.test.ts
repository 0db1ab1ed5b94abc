// @vitest-environment node
import { describe, expect, it } from "vitest";
import { positiveQty, readProductionQty } from "./model";

describe("production quantity rule", () => {
  it.each<[string, string | null]>([
    ["10", "10"],
    ["2.5", "2.5"],
    ["0.125", "0.125"],
    ["۲٫۵", "2.5"],
    ["0.1234", null],
    ["1,000", null],
    ["-1", null],
    ["0", null],
    ["", null],
    ["abc", null],
  ])("%o gives %o", (typed, sent) => {
    expect(positiveQty(typed)).toBe(sent);
  });

  it("admits 0 only where asked, and names the refusal", () => {
    expect(readProductionQty("0", { zero: true })).toEqual({ ok: true, text: "0" });
    expect(readProductionQty("0")).toEqual({ ok: false, error: "مقدار باید بیشتر از صفر باشد" });
    expect(readProductionQty("1,000")).toEqual({ ok: false, error: "عدد نامعتبر: 1,000" });
    expect(readProductionQty("")).toEqual({ ok: false, error: null });
  });
});
