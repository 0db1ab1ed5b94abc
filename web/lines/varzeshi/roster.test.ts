// @vitest-environment node
import { describe, expect, it } from "vitest";
import { parseRoster, rosterSummary } from "@/lines/varzeshi";

describe("parseRoster", () => {
  it.each([
    ["Persian commas and a lower-case size", "علی رضایی، ۱۰، m", { name: "علی رضایی", number: 10, size: "M" }],
    ["dashes with spaces around", "علی رضایی - ۱۰ - m", { name: "علی رضایی", number: 10, size: "M" }],
    ["dashes without spaces", "علی-رضایی-۱۰-m", { name: "علی-رضایی-10-m", number: 0, size: "" }],
    ["tabs with spaces", "Ali \t 7\t xl", { name: "Ali", number: 7, size: "XL" }],
    ["commas and Arabic-Indic digits", "رضا,٢٣,L", { name: "رضا", number: 23, size: "L" }],
    ["an empty number", "رضا،،s", { name: "رضا", number: 0, size: "S" }],
    ["a name alone", "رضا", { name: "رضا", number: 0, size: "" }],
    ["a number that is none", "رضا، ده، M", { name: "رضا", number: null, size: "M" }],
  ])("reads %s", (_case, line, player) => {
    expect(parseRoster(line)).toEqual([player]);
  });

  it("skips blank lines", () => {
    expect(parseRoster("\n  \nعلی، ۱، M\r\n\n رضا، ۲، L \n")).toHaveLength(2);
    expect(parseRoster("  \n\n")).toEqual([]);
  });

  it("sums the sizes in the order they first occur", () => {
    expect(rosterSummary(parseRoster("a، 1، L\nb، 2، m\nc، 3، l\nd، 4"))).toBe("۴ بازیکن، L: ۲، M: ۱");
  });
});
