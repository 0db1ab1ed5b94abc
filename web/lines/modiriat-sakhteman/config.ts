import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The building-management line's product configuration, carried beside its page. */
export const BUILDING_CONFIG = {
  id: "modiriat-sakhteman",
  name: { fa: "کلوارو مدیریت ساختمان", en: "Kelvaro Building Manager" },
  tagline:
    "حسابداری ساختمان و مجتمع مسکونی و تجاری با واحدها و مالک و ساکن، شارژ ماهانه با فرمول متراژ و نفرات و ضریب، هزینه‌های مشاع با دسته‌بندی، تقسیم هزینه بین ساکنان یا مالکان، صندوق ذخیره، صورت‌حساب شفافیت ماهانه، اعلام بدهی پیامکی و پرداخت آنلاین",
  category: "مالی، املاک و نهادها",
  androidId: `${ANDROID_ID_PREFIX}.modiriat_sakhteman`,
  palette: { primary: "#4338ca", accent: "#059669" },
  archetypes: ["Q"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["building"],
  posLayout: "list",
  terminology: { item: "خدمت", items: "خدمات", customer: "ساکن/مالک", customers: "ساکنان و مالکان" },
  menu: [
    ...baseMenu({ item: "خدمات" }),
    { id: "building-dues", label: "واحدها و شارژ", icon: "home", href: "/x/dues", module: "building" },
    { id: "building-fund", label: "هزینه‌ها و صورت‌حساب", icon: "receipt", href: "/modiriat-sakhteman/fund", module: "building" },
  ],
  dashboard: [
    { widget: "building-fund", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["a4", "a5"],
  integrations: { attributes: [], widgets: [] },
  help: [
    {
      id: "building-fund",
      route: "/modiriat-sakhteman/fund",
      module: "building",
      title: "هزینه‌ها و صورت‌حساب",
      summary:
        "ثبت هزینه‌های مشاع با دسته (نظافت، آسانسور، آب و برق و گاز، تعمیرات، نگهبانی، فضای سبز، بیمه، سرمایه‌ای) و پرداخت از صندوق ساختمان؛ امکان تقسیم همان هزینه بین ساکنان یا مالکان (هزینه سرمایه‌ای) به نسبت مساوی، متراژ، نفرات یا ضریب؛ برداشت از صندوق ذخیره؛ صورت‌حساب ماهانه شفافیت (مانده اول، وصول شارژ، کمک‌ها، هزینه‌ها به تفکیک، مانده آخر) قابل چاپ برای ساکنان.",
      keywords: ["مدیریت ساختمان", "شارژ", "هزینه مشاع", "صندوق ذخیره", "صورت حساب ماهانه", "مالک", "ساکن"],
      steps: [
        {
          title: "واحدها و شارژ",
          body: "از «واحدها و شارژ» واحدها، مالک و ساکن و قاعده شارژ را تعریف و شارژ ماهانه را صادر کنید.",
        },
        { title: "هزینه", body: "هزینه مشاع را با دسته ثبت و از صندوق بپردازید؛ در صورت نیاز بین واحدها تقسیم کنید." },
        { title: "صورت‌حساب", body: "صورت‌حساب ماهانه را برای ساکنان چاپ یا ارسال کنید." },
      ],
    },
  ],
};

/** The building-management line's demo data. */
export const BUILDING_DEMO = {
  persons: [
    { key: "owner1", firstName: "رضا", lastName: "نوری", roles: ["customer"], mobile: "09120000031" },
    { key: "owner2", firstName: "مینا", lastName: "شریفی", roles: ["customer"], mobile: "09120000032" },
    { key: "owner3", firstName: "بهرام", lastName: "صدری", roles: ["customer"], mobile: "09120000033" },
    { key: "resident2", firstName: "لیلا", lastName: "مرادی", roles: ["customer"], mobile: "09120000034" },
    { key: "caretaker", firstName: "قاسم", lastName: "بیگی", roles: ["supplier"], mobile: "09120000035" },
  ],
  modules: {
    building: {
      reservePct: 10,
      units: [
        { name: "واحد ۱", owner: "owner1", area: "95", occupants: 3 },
        { name: "واحد ۲", owner: "owner2", resident: "resident2", area: "110", occupants: 4 },
        { name: "واحد ۳", owner: "owner3", area: "80", occupants: 2 },
      ],
      rules: [
        { name: "شارژ پایه", method: "area", amount: "28500000" },
        { name: "آب مشترک", method: "occupants", amount: "4500000" },
      ],
      pay: [{ person: "owner1", amount: "10650000" }],
      expenses: [
        { cat: "cleaning", description: "حقوق سرایدار", amount: "18000000" },
        { cat: "elevator", description: "سرویس ماهانه آسانسور", amount: "4500000" },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const BUILDING_LINE = defineLine(BUILDING_CONFIG, BUILDING_DEMO);
