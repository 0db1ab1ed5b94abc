import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The charity line's product configuration, carried beside its page. */
export const KHEIRIE_CONFIG = {
  id: "kheirie",
  name: { fa: "کلوارو خیریه", en: "Kelvaro Charity" },
  tagline:
    "حسابداری مؤسسه خیریه و نیکوکاری با کمک‌کنندگان و رسید کمک، پروژه‌های خیریه با هدف و پیشرفت، مددجویان و پرونده نیاز، پرداخت کمک نقدی و کالایی، کفالت ماهانه و معوقات، و گزارش شفافیت مالی",
  category: "مالی، املاک و نهادها",
  androidId: `${ANDROID_ID_PREFIX}.kheirie`,
  palette: { primary: "#be185d", accent: "#0369a1" },
  archetypes: ["Q", "K"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["charity"],
  posLayout: "list",
  terminology: {
    item: "کالا",
    items: "کالاهای اهدایی و بسته‌ها",
    customer: "نیکوکار/مددجو",
    customers: "نیکوکاران و مددجویان",
  },
  menu: [
    ...baseMenu({ item: "کالاهای اهدایی و بسته‌ها" }),
    { id: "charity-hub", label: "کمک‌ها و مددجویان", icon: "heart-handshake", href: "/kheirie/hub", module: "charity" },
  ],
  dashboard: [
    { widget: "charity-month", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "low-stock", size: "md" },
  ],
  printTemplates: ["a5", "receipt-80"],
  integrations: { attributes: [], widgets: [] },
  help: [
    {
      id: "charity-hub",
      route: "/kheirie/hub",
      module: "charity",
      title: "کمک‌ها و مددجویان",
      summary:
        "ثبت کمک نقدی با رسید شماره‌دار، اختصاص به پروژه یا کفالت؛ پروژه‌های خیریه با مبلغ هدف و درصد پیشرفت؛ مددجویان با بعد خانوار و نوع نیاز؛ پرداخت کمک نقدی یا کالایی (از انبار) به مددجو و پروژه به هزینه «کمک به مددجویان»؛ کفالت ماهانه نیکوکار برای مددجو با معوقات؛ گزارش شفافیت (کمک دریافتی و هزینه‌شده هر پروژه).",
      keywords: ["خیریه", "کمک", "رسید", "مددجو", "کفالت", "پروژه", "شفافیت"],
      steps: [
        { title: "کمک", body: "کمک‌کننده، مبلغ و پروژه یا کفالت را وارد کنید؛ رسید شماره‌دار چاپ می‌شود." },
        { title: "مددجو", body: "مددجو را با نیاز و بعد خانوار ثبت کنید." },
        { title: "پرداخت", body: "کمک نقدی یا کالایی به مددجو بدهید؛ از پروژه کسر می‌شود." },
        { title: "شفافیت", body: "گزارش هر پروژه را برای نیکوکاران منتشر کنید." },
      ],
    },
  ],
};

/** The charity line's demo data. */
export const KHEIRIE_DEMO = {
  categories: [{ key: "packs", name: "بسته‌های کمکی" }],
  items: [
    {
      key: "pack",
      name: "بسته معیشتی ماهانه",
      code: "A01",
      category: "packs",
      salePrice: "0",
      purchasePrice: "9500000",
      openingQty: "60",
    },
  ],
  persons: [
    { key: "donor1", firstName: "محمود", lastName: "فرهادی", roles: ["customer"], mobile: "09120000041" },
    { key: "donor2", firstName: "پروین", lastName: "اکبری", roles: ["customer"], mobile: "09120000042" },
    { key: "family1", firstName: "زهرا", lastName: "حیدری", roles: ["customer"], mobile: "09120000043" },
    { key: "family2", firstName: "یوسف", lastName: "عباسی", roles: ["customer"], mobile: "09120000044" },
  ],
  modules: {
    charity: {
      projects: [
        { key: "school", title: "ساخت مدرسه روستایی", target: "8000000000" },
        { key: "winter", title: "بسته‌های زمستانی", target: "600000000" },
      ],
      beneficiaries: [
        { person: "family1", familySize: 4, need: "livelihood", monthlyAid: "25000000" },
        { person: "family2", familySize: 2, need: "medical", monthlyAid: "15000000" },
      ],
      donations: [
        { donor: "donor1", amount: "500000000", project: "school" },
        { donor: "donor2", amount: "80000000" },
      ],
      sponsorships: [{ donor: "donor2", beneficiary: "family1", monthly: "20000000", monthsAgo: 3, paidMonths: 2 }],
      aid: [
        { beneficiary: "family1", amount: "25000000", project: null },
        { beneficiary: "family2", item: "pack", qty: "2", project: "winter" },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const KHEIRIE_LINE = defineLine(KHEIRIE_CONFIG, KHEIRIE_DEMO);
