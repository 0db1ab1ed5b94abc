import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The tailoring and couture line's product configuration, carried beside its page. */
export const MEZON_CONFIG = {
  id: "mezon",
  name: { fa: "کلوارو خیاطی و مزون", en: "Kelvaro Mezon" },
  tagline:
    "حسابداری خیاطی و مزون با پرونده اندازه‌های هر مشتری، سفارش دوخت با مراحل برش، پرو و دوخت، پارچه فروشگاه یا مشتری، بیعانه، پیامک پرو و تحویل",
  category: "پوشاک، مد و زیبایی",
  androidId: `${ANDROID_ID_PREFIX}.mezon`,
  palette: { primary: "#a21caf", accent: "#0f766e" },
  archetypes: ["G", "R"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["tailoring"],
  posLayout: "job-card",
  terminology: { item: "پارچه / خدمت", items: "پارچه‌ها و خدمات دوخت" },
  menu: [
    ...baseMenu({ item: "پارچه‌ها و خدمات دوخت" }),
    { id: "mezon-orders", label: "سفارش‌های دوخت", icon: "scissors", href: "/mezon/orders", module: "tailoring" },
  ],
  dashboard: [
    { widget: "mezon-orders", size: "sm" },
    { widget: "sales-today", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "sales-chart", size: "lg" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["invoice-a5", "receipt-80"],
  integrations: { attributes: [], widgets: ["book"] },
  help: [
    {
      id: "mezon-orders",
      route: "/mezon/orders",
      module: "tailoring",
      title: "سفارش‌های دوخت",
      summary:
        "ثبت سفارش با اندازه‌ها (پیش‌فرض از آخرین سفارش مشتری)، نوع لباس، پارچه فروشگاه یا مشتری، مبلغ دوخت و بیعانه؛ پیگیری مراحل برش، پرو (چندباره)، دوخت و آماده با پیامک و تحویل با فاکتور.",
      keywords: ["خیاطی", "مزون", "اندازه", "پرو", "دوخت", "برش", "سفارش"],
      steps: [
        {
          title: "ثبت سفارش",
          body: "مشتری را انتخاب کنید تا اندازه‌های آخرین سفارشش پر شود؛ نوع لباس، پارچه فروشگاه با متراژ یا پارچه مشتری، مبلغ دوخت، موعد و بیعانه را وارد کنید.",
        },
        {
          title: "مراحل",
          body: "اندازه‌گیری، برش، پرو (هر چند بار که لازم است)، دوخت و آماده؛ در پرو و آماده به مشتری پیامک می‌رود.",
        },
        { title: "تحویل", body: "تحویل فاکتور دوخت را با پارچه فروشگاه صادر و مانده پس از بیعانه را دریافت می‌کند." },
      ],
    },
  ],
};

/** The tailor's demo data: two orders at different stages. */
export const MEZON_DEMO = {
  persons: [
    { key: "customer1", firstName: "سارا", lastName: "کاظمی", roles: ["customer"], mobile: "09120000051" },
    { key: "customer2", firstName: "لیلا", lastName: "رضایی", roles: ["customer"], mobile: "09120000052" },
  ],
  modules: {
    tailoring: {
      orders: [
        {
          person: "customer1",
          garment: "مانتو",
          measures: { height: 95, shoulder: 38, chest: 92, waist: 76, hip: 100, sleeve: 58 },
          fabric: "FB-1",
          meters: 2.4,
          price: "25000000",
          deposit: "10000000",
          dueInDays: 10,
          stages: ["cut", "fitting"],
        },
        {
          person: "customer2",
          garment: "پیراهن مجلسی",
          measures: { height: 140, chest: 88, waist: 70, hip: 96 },
          own: true,
          price: "40000000",
          deposit: "15000000",
          dueInDays: 14,
          stages: [],
        },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const MEZON_LINE = defineLine(MEZON_CONFIG, MEZON_DEMO);
