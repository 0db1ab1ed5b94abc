import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The cafe line's product configuration, carried beside its page. */
export const CAFE_CONFIG = {
  id: "cafe",
  name: { fa: "کلوارو کافه", en: "Kelvaro Cafe" },
  tagline:
    "حسابداری کافه و کافه‌بازی با سفارش سریع پیشخوان، رسپی نوشیدنی، افزودنی‌ها، باشگاه مشتریان و زمان‌سنج میز بازی",
  category: "غذا و پذیرایی",
  androidId: `${ANDROID_ID_PREFIX}.cafe`,
  palette: { primary: "#78350f", accent: "#0d9488" },
  archetypes: ["F", "A"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["game-timer"],
  posLayout: "tiles",
  terminology: { item: "آیتم منو / ماده اولیه", items: "منو و مواد اولیه", sale: "سفارش" },
  menu: [
    ...baseMenu({ item: "منو و مواد اولیه", sale: "صندوق پیشخوان" }),
    { id: "cafe-games", label: "میزهای بازی و زمان‌سنج", icon: "timer", href: "/cafe/games", module: "game-timer" },
  ],
  dashboard: [
    { widget: "sales-today", size: "sm" },
    { widget: "open-orders", size: "sm" },
    { widget: "cafe-games", size: "sm" },
    { widget: "avg-basket", size: "sm" },
    { widget: "sales-hourly", size: "lg" },
    { widget: "low-stock", size: "md" },
    { widget: "expiring", size: "md" },
  ],
  printTemplates: ["receipt-80", "receipt-58"],
  integrations: { attributes: [], widgets: ["menu", "products"] },
  help: [
    {
      id: "cafe-games",
      route: "/cafe/games",
      module: "game-timer",
      title: "میزهای بازی و زمان‌سنج",
      summary:
        "زمان‌سنج هر میز بازی با توقف موقت و تغییر نفرات؛ پایان زمان، هزینه بازی (گرد شده با حداقل زمان) را به سفارش باز میز اضافه می‌کند.",
      keywords: ["کافه‌بازی", "زمان‌سنج", "بازی", "ساعت بازی", "بردگیم", "میز"],
      steps: [
        {
          title: "شروع",
          body: "روی میز «شروع بازی» را بزنید، نرخ (مثلاً «ساعت بازی (هر نفر)»)، نفرات و بازی را انتخاب کنید؛ اگر میز سفارش باز نداشته باشد برایش سفارش باز می‌شود.",
        },
        {
          title: "توقف و پایان",
          body: "برای استراحت توقف و سپس ادامه دهید؛ زمان توقف حساب نمی‌شود. پایان، زمان گرد شده (پیش‌فرض گردکردن ۱۵ دقیقه و حداقل ۳۰ دقیقه) ضربدر نرخ را به سفارش میز اضافه می‌کند که همراه سفارش کافه تسویه می‌شود.",
        },
        {
          title: "نرخ‌ها",
          body: "نرخ ساعتی، قیمت خدمت «ساعت بازی» است؛ برای میز VIP یا بازی خاص خدمت دیگری بسازید که نامش «بازی» داشته باشد. محاسبه هر نفر یا هر میز، گردکردن و حداقل زمان، تنظیمات همین صفحه است.",
        },
      ],
    },
  ],
};

/** The cafe's demo data: menu with recipes and modifiers, six tables and running games. */
export const CAFE_DEMO = {
  items: [
    { key: "espresso", name: "اسپرسو", kind: "goods", salePrice: "900000" },
    { key: "latte", name: "لاته", kind: "goods", salePrice: "1400000" },
    { key: "beans", name: "دانه قهوه", kind: "goods", salePrice: "0" },
    { key: "milk", name: "شیر", kind: "goods", salePrice: "0" },
    { key: "play", name: "ساعت بازی (هر نفر)", kind: "service", salePrice: "1200000", vatExempt: true },
  ],
  modules: {
    "table-service": {
      tables: [
        { name: "میز ۱", area: "کافه", seats: 2 },
        { name: "میز ۲", area: "کافه", seats: 4 },
        { name: "میز ۳", area: "کافه", seats: 4 },
        { name: "بازی ۱", area: "کافه‌بازی", seats: 6 },
        { name: "بازی ۲", area: "کافه‌بازی", seats: 6 },
        { name: "بازی ۳", area: "کافه‌بازی", seats: 8 },
      ],
      recipes: [
        { item: "espresso", lines: [{ item: "beans", qty: "0.018" }] },
        { item: "latte", lines: [{ item: "beans", qty: "0.018" }, { item: "milk", qty: "0.2" }] },
      ],
      modifiers: [
        { item: "latte", group: "شیر", options: [{ name: "شیر معمولی", price: "0" }, { name: "شیر بادام", price: "300000" }] },
        { item: "espresso", group: "افزودنی", options: [{ name: "شات اضافه", price: "400000" }] },
      ],
      orders: [{ table: "میز ۲", lines: [{ item: "latte", qty: 2 }] }],
    },
    "game-timer": {
      sessions: [
        { table: "بازی ۱", players: 5, game: "کاتان", minutesAgo: 50, pausedMinutes: 5 },
        { table: "بازی ۲", players: 3, game: "مافیا", minutesAgo: 20, pausedMinutes: 0 },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const CAFE_LINE = defineLine(CAFE_CONFIG, CAFE_DEMO);
