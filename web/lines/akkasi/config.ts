import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The photo studio's product configuration, carried beside its page. */
export const AKKASI_CONFIG = {
  id: "akkasi",
  name: { fa: "کلوارو آتلیه و عکاسی", en: "Kelvaro Studio" },
  tagline:
    "حسابداری آتلیه و استودیو عکاسی با رزرو پکیج و بیعانه، انتخاب فریم‌ها توسط مشتری و محاسبه چاپ اضافه بر پکیج، آلبوم، مراحل روتوش و چاپ، تحویل فایل و پیامک",
  category: "خدمات و نوبت‌دهی",
  androidId: `${ANDROID_ID_PREFIX}.akkasi`,
  palette: { primary: "#18181b", accent: "#f59e0b" },
  archetypes: ["G", "H"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["studio"],
  posLayout: "appointment",
  terminology: { item: "پکیج/خدمت", items: "پکیج‌ها و خدمات" },
  menu: [
    ...baseMenu({ item: "پکیج‌ها و خدمات" }),
    { id: "akkasi-orders", label: "سفارش‌های آتلیه", icon: "camera", href: "/akkasi/orders", module: "studio" },
  ],
  dashboard: [
    { widget: "akkasi-today", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "top-items", size: "md" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["invoice-a4", "receipt-80"],
  integrations: { attributes: [], widgets: ["book", "products"] },
  help: [
    {
      id: "akkasi-orders",
      route: "/akkasi/orders",
      module: "studio",
      title: "سفارش‌های آتلیه",
      summary:
        "رزرو جلسه عکاسی با پکیج (تعداد چاپ شامل پکیج، قیمت هر چاپ اضافه، آلبوم) و بیعانه؛ عکاسی (پیامک انتخاب) ← ثبت فریم‌های انتخابی (مثل ۱۲، ۱۵-۱۸) ← روتوش ← چاپ ← آماده (لینک تحویل فایل، پیامک) ← تحویل با فاکتور.",
      keywords: ["آتلیه", "عکاسی", "پکیج", "انتخاب عکس", "آلبوم", "روتوش"],
      steps: [
        { title: "رزرو", body: "مشتری، پکیج، زمان عکاسی، سهمیه چاپ، قیمت چاپ اضافه و آلبوم را ثبت و بیعانه بگیرید." },
        { title: "انتخاب", body: "فریم‌های انتخابی مشتری را با شماره یا بازه وارد کنید؛ چاپ اضافه خودکار محاسبه می‌شود." },
        { title: "تحویل", body: "لینک یا روش تحویل فایل‌ها را ثبت کنید؛ در تحویل فاکتور صادر و مانده تسویه می‌شود." },
      ],
    },
  ],
};

const pkg = (key: string, code: string, name: string, salePrice: string) => ({
  key,
  code,
  name,
  kind: "service" as const,
  category: "packages",
  salePrice,
});

/** The photo studio's demo data. */
export const AKKASI_DEMO = {
  categories: [{ key: "packages", name: "پکیج عکاسی" }],
  items: [
    pkg("kids", "S01", "پکیج عکاسی کودک (۲۰ عکس)", "45000000"),
    pkg("family", "S02", "پکیج عکاسی خانوادگی (۳۰ عکس)", "70000000"),
    pkg("personal", "S03", "عکس پرسنلی (۶ قطعه)", "2500000"),
  ],
  persons: [
    { key: "c1", firstName: "نرگس", lastName: "رحیمی", roles: ["customer"], mobile: "09120000021" },
    { key: "c2", firstName: "حمید", lastName: "صادقی", roles: ["customer"], mobile: "09120000022" },
  ],
  modules: {
    studio: {
      orders: [
        {
          person: "c1",
          pkg: "kids",
          included: 20,
          printPrice: "900000",
          album: true,
          albumPrice: "18000000",
          inDays: -3,
          deposit: "15000000",
          stage: "shot",
        },
        {
          person: "c2",
          pkg: "family",
          included: 30,
          printPrice: "900000",
          album: false,
          albumPrice: "0",
          inDays: -6.5,
          deposit: "20000000",
          stage: "selected",
          frames: "1-15, 22, 25-36",
        },
        { person: "c1", pkg: "personal", included: 6, printPrice: "400000", album: false, albumPrice: "0", inDays: 1.25, deposit: "0" },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const AKKASI_LINE = defineLine(AKKASI_CONFIG, AKKASI_DEMO);
