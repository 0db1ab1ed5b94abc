import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The exchange office's product configuration, carried beside its page. */
export const SARRAFI_CONFIG = {
  id: "sarrafi",
  name: { fa: "کلوارو صرافی", en: "Kelvaro Exchange" },
  tagline:
    "حسابداری صرافی با نرخ خرید و فروش روز هر ارز، میز خرید و فروش سریع، موجودی و بهای میانگین هر ارز، سود هر معامله و هر روز، شناسایی مشتری بالای سقف، حساب امانی ارزی مشتریان و موجودی صندوق (فقط حسابداری داخلی)",
  category: "مالی، املاک و نهادها",
  androidId: `${ANDROID_ID_PREFIX}.sarrafi`,
  palette: { primary: "#047857", accent: "#ca8a04" },
  archetypes: ["P", "A"],
  modules: [...BASE_MODULES, "multi-currency", "ai-assistant", "migration", "manager-app"],
  verticalModules: ["fx"],
  posLayout: "list",
  terminology: { item: "ارز", items: "ارزها", customer: "مشتری", customers: "مشتریان" },
  menu: [
    ...baseMenu({ item: "ارزها" }),
    { id: "fx-desk", label: "میز معاملات ارز", icon: "banknote", href: "/sarrafi/desk", module: "fx" },
  ],
  dashboard: [
    { widget: "fx-today", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "top-debtors", size: "md" },
    { widget: "sales-chart", size: "md" },
  ],
  printTemplates: ["receipt-80", "a5"],
  integrations: { attributes: [], widgets: ["products"] },
  help: [
    {
      id: "fx-desk",
      route: "/sarrafi/desk",
      module: "fx",
      title: "میز معاملات ارز",
      summary:
        "تعریف ارز (کالای نرخ‌دار)، نرخ خرید و فروش روز با اسپرد؛ خرید و فروش سریع به نرخ روز با فاکتور؛ شناسایی مشتری با کد ملی برای معاملات از سقف تعیین‌شده به بالا و دفتر معاملات؛ موجودی و بهای میانگین هر ارز، ارزش روز و سود تحقق‌نیافته؛ سود فروش امروز هر ارز؛ سپرده و برداشت امانی ارزی مشتریان و موجودی فیزیکی صندوق.",
      keywords: ["صرافی", "ارز", "دلار", "نرخ روز", "اسپرد", "سود", "امانت ارزی", "کد ملی"],
      steps: [
        { title: "ارز و نرخ", body: "ارزها را تعریف و نرخ خرید و فروش روز را ثبت کنید." },
        { title: "معامله", body: "مقدار ارز و مشتری را وارد کنید؛ بالای سقف، کد ملی مشتری الزامی است." },
        { title: "امانت", body: "ارز امانی مشتری را سپرده یا برداشت کنید؛ از موجودی صرافی جداست." },
      ],
    },
  ],
};

/** The exchange office's demo data. */
export const SARRAFI_DEMO = {
  persons: [
    { key: "trader1", firstName: "مجید", lastName: "صالحی", roles: ["customer", "supplier"], mobile: "09120000011" },
    { key: "trader2", firstName: "نرگس", lastName: "امینی", roles: ["customer", "supplier"], mobile: "09120000012" },
  ],
  modules: {
    fx: {
      kycThreshold: "500000000",
      currencies: [
        { code: "USD", buy: "600000", sell: "612000" },
        { code: "EUR", buy: "650000", sell: "665000" },
        { code: "AED", buy: "163000", sell: "167000" },
      ],
      buys: [
        { person: "trader1", code: "USD", qty: "1500" },
        { person: "trader2", code: "AED", qty: "8000" },
      ],
      sells: [{ person: "trader2", code: "USD", qty: "300" }],
      custody: [{ person: "trader1", code: "EUR", amount: "2500.00", note: "امانت سفر" }],
      nationalIds: [{ person: "trader1", nationalId: "0012345678" }],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const SARRAFI_LINE = defineLine(SARRAFI_CONFIG, SARRAFI_DEMO);
