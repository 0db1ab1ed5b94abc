import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The kindergarten line's product configuration, carried beside its page. */
export const MAHD_CONFIG = {
  id: "mahd",
  name: { fa: "کلوارو مهدکودک", en: "Kelvaro Kindergarten" },
  tagline:
    "حسابداری مهدکودک و پیش‌دبستانی با پرونده هر کودک (گروه سنی، حساسیت، تحویل‌گیرندگان مجاز)، شهریه ماهانه خانواده با سرویس و تخفیف خواهر و برادر، گزارش روزانه غذا، خواب و روحیه با پیامک به والدین",
  category: "آموزش، ورزش، تفریح",
  androidId: `${ANDROID_ID_PREFIX}.mahd`,
  palette: { primary: "#f97316", accent: "#06b6d4" },
  archetypes: ["I", "R"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["kindergarten"],
  posLayout: "list",
  terminology: { item: "خدمت", items: "خدمات", customer: "ولی", customers: "اولیا" },
  menu: [
    ...baseMenu({ item: "خدمات" }),
    { id: "mahd-children", label: "کودکان و گزارش روزانه", icon: "baby", href: "/mahd/children", module: "kindergarten" },
  ],
  dashboard: [
    { widget: "mahd-today", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "cheques-due", size: "sm" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["invoice-a4"],
  integrations: { attributes: [], widgets: ["enroll"] },
  help: [
    {
      id: "mahd-children",
      route: "/mahd/children",
      module: "kindergarten",
      title: "کودکان و گزارش روزانه",
      summary:
        "پرونده کودکان با ولی، گروه سنی، سرویس، حساسیت‌ها و تحویل‌گیرندگان مجاز؛ گزارش روزانه حضور، غذا، خواب و روحیه و ارسال پیامکی یکجا به والدین؛ صدور شهریه ماهانه همه خانواده‌ها (شهریه گروه + سرویس − تخفیف خواهر و برادر).",
      keywords: ["مهدکودک", "شهریه", "سرویس", "گزارش روزانه", "والدین"],
      steps: [
        { title: "نرخ‌ها", body: "شهریه هر گروه سنی، هزینه سرویس و درصد تخفیف فرزند دوم را تعیین کنید." },
        { title: "گزارش روزانه", body: "حضور، غذا، خواب و روحیه هر کودک را ثبت کنید و آخر روز «ارسال گزارش‌ها» را بزنید." },
        { title: "شهریه ماه", body: "«صدور شهریه ماه» برای هر خانواده یک فاکتور صادر می‌کند، ماهی یک بار." },
      ],
    },
  ],
};

/** The kindergarten line's demo data. */
export const MAHD_DEMO = {
  persons: [
    { key: "parent1", firstName: "مریم", lastName: "کاظمی", roles: ["customer"], mobile: "09120000071" },
    { key: "parent2", firstName: "حمید", lastName: "نوری", roles: ["customer"], mobile: "09120000072" },
  ],
  modules: {
    kindergarten: {
      children: [
        {
          parent: "parent1",
          name: "آوا کاظمی",
          group: "age4",
          transport: true,
          allergies: "بادام‌زمینی",
          pickups: "مادر، مادربزرگ",
          report: { meal: "full", napMin: 60, mood: "happy", note: "" },
        },
        {
          parent: "parent1",
          name: "آرین کاظمی",
          group: "toddler",
          transport: true,
          allergies: "",
          pickups: "مادر",
          report: { meal: "partial", napMin: 90, mood: "calm", note: "کمی خسته بود" },
        },
        {
          parent: "parent2",
          name: "نیکا نوری",
          group: "preschool",
          transport: false,
          allergies: "",
          pickups: "",
          report: { meal: "full", napMin: 45, mood: "happy", note: "" },
        },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const MAHD_LINE = defineLine(MAHD_CONFIG, MAHD_DEMO);
