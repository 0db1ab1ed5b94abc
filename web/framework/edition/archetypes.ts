/** The eighteen business archetypes, "A" to "R". */
export const ARCHETYPE_CODES = [
  "A", "B", "C", "D", "E", "F", "G", "H", "I",
  "J", "K", "L", "M", "N", "O", "P", "Q", "R",
] as const;

export type ArchetypeCode = (typeof ARCHETYPE_CODES)[number];

export function isArchetypeCode(value: unknown): value is ArchetypeCode {
  return typeof value === "string" && (ARCHETYPE_CODES as readonly string[]).includes(value);
}

export const ARCHETYPE_KINDS = {
  A: "pos",
  B: "weighted",
  C: "matrix",
  D: "dimensional",
  E: "serial",
  F: "table-service",
  G: "job-card",
  H: "appointment",
  I: "membership",
  J: "rental",
  K: "project",
  L: "production",
  M: "field-sales",
  N: "brokerage",
  O: "lifecycle",
  P: "daily-price",
  Q: "dues",
  R: "case-file",
} as const satisfies Record<ArchetypeCode, string>;

export type ArchetypeKind = (typeof ARCHETYPE_KINDS)[ArchetypeCode];

export interface ArchetypeInfo {
  label: string;
  description: string;
}

/** What a business sees when it chooses its archetypes. */
export const ARCHETYPE_INFO: Readonly<Record<ArchetypeCode, ArchetypeInfo>> = {
  A: { label: "فروش بارکدی/لیستی", description: "صندوق سریع، اسکن، چند صندوق، شیفت" },
  B: { label: "فروش وزنی", description: "ترازو، بارکد ترازو، ضایعات و افت وزنی" },
  C: { label: "ماتریس ویژگی", description: "سایز × رنگ × … با موجودی هر ترکیب" },
  D: { label: "ابعادی/متراژی", description: "فروش متری و متر مربعی، رول، برش و باقیمانده" },
  E: { label: "سریالی/گارانتی", description: "IMEI/سریال، گارانتی، خدمات پس از فروش" },
  F: { label: "سرو میز/آشپزخانه", description: "میز، سفارش، آشپزخانه، رسپی، پیک" },
  G: { label: "کارت کار/پذیرش", description: "پذیرش، مراحل کار، تحویل، قطعه و اجرت" },
  H: { label: "نوبت‌دهی", description: "تقویم پرسنل و منابع، رزرو آنلاین، یادآور، پورسانت" },
  I: { label: "عضویت/دوره", description: "اشتراک، جلسه، شهریه، حضور و غیاب، تمدید" },
  J: { label: "اجاره/رزرو منابع", description: "اتاق، خودرو، تجهیزات؛ تقویم اشغال، ودیعه، جریمه" },
  K: { label: "پروژه/قرارداد", description: "قرارداد، صورت‌وضعیت، کسورات، هزینه پروژه" },
  L: { label: "تولید", description: "فرمول ساخت، سفارش تولید، کالای در جریان، بهای تمام‌شده" },
  M: { label: "پخش و ویزیت", description: "ویزیتور، مسیر، موقعیت، سفارش آفلاین، توزیع" },
  N: { label: "کمیسیون/واسطه‌گری", description: "معامله بین دو طرف، کارمزد، کالای امانی" },
  O: { label: "چرخه زیستی", description: "دوره پرورش/کشت، خوراک، تلفات، برداشت" },
  P: { label: "قیمت روز", description: "نرخ روزانه/لحظه‌ای و محاسبه بر اساس گرم، ارز یا تن" },
  Q: { label: "شارژ و وجوه", description: "واحدها/اعضا، شارژ دوره‌ای، کمک‌ها، صندوق" },
  R: { label: "پرونده تخصصی", description: "پرونده مشتری/بیمار، سوابق، نسخه، اندازه‌ها، بیمه" },
};
