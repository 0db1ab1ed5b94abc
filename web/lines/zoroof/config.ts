import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The tableware line's product configuration, carried beside its page. */
export const ZOROOF_CONFIG = {
  id: "zoroof",
  name: { fa: "کلوارو ظروف و کریستال", en: "Kelvaro Zoroof" },
  tagline:
    "حسابداری فروشگاه ظروف، چینی و کریستال با سرویس‌های چندتکه، مونتاژ سرویس از تکه‌ها و تفکیک برای فروش تکی، ثبت شکستگی با علت و درصد شکستگی هر کالا",
  category: "فرهنگی، کادویی و تخصصی",
  androidId: `${ANDROID_ID_PREFIX}.zoroof`,
  palette: { primary: "#1d4ed8", accent: "#a16207" },
  archetypes: ["A"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["dish-sets"],
  posLayout: "list",
  terminology: { item: "کالا", items: "کالاها" },
  menu: [
    ...baseMenu({ item: "کالاها" }),
    { id: "zoroof-sets", label: "سرویس‌ها و شکستگی", icon: "layers", href: "/zoroof/sets", module: "dish-sets" },
  ],
  dashboard: [
    { widget: "zoroof-breakage", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "top-items", size: "md" },
    { widget: "low-stock", size: "md" },
  ],
  printTemplates: ["receipt-80", "invoice-a4", "barcode-label"],
  integrations: { attributes: [], widgets: ["products"] },
  help: [
    {
      id: "zoroof-sets",
      route: "/zoroof/sets",
      module: "dish-sets",
      title: "سرویس‌ها و شکستگی",
      summary:
        "تعریف سرویس چندتکه (مثلاً ۱۲ بشقاب، ۱۲ پیش‌دستی، ۲ دیس)، مونتاژ سرویس کامل از تکه‌های موجود، تفکیک سرویس به تکه برای فروش تکی یا پس از شکستن یک تکه، ثبت شکستگی با علت و گزارش درصد شکستگی.",
      keywords: ["سرویس", "چینی", "کریستال", "شکستگی", "تکه", "مونتاژ"],
      steps: [
        {
          title: "تعریف",
          body: "کالای سرویس و تکه‌های آن را با تعداد تعریف کنید؛ موجودی سرویس کامل و قابل مونتاژ نمایش داده می‌شود.",
        },
        {
          title: "شکستن یک تکه",
          body: "«تفکیک» را بزنید و تکه شکسته را وارد کنید؛ سرویس به تکه‌ها تبدیل و تکه شکسته ضایعات می‌شود تا بقیه تکی فروخته شوند.",
        },
        { title: "گزارش", body: "درصد شکستگی هر کالا نسبت به فروش و علت‌ها (فروشگاه، حمل، مشتری، تأمین‌کننده)." },
      ],
    },
  ],
};

/** The tableware line's demo data. */
export const ZOROOF_DEMO = {
  persons: [{ key: "c1", roles: ["customer"] }],
  categories: [
    { key: "china", name: "چینی" },
    { key: "crystal", name: "کریستال" },
  ],
  items: [
    { key: "set", code: "S26", name: "سرویس غذاخوری چینی زرین ۲۶ پارچه ۶ نفره", category: "china", salePrice: "185000000" },
    { key: "plate", code: "P01", name: "بشقاب تخت زرین", category: "china", salePrice: "4200000", purchasePrice: "2600000", openingQty: "40" },
    { key: "deep", code: "P02", name: "بشقاب گود زرین", category: "china", salePrice: "4200000", purchasePrice: "2600000", openingQty: "30" },
    { key: "dessert", code: "P03", name: "پیش‌دستی زرین", category: "china", salePrice: "3100000", purchasePrice: "1900000", openingQty: "30" },
    { key: "platter", code: "P04", name: "دیس بیضی زرین", category: "china", salePrice: "9800000", purchasePrice: "6100000", openingQty: "6" },
    {
      key: "glass",
      code: "C01",
      name: "لیوان کریستال بوهمیا (۶ عددی)",
      category: "crystal",
      salePrice: "32000000",
      purchasePrice: "23000000",
      openingQty: "12",
    },
  ],
  modules: {
    "dish-sets": {
      sets: [
        {
          item: "set",
          components: [
            { item: "plate", qty: 6 },
            { item: "deep", qty: 6 },
            { item: "dessert", qty: 12 },
            { item: "platter", qty: 2 },
          ],
          assemble: 2,
        },
      ],
      breakage: [
        { item: "glass", qty: 1, cause: "transport", note: "شکستگی در حمل از انبار" },
        { item: "plate", qty: 2, cause: "store", note: "افتادن از قفسه" },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const ZOROOF_LINE = defineLine(ZOROOF_CONFIG, ZOROOF_DEMO);
