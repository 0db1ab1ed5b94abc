import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The catering line's product configuration, carried beside its contracts page. */
export const CATERING_CONFIG = {
  id: "catering",
  name: { fa: "کلوارو کترینگ", en: "Kelvaro Catering" },
  tagline:
    "حسابداری کترینگ و غذای سازمانی با قرارداد هر سازمان، منوی هفتگی، ثبت پرس روزانه، برنامه آشپزخانه و صورت‌حساب ماهانه با حداقل تعهد",
  category: "غذا و پذیرایی",
  androidId: `${ANDROID_ID_PREFIX}.catering`,
  palette: { primary: "#0f766e", accent: "#b45309" },
  archetypes: ["F", "K"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["catering"],
  posLayout: "tiles",
  terminology: { item: "غذا / ماده اولیه", items: "غذاها و مواد اولیه", customer: "سازمان" },
  menu: [
    ...baseMenu({ item: "غذاها و مواد اولیه" }),
    { id: "catering-contracts", label: "قراردادها و صورت‌حساب", icon: "file-signature", href: "/catering/contracts", module: "catering" },
    { id: "catering-day", label: "پرس روزانه و آشپزخانه", icon: "chef-hat", href: "/catering/day", module: "catering" },
  ],
  dashboard: [
    { widget: "catering-today", size: "sm" },
    { widget: "sales-today", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "top-debtors", size: "md" },
    { widget: "sales-chart", size: "lg" },
  ],
  printTemplates: ["invoice-a4", "receipt-80"],
  integrations: { attributes: [], widgets: ["menu"] },
  help: [
    {
      id: "catering-contracts",
      route: "/catering/contracts",
      module: "catering",
      title: "قراردادها و صورت‌حساب",
      summary:
        "قرارداد هر سازمان با نرخ هر پرس، حداقل تعهد ماهانه و منوی هفت روز هفته؛ صدور صورت‌حساب ماهانه با یک کلیک به‌صورت فاکتور فروش نسیه.",
      keywords: ["کترینگ", "قرارداد", "سازمان", "پرس", "صورت‌حساب ماهانه", "منوی هفتگی"],
      steps: [
        { title: "قرارداد", body: "سازمان، عنوان، نرخ هر پرس، حداقل ماهانه (اختیاری) و غذای هر روز هفته را وارد کنید." },
        {
          title: "صورت‌حساب",
          body: "آخر هر ماه «صورت‌حساب ماه» را بزنید: پرس‌های ثبت‌شده یا حداقل تعهد، ضرب در نرخ قرارداد، فاکتور نسیه می‌شود و پرس‌های آن ماه دیگر تغییر نمی‌کند.",
        },
      ],
    },
    {
      id: "catering-day",
      route: "/catering/day",
      module: "catering",
      title: "پرس روزانه و آشپزخانه",
      summary: "ثبت تعداد پرس سفارش‌داده‌شده هر سازمان برای هر روز و برنامه پخت آشپزخانه: جمع پرس هر غذا طبق منوی هفتگی.",
      keywords: ["پرس", "سفارش روزانه", "آشپزخانه", "برنامه پخت"],
      steps: [{ title: "ثبت پرس", body: "تاریخ را انتخاب و پرس هر قرارداد را وارد کنید؛ بخش آشپزخانه جمع هر غذا را برای پخت نشان می‌دهد." }],
    },
  ],
};

/** The catering line's demo data. */
export const CATERING_DEMO = {
  persons: [
    { key: "org1", firstName: "شرکت", lastName: "فن‌آوران پارس", roles: ["customer"], mobile: "09120000061" },
    { key: "org2", firstName: "بیمارستان", lastName: "مهر", roles: ["customer"], mobile: "09120000062" },
  ],
  modules: {
    catering: {
      contracts: [
        {
          person: "org1",
          title: "ناهار کارکنان",
          mealPrice: "2500000",
          minMeals: 1500,
          menu: ["چلوکباب", "قورمه‌سبزی", "زرشک‌پلو با مرغ", "قیمه", "ماکارونی", "", ""],
          daily: [70, 72, 68, 75, 71],
        },
        {
          person: "org2",
          title: "غذای شیفت شب",
          mealPrice: "1800000",
          minMeals: 0,
          menu: ["عدس‌پلو", "خوراک مرغ", "استانبولی", "کوکو سبزی", "آش رشته", "کتلت", "سوپ جو"],
          daily: [40, 38, 42, 41, 39],
        },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const CATERING_LINE = defineLine(CATERING_CONFIG, CATERING_DEMO);
