import { afterEach, describe, expect, it, vi } from "vitest";
import { askNumber, askText, mapLink, publicPageUrl } from "./index";

afterEach(() => vi.restoreAllMocks());

describe("prompts", () => {
  it.each<[string | null, unknown, string | null]>([
    [null, null, null],
    ["abc", null, "عدد نامعتبر: abc"],
    ["", null, "عددی وارد نشده است"],
    ["-2", null, "باید بیشتر از صفر باشد"],
    ["۵", { value: 5n, text: "5" }, null],
  ])("answer %o gives %o", (answer, expected, alerted) => {
    vi.spyOn(window, "prompt").mockReturnValue(answer);
    const alert = vi.spyOn(window, "alert").mockImplementation(() => undefined);
    const got = askNumber("چند روز؟", { allowNegative: true, accept: (v) => (v > 0n ? null : "باید بیشتر از صفر باشد") });
    expect(got).toEqual(expected);
    if (alerted) expect(alert).toHaveBeenCalledWith(alerted);
    else expect(alert).not.toHaveBeenCalled();
  });

  it("askText trims, and Cancel aborts", () => {
    vi.spyOn(window, "prompt").mockReturnValueOnce("  دلیل ").mockReturnValueOnce(null);
    expect(askText("علت؟")).toBe("دلیل");
    expect(askText("علت؟")).toBeNull();
  });
});

describe("links", () => {
  it("public page address carries the business and the extras", () => {
    expect(publicPageUrl("/book", 42, { k: "a b" })).toBe(`${window.location.origin}/book?t=42&k=a%20b`);
  });

  it.each<[unknown, unknown, boolean]>([
    [35.7, 51.4, true],
    ["35.7", "51.4", true],
    [null, 51.4, false],
    ["x", 51.4, false],
  ])("map link for %o, %o: %s", (lat, lng, has) => {
    const link = mapLink(lat as never, lng as never);
    expect(link !== null).toBe(has);
    if (has) expect(link).toMatch(/\?q=35\.7%2C51\.4$/);
  });
});
