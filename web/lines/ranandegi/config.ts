import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The driving school line's product configuration, carried beside its page. */
export const RANANDEGI_CONFIG = {
  id: "ranandegi",
  name: { fa: "کلوارو آموزشگاه رانندگی", en: "Kelvaro Driving School" },
  tagline:
    "حسابداری آموزشگاه رانندگی با پرونده هنرجو و شهریه اقساطی، مربی و خودروی آموزشی، رزرو جلسات عملی بدون تداخل، کسر خودکار جلسات و حق‌الزحمه مربی، و پیگیری آزمون آیین‌نامه، شهر بسته و شهری",
  category: "آموزش، ورزش، تفریح",
  androidId: `${ANDROID_ID_PREFIX}.ranandegi`,
  palette: { primary: "#1d4ed8", accent: "#eab308" },
  archetypes: ["I", "H"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["driving"],
  posLayout: "list",
  terminology: { item: "دوره/خدمت", items: "دوره‌ها و خدمات", customer: "هنرجو", customers: "هنرجویان" },
  menu: [
    ...baseMenu({ item: "دوره‌ها و خدمات" }),
    { id: "ranandegi-lessons", label: "جلسات عملی و آزمون‌ها", icon: "car", href: "/ranandegi/lessons", module: "driving" },
  ],
  dashboard: [
    { widget: "ranandegi-today", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "cheques-due", size: "sm" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["invoice-a4", "receipt-80"],
  integrations: { attributes: [], widgets: ["enroll"] },
  help: [
    {
      id: "ranandegi-lessons",
      route: "/ranandegi/lessons",
      module: "driving",
      title: "جلسات عملی و آزمون‌ها",
      summary:
        "مربیان با خودرو و حق‌الزحمه هر جلسه؛ رزرو جلسه عملی بدون تداخل مربی/خودرو و هنرجو و با کنترل جلسات باقی‌مانده؛ ثبت انجام (کسر جلسه و حق‌الزحمه) یا غیبت؛ آزمون‌ها به ترتیب آیین‌نامه، شهر بسته و شهری با کنترل آمادگی.",
      keywords: ["رانندگی", "مربی", "جلسه عملی", "آزمون", "آیین‌نامه"],
      steps: [
        { title: "ثبت‌نام", body: "هنرجو را در دوره ثبت‌نام کنید؛ دوره اشتراکی با تعداد جلسه است و نقدی یا اقساطی پرداخت می‌شود." },
        { title: "جلسات", body: "جلسه را با مربی آزاد رزرو کنید و پس از برگزاری «انجام شد» را بزنید." },
        { title: "آزمون", body: "نتیجه هر آزمون را ثبت کنید؛ آزمون عملی فقط پس از انجام همه جلسات ممکن است." },
      ],
    },
  ],
};

/** The driving school's demo data. */
export const RANANDEGI_DEMO = {
  items: [{ key: "course", name: "دوره گواهینامه پایه سوم", kind: "service", salePrice: "180000000", vatExempt: true }],
  persons: [
    { key: "coach1", firstName: "حمید", lastName: "رستمی", roles: ["supplier"], mobile: "09120000031" },
    { key: "coach2", firstName: "مریم", lastName: "احمدی", roles: ["supplier"], mobile: "09120000032" },
    { key: "student1", firstName: "سارا", lastName: "کاظمی", roles: ["customer"], mobile: "09120000033" },
    { key: "student2", firstName: "امیر", lastName: "نجفی", roles: ["customer"], mobile: "09120000034" },
  ],
  modules: {
    driving: {
      plan: { name: "دوره گواهینامه پایه سوم", item: "course", sessions: 10 },
      instructors: [
        { person: "coach1", plate: "22ب345-11", model: "پراید", fee: "800000" },
        { person: "coach2", plate: "34ج567-11", model: "تیبا", fee: "900000" },
      ],
      students: [
        { person: "student1", pay: "cash", theory: true, lessonsToday: [{ instructor: 0, hour: 9 }] },
        { person: "student2", pay: "installments", theory: false, lessonsToday: [{ instructor: 1, hour: 11 }] },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const RANANDEGI_LINE = defineLine(RANANDEGI_CONFIG, RANANDEGI_DEMO);
