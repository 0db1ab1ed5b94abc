// @vitest-environment node
import { caseFileEngine as c, type FormField } from "@/framework/engines";

const vitals = c.PRESETS.vitals.fields;
const optometry = c.PRESETS.optometry.fields;

describe("caseFileEngine.validate", () => {
  it.each([
    ["Persian digits and decimal point", { temp: "۳۶٫۶" }, { temp: 36.6 }],
    ["a number as such", { pulse: 72 }, { pulse: 72 }],
    ["the bounds themselves", { bp_sys: 50, bp_dia: "160" }, { bp_sys: 50, bp_dia: 160 }],
    ["a quarter step", { sph_R: "-1.75", axis_L: "180" }, { sph_R: -1.75, axis_L: 180 }],
  ])("accepts %s", (_, entered, values) => {
    const fields = [...vitals, ...optometry];
    expect(c.validate(fields, entered)).toEqual({ values, errors: {} });
  });

  it.each([
    [{ temp: 36.65 }, "temp", "دما باید مضرب 0.1 باشد"],
    [{ sph_R: "1.3" }, "sph_R", "SPH راست باید مضرب 0.25 باشد"],
    [{ pulse: 300 }, "pulse", "نبض خارج از محدوده است"],
    [{ pulse: 19 }, "pulse", "نبض خارج از محدوده است"],
    [{ pulse: "abc" }, "pulse", "نبض عدد نیست"],
    [{ pulse: NaN }, "pulse", "نبض عدد نیست"],
    [{ x: 1 }, "x", "فیلد ناشناخته"],
    [{ use: "دوربین" }, "use", "کاربرد: گزینه نامعتبر"],
  ])("refuses %j", (entered, key, message) => {
    const result = c.validate([...vitals, ...optometry], entered);
    expect(result.errors).toEqual({ [key]: message });
    expect(result.values).toEqual({});
  });

  const form: FormField[] = [
    { key: "name", label: "نام", type: "text", required: true },
    { key: "note", label: "یادداشت", type: "text" },
    { key: "paid", label: "پرداخت", type: "bool" },
    { key: "at", label: "تاریخ", type: "date" },
    { key: "use", label: "کاربرد", type: "select", options: ["دور", "نزدیک"] },
  ];

  it("a required empty field is reported; an optional empty one is left out", () => {
    for (const empty of [undefined, null, "", "  "]) {
      expect(c.validate(form, { name: empty, note: empty })).toEqual({ values: {}, errors: { name: "نام لازم است" } });
    }
  });

  it("reads texts, booleans, dates and choices", () => {
    expect(
      c.validate(form, { name: "x".repeat(600), paid: "true", at: "2024-03-20T10:00:00Z", use: "دور" }).values,
    ).toEqual({ name: "x".repeat(500), paid: true, at: "2024-03-20", use: "دور" });
    expect(c.validate(form, { name: 5, paid: false }).values).toEqual({ name: "5", paid: false });
    expect(c.validate(form, { name: "a", paid: "yes" }).values.paid).toBe(false);
    expect(c.validate(form, { name: "a", at: "not a date" }).errors).toEqual({ at: "تاریخ: تاریخ نامعتبر" });
  });

  it("presets carry their fields", () => {
    expect(c.PRESETS.vitals.name).toBe("علائم حیاتی");
    expect(optometry.map((f) => f.key)).toEqual(["sph_R", "cyl_R", "axis_R", "sph_L", "cyl_L", "axis_L", "add", "pd", "use"]);
    expect(optometry.find((f) => f.key === "cyl_L")).toMatchObject({ label: "CYL چپ", min: -10, max: 10, step: 0.25 });
    expect(c.PRESETS.tailor.fields.find((f) => f.key === "hip")).toMatchObject({ label: "دور باسن", unit: "سانتی‌متر", min: 30, max: 220, step: 0.5 });
  });
});

describe("caseFileEngine entries", () => {
  const entries = [
    { at: "2024-03-03T00:00:00Z", data: { weight: "", pulse: 70 } },
    { at: "2024-03-01T00:00:00Z", data: { weight: 80, pulse: "72", note: "a" } },
    { at: "2024-03-02T00:00:00Z", data: { weight: 81, note: null } },
  ];

  it("series keeps numeric values, oldest first", () => {
    expect(c.series(entries, "weight")).toEqual([
      { at: "2024-03-01T00:00:00Z", value: 80 },
      { at: "2024-03-02T00:00:00Z", value: 81 },
    ]);
    expect(c.series(entries, "pulse").map((p) => p.value)).toEqual([70]);
  });

  it("latest never lets an empty value replace an earlier one", () => {
    expect(c.latest(entries)).toEqual({ weight: 81, pulse: 70, note: "a" });
    expect(c.latest([])).toEqual({});
  });
});

describe("caseFileEngine.insuranceSplit", () => {
  it.each([
    [10_000_000n, 7000, 5_000_000n, 5_000_000n, 5_000_000n],
    [10_000_000n, 7000, undefined, 7_000_000n, 3_000_000n],
    [10_000_000n, 7000, 0n, 7_000_000n, 3_000_000n],
    [1n, 5000, undefined, 1n, 0n],
    [1000n, 0, undefined, 0n, 1000n],
    [1000n, 10000, undefined, 1000n, 0n],
  ])("%s at %s with cap %s", (amount, rate, cap, insurer, patient) => {
    expect(c.insuranceSplit(amount, rate, cap)).toEqual({ insurer, patient });
  });

  it.each([10001, -1, 12.5])("refuses cover %s", (rate) => {
    expect(() => c.insuranceSplit(100n, rate)).toThrow("درصد تعهد نامعتبر است");
  });

  it("vocabularies", () => {
    expect(c.FIELD_TYPES).toEqual(["text", "number", "select", "date", "bool"]);
    expect(c.ENTRY_KINDS.map((k) => c.ENTRY_LABEL[k])).toEqual(["مراجعه", "اندازه‌گیری", "نسخه", "یادداشت"]);
  });
});
