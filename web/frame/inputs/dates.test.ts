// @vitest-environment node
import { describe, expect, it } from "vitest";
import { addDaysAtNoon, localMidnightRange, localNoonTimestamp, localTimeTimestamp } from "./dates";

describe("local-time instants of a day", () => {
  it("noon, a time of day and the day's range are local", () => {
    expect(new Date(localNoonTimestamp("2024-08-04")!).getHours()).toBe(12);
    const at = new Date(localTimeTimestamp("2024-08-04", "۰۹:۳۰")!);
    expect([at.getDate(), at.getHours(), at.getMinutes()]).toEqual([4, 9, 30]);
    const range = localMidnightRange("2024-08-04")!;
    const from = new Date(range.from);
    const to = new Date(range.to);
    expect([from.getDate(), from.getHours(), to.getDate(), to.getHours()]).toEqual([4, 0, 5, 0]);
  });

  it.each<[string | null, string]>([
    [null, "09:00"],
    ["1403/05/01", "09:00"],
    ["2024-08-04", "25:00"],
    ["2024-08-04", "9"],
  ])("no instant for day %o at %s", (day, time) => {
    expect(localTimeTimestamp(day, time)).toBeNull();
  });

  it.each<[string, number, string]>([
    ["2024-02-28", 1, "2024-02-29"],
    ["2024-03-01", -1, "2024-02-29"],
    ["2024-12-31", 1, "2025-01-01"],
    ["2024-03-20", 30, "2024-04-19"],
  ])("%s plus %d days is %s", (day, n, expected) => {
    expect(addDaysAtNoon(day, n)).toBe(expected);
  });
});
