// @vitest-environment node
import { describe, expect, it } from "vitest";
import { passengersComplete, toPassenger, type PassengerRow } from "./passengers";
import { localNoonTimestamp } from "@/frame/inputs/dates";

describe("toPassenger", () => {
  it.each<[string, PassengerRow, object]>([
    ["ten Persian digits are a national id", { name: " علی رضایی ", doc: "۰۰۱۲۳۴۵۶۷۸" }, { name: "علی رضایی", nationalId: "0012345678" }],
    ["ten Latin digits with spaces around", { name: "مینا", doc: " 0012345678 " }, { name: "مینا", nationalId: "0012345678" }],
    ["a passport number is upper-cased", { name: "Sara", doc: "p123 456" }, { name: "Sara", passportNo: "P123 456" }],
    ["five digits are a passport number", { name: "رضا", doc: "12345" }, { name: "رضا", passportNo: "12345" }],
    ["eleven digits are a passport number", { name: "رضا", doc: "00123456789" }, { name: "رضا", passportNo: "00123456789" }],
    ["Arabic-Indic digits are read too", { name: "x", doc: "٠٠١٢٣٤٥٦٧٨" }, { name: "x", nationalId: "0012345678" }],
    ["a child flag passes through", { name: "نیما", doc: "A1", child: true }, { name: "نیما", passportNo: "A1", child: true }],
    ["an unticked flag is sent as false", { name: "نیما", doc: "A1", child: false }, { name: "نیما", passportNo: "A1", child: false }],
  ])("%s", (_case, row, expected) => {
    expect(toPassenger(row)).toStrictEqual(expected);
  });

  it("leaves the child flag out when the row has none", () => {
    expect(toPassenger({ name: "a", doc: "b" })).not.toHaveProperty("child");
  });
});

describe("passengersComplete", () => {
  it.each<[string, PassengerRow[], boolean]>([
    ["every row named with a document", [{ name: "a", doc: "1" }, { name: "b", doc: "2" }], true],
    ["a name with an empty document", [{ name: "a", doc: "1" }, { name: "b", doc: "  " }], false],
    ["a document with a blank name", [{ name: " ", doc: "1" }], false],
    ["no rows", [], false],
  ])("%s", (_case, rows, expected) => {
    expect(passengersComplete(rows)).toBe(expected);
  });
});

describe("localNoonTimestamp", () => {
  it("gives the instant of 12:00 local time on the day", () => {
    const sent = localNoonTimestamp("2024-08-04")!;
    const back = new Date(sent);
    expect([back.getFullYear(), back.getMonth(), back.getDate(), back.getHours(), back.getMinutes()]).toEqual([2024, 7, 4, 12, 0]);
  });

  it("gives null for no day", () => {
    expect(localNoonTimestamp(null)).toBeNull();
  });
});
