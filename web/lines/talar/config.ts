import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The banquet hall line's product configuration, carried beside its page. */
export const TALAR_CONFIG = {
  id: "talar",
  name: { fa: "کلوارو تالار", en: "Kelvaro Talar" },
  tagline:
    "حسابداری تالار پذیرایی با تقویم سالن‌ها و نوبت ناهار و شام بدون تداخل، پکیج منو به ازای هر نفر و خدمات جانبی، قرارداد با بیعانه و اقساط و لغو قرارداد",
  category: "غذا و پذیرایی",
  androidId: `${ANDROID_ID_PREFIX}.talar`,
  palette: { primary: "#7e22ce", accent: "#ca8a04" },
  archetypes: ["J", "F", "K"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["hall"],
  posLayout: "list",
  terminology: { item: "غذا / کالا", items: "منو و کالاها" },
  menu: [
    ...baseMenu({ item: "منو و کالاها" }),
    { id: "talar-events", label: "رزرو و مراسم", icon: "calendar-heart", href: "/talar/events", module: "hall" },
  ],
  dashboard: [
    { widget: "talar-events", size: "sm" },
    { widget: "sales-today", size: "sm" },
    { widget: "cheques-due", size: "sm" },
    { widget: "top-debtors", size: "md" },
    { widget: "sales-chart", size: "lg" },
  ],
  printTemplates: ["invoice-a4"],
  integrations: { attributes: [], widgets: ["book"] },
  help: [
    {
      id: "talar-events",
      route: "/talar/events",
      module: "hall",
      title: "رزرو و مراسم",
      summary:
        "رزرو سالن برای تاریخ و نوبت (ناهار/شام) بدون تداخل، پکیج منو × مهمان (حداقل مهمان سالن) و خدمات جانبی، قرارداد با فاکتور فروش، بیعانه و اقساط مانده؛ برگزاری و لغو.",
      keywords: ["تالار", "رزرو", "مراسم", "عروسی", "پکیج", "بیعانه", "اقساط", "قرارداد"],
      steps: [
        { title: "سالن و پکیج", body: "در تنظیمات همین صفحه سالن‌ها را با ظرفیت و حداقل مهمان و پکیج‌ها را با نرخ هر نفر تعریف کنید." },
        {
          title: "رزرو",
          body: "مشتری، سالن، تاریخ، نوبت، تعداد مهمان، پکیج و خدمات را وارد کنید؛ «محاسبه» مبلغ و آزاد بودن سالن را نشان می‌دهد؛ رزرو، فاکتور قرارداد را صادر می‌کند، بیعانه را می‌گیرد و مانده را قسط‌بندی می‌کند.",
        },
        {
          title: "برگزاری یا لغو",
          body: "پس از مراسم «برگزار شد» را بزنید؛ لغو، فاکتور برگشت از فروش کامل صادر می‌کند و استرداد بیعانه یا جریمه لغو با دریافت یا پرداخت ثبت می‌شود.",
        },
      ],
    },
  ],
};

/** The banquet hall's demo data. */
export const TALAR_DEMO = {
  persons: [
    { key: "groom", firstName: "مهدی", lastName: "صالحی", roles: ["customer"], mobile: "09120000041" },
    { key: "company", companyName: "شرکت فناوران نوین", kind: "legal", roles: ["customer"], mobile: "09120000042" },
  ],
  modules: {
    hall: {
      events: [
        {
          person: "groom",
          hall: "سالن آینه",
          inDays: 20,
          shift: "dinner",
          title: "مراسم عقد",
          guests: 250,
          package: "پکیج طلایی",
          services: [{ name: "فیلم‌برداری", price: "60000000" }],
          depositPct: 30,
          installments: 3,
        },
        {
          person: "company",
          hall: "سالن یاس",
          inDays: 7,
          shift: "lunch",
          title: "همایش سالانه",
          guests: 80,
          package: "پکیج نقره‌ای",
          services: [],
          depositPct: 50,
          installments: 0,
        },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const TALAR_LINE = defineLine(TALAR_CONFIG, TALAR_DEMO);
