import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The optics line's product configuration, carried beside its page. */
export const OPTIC_CONFIG = {
  id: "optic",
  name: { fa: "کلوارو اپتیک", en: "Kelvaro Optic" },
  tagline: "حسابداری عینک‌فروشی و اپتیک با نسخه چشم، سفارش عدسی به لابراتوار، فریم، بیمه تکمیلی و تحویل با پیامک",
  category: "طلا، ساعت، اپتیک",
  androidId: `${ANDROID_ID_PREFIX}.optic`,
  palette: { primary: "#4338ca", accent: "#0891b2" },
  archetypes: ["A", "R", "G"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["optic"],
  posLayout: "list",
  terminology: { item: "فریم / عدسی / کالا", items: "فریم‌ها، عدسی‌ها و کالاها" },
  menu: [
    ...baseMenu({ item: "فریم‌ها، عدسی‌ها و کالاها" }),
    { id: "optic-orders", label: "سفارش عینک", icon: "glasses", href: "/optic/orders", module: "optic" },
  ],
  dashboard: [
    { widget: "sales-today", size: "sm" },
    { widget: "optic-orders", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "top-debtors", size: "sm" },
    { widget: "sales-chart", size: "lg" },
    { widget: "low-stock", size: "md" },
  ],
  printTemplates: ["invoice-a5", "receipt-80", "label-barcode"],
  customFields: [
    { key: "frameSize", label: "سایز فریم", entity: "item", type: "text" },
    { key: "lensIndex", label: "ضریب شکست عدسی", entity: "item", type: "select", options: ["1.50", "1.56", "1.60", "1.67", "1.74"] },
    { key: "coating", label: "پوشش", entity: "item", type: "select", options: ["ساده", "آنتی‌رفلکس", "بلوکات", "فتوکرومیک"] },
  ],
  integrations: { attributes: ["frameSize", "lensIndex", "coating"], widgets: ["products"] },
  help: [
    {
      id: "optic-orders",
      route: "/optic/orders",
      module: "optic",
      title: "سفارش عینک",
      summary:
        "ثبت نسخه چشم (SPH، CYL، AXIS، ADD، PD)، سفارش فریم و عدسی با پیش‌پرداخت و سهم بیمه تکمیلی، ارسال به لابراتوار، دریافت با فاکتور خرید لابراتوار و پیامک آماده بودن، تحویل با دریافت مانده.",
      keywords: ["نسخه چشم", "عینک", "عدسی", "لابراتوار", "فریم", "بیمه تکمیلی", "PD"],
      steps: [
        {
          title: "نسخه",
          body: "مشتری را انتخاب و نسخه را وارد کنید؛ مقادیر با گام ۰٫۲۵ است، سیلندر محور لازم دارد و ADD یعنی عدسی پروگرسیو یا دوکانونی.",
        },
        {
          title: "سفارش",
          body: "فریم، عدسی، لابراتوار، هزینه لابراتوار، موعد تحویل و سهم بیمه را با پیش‌پرداخت وارد کنید؛ فاکتور فروش کامل صادر و سهم بیمه به حساب بیمه‌گر منظور می‌شود.",
        },
        {
          title: "لابراتوار و تحویل",
          body: "سفارش را به لابراتوار بفرستید، با فاکتور خرید لابراتوار و پیامک آماده بودن دریافت کنید و با دریافت مانده تحویل دهید.",
        },
      ],
    },
  ],
};

/** The optics shop's demo data. */
export const OPTIC_DEMO = {
  categories: [
    { key: "frame", name: "فریم" },
    { key: "lens", name: "عدسی" },
    { key: "acc", name: "لوازم جانبی" },
  ],
  items: [
    { key: "frame1", name: "فریم فلزی کلاسیک", category: "frame", salePrice: "18000000", purchasePrice: "11000000", openingQty: "8", reorderPoint: "2", customFields: { frameSize: "52-18-140" } },
    { key: "frame2", name: "فریم کائوچو اسپرت", category: "frame", salePrice: "12500000", purchasePrice: "7500000", openingQty: "12", reorderPoint: "3", customFields: { frameSize: "54-17-145" } },
    { key: "lens1", name: "جفت عدسی تک‌دید ۱٫۵۶ آنتی‌رفلکس", kind: "service", category: "lens", salePrice: "6500000", customFields: { lensIndex: "1.56", coating: "آنتی‌رفلکس" } },
    { key: "lens2", name: "جفت عدسی پروگرسیو ۱٫۶۰ بلوکات", kind: "service", category: "lens", salePrice: "32000000", customFields: { lensIndex: "1.60", coating: "بلوکات" } },
    { key: "solution", name: "محلول شستشوی عدسی", category: "acc", salePrice: "450000", purchasePrice: "280000", openingQty: "30" },
  ],
  persons: [
    { key: "lab", companyName: "لابراتوار عدسی نور", kind: "legal", roles: ["supplier"], mobile: "09120000031" },
    { key: "insurer", companyName: "بیمه تکمیلی آسیا", kind: "legal", roles: ["supplier"], mobile: "09120000032" },
    { key: "cust1", firstName: "مریم", lastName: "کاظمی", roles: ["customer"], mobile: "09120000033" },
    { key: "cust2", firstName: "حسن", lastName: "رستمی", roles: ["customer"], mobile: "09120000034" },
  ],
  modules: {
    optic: {
      orders: [
        {
          person: "cust1",
          rx: { od: { sph: -2.25, cyl: -0.75, axis: 90, add: null }, os: { sph: -2, cyl: 0, axis: null, add: null }, pd: 63 },
          frame: "frame1",
          lens: "lens1",
          labCost: "3000000",
          deposit: "10000000",
          insurerShare: "0",
          stage: "at-lab",
        },
        {
          person: "cust2",
          rx: { od: { sph: 1.5, cyl: 0, axis: null, add: 2 }, os: { sph: 1.75, cyl: -0.5, axis: 180, add: 2 }, pd: 65 },
          frame: "frame2",
          lens: "lens2",
          labCost: "15000000",
          deposit: "20000000",
          insurerShare: "8000000",
          stage: "received",
        },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const OPTIC_LINE = defineLine(OPTIC_CONFIG, OPTIC_DEMO);
