import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

export const HAIR_TYPES = ["معمولی", "خشک", "چرب", "رنگ‌شده", "فر"] as const;
export const SKIN_TYPES = ["معمولی", "خشک", "چرب", "مختلط", "حساس"] as const;

/** The salon line's product configuration, carried beside its pages. */
export const SALON_CONFIG = {
  id: "salon",
  name: { fa: "کلوارو سالن", en: "Kelvaro Salon" },
  tagline:
    "حسابداری و نوبت‌دهی آرایشگاه و سالن زیبایی با تقویم پرسنل، رزرو آنلاین، پورسانت، پکیج جلسات و پرونده مشتری",
  category: "خدمات و نوبت‌دهی",
  androidId: `${ANDROID_ID_PREFIX}.salon`,
  palette: { primary: "#be185d", accent: "#7c3aed" },
  archetypes: ["H", "A"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["salon"],
  posLayout: "tiles",
  terminology: { item: "خدمت / محصول", items: "خدمات و محصولات", customer: "مشتری" },
  menu: [
    ...baseMenu({ item: "خدمات و محصولات" }),
    { id: "salon-packages", label: "پکیج‌ها", icon: "package", href: "/salon/packages", module: "salon" },
    { id: "salon-client", label: "پرونده مشتری", icon: "contact", href: "/salon/client", module: "salon" },
  ],
  dashboard: [
    { widget: "sales-today", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "avg-basket", size: "sm" },
    { widget: "top-debtors", size: "sm" },
    { widget: "sales-chart", size: "lg" },
    { widget: "salon-packages", size: "md" },
    { widget: "low-stock", size: "md" },
  ],
  printTemplates: ["receipt-80", "invoice-a5"],
  customFields: [
    { key: "hairType", label: "نوع مو", entity: "person", type: "select", options: [...HAIR_TYPES] },
    { key: "skinType", label: "نوع پوست", entity: "person", type: "select", options: [...SKIN_TYPES] },
  ],
  integrations: { attributes: [], widgets: ["book", "products"] },
  help: [
    {
      id: "salon-packages",
      route: "/salon/packages",
      module: "salon",
      title: "پکیج‌ها",
      summary:
        "تعریف پکیج چندجلسه‌ای (مثلاً ۱۰ جلسه لیزر) با قیمت یکجا و مدت اعتبار، فروش به مشتری و مصرف خودکار جلسه هنگام «انجام شد» نوبت.",
      keywords: ["پکیج", "جلسه", "لیزر", "پیش‌خرید", "عروس"],
      steps: [
        {
          title: "تعریف",
          body: "نام، خدمات مشمول، تعداد جلسات، قیمت و مدت اعتبار را وارد کنید؛ درصد صرفه نسبت به قیمت تک‌جلسه نمایش داده می‌شود.",
        },
        {
          title: "فروش و مصرف",
          body: "پکیج را به مشتری بفروشید (فاکتور یکجا). وقتی نوبت آن مشتری برای یکی از خدمات پکیج «انجام شد» شود، به‌جای فاکتور جدید یک جلسه از پکیج کم می‌شود؛ پکیج زودانقضاتر اول مصرف می‌شود.",
        },
      ],
    },
    {
      id: "salon-client",
      route: "/salon/client",
      module: "salon",
      title: "پرونده مشتری",
      summary: "فرمول رنگ و مواد، حساسیت‌ها و یادداشت‌های هر مشتری، پکیج‌ها و جلسات باقی‌مانده، سابقه نوبت‌ها با پرسنل و جمع خرید.",
      keywords: ["پرونده", "فرمول رنگ", "حساسیت", "سابقه", "مشتری"],
      steps: [
        {
          title: "یادداشت",
          body: "مشتری را جستجو کنید و فرمول رنگ (مثلاً ۷.۱ + اکسیدان ۶٪)، حساسیت‌ها یا یادداشت ثبت کنید تا در مراجعه بعد پیش چشم پرسنل باشد.",
        },
      ],
    },
  ],
};

const service = (key: string, code: string, name: string, category: string, salePrice: string) => ({
  key,
  code,
  name,
  category,
  kind: "service" as const,
  salePrice,
});

/** The salon line's demo data. */
export const SALON_DEMO = {
  categories: [
    { key: "hair", name: "خدمات مو" },
    { key: "skin", name: "پوست و لیزر" },
    { key: "nail", name: "ناخن" },
    { key: "retail", name: "محصولات" },
  ],
  items: [
    service("cut", "S01", "کوتاهی مو", "hair", "3500000"),
    service("color", "S02", "رنگ مو", "hair", "9000000"),
    service("laser", "S03", "لیزر موهای زائد", "skin", "6000000"),
    service("facial", "S04", "پاکسازی پوست", "skin", "4500000"),
    service("manicure", "S05", "مانیکور", "nail", "5000000"),
    {
      key: "shampoo",
      code: "P01",
      name: "شامپو تخصصی موی رنگ‌شده",
      category: "retail",
      salePrice: "2800000",
      purchasePrice: "1900000",
      openingQty: "12",
      reorderPoint: "4",
    },
  ],
  persons: [
    {
      key: "c1",
      firstName: "نازنین",
      lastName: "کریمی",
      roles: ["customer"],
      mobile: "09120000071",
      customFields: { hairType: "رنگ‌شده", skinType: "حساس" },
    },
    {
      key: "c2",
      firstName: "الهام",
      lastName: "صادقی",
      roles: ["customer"],
      mobile: "09120000072",
      customFields: { hairType: "خشک", skinType: "مختلط" },
    },
    { key: "st1", firstName: "مهسا", lastName: "نوری", roles: ["employee"], mobile: "09120000073" },
    { key: "st2", firstName: "سمیرا", lastName: "جعفری", roles: ["employee"], mobile: "09120000074" },
  ],
  modules: {
    salon: {
      services: [
        { item: "cut", minutes: 45 },
        { item: "color", minutes: 120 },
        { item: "laser", minutes: 30 },
        { item: "facial", minutes: 60 },
        { item: "manicure", minutes: 45 },
      ],
      staff: [
        { person: "st1", name: "مهسا نوری", commissionBp: 3000, items: ["cut", "color", "facial"] },
        { person: "st2", name: "سمیرا جعفری", commissionBp: 2500, items: ["laser", "manicure"] },
      ],
      packages: [
        { name: "۱۰ جلسه لیزر", items: ["laser"], sessions: 10, price: "48000000", validDays: 365 },
        { name: "پکیج مانیکور ماهانه", items: ["manicure"], sessions: 4, price: "17000000", validDays: 60 },
      ],
      sold: [{ person: "c1", package: "۱۰ جلسه لیزر", paid: "48000000" }],
      appointments: [
        { person: "c1", staff: "سمیرا جعفری", item: "laser", hour: 10 },
        { person: "c2", staff: "مهسا نوری", item: "color", hour: 14 },
      ],
      notes: [
        { person: "c1", kind: "formula", text: "۷.۱ + اکسیدان ۶٪، ۳۵ دقیقه" },
        { person: "c1", kind: "allergy", text: "حساسیت به آمونیاک" },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the client file's module loads. */
export const SALON_LINE = defineLine(SALON_CONFIG, SALON_DEMO);
