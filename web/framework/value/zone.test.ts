// @vitest-environment node
import { afterEach, describe, expect, it } from "vitest";
import { dayInZone, zonedInstant } from "./zone";

const before = process.env.TZ;
afterEach(() => {
  process.env.TZ = before;
});

describe("the business's clock", () => {
  it.each(["Asia/Dubai", "UTC", "America/Los_Angeles", "Pacific/Kiritimati", "Asia/Tehran"])(
    "reads a day and time on Tehran's clock whatever the device's zone (%s)",
    (deviceZone) => {
      process.env.TZ = deviceZone;
      expect(zonedInstant("2025-03-10", "09:30")).toBe("2025-03-10T06:00:00.000Z");
      expect(zonedInstant("2025-03-10", "00:00")).toBe("2025-03-09T20:30:00.000Z");
      expect(zonedInstant("2025-03-10", "09:30", "Asia/Dubai")).toBe("2025-03-10T05:30:00.000Z");
      expect(dayInZone(Date.parse("2025-03-09T20:29:00Z"))).toBe("2025-03-09");
      expect(dayInZone(Date.parse("2025-03-09T20:30:00Z"))).toBe("2025-03-10");
      expect(dayInZone(Date.parse("2025-03-10T02:00:00Z"), "America/Los_Angeles")).toBe("2025-03-09");
    },
  );

  it.each<[string, string, string, string | null]>([
    ["a summer hour in a zone that changes its clock", "2024-07-01", "09:30", "2024-07-01T16:30:00.000Z"],
    ["an hour the clock skips", "2024-03-10", "02:30", "2024-03-10T10:30:00.000Z"],
    ["an hour the clock runs twice: the first", "2024-11-03", "01:30", "2024-11-03T08:30:00.000Z"],
    ["no day", "", "09:30", null],
    ["no time", "2024-07-01", "9:3", null],
    ["an hour past the day", "2024-07-01", "24:00", null],
  ])("%s", (_, day, time, instant) => {
    expect(zonedInstant(day, time, "America/Los_Angeles")).toBe(instant);
  });

  it("takes a zone the platform does not know as Tehran", () => {
    expect(zonedInstant("2025-03-10", "09:30", "Mars/Olympus")).toBe("2025-03-10T06:00:00.000Z");
  });
});
