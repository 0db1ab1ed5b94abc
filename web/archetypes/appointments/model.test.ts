// @vitest-environment node
import { describe, expect, it } from "vitest";
import { calendarColumns, defaultWorkHours, textToWeek, weekToText } from "./model";

describe("the week as text", () => {
  it("writes the default week one line a day from Saturday and reads it back", () => {
    const text = weekToText(defaultWorkHours());
    expect(text.split("\n")).toEqual([
      "شنبه: 09:00-13:00، 16:00-21:00",
      "یکشنبه: 09:00-13:00، 16:00-21:00",
      "دوشنبه: 09:00-13:00، 16:00-21:00",
      "سه‌شنبه: 09:00-13:00، 16:00-21:00",
      "چهارشنبه: 09:00-13:00، 16:00-21:00",
      "پنجشنبه: 09:00-14:00",
      "جمعه: ",
    ]);
    expect(textToWeek(text)).toEqual(defaultWorkHours());
  });

  it.each<[string, Record<string, string[]>]>([
    ["جمعه:", { "6": [] }],
    ["شنبه: ۰۹:۰۰-۱۳:۰۰، ۱۶:۰۰-۲۱:۰۰", { "0": ["09:00-13:00", "16:00-21:00"] }],
    ["یکشنبه: 09:00-12:00,, 14:00-18:00 ،", { "1": ["09:00-12:00", "14:00-18:00"] }],
    ["روز کاری: 09:00-12:00\nدوشنبه: 10:00-11:00", { "2": ["10:00-11:00"] }],
    ["سه شنبه: 10:00-11:00\nپنج‌شنبه : 08:00-12:00", { "3": ["10:00-11:00"], "5": ["08:00-12:00"] }],
    ["شنبه 09:00-12:00", {}],
    ["", {}],
  ])("reads %o as %o", (text, hours) => {
    expect(textToWeek(text)).toEqual(hours);
  });

  it("writes a day missing from the hours as closed", () => {
    expect(weekToText({ "0": ["10:00-12:00"] }).split("\n").slice(0, 2)).toEqual(["شنبه: 10:00-12:00", "یکشنبه: "]);
  });
});

describe("calendar columns", () => {
  it.each([
    [0, 1],
    [1, 1],
    [3, 3],
    [4, 4],
    [5, 4],
  ])("%i resources take %i columns", (n, cols) => {
    expect(calendarColumns(n)).toBe(cols);
  });
});
