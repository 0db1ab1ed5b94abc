// @vitest-environment node
import { rentalEngine as r } from "@/framework/engines";

// Local times; 3 January 2024 is a Wednesday.
const at = (day: number, hour = 0, minute = 0) => new Date(2024, 0, day, hour, minute);

/** Runs `fn` with the process's local time zone set to `tz`. */
function inZone(tz: string, fn: () => void) {
  const before = process.env.TZ;
  process.env.TZ = tz;
  try {
    fn();
  } finally {
    // An unset zone stays unset: assigning undefined would store the text "undefined".
    if (before === undefined) delete process.env.TZ;
    else process.env.TZ = before;
  }
}

describe("rentalEngine", () => {
  it.each([
    ["night: 14:00 to 12:00 two days later", at(3, 14), at(5, 12), "night", 2],
    ["night: same day counts at least 1", at(3, 10), at(3, 18), "night", 1],
    ["day: exactly 48 hours", at(3, 10), at(5, 10), "day", 2],
    ["day: 48 hours and a minute", at(3, 10), at(5, 10, 1), "day", 3],
    ["day: an hour counts a day", at(3, 10), at(3, 11), "day", 1],
    ["hour: 30 minutes", at(3, 10), at(3, 10, 30), "hour", 1],
    ["hour: exactly 3 hours", at(3, 10), at(3, 13), "hour", 3],
    ["hour: ISO texts are read", "2024-01-03T10:00:00Z", "2024-01-03T12:01:00Z", "hour", 3],
  ] as const)("units %s", (_, start, end, unit, n) => {
    expect(r.units(start, end, unit)).toBe(n);
  });

  // New York moved its clocks on 10 March 2024 (a 23-hour day) and 3 November 2024 (25 hours).
  it.each([
    ["night: across the spring change", [2024, 2, 9, 14], [2024, 2, 11, 12], "night", 2],
    ["night: across the spring change, from just after midnight", [2024, 2, 9, 0, 30], [2024, 2, 11, 0, 15], "night", 2],
    ["night: across the autumn change", [2024, 10, 2, 14], [2024, 10, 4, 12], "night", 2],
    ["night: across the autumn change, to just before midnight", [2024, 10, 2, 14], [2024, 10, 4, 23, 45], "night", 2],
  ] as const)("units %s in New York", (_, start, end, unit, n) => {
    inZone("America/New_York", () => {
      // The dates are made inside the zone, as local times there.
      const local = (p: readonly number[]) => new Date(p[0], p[1], p[2], p[3], p[4] ?? 0);
      expect(local(start).getTimezoneOffset()).not.toBe(local(end).getTimezoneOffset());
      expect(r.units(local(start), local(end), unit)).toBe(n);
    });
  });

  it.each([
    ["equal", at(3, 10), at(3, 10)],
    ["before", at(3, 10), at(2, 10)],
    ["unreadable", "x", at(2, 10)],
  ])("units refuses an end %s to the start", (_, start, end) => {
    expect(() => r.units(start, end, "day")).toThrow("پایان باید بعد از شروع باشد");
  });

  it.each([
    ["Wednesday to Saturday", at(3, 14), at(6, 12), 2],
    ["Thursday to Friday", at(4, 14), at(5, 12), 1],
    ["Saturday to Wednesday", at(6, 14), at(10, 12), 0],
    ["two weeks from Saturday", at(6, 14), at(20, 12), 4],
  ])("weekendNights %s", (_, start, end, n) => {
    expect(r.weekendNights(start, end)).toBe(n);
  });

  it("charge counts Thursday and Friday nights at the weekend rate", () => {
    expect(r.charge(at(3, 14), at(6, 12), "night", 1_000_000n, 1_500_000n)).toEqual({ units: 3, amount: 4_000_000n });
  });

  it.each([
    ["no weekend rate", "night", null, { units: 3, amount: 3_000_000n }],
    ["weekend rate 0", "night", 0n, { units: 3, amount: 3_000_000n }],
    ["unit day ignores the weekend rate", "day", 1_500_000n, { units: 3, amount: 3_000_000n }],
  ] as const)("charge with %s", (_, unit, weekend, result) => {
    expect(r.charge(at(3, 12), at(6, 12), unit, 1_000_000n, weekend)).toEqual(result);
  });

  it.each([
    ["hours past the grace", at(3, 10), at(3, 12, 30), "hour", 100_000n, 60, { lateUnits: 2, fee: 200_000n }],
    ["a return within the grace", at(3, 10), at(3, 10, 59), "hour", 100_000n, 60, { lateUnits: 0, fee: 0n }],
    ["an early return", at(3, 10), at(3, 9), "hour", 100_000n, 0, { lateUnits: 0, fee: 0n }],
    ["a rate of 0", at(3, 10), at(5, 10), "day", 0n, 0, { lateUnits: 0, fee: 0n }],
    ["days rounded up", at(3, 10), at(4, 10, 1), "day", 50n, 0, { lateUnits: 2, fee: 100n }],
    ["nights count as days", at(3, 10), at(4, 10), "night", 50n, 0, { lateUnits: 1, fee: 50n }],
  ] as const)("lateFee: %s", (_, due, back, unit, rate, grace, result) => {
    expect(r.lateFee(due, back, unit, rate, grace)).toEqual(result);
  });

  it.each([
    [at(3, 10), at(3, 12), at(3, 12), at(3, 14), false],
    [at(3, 10), at(3, 12), at(3, 11, 59), at(3, 13), true],
    [at(3, 10), at(3, 14), at(3, 11), at(3, 12), true],
    [at(3, 12), at(3, 14), at(3, 10), at(3, 12), false],
  ])("conflicts %#", (s1, e1, s2, e2, overlap) => {
    expect(r.conflicts({ start: s1, end: e1 }, { start: s2, end: e2 })).toBe(overlap);
  });

  it("vocabularies", () => {
    expect(r.RATE_UNITS.map((u) => r.RATE_LABEL[u])).toEqual(["شب", "روز", "ساعت"]);
    expect(r.RENTAL_STATUSES.map((s) => r.RENTAL_LABEL[s])).toEqual([
      "رزرو",
      "تحویل داده شده / مقیم",
      "بازگشت / تسویه",
      "لغو",
      "مراجعه نکرد",
    ]);
  });
});
