import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The dental line's product configuration, carried beside its page. */
export const DANDAN_CONFIG = {
  id: "dandan",
  name: { fa: "کلوارو دندانپزشکی", en: "Kelvaro Dental" },
  tagline:
    "حسابداری مطب و کلینیک دندانپزشکی با نوبت‌دهی، چارت دندان FDI، طرح درمان چندجلسه‌ای با پیش‌پرداخت و اقساط، فاکتور هر جلسه، سفارش و هزینه لابراتوار، پرونده رمزنگاری‌شده و سهم پزشک",
  category: "سلامت و درمان",
  androidId: `${ANDROID_ID_PREFIX}.dandan`,
  palette: { primary: "#0284c7", accent: "#14b8a6" },
  archetypes: ["H", "R"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["clinic", "dental"],
  posLayout: "appointment",
  terminology: { item: "خدمت", items: "خدمات", customer: "بیمار", customers: "بیماران" },
  menu: [
    ...baseMenu({ item: "خدمات" }),
    { id: "clinic-chart", label: "پرونده بالینی", icon: "stethoscope", href: "/clinic/chart", module: "clinic" },
    { id: "dandan-plans", label: "چارت و طرح درمان", icon: "smile", href: "/dandan/plans", module: "dental" },
    { id: "clinic-shares", label: "سهم پزشکان", icon: "hand-coins", href: "/clinic/shares", module: "clinic" },
  ],
  dashboard: [
    { widget: "dandan-plans", size: "sm" },
    { widget: "clinic-shares", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["invoice-a4", "receipt-80"],
  integrations: { attributes: [], widgets: ["book"] },
  help: [
    {
      id: "dandan-plans",
      route: "/dandan/plans",
      module: "dental",
      title: "چارت و طرح درمان",
      summary:
        "چارت دندان FDI (دائمی و شیری) با وضعیت هر دندان؛ طرح درمان با ردیف‌های دندان و خدمت، تعرفه و هزینه لابراتوار؛ پیش‌پرداخت و اقساط ماهانه با وضعیت پرداخت؛ انجام هر ردیف در جلسه با فاکتور و به‌روزرسانی چارت؛ ارسال و دریافت کار لابراتوار.",
      keywords: ["دندان", "چارت", "طرح درمان", "اقساط", "لابراتوار", "روکش", "عصب‌کشی"],
      steps: [
        { title: "چارت", body: "بیمار را انتخاب و روی هر دندان وضعیت آن را ثبت کنید." },
        {
          title: "طرح درمان",
          body: "ردیف‌ها (دندان، خدمت، لابراتوار)، پیش‌پرداخت و تعداد قسط را وارد کنید؛ جدول اقساط ساخته می‌شود.",
        },
        {
          title: "جلسه درمان",
          body: "پس از انجام هر ردیف «انجام شد» بزنید؛ فاکتور همان ردیف صادر و چارت به‌روز می‌شود. ردیف لابراتواری تا دریافت کار قابل انجام نیست.",
        },
      ],
    },
  ],
};

const service = (key: string, code: string, name: string, salePrice: string) => ({
  key,
  code,
  name,
  kind: "service" as const,
  category: "dent",
  salePrice,
  vatExempt: true,
});

/** The dental line's demo data. */
export const DANDAN_DEMO = {
  categories: [{ key: "dent", name: "خدمات دندانپزشکی" }],
  items: [
    service("exam", "D01", "معاینه و مشاوره", "1500000"),
    service("fill", "D02", "ترمیم کامپوزیت", "9000000"),
    service("rct", "D03", "عصب‌کشی مولر", "28000000"),
    service("crown", "D04", "روکش زیرکونیا", "45000000"),
    service("scale", "D05", "جرم‌گیری و بروساژ", "4000000"),
  ],
  persons: [
    { key: "dentist", firstName: "نگار", lastName: "سعیدی", roles: ["supplier"], mobile: "09120000021" },
    { key: "lab", companyName: "لابراتوار دندانی آرین", kind: "legal", roles: ["supplier"], mobile: "02188000022" },
    { key: "p1", firstName: "مریم", lastName: "احمدی", roles: ["customer"], mobile: "09120000023" },
    { key: "p2", firstName: "علی", lastName: "کریمی", roles: ["customer"], mobile: "09120000024" },
  ],
  modules: {
    clinic: {
      services: [
        { item: "exam", minutes: 15 },
        { item: "fill", minutes: 45 },
        { item: "rct", minutes: 60 },
        { item: "scale", minutes: 30 },
      ],
      practitioners: [{ person: "dentist", shareBp: 4000, items: ["exam", "fill", "rct", "scale"] }],
      appointments: [{ person: "p1", practitioner: "dentist", item: "scale", inDays: 1, hour: 16 }],
    },
    dental: {
      charts: [
        {
          person: "p1",
          teeth: [
            { tooth: 36, state: "caries", surfaces: "MO" },
            { tooth: 46, state: "root-canal", surfaces: "" },
            { tooth: 18, state: "missing", surfaces: "" },
            { tooth: 25, state: "caries", surfaces: "O" },
          ],
        },
      ],
      plans: [
        {
          person: "p1",
          installmentN: 3,
          downPayment: "20000000",
          items: [
            { tooth: 25, item: "fill", toState: "filled", done: true },
            { tooth: 36, item: "rct", toState: "root-canal" },
            { tooth: 36, item: "crown", labFee: "12000000", lab: "lab", labStatus: "sent", toState: "crown" },
          ],
        },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const DANDAN_LINE = defineLine(DANDAN_CONFIG, DANDAN_DEMO);
