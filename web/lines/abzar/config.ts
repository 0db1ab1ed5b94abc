import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The tools and hardware line's product configuration, carried beside its page. */
export const ABZAR_CONFIG = {
  id: "abzar",
  name: { fa: "کلوارو ابزار و یراق", en: "Kelvaro Abzar" },
  tagline:
    "حسابداری ابزار و یراق‌فروشی با سریال و گارانتی ابزار برقی، پیگیری گارانتی به نمایندگی تا تحویل به مشتری، یراق و پیچ و مهره با واحدهای جعبه و عدد",
  category: "ساختمان و تأسیسات",
  androidId: `${ANDROID_ID_PREFIX}.abzar`,
  palette: { primary: "#ea580c", accent: "#1e3a8a" },
  archetypes: ["A", "E"],
  // The extras repeat "ai-assistant", which the base list already holds; the schema keeps both.
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["tools"],
  posLayout: "list",
  terminology: { item: "ابزار / یراق", items: "ابزار و یراق" },
  menu: [
    ...baseMenu({ item: "ابزار و یراق" }),
    { id: "abzar-rma", label: "گارانتی و نمایندگی", icon: "wrench", href: "/abzar/rma", module: "tools" },
  ],
  dashboard: [
    { widget: "sales-today", size: "sm" },
    { widget: "abzar-rma", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "low-stock", size: "sm" },
    { widget: "sales-chart", size: "lg" },
  ],
  printTemplates: ["receipt-80", "invoice-a4", "label-barcode"],
  integrations: { attributes: ["برند"], widgets: ["products"] },
  help: [
    {
      id: "abzar-rma",
      route: "/abzar/rma",
      module: "tools",
      title: "گارانتی و نمایندگی",
      summary:
        "پذیرش ابزار معیوب با سریال یا کالا، ارسال به نمایندگی، برگشت با نتیجه (تعمیر، تعویض، خارج از گارانتی) و پیامک به مشتری، تحویل؛ مدت ماندن نزد نمایندگی پیگیری می‌شود.",
      keywords: ["گارانتی", "نمایندگی", "ابزار برقی", "سریال", "تعمیر"],
      steps: [
        {
          title: "پذیرش",
          body: "مشتری و سریال (یا کالا) و ایراد را ثبت کنید؛ اگر سریال فروخته‌شده باشد کالا خودکار پیدا می‌شود.",
        },
        {
          title: "نمایندگی",
          body: "«ارسال» با انتخاب نمایندگی؛ هنگام برگشت نتیجه را انتخاب کنید تا به مشتری پیامک برود؛ سپس «تحویل».",
        },
      ],
    },
  ],
};

/** The tools line's demo data. */
export const ABZAR_DEMO = {
  categories: [
    { key: "power", name: "ابزار برقی" },
    { key: "fast", name: "پیچ و یراق" },
  ],
  items: [
    { key: "d01", code: "D01", name: "دریل شارژی ۱۸ ولت", category: "power", salePrice: "62000000", purchasePrice: "48000000", openingQty: "6", tracking: "serial" },
    { key: "g01", code: "G01", name: "فرز مینیاتوری ۸۵۰ وات", category: "power", salePrice: "28000000", purchasePrice: "21000000", openingQty: "8", tracking: "serial" },
    { key: "s01", code: "S01", name: "پیچ ام‌دی‌اف ۴×۴۰ (جعبه ۵۰۰ عددی)", category: "fast", salePrice: "950000", purchasePrice: "650000", openingQty: "40" },
  ],
  persons: [
    { key: "agent", companyName: "نمایندگی خدمات ابزار پارس", kind: "legal", roles: ["supplier"], mobile: "09120000011" },
    { key: "customer", firstName: "علی", lastName: "نوری", roles: ["customer"], mobile: "09120000012" },
  ],
  modules: {
    tools: {
      rmas: [
        { item: "d01", person: "customer", serial: "RX18-22091", problem: "باتری شارژ نمی‌گیرد", agent: "agent", status: "sent" },
        { item: "g01", person: "customer", serial: "AC85-1180", problem: "جرقه زیاد", status: "received" },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const ABZAR_LINE = defineLine(ABZAR_CONFIG, ABZAR_DEMO);
