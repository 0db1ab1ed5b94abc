import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The furniture line's product configuration, carried beside its page. */
export const MOBL_CONFIG = {
  id: "mobl",
  name: { fa: "کلوارو مبلمان", en: "Kelvaro Mobl" },
  tagline:
    "حسابداری مبل‌فروشی و تولیدی مبلمان با سفارش ساخت (مدل، پارچه، رنگ)، مراحل کارگاه از اسکلت تا رویه‌کوبی، فرمول ساخت و مصرف پارچه و چوب، بیعانه، پیامک آماده‌بودن، حمل و نصب",
  category: "فرهنگی، کادویی و تخصصی",
  androidId: `${ANDROID_ID_PREFIX}.mobl`,
  palette: { primary: "#78350f", accent: "#0f766e" },
  archetypes: ["A", "L", "G"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["furniture"],
  posLayout: "list",
  terminology: { item: "مدل و کالا", items: "مدل‌ها و کالاها" },
  menu: [
    ...baseMenu({ item: "مدل‌ها و کالاها" }),
    { id: "mobl-orders", label: "سفارش ساخت", icon: "sofa", href: "/mobl/orders", module: "furniture" },
  ],
  dashboard: [
    { widget: "mobl-orders", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "cheques-due", size: "sm" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["invoice-a4"],
  integrations: { attributes: [], widgets: ["products"] },
  help: [
    {
      id: "mobl-orders",
      route: "/mobl/orders",
      module: "furniture",
      title: "سفارش ساخت",
      summary:
        "سفارش ساخت مبل با مدل، تعداد، پارچه، رنگ، حمل و نصب و بیعانه حداقل ۳۰٪؛ مراحل اسکلت ← رویه‌کوبی ← رنگ و تکمیل ← آماده (تولید از فرمول ساخت و مصرف مواد، پیامک) ← تحویل و نصب با فاکتور؛ تاریخ تقریبی آماده‌شدن و هشدار دیرکرد.",
      keywords: ["سفارش ساخت", "مبل", "پارچه", "رویه‌کوبی", "نصب", "بیعانه"],
      steps: [
        {
          title: "فرمول ساخت",
          body: "برای هر مدل در ابزار تولید یک فرمول ساخت پیش‌فرض (متراژ پارچه، اسکلت، فوم و دستمزد) تعریف کنید تا هنگام آماده‌شدن سفارش، مواد مصرف و بهای تمام‌شده ثبت شود.",
        },
        { title: "مراحل", body: "هر مرحله را با یک کلیک پیش ببرید؛ تاریخچه مراحل و پیشرفت درصدی نمایش داده می‌شود." },
        { title: "تحویل", body: "در تحویل و نصب فاکتور صادر و مانده تسویه می‌شود." },
      ],
    },
  ],
};

const order = (
  person: string,
  item: string,
  qty: number,
  color: string,
  installFee: string,
  dueInDays: number,
  address: string,
  stage: string,
) => ({ person, item, qty, fabric: "مخمل ترک", color, installFee, dueInDays, address, stage });

/** The furniture line's demo data. */
export const MOBL_DEMO = {
  categories: [
    { key: "model", name: "مدل‌های مبل" },
    { key: "raw", name: "مواد اولیه" },
  ],
  items: [
    { key: "chester", code: "SF01", name: "مبل راحتی چستر ۷ نفره", category: "model", salePrice: "980000000" },
    { key: "sofa3", code: "SF02", name: "کاناپه سه‌نفره مدرن", category: "model", salePrice: "320000000" },
    { key: "fabric", code: "RM01", name: "پارچه مخمل ترک", category: "raw", unit: "متر", salePrice: "0", purchasePrice: "3800000", openingQty: "200" },
    { key: "frame", code: "RM02", name: "اسکلت چوب راش (هر نفر)", category: "raw", salePrice: "0", purchasePrice: "18000000", openingQty: "40" },
    { key: "foam", code: "RM03", name: "فوم سرد ۳۵ کیلویی (ورق)", category: "raw", salePrice: "0", purchasePrice: "6500000", openingQty: "60" },
  ],
  persons: [
    { key: "c1", firstName: "سارا", lastName: "محمدی", roles: ["customer"], mobile: "09120000021", address: "تهران، سعادت‌آباد" },
    { key: "c2", firstName: "رضا", lastName: "حسینی", roles: ["customer"], mobile: "09120000022", address: "کرج، گوهردشت" },
  ],
  modules: {
    furniture: {
      boms: [
        {
          item: "chester",
          name: "ساخت چستر ۷ نفره",
          labor: "120000000",
          lines: [
            { item: "fabric", qty: "24" },
            { item: "frame", qty: "7" },
            { item: "foam", qty: "9" },
          ],
        },
        {
          item: "sofa3",
          name: "ساخت کاناپه سه‌نفره",
          labor: "35000000",
          lines: [
            { item: "fabric", qty: "9" },
            { item: "frame", qty: "3" },
            { item: "foam", qty: "3" },
          ],
        },
      ],
      orders: [
        order("c1", "chester", 1, "سبز یشمی", "15000000", 12, "تهران، سعادت‌آباد", "upholstery"),
        order("c2", "sofa3", 2, "طوسی", "8000000", 18, "کرج، گوهردشت", "ordered"),
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const MOBL_LINE = defineLine(MOBL_CONFIG, MOBL_DEMO);
