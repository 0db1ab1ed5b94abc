import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The taxi-agency line's product configuration, carried beside its pages. */
export const AJANS_CONFIG = {
  id: "ajans",
  name: { fa: "کلوارو آژانس و تاکسی‌تلفنی", en: "Kelvaro Ajans" },
  tagline:
    "حسابداری آژانس و تاکسی‌تلفنی با اعزام سریع، کرایه پیشنهادی از مسافت و انتظار، کمیسیون آژانس، سفر نقدی یا حساب سازمانی، صورت‌حساب ماهانه شرکت‌ها و تسویه با رانندگان",
  category: "خودرو و حمل‌ونقل",
  androidId: `${ANDROID_ID_PREFIX}.ajans`,
  palette: { primary: "#ca8a04", accent: "#111827" },
  archetypes: ["N", "J"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["taxi"],
  posLayout: "list",
  terminology: { item: "خدمت", items: "خدمات" },
  menu: [
    ...baseMenu({ item: "خدمات" }),
    { id: "ajans-dispatch", label: "اعزام سفر", icon: "car", href: "/ajans/dispatch", module: "taxi" },
    { id: "ajans-drivers", label: "رانندگان و حساب سازمانی", icon: "users", href: "/ajans/accounts", module: "taxi" },
  ],
  dashboard: [
    { widget: "ajans-today", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "cheques-due", size: "sm" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["invoice-a4"],
  integrations: { attributes: [], widgets: ["products"] },
  help: [
    {
      id: "ajans-dispatch",
      route: "/ajans/dispatch",
      module: "taxi",
      title: "اعزام سفر",
      summary:
        "ثبت درخواست با نام و تلفن مسافر، مبدأ و مقصد، راننده آزاد و نوع پرداخت؛ پایان سفر با مسافت و انتظار (کرایه پیشنهادی از تعرفه) یا کرایه دستی، و سند خودکار کمیسیون.",
      keywords: ["آژانس", "اعزام", "سفر", "کرایه", "کمیسیون", "تعرفه"],
      steps: [
        { title: "اعزام", body: "برای شرکت‌های طرف قرارداد «حساب سازمانی» و مشتری را انتخاب کنید." },
        { title: "پایان سفر", body: "مسافت و دقیقه انتظار را وارد کنید یا کرایه را دستی بنویسید." },
        { title: "تعرفه", body: "ورودیه، نرخ هر کیلومتر، نرخ هر دقیقه انتظار و درصد کمیسیون را در همین صفحه تنظیم کنید." },
      ],
    },
    {
      id: "ajans-accounts",
      route: "/ajans/accounts",
      module: "taxi",
      title: "رانندگان و حساب سازمانی",
      summary:
        "مانده هر راننده (کمیسیون بدهکار از سفرهای نقدی، سهم طلبکار از سفرهای سازمانی) با پرداخت یا دریافت، و صورت‌حساب ماهانه هر مشتری سازمانی.",
      keywords: ["راننده", "تسویه", "سازمانی", "صورت‌حساب"],
      steps: [
        {
          title: "تسویه",
          body: "برای هر راننده «پرداخت طلب» یا «دریافت کمیسیون» را بزنید؛ صورت‌حساب هر شرکت را برای هر ماه ببینید و از دریافت‌های خزانه وصول کنید.",
        },
      ],
    },
  ],
};

/** The taxi-agency line's demo data. */
export const AJANS_DEMO = {
  persons: [
    { key: "d1", firstName: "علی", lastName: "رضایی", roles: ["supplier"], mobile: "09120000031" },
    { key: "d2", firstName: "حسن", lastName: "موسوی", roles: ["supplier"], mobile: "09120000032" },
    { key: "d3", firstName: "مجید", lastName: "نوری", roles: ["supplier"], mobile: "09120000033" },
    { key: "corp", companyName: "شرکت مهندسی پارس", kind: "legal", roles: ["customer"], mobile: "09120000034" },
  ],
  modules: {
    taxi: {
      trips: [
        { passengerName: "مریم کاظمی", phone: "09121111111", origin: "میدان آزادی", destination: "فرودگاه امام", driver: "d1", km: 42, waitMin: 5 },
        { passengerName: "مهندس صادقی", phone: "09122222222", origin: "دفتر پارس", destination: "وزارت نفت", driver: "d2", customer: "corp", km: 12.5, waitMin: 20 },
        { passengerName: "خانم احمدی", phone: "09123333333", origin: "دفتر پارس", destination: "ونک", driver: "d3", customer: "corp", km: 6, waitMin: 0 },
        { passengerName: "رضا شریفی", phone: "09124444444", origin: "تجریش", destination: "پونک", driver: "d1", unfinished: true },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the pages' module loads. */
export const AJANS_LINE = defineLine(AJANS_CONFIG, AJANS_DEMO);
