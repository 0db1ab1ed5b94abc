import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The cleaning company's product configuration, carried beside its page. */
export const NEZAFAT_CONFIG = {
  id: "nezafat",
  name: { fa: "کلوارو خدمات نظافتی", en: "Kelvaro Cleaning" },
  tagline:
    "حسابداری شرکت خدمات نظافتی با قرارداد دوره‌ای (ماهانه مقطوع یا ساعتی)، برنامه خودکار مراجعه‌ها، اعزام نیرو و ثبت ساعت کار، دستمزد هر نیرو، صورت‌حساب ماهانه کارفرما و تسویه با نیروها",
  category: "خدمات و نوبت‌دهی",
  androidId: `${ANDROID_ID_PREFIX}.nezafat`,
  palette: { primary: "#0d9488", accent: "#f59e0b" },
  archetypes: ["K", "H"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["cleaning"],
  posLayout: "list",
  terminology: { item: "خدمت", items: "خدمات", customer: "کارفرما", customers: "کارفرمایان" },
  menu: [
    ...baseMenu({ item: "خدمات" }),
    { id: "nezafat-contracts", label: "قراردادها و اعزام", icon: "sparkles", href: "/nezafat/contracts", module: "cleaning" },
  ],
  dashboard: [
    { widget: "nezafat-today", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "cheques-due", size: "sm" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["invoice-a4"],
  integrations: { attributes: [], widgets: ["products"] },
  help: [
    {
      id: "nezafat-contracts",
      route: "/nezafat/contracts",
      module: "cleaning",
      title: "قراردادها و اعزام",
      summary:
        "قرارداد دوره‌ای با کارفرما (محل، روزهای هفته، ساعت هر مراجعه، تعداد نیرو، ماهانه مقطوع یا ساعتی)؛ ساخت برنامه مراجعه‌های ماه؛ ثبت انجام با ساعت و نرخ هر نیرو (دستمزد به حساب نیرو)؛ صورت‌حساب ماهانه؛ تسویه با نیروها.",
      keywords: ["نظافت", "قرارداد", "اعزام", "نیرو", "ساعت کار", "دستمزد"],
      steps: [
        { title: "قرارداد", body: "کارفرما، محل، روزهای مراجعه، ساعت و نوع صورت‌حساب را ثبت و «برنامه ماه» را بسازید." },
        { title: "اعزام", body: "پس از هر مراجعه نیروها، ساعت و نرخ را ثبت کنید؛ دستمزد به حساب هر نیرو منظور می‌شود." },
        { title: "صورت‌حساب و تسویه", body: "پایان ماه صورت‌حساب کارفرما را صادر و طلب نیروها را پرداخت کنید." },
      ],
    },
  ],
};

/** The cleaning company's demo data. */
export const NEZAFAT_DEMO = {
  persons: [
    { key: "client1", companyName: "شرکت آرین‌تک", kind: "legal", roles: ["customer"], mobile: "09120000071" },
    { key: "client2", companyName: "ساختمان پزشکان مهر", kind: "legal", roles: ["customer"], mobile: "09120000072" },
    { key: "worker1", firstName: "رضا", lastName: "قاسمی", roles: ["supplier"], mobile: "09120000073" },
    { key: "worker2", firstName: "اکبر", lastName: "نادری", roles: ["supplier"], mobile: "09120000074" },
    { key: "worker3", firstName: "فاطمه", lastName: "سلیمانی", roles: ["supplier"], mobile: "09120000075" },
  ],
  modules: {
    cleaning: {
      contracts: [
        {
          customer: "client1",
          site: "دفتر مرکزی، طبقه ۵",
          billing: "monthly",
          fee: "120000000",
          weekdays: [6, 1, 3],
          hours: 4,
          staff: [
            { person: "worker1", rate: "800000" },
            { person: "worker2", rate: "800000" },
          ],
          doneFirst: 2,
        },
        {
          customer: "client2",
          site: "ساختمان پزشکان",
          billing: "hourly",
          fee: "1500000",
          weekdays: [0, 2, 4],
          hours: 3,
          staff: [{ person: "worker3", rate: "850000" }],
          doneFirst: 1,
        },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const NEZAFAT_LINE = defineLine(NEZAFAT_CONFIG, NEZAFAT_DEMO);
