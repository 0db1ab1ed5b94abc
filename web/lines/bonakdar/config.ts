import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The wholesale line's product configuration, carried beside its orders page. */
export const BONAKDAR_CONFIG = {
  id: "bonakdar",
  name: { fa: "کلوارو بنکداری و عمده‌فروشی", en: "Kelvaro Bonakdar" },
  tagline:
    "حسابداری بنکداری و عمده‌فروشی با فروش کارتنی، قیمت پلکانی بر اساس تعداد، حساب همکاران و تهاتر، تقویم چک‌های سنگین و کنترل اعتبار با چک‌های در جریان",
  category: "عمده، پخش، بازرگانی، تولید",
  androidId: `${ANDROID_ID_PREFIX}.bonakdar`,
  palette: { primary: "#1e3a8a", accent: "#ca8a04" },
  archetypes: ["A", "M"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["wholesale"],
  posLayout: "list",
  terminology: { item: "کالا", items: "کالاهای کارتنی" },
  menu: [
    ...baseMenu({ item: "کالاها" }),
    { id: "bonakdar-orders", label: "فروش عمده و قیمت پلکانی", icon: "boxes", href: "/bonakdar/orders", module: "wholesale" },
    { id: "bonakdar-partners", label: "همکاران و تهاتر", icon: "handshake", href: "/bonakdar/partners", module: "wholesale" },
    { id: "bonakdar-cheques", label: "تقویم چک‌ها", icon: "calendar-clock", href: "/bonakdar/cheques", module: "wholesale" },
  ],
  dashboard: [
    { widget: "sales-today", size: "sm" },
    { widget: "bonakdar-cheques", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "cheques-due", size: "sm" },
    { widget: "sales-chart", size: "lg" },
    { widget: "top-debtors", size: "md" },
    { widget: "low-stock", size: "md" },
  ],
  printTemplates: ["invoice-a4", "receipt-80"],
  customFields: [{ key: "perCarton", label: "تعداد در کارتن", entity: "item", type: "number" }],
  integrations: { attributes: [], widgets: ["products"] },
  help: [
    {
      id: "bonakdar-orders",
      route: "/bonakdar/orders",
      module: "wholesale",
      title: "فروش عمده و قیمت پلکانی",
      summary:
        "کالای کارتنی با تعداد در کارتن و پله‌های قیمت کارتن بر اساس تعداد؛ فروش عمده با کارتن و عدد، قیمت پله خودکار و بهترین پله برای همکاران.",
      keywords: ["عمده", "بنکدار", "کارتن", "پلکانی", "پله قیمت", "همکار"],
      steps: [
        {
          title: "کالای کارتنی",
          body: "نام، تعداد در کارتن، قیمت تکی و پله‌ها (مثلاً از ۱ کارتن، از ۱۰ کارتن، از ۵۰ کارتن) را وارد کنید. قیمت پله بالاتر نباید بیشتر از پله پایین‌تر باشد.",
        },
        {
          title: "فروش عمده",
          body: "مشتری و تعداد کارتن (و در صورت نیاز عدد) هر کالا را وارد کنید؛ قیمت هر کارتن از پله مربوط و برای اشخاص با برچسب «همکار» از بهترین پله حساب می‌شود.",
        },
        {
          title: "اعتبار",
          body: "فروش نسیه وقتی مانده مشتری به‌علاوه چک‌های وصول‌نشده او و مبلغ جدید از سقف اعتبارش بیشتر شود رد می‌شود.",
        },
      ],
    },
    {
      id: "bonakdar-partners",
      route: "/bonakdar/partners",
      module: "wholesale",
      title: "همکاران و تهاتر",
      summary: "همکارانی که هم از آن‌ها می‌خرید و هم به آن‌ها می‌فروشید: طلب، بدهی، خالص، چک‌های در جریان و تهاتر با یک سند.",
      keywords: ["همکار", "تهاتر", "طلب", "بدهی", "پایاپای"],
      steps: [
        {
          title: "تهاتر",
          body: "وقتی هم از همکار طلب دارید و هم به او بدهکارید، «تهاتر» کمینه دو مانده را با یک سند (بدهکار پرداختنی، بستانکار دریافتنی) صاف می‌کند.",
        },
      ],
    },
    {
      id: "bonakdar-cheques",
      route: "/bonakdar/cheques",
      module: "wholesale",
      title: "تقویم چک‌ها",
      summary:
        "جمع چک‌های دریافتنی و پرداختنی هر هفته تا دو ماه آینده، خالص و انباشته برای برنامه‌ریزی نقدینگی، و فهرست چک‌های سنگین بالاتر از آستانه.",
      keywords: ["چک", "سررسید", "نقدینگی", "چک سنگین", "تقویم"],
      steps: [
        {
          title: "آستانه چک سنگین",
          body: "مبلغ آستانه را تنظیم کنید؛ چک‌های بالاتر از آن جدا فهرست و در هر هفته شمرده می‌شوند. انباشته منفی یعنی در آن هفته کسری نقدینگی دارید.",
        },
      ],
    },
  ],
};

const tiers = (...pairs: Array<[number, string]>) => pairs.map(([min, price]) => ({ min, price }));

/** The wholesale line's demo data. */
export const BONAKDAR_DEMO = {
  categories: [
    { key: "food", name: "مواد غذایی" },
    { key: "clean", name: "شوینده و بهداشتی" },
  ],
  persons: [
    { key: "supplier", companyName: "پخش سپهر", kind: "legal", roles: ["supplier"], mobile: "09130000071", city: "تهران" },
    {
      key: "partner",
      firstName: "حسن",
      lastName: "نوروزی",
      roles: ["customer", "supplier"],
      tags: ["همکار"],
      mobile: "09120000072",
      city: "قم",
    },
    { key: "shop1", companyName: "سوپرمارکت آفتاب", kind: "legal", roles: ["customer"], mobile: "09120000073", city: "کرج", creditLimit: "2000000000" },
    { key: "shop2", companyName: "فروشگاه ستاره", kind: "legal", roles: ["customer"], mobile: "09120000074", city: "تهران", creditLimit: "1200000000" },
  ],
  modules: {
    wholesale: {
      items: [
        {
          key: "oil",
          code: "W01",
          name: "روغن مایع ۱ لیتری",
          category: "food",
          perCarton: 12,
          piecePrice: "1150000",
          cost: "1000000",
          cartons: 200,
          tiers: tiers([1, "13200000"], [10, "12900000"], [50, "12500000"]),
        },
        {
          key: "rice",
          code: "W02",
          name: "ماکارونی ۷۰۰ گرمی",
          category: "food",
          perCarton: 20,
          piecePrice: "420000",
          cost: "350000",
          cartons: 150,
          tiers: tiers([1, "8200000"], [20, "7900000"]),
        },
        {
          key: "soap",
          code: "W03",
          name: "مایع ظرفشویی ۱ کیلویی",
          category: "clean",
          perCarton: 6,
          piecePrice: "980000",
          cost: "820000",
          cartons: 90,
          tiers: tiers([1, "5700000"], [10, "5500000"]),
        },
      ],
      purchases: [{ person: "supplier", lines: [{ item: "oil", cartons: 100 }, { item: "soap", cartons: 40 }] }],
      orders: [
        { person: "shop1", lines: [{ item: "oil", cartons: 12 }, { item: "rice", cartons: 5, pieces: 8 }], cheque: { number: "781245", days: 30, bank: "ملت" } },
        { person: "partner", lines: [{ item: "soap", cartons: 8 }], credit: true },
        { person: "shop2", lines: [{ item: "oil", cartons: 3 }], credit: true },
      ],
      issued: [{ person: "supplier", amount: "950000000", number: "552013", days: 20, bank: "صادرات" }],
    },
  },
};

/** The line's configuration and demo data, checked when the orders page's module loads. */
export const BONAKDAR_LINE = defineLine(BONAKDAR_CONFIG, BONAKDAR_DEMO);
