import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The aesthetic clinic line's product configuration, carried beside its page. */
export const ZIBAEI_CONFIG = {
  id: "zibaei",
  name: { fa: "کلوارو کلینیک زیبایی", en: "Kelvaro Aesthetic" },
  tagline:
    "حسابداری کلینیک زیبایی و لیزر با نوبت‌دهی، پکیج جلسات و کسر خودکار هر جلسه، مواد مصرفی هر جلسه (بوتاکس، ژل، شات لیزر) به بهای خدمات، عکس قبل و بعد، پرونده و سهم پزشک",
  category: "سلامت و درمان",
  androidId: `${ANDROID_ID_PREFIX}.zibaei`,
  palette: { primary: "#c026d3", accent: "#f59e0b" },
  archetypes: ["H", "R", "I"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal", "loyalty"],
  verticalModules: ["clinic", "aesthetic"],
  posLayout: "appointment",
  terminology: { item: "خدمت / ماده", items: "خدمات و مواد", customer: "مراجع", customers: "مراجعان" },
  menu: [
    ...baseMenu({ item: "خدمات و مواد" }),
    { id: "zibaei-sessions", label: "جلسات و قبل/بعد", icon: "sparkles", href: "/zibaei/sessions", module: "aesthetic" },
    { id: "clinic-chart", label: "پرونده بالینی", icon: "stethoscope", href: "/clinic/chart", module: "clinic" },
    { id: "clinic-shares", label: "سهم پزشکان", icon: "hand-coins", href: "/clinic/shares", module: "clinic" },
  ],
  dashboard: [
    { widget: "zibaei-today", size: "sm" },
    { widget: "clinic-shares", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "low-stock", size: "md" },
  ],
  printTemplates: ["invoice-a4", "receipt-80"],
  integrations: { attributes: [], widgets: ["book", "enroll"] },
  help: [
    {
      id: "zibaei-sessions",
      route: "/zibaei/sessions",
      module: "aesthetic",
      title: "جلسات و قبل/بعد",
      summary:
        "ثبت هر جلسه درمان (لیزر، بوتاکس، فیلر، مزوتراپی، …) با ناحیه، اپراتور، کسر از پکیج جلسات مراجع، مواد مصرفی (خروج از انبار به بهای تمام‌شده خدمات) و عکس قبل و بعد؛ گزارش میانگین مصرف مواد هر درمان.",
      keywords: ["لیزر", "بوتاکس", "فیلر", "پکیج", "قبل و بعد", "مواد مصرفی"],
      steps: [
        { title: "پکیج", body: "پکیج جلسات (مثلاً ۶ جلسه لیزر) را در «عضویت‌ها» تعریف و به مراجع بفروشید." },
        { title: "جلسه", body: "مراجع، پکیج، درمان، ناحیه و مواد مصرفی را وارد و عکس قبل/بعد را بارگذاری کنید." },
        { title: "کنترل مصرف", body: "در گزارش مصرف، میانگین ماده هر جلسه را برای کنترل و قیمت‌گذاری ببینید." },
      ],
    },
  ],
};

/** The aesthetic clinic's demo data. */
export const ZIBAEI_DEMO = {
  units: [{ name: "واحد", precision: 0 }],
  categories: [
    { key: "srv", name: "خدمات" },
    { key: "mat", name: "مواد مصرفی" },
  ],
  items: [
    { key: "laser6", code: "L06", name: "پکیج ۶ جلسه لیزر فول‌بادی", kind: "service", category: "srv", salePrice: "180000000", vatExempt: true },
    { key: "botox", code: "B01", name: "تزریق بوتاکس", kind: "service", category: "srv", salePrice: "65000000", vatExempt: true },
    { key: "botoxv", code: "M01", name: "ویال بوتاکس ۱۰۰ واحدی", kind: "goods", category: "mat", unit: "واحد", salePrice: "0", purchasePrice: "250000", openingQty: "500" },
    { key: "gel", code: "M02", name: "ژل خنک‌کننده لیزر (۵۰۰ گرم)", kind: "goods", category: "mat", salePrice: "0", purchasePrice: "1200000", openingQty: "20" },
  ],
  persons: [
    { key: "doctor", firstName: "لیلا", lastName: "صدری", roles: ["supplier"], mobile: "09120000301" },
    { key: "client1", firstName: "نازنین", lastName: "فرهادی", roles: ["customer"], mobile: "09120000302" },
    { key: "client2", firstName: "سمیرا", lastName: "کیانی", roles: ["customer"], mobile: "09120000303" },
  ],
  modules: {
    clinic: {
      services: [{ item: "botox", minutes: 30 }],
      doctors: [{ person: "doctor", shareBp: 5000, services: ["botox"] }],
      upcoming: [{ person: "client2", doctor: "doctor", service: "botox", hour: 15 }],
    },
    aesthetic: {
      packages: [{ key: "laser", name: "لیزر فول‌بادی ۶ جلسه", item: "laser6", sessions: 6, validDays: 365 }],
      sales: [{ package: "laser", person: "client1", price: "180000000" }],
      sessions: [
        { person: "client1", package: "laser", treatment: "laser", area: "فول‌بادی", materials: [{ item: "gel", qty: "1" }], photos: true },
        { person: "client2", treatment: "botox", area: "پیشانی و خط اخم", materials: [{ item: "botoxv", qty: "40" }], photos: true },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const ZIBAEI_LINE = defineLine(ZIBAEI_CONFIG, ZIBAEI_DEMO);
