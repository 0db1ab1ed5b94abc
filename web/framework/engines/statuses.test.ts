// @vitest-environment node
import {
  appointmentVocabulary,
  duesVocabulary,
  fieldSalesVocabulary,
  lifecycleVocabulary,
  membershipVocabulary,
  productionVocabulary,
  serialVocabulary,
} from "@/framework/engines";

describe("archetype vocabularies", () => {
  it("every listed status has its label, in order", () => {
    const { SERVICE_STATUSES, SERVICE_STATUS_LABEL } = serialVocabulary;
    expect(SERVICE_STATUSES.map((s) => SERVICE_STATUS_LABEL[s])).toEqual([
      "پذیرش شد",
      "در حال عیب‌یابی",
      "ارسال به شرکت گارانتی",
      "در حال تعمیر",
      "آماده تحویل",
      "تحویل شد",
      "لغو شد",
    ]);
    const p = productionVocabulary;
    expect(p.PRODUCTION_STATUSES.map((s) => p.PRODUCTION_STATUS_LABEL[s])).toEqual([
      "برنامه‌ریزی‌شده",
      "در حال تولید",
      "تکمیل‌شده",
      "لغوشده",
    ]);
    const f = fieldSalesVocabulary;
    expect(f.VISIT_OUTCOMES.map((s) => f.VISIT_OUTCOME_LABEL[s])).toEqual(["سفارش گرفت", "بدون سفارش", "مغازه بسته", "فقط وصول"]);
    expect(f.TRIP_STATUSES.map((s) => f.TRIP_STATUS_LABEL[s])).toEqual(["در حال بارگیری", "در مسیر", "تسویه‌شده"]);
    expect(f.DELIVERY_STATUS_LABEL).toEqual({ pending: "در انتظار", delivered: "تحویل شد", failed: "تحویل نشد" });
    const d = duesVocabulary;
    expect(d.DUES_METHODS.map((m) => d.DUES_METHOD_LABEL[m])).toEqual([
      "مبلغ ثابت هر واحد",
      "تقسیم مساوی",
      "به نسبت متراژ",
      "به نسبت نفرات",
      "به نسبت ضریب",
    ]);
    const l = lifecycleVocabulary;
    expect(l.CYCLE_KINDS.map((k) => l.CYCLE_KIND_LABEL[k])).toEqual(["دوره پرورش", "دوره کشت"]);
    expect(Object.keys(l.CYCLE_ENTRY_LABEL)).toHaveLength(9);
    expect(Object.keys(membershipVocabulary.MEMBERSHIP_STATUS_LABEL)).toEqual(["upcoming", "active", "frozen", "expired", "exhausted", "cancelled"]);
    expect(appointmentVocabulary.APPOINTMENT_STATUS_LABEL["no-show"]).toBe("نیامد");
  });

  it("the week starts on Saturday; Friday has no working hours", () => {
    const { WEEKDAY_NAMES, DEFAULT_WORK_HOURS } = appointmentVocabulary;
    expect(WEEKDAY_NAMES[0]).toBe("شنبه");
    expect(WEEKDAY_NAMES[6]).toBe("جمعه");
    expect(fieldSalesVocabulary.WEEKDAY_NAMES).toEqual(WEEKDAY_NAMES);
    expect(DEFAULT_WORK_HOURS[0]).toEqual(["09:00-13:00", "16:00-21:00"]);
    expect(DEFAULT_WORK_HOURS[4]).toEqual(["09:00-13:00", "16:00-21:00"]);
    expect(DEFAULT_WORK_HOURS[5]).toEqual(["09:00-14:00"]);
    expect(DEFAULT_WORK_HOURS[6]).toEqual([]);
  });
});
