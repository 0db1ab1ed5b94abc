import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The clinic line's product configuration, carried beside its pages. */
export const CLINIC_CONFIG = {
  id: "clinic",
  name: { fa: "کلوارو مطب و کلینیک", en: "Kelvaro Clinic" },
  tagline: "حسابداری و نوبت‌دهی مطب و کلینیک با پرونده بالینی رمزنگاری‌شده، تعرفه و بیمه، سهم پزشک و رزرو آنلاین",
  category: "سلامت و درمان",
  androidId: `${ANDROID_ID_PREFIX}.clinic`,
  palette: { primary: "#0369a1", accent: "#059669" },
  archetypes: ["H", "R"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["clinic"],
  posLayout: "list",
  terminology: { item: "خدمت / دارو", items: "خدمات و تعرفه‌ها", customer: "بیمار", customers: "بیماران" },
  menu: [
    ...baseMenu({ item: "خدمات و تعرفه‌ها" }),
    { id: "clinic-chart", label: "پرونده بالینی", icon: "stethoscope", href: "/clinic/chart", module: "clinic" },
    { id: "clinic-shares", label: "سهم پزشکان", icon: "hand-coins", href: "/clinic/shares", module: "clinic" },
  ],
  dashboard: [
    { widget: "sales-today", size: "sm" },
    { widget: "clinic-shares", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "top-debtors", size: "sm" },
    { widget: "sales-chart", size: "lg" },
  ],
  printTemplates: ["invoice-a5", "receipt-80"],
  customFields: [
    { key: "insuranceNo", label: "شماره بیمه", entity: "person", type: "text", searchable: true },
    {
      key: "bloodType",
      label: "گروه خون",
      entity: "person",
      type: "select",
      options: ["A+", "A-", "B+", "B-", "AB+", "AB-", "O+", "O-"],
    },
  ],
  integrations: { attributes: [], widgets: ["book"] },
  help: [
    {
      id: "clinic-chart",
      route: "/clinic/chart",
      module: "clinic",
      title: "پرونده بالینی",
      summary:
        "یادداشت بالینی ساخت‌یافته (شکایت، سابقه، معاینه، تشخیص، نسخه، برنامه) با رمزنگاری؛ فقط کادر درمان می‌بیند و هر مشاهده در لاگ ثبت می‌شود.",
      keywords: ["پرونده", "بیمار", "تشخیص", "نسخه", "محرمانه", "کادر درمان"],
      steps: [
        {
          title: "کادر درمان",
          body: "در تنظیمات همین صفحه کاربرانی را که اجازه دیدن پرونده بالینی دارند انتخاب کنید (منشی و حسابدار معمولاً نه).",
        },
        {
          title: "یادداشت",
          body: "بیمار را جستجو و یادداشت ویزیت را در بخش‌های ساخت‌یافته ثبت کنید؛ محتوا رمزنگاری‌شده ذخیره می‌شود. پرونده، خدمات، تعرفه و سهم بیمه در «ابزارهای صنفی ← پرونده» است.",
        },
      ],
    },
    {
      id: "clinic-shares",
      route: "/clinic/shares",
      module: "clinic",
      title: "سهم پزشکان",
      summary: "سهم هر پزشک از نوبت‌های انجام‌شده (درصد سهم در تنظیم پرسنل نوبت‌دهی)، ثبت سند تعهد و پرداخت.",
      keywords: ["سهم پزشک", "حق‌الزحمه", "پزشک", "تسویه"],
      steps: [
        {
          title: "تسویه",
          body: "برای هر پزشک «تسویه» را بزنید: سند هزینه سهم پزشک و بستانکاری پزشک ثبت و در صورت پرداخت، وجه از صندوق/بانک پرداخت می‌شود؛ هر نوبت فقط یک بار تسویه می‌شود.",
        },
      ],
    },
  ],
};

/** The clinic's demo data. */
export const CLINIC_DEMO = {
  categories: [
    { key: "visit", name: "ویزیت" },
    { key: "proc", name: "خدمات درمانی" },
  ],
  items: [
    { key: "gp", code: "V01", name: "ویزیت پزشک عمومی", kind: "service", category: "visit", salePrice: "2500000", vatExempt: true },
    { key: "spec", code: "V02", name: "ویزیت متخصص داخلی", kind: "service", category: "visit", salePrice: "4500000", vatExempt: true },
    { key: "inject", code: "P01", name: "تزریق و سرم‌تراپی", kind: "service", category: "proc", salePrice: "1800000", vatExempt: true },
  ],
  persons: [
    { key: "doctor1", firstName: "علی", lastName: "حسینی", roles: ["supplier"], mobile: "09120000101" },
    { key: "doctor2", firstName: "مینا", lastName: "رحیمی", roles: ["supplier"], mobile: "09120000102" },
    { key: "insurer", companyName: "بیمه سلامت نمونه", kind: "legal", roles: ["customer"] },
    {
      key: "patient1",
      firstName: "رضا",
      lastName: "کریمی",
      roles: ["customer"],
      mobile: "09120000103",
      customFields: { insuranceNo: "1234567890", bloodType: "O+" },
    },
    { key: "patient2", firstName: "زهرا", lastName: "موسوی", roles: ["customer"], mobile: "09120000104" },
  ],
  modules: {
    clinic: {
      services: [
        { item: "gp", minutes: 15 },
        { item: "spec", minutes: 20 },
        { item: "inject", minutes: 30 },
      ],
      doctors: [
        { person: "doctor1", shareBp: 6000, services: ["gp", "inject"] },
        { person: "doctor2", shareBp: 7000, services: ["spec"] },
      ],
      done: [
        { person: "patient1", doctor: "doctor1", service: "gp", hoursAgo: 3 },
        { person: "patient2", doctor: "doctor2", service: "spec", hoursAgo: 2 },
        { person: "patient1", doctor: "doctor1", service: "inject", hoursAgo: 1 },
      ],
      upcoming: [{ person: "patient2", doctor: "doctor1", service: "gp", hour: 17 }],
      notes: [
        {
          person: "patient1",
          note: {
            complaint: "سرفه و تب از سه روز پیش",
            exam: "دمای بدن ۳۸٫۲، ریه پاک",
            diagnosis: "عفونت ویروسی دستگاه تنفس فوقانی",
            prescription: "استامینوفن ۵۰۰، هر ۶ ساعت",
            plan: "استراحت، مایعات فراوان، مراجعه در صورت تداوم تب",
          },
        },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the pages' module loads. */
export const CLINIC_LINE = defineLine(CLINIC_CONFIG, CLINIC_DEMO);
