import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The car-rental line's product configuration, carried beside its page. */
export const EJARE_KHODRO_CONFIG = {
  id: "ejare-khodro",
  name: { fa: "کلوارو اجاره خودرو", en: "Kelvaro Car Rental" },
  tagline:
    "حسابداری اجاره خودرو با تقویم ناوگان و رزرو بدون تداخل، ودیعه و چک ضمانت، کیلومتر تحویل و بازگشت با مازاد کیلومتر، جریمه تأخیر و خسارت، جریمه رانندگی پس از بازگشت و سرویس دوره‌ای",
  category: "خودرو و حمل‌ونقل",
  androidId: `${ANDROID_ID_PREFIX}.ejarekhodro`,
  palette: { primary: "#0f766e", accent: "#f59e0b" },
  archetypes: ["J"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["car-rental"],
  posLayout: "list",
  terminology: { item: "خدمت", items: "خدمات" },
  menu: [
    ...baseMenu({ item: "خدمات" }),
    { id: "ejare-khodro-fleet", label: "ناوگان و تحویل", icon: "car", href: "/ejare-khodro/fleet", module: "car-rental" },
  ],
  dashboard: [
    { widget: "ejare-khodro-fleet", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "cheques-due", size: "sm" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["invoice-a4"],
  integrations: { attributes: [], widgets: ["products", "rent"] },
  help: [
    {
      id: "ejare-khodro-fleet",
      route: "/ejare-khodro/fleet",
      module: "car-rental",
      title: "ناوگان و تحویل خودرو",
      summary:
        "خودروها با پلاک، کرایه روزانه، ودیعه و سهمیه کیلومتر؛ رزرو در «اجاره و رزرو»؛ تحویل با کیلومتر و چک ضمانت؛ بازگشت با مازاد کیلومتر، جریمه تأخیر و خسارت؛ سپس جریمه رانندگی و سرویس دوره‌ای.",
      keywords: ["اجاره خودرو", "ناوگان", "کیلومتر", "چک ضمانت", "جریمه", "سرویس"],
      steps: [
        {
          title: "خودرو",
          body: "پلاک، مدل، کیلومتر فعلی، کرایه روزانه، ودیعه، سهمیه کیلومتر روزانه و نرخ هر کیلومتر اضافه را وارد کنید.",
        },
        {
          title: "تحویل",
          body: "روی رزرو «تحویل» را بزنید، کیلومتر و چک ضمانت را ثبت و ودیعه را دریافت کنید؛ چک ضمانت فقط ثبت انتظامی است و سند ندارد.",
        },
        {
          title: "بازگشت",
          body: "کیلومتر بازگشت و خسارت را وارد کنید؛ کرایه، جریمه تأخیر و مازاد کیلومتر در یک فاکتور می‌آید و ودیعه کسر یا مسترد می‌شود.",
        },
        {
          title: "پس از بازگشت",
          body: "جریمه رانندگی اعلام‌شده را به حساب مشتری منظور کنید و سپس چک ضمانت را مسترد کنید.",
        },
      ],
    },
  ],
};

const DAY = 86_400_000;
const HOUR = 3_600_000;

/** The car-rental line's demo data. */
export const EJARE_KHODRO_DEMO = {
  categories: [{ key: "rent", name: "اجاره" }],
  items: [{ key: "rent-car", name: "کرایه خودرو", kind: "service", code: "R1", category: "rent", salePrice: "0" }],
  persons: [
    { key: "c1", firstName: "سارا", lastName: "احمدی", roles: ["customer"], mobile: "09120000011" },
    { key: "c2", firstName: "رضا", lastName: "کریمی", roles: ["customer"], mobile: "09120000012" },
  ],
  modules: {
    "car-rental": {
      cars: [
        { key: "car1", model: "پژو ۲۰۷", plate: "۱۲ب۳۴۵-۶۷", year: 1401, color: "سفید", odometer: 42000, dailyRate: "25000000", deposit: "100000000", kmPerDay: 250, extraKmRate: "150000" },
        { key: "car2", model: "تویوتا کمری", plate: "۲۳ج۴۵۶-۷۸", year: 1399, color: "مشکی", odometer: 88000, dailyRate: "60000000", deposit: "300000000", kmPerDay: 300, extraKmRate: "350000" },
        { key: "car3", model: "کیا سراتو", plate: "۳۴د۵۶۷-۸۹", year: 1400, color: "نقره‌ای", odometer: 61000, dailyRate: "40000000", deposit: "200000000", kmPerDay: 0, extraKmRate: "0" },
      ],
      rentals: [
        {
          car: "car1",
          person: "c1",
          startOffsetMs: -DAY,
          durationMs: 3 * DAY,
          kmOut: 41800,
          deposit: "100000000",
          cheque: { no: "1234567890123456", bank: "ملت", amount: "1500000000" },
        },
        { car: "car2", person: "c2", startOffsetMs: 2 * DAY + 10 * HOUR, durationMs: 2 * DAY },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const EJARE_KHODRO_LINE = defineLine(EJARE_KHODRO_CONFIG, EJARE_KHODRO_DEMO);
