import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The dairy-farm line's product configuration, carried beside its pages. */
export const DAMDARI_CONFIG = {
  id: "damdari",
  name: { fa: "کلوارو دامداری", en: "Kelvaro Dairy Farm" },
  tagline:
    "حسابداری دامداری شیری و پرواری با شناسنامه دام و پلاک، شیر روزانه هر رأس در سه نوبت، تلقیح و تشخیص آبستنی و زایش، هشدار خشک کردن، درمان با دوره منع مصرف شیر، خوراک‌دهی گروهی و فروش شیر به کارخانه",
  category: "کشاورزی و دامپروری",
  androidId: `${ANDROID_ID_PREFIX}.damdari`,
  palette: { primary: "#166534", accent: "#a16207" },
  archetypes: ["O"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app"],
  verticalModules: ["dairy-farm"],
  posLayout: "list",
  terminology: { item: "کالا", items: "خوراک، دارو و محصولات", customer: "خریدار", customers: "خریداران و کارخانه‌ها" },
  menu: [
    ...baseMenu({ item: "خوراک، دارو و محصولات" }),
    { id: "dairy-herd", label: "گله و دام‌ها", icon: "milk", href: "/damdari/herd", module: "dairy-farm" },
    { id: "dairy-milk", label: "شیر روزانه و فروش", icon: "droplets", href: "/damdari/milk", module: "dairy-farm" },
  ],
  dashboard: [
    { widget: "dairy-today", size: "sm" },
    { widget: "low-stock", size: "md" },
    { widget: "cash-balance", size: "sm" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["a4", "a5"],
  integrations: { attributes: [], widgets: ["products"] },
  help: [
    {
      id: "dairy-herd",
      route: "/damdari/herd",
      module: "dairy-farm",
      title: "گله و دام‌ها",
      summary:
        "شناسنامه دام (پلاک، نژاد، تولد، مادر، جنس) و گروه خودکار؛ تلقیح با اسپرم یا گاو نر و پیش‌بینی زایش، تشخیص آبستنی، زایش با ثبت گوساله، خشک کردن، درمان از انبار با دوره منع مصرف شیر، خوراک‌دهی گروهی از انبار و هشدار زایش، خشک کردن و آماده تلقیح.",
      keywords: ["دامداری", "گاو", "پلاک دام", "تلقیح", "زایش", "خشک کردن", "درمان", "منع مصرف"],
      steps: [
        { title: "دام", body: "هر دام را با پلاک و تاریخ تولد ثبت کنید؛ گروه خودکار تعیین می‌شود." },
        { title: "تولیدمثل", body: "تلقیح، نتیجه آبستنی و زایش را ثبت کنید؛ زایش گوساله را به گله اضافه می‌کند." },
        { title: "درمان", body: "دارو و روزهای منع مصرف را ثبت کنید؛ شیر آن دام تا پایان دوره در فروش حساب نمی‌شود." },
      ],
    },
    {
      id: "dairy-milk",
      route: "/damdari/milk",
      module: "dairy-farm",
      title: "شیر روزانه و فروش",
      summary:
        "لیتر هر رأس در نوبت صبح، ظهر و عصر، جمع روز با شیر دام‌های تحت درمان جدا، و فروش شیر تانک به کارخانه با نرخ هر لیتر و درصد چربی.",
      keywords: ["شیر", "دوشش", "تانک", "کارخانه", "چربی"],
      steps: [
        { title: "دوشش", body: "لیتر هر رأس را در هر نوبت وارد کنید." },
        { title: "فروش", body: "لیتر تحویلی، نرخ و درصد چربی را وارد کنید؛ فاکتور صادر می‌شود." },
      ],
    },
  ],
};

const DAY = 86_400_000;

/** The dairy-farm line's demo data. */
export const DAMDARI_DEMO = {
  categories: [
    { key: "feed", name: "خوراک" },
    { key: "drug", name: "دارو" },
    { key: "product", name: "محصول" },
  ],
  units: [{ name: "کیلوگرم", precision: 3 }, { name: "عدد", precision: 0 }, { name: "لیتر", precision: 3 }],
  items: [
    { key: "tmr", name: "خوراک کامل (TMR)", code: "F01", category: "feed", unit: "کیلوگرم", salePrice: "0", purchasePrice: "180000", openingQty: "40000" },
    { key: "hay", name: "یونجه خشک", code: "F02", category: "feed", unit: "کیلوگرم", salePrice: "0", purchasePrice: "140000", openingQty: "20000" },
    { key: "mastitis", name: "آنتی‌بیوتیک داخل پستانی", code: "M01", category: "drug", unit: "عدد", salePrice: "0", purchasePrice: "450000", openingQty: "50" },
    { key: "milk", name: "شیر خام", code: "P01", kind: "service", category: "product", unit: "لیتر", salePrice: "240000", vatExempt: true },
  ],
  persons: [{ key: "plant", companyName: "کارخانه لبنیات پگاه", kind: "legal", roles: ["customer"], mobile: "09120000021", creditLimit: "50000000000" }],
  modules: {
    "dairy-farm": {
      milkItem: "milk",
      animals: [
        { key: "a1", tag: "IR-1001", name: "نازی", breed: "هلشتاین", sex: "female", bornDaysAgo: 5 * 365, calvedDaysAgo: 120, inseminatedDaysAgo: 40, liters: [14.5, 11, 12.5] },
        { key: "a2", tag: "IR-1002", name: "قشنگ", breed: "هلشتاین", sex: "female", bornDaysAgo: 4 * 365, calvedDaysAgo: 60, liters: [16, 13.5, 14] },
        { key: "a3", tag: "IR-1003", name: "ماهی", breed: "هلشتاین", sex: "female", bornDaysAgo: 6 * 365, calvedDaysAgo: 210, inseminatedDaysAgo: 90, liters: [10, 8.5, 9], treatment: { diagnosis: "ورم پستان", item: "mastitis", qty: "1", withdrawalDays: 4 } },
        { key: "a4", tag: "IR-1004", name: "", breed: "مونت‌بلیارد", sex: "female", bornDaysAgo: 3 * 365, calvedDaysAgo: 30, liters: [12, 10, 11] },
        { key: "a5", tag: "IR-1005", name: "", breed: "هلشتاین", sex: "female", bornDaysAgo: 15 * 30 },
        { key: "a6", tag: "IR-1006", name: "", breed: "هلشتاین", sex: "male", bornDaysAgo: 30, dam: "a4" },
      ],
      feeding: [{ group: "milking", item: "tmr", kg: "160", atMs: -DAY / 4 }],
    },
  },
};

/** The line's configuration and demo data, checked when either page's module loads. */
export const DAMDARI_LINE = defineLine(DAMDARI_CONFIG, DAMDARI_DEMO);
