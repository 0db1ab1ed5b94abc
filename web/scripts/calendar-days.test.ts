// @vitest-environment node
import { readFileSync } from "node:fs";
import { join, relative } from "node:path";
import { describe, expect, it } from "vitest";
import { ROOMS, WEB as web, sources } from "./sources";

// A calendar day the business means (today, a due date, a harvest day) is the
// day on a clock: the device's (`todayIso`, `toUtcDateOnly`) or the
// business's (`dayInZone`). The UTC day of an instant (`toISOString()` cut to
// ten characters, the UTC getters) is yesterday in Tehran until 03:30 and, for
// a day stored at local midnight, a day early west of UTC.
const UTC_DAY = /\.toISOString\(\)\s*\.\s*(?:slice|substring|substr)\(\s*0\s*,\s*10\s*\)|\.toISOString\(\)\s*\.\s*split\(\s*["']T["']\s*\)|\.toJSON\(\)\s*\.\s*slice\(\s*0\s*,\s*10\s*\)|\.getUTC(?:FullYear|Month|Date|Day)\(\)/g;
/** `toUtcDateOnly(x)` is x's day on the device's clock, held at UTC midnight: its ISO text's first ten characters are that day. */
const FROM_LOCAL_DAY = /toUtcDateOnly\([^;]*\)\s*\.toISOString\(\)\s*\.\s*slice\(\s*0\s*,\s*10\s*\)/;

/** Files that read a UTC calendar on purpose, and why. */
const ALLOWED: Record<string, string> = {
  "framework/value/jalali.ts": "holds a calendar day as UTC midnight and turns it back into the local day",
  "framework/value/zone.ts": "reads a zone's wall clock taken as UTC",
  "frame/api/answerShapes.ts": "checks that a yyyy-mm-dd names a real day, in UTC so no clock change moves it",
  "lines/catering/model.ts": "the weekday of a yyyy-mm-dd day, taken at its UTC noon",
};

function utcDays(text: string): string[] {
  return text.split("\n").flatMap((line) => (FROM_LOCAL_DAY.test(line) ? [] : [...line.matchAll(UTC_DAY)].map((m) => m[0])));
}

describe("calendar days", () => {
  it.each([
    ["date: now.toISOString().slice(0, 10),", 1],
    ['new Date().toISOString().split("T")[0]', 1],
    ["d.getUTCDate() + 1", 1],
    ["return toUtcDateOnly(d).toISOString().slice(0, 10);", 0],
    ["dayInZone(now, timeZone)", 0],
    ["new Date(instant).toISOString()", 0],
  ])("the pattern counts %s as a UTC day %i time(s)", (line, count) => {
    expect(utcDays(line)).toHaveLength(count);
  });

  it("are never the UTC day of an instant", () => {
    const found = ROOMS.flatMap((room) =>
      sources(join(web, room))
        .filter((file) => !(relative(web, file) in ALLOWED))
        .flatMap((file) => utcDays(readFileSync(file, "utf8")).map((m) => `${relative(web, file)}: ${m}`)),
    );
    expect(found).toEqual([]);
  });
});
