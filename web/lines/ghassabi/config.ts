import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The butcher line's product configuration, carried beside its pages. */
export const GHASSABI_CONFIG = {
  id: "ghassabi",
  name: { fa: "کلوارو قصابی", en: "Kelvaro Ghassabi" },
  tagline:
    "حسابداری قصابی، مرغ و ماهی‌فروشی با تفکیک لاشه به قطعات و بهای تمام‌شده هر قطعه، چرخ‌کرده و آماده‌سازی، فروش وزنی با ترازو و ثبت دمای یخچال و فریزر",
  category: "خوراکی و سوپرمارکتی",
  androidId: `${ANDROID_ID_PREFIX}.ghassabi`,
  palette: { primary: "#b91c1c", accent: "#0369a1" },
  archetypes: ["B", "L"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["butchery"],
  posLayout: "weighted",
  terminology: { item: "گوشت / قطعه", items: "گوشت و قطعات" },
  menu: [
    ...baseMenu({ item: "گوشت و قطعات" }),
    { id: "ghassabi-breakdown", label: "تفکیک لاشه", icon: "scissors", href: "/ghassabi/breakdown", module: "butchery" },
    { id: "ghassabi-cold", label: "دمای نگهداری", icon: "thermometer", href: "/ghassabi/cold", module: "butchery" },
  ],
  dashboard: [
    { widget: "sales-today", size: "sm" },
    { widget: "ghassabi-cold", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "low-stock", size: "sm" },
    { widget: "sales-chart", size: "lg" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["receipt-80", "receipt-58", "invoice-a4"],
  integrations: { attributes: [], widgets: ["products"] },
  help: [
    {
      id: "ghassabi-breakdown",
      route: "/ghassabi/breakdown",
      module: "butchery",
      title: "تفکیک لاشه",
      summary:
        "لاشه یا قطعه درشت را به قطعات (ران، سردست، راسته، گردن، استخوان…) تفکیک کنید؛ بهای لاشه به نسبت ارزش فروش بین قطعات تسهیم و بهای تمام‌شده هر کیلو قطعه مشخص می‌شود.",
      keywords: ["لاشه", "تفکیک", "قطعه", "ران", "سردست", "راسته", "چرخ‌کرده", "بهای تمام‌شده", "راندمان"],
      steps: [
        {
          title: "الگوی تفکیک",
          body: "برای هر نوع لاشه یک الگو با سهم وزنی مورد انتظار هر قطعه بسازید (مثلاً ران ۳۰٪). الگو وزن مورد انتظار را پیشنهاد می‌دهد و اختلاف با وزن واقعی (راندمان) دیده می‌شود.",
        },
        {
          title: "ثبت تفکیک",
          body: "وزن لاشه و وزن واقعی هر قطعه را از ترازو وارد کنید. لاشه از انبار خارج و قطعات با بهای تسهیم‌شده وارد می‌شوند؛ وزن باقی‌مانده افت است. استخوان و چربی با قیمت صفر بهایی نمی‌گیرند.",
        },
        {
          title: "چرخ‌کرده",
          body: "برای چرخ‌کرده یا آماده‌سازی، قطعه مبدأ و وزن خروجی را بدون الگو ثبت کنید؛ افت چرخ از وزن کم می‌شود و بها به محصول منتقل می‌شود.",
        },
      ],
    },
    {
      id: "ghassabi-cold",
      route: "/ghassabi/cold",
      module: "butchery",
      title: "دمای نگهداری",
      summary:
        "ثبت دمای یخچال‌ها و فریزرها چند بار در روز؛ دمای خارج از بازه مجاز (یخچال ۰ تا ۴، فریزر −۲۵ تا −۱۸) هشدار داشبورد می‌سازد.",
      keywords: ["دما", "یخچال", "فریزر", "سردخانه", "بهداشت"],
      steps: [
        {
          title: "ثبت دما",
          body: "یخچال/فریزر را انتخاب و دمای نمایشگر را وارد کنید. یخچال‌ها در تنظیمات همین صفحه تعریف می‌شوند.",
        },
      ],
    },
  ],
};

const kg = "کیلوگرم";

/** The butcher line's demo data. */
export const GHASSABI_DEMO = {
  categories: [
    { key: "carcass", name: "لاشه" },
    { key: "lamb", name: "قطعات گوسفندی" },
    { key: "beef", name: "قطعات گوساله" },
    { key: "other", name: "سایر" },
  ],
  items: [
    { key: "lamb_c", code: "C-L", name: "لاشه گوسفند", category: "carcass", unit: kg, salePrice: "0", purchasePrice: "7200000", openingQty: "60" },
    { key: "beef_c", code: "C-B", name: "لاشه گوساله (نیم‌شقه)", category: "carcass", unit: kg, salePrice: "0", purchasePrice: "6400000", openingQty: "90" },
    { key: "l_leg", code: "L-LEG", name: "ران گوسفندی", category: "lamb", unit: kg, salePrice: "11500000" },
    { key: "l_shoulder", code: "L-SHO", name: "سردست گوسفندی", category: "lamb", unit: kg, salePrice: "10200000" },
    { key: "l_loin", code: "L-LOI", name: "راسته و دنده گوسفندی", category: "lamb", unit: kg, salePrice: "12800000" },
    { key: "l_neck", code: "L-NEC", name: "گردن گوسفندی", category: "lamb", unit: kg, salePrice: "8600000" },
    { key: "b_fillet", code: "B-FIL", name: "فیله گوساله", category: "beef", unit: kg, salePrice: "16500000" },
    { key: "b_rump", code: "B-RUM", name: "ران گوساله", category: "beef", unit: kg, salePrice: "10800000" },
    { key: "b_chuck", code: "B-CHU", name: "سردست گوساله", category: "beef", unit: kg, salePrice: "9600000" },
    { key: "mince", code: "MIN", name: "چرخ‌کرده مخلوط", category: "beef", unit: kg, salePrice: "9900000" },
    { key: "bone", code: "BON", name: "استخوان و ضایعات", category: "other", unit: kg, salePrice: "0" },
  ],
  persons: [
    { key: "slaughter", companyName: "کشتارگاه صنعتی البرز", kind: "legal", roles: ["supplier"], mobile: "09120000061" },
    { key: "restaurant", companyName: "رستوران سنتی شهرزاد", kind: "legal", roles: ["customer"], mobile: "09120000062" },
    { key: "c1", firstName: "رضا", lastName: "محمدی", roles: ["customer"], mobile: "09120000063" },
  ],
  modules: {
    butchery: {
      templates: [
        {
          name: "لاشه گوسفند",
          source: "lamb_c",
          cuts: [
            { item: "l_leg", sharePct: 30 },
            { item: "l_shoulder", sharePct: 22 },
            { item: "l_loin", sharePct: 20 },
            { item: "l_neck", sharePct: 10 },
            { item: "bone", sharePct: 15 },
          ],
        },
        {
          name: "نیم‌شقه گوساله",
          source: "beef_c",
          cuts: [
            { item: "b_fillet", sharePct: 4 },
            { item: "b_rump", sharePct: 32 },
            { item: "b_chuck", sharePct: 28 },
            { item: "bone", sharePct: 25 },
          ],
        },
      ],
      breakdowns: [
        {
          template: 0,
          sourceKg: 21.4,
          cuts: [
            { item: "l_leg", kg: 6.5 },
            { item: "l_shoulder", kg: 4.6 },
            { item: "l_loin", kg: 4.3 },
            { item: "l_neck", kg: 2.1 },
            { item: "bone", kg: 3.4 },
          ],
        },
        {
          template: 1,
          sourceKg: 85,
          cuts: [
            { item: "b_fillet", kg: 3.2 },
            { item: "b_rump", kg: 27.5 },
            { item: "b_chuck", kg: 24.1 },
            { item: "bone", kg: 22 },
          ],
        },
      ],
      mince: { source: "b_chuck", sourceKg: 10, item: "mince", kg: 9.7 },
      sales: [
        {
          person: "restaurant",
          lines: [
            { item: "l_loin", kg: 3 },
            { item: "b_rump", kg: 8.5 },
          ],
        },
        {
          person: "c1",
          lines: [
            { item: "l_leg", kg: 1.25 },
            { item: "mince", kg: 2 },
          ],
        },
      ],
      temps: [
        { unit: "یخچال ویترین", temp: 2.5 },
        { unit: "سردخانه", temp: 3 },
        { unit: "فریزر", temp: -16, note: "باز ماندن در هنگام تخلیه" },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the pages' module loads. */
export const GHASSABI_LINE = defineLine(GHASSABI_CONFIG, GHASSABI_DEMO);
