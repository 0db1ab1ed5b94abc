import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The shoe and bag shop line's product configuration, carried beside its page. */
export const KAFSH_CONFIG = {
  id: "kafsh",
  name: { fa: "کلوارو کیف و کفش", en: "Kelvaro Kafsh" },
  tagline:
    "حسابداری فروشگاه کیف و کفش با ماتریس سایز × رنگ هر مدل، خرید سری سایز (کارتنی)، هشدار سایزبندی شکسته و جدول تبدیل سایز",
  category: "پوشاک، مد و زیبایی",
  androidId: `${ANDROID_ID_PREFIX}.kafsh`,
  palette: { primary: "#78350f", accent: "#be123c" },
  archetypes: ["A", "C"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["footwear"],
  posLayout: "list",
  terminology: { item: "مدل / کالا", items: "مدل‌ها و کالاها" },
  menu: [
    ...baseMenu({ item: "مدل‌ها و کالاها" }),
    { id: "kafsh-sizes", label: "سایزبندی و خرید سری", icon: "footprints", href: "/kafsh/sizes", module: "footwear" },
  ],
  dashboard: [
    { widget: "sales-today", size: "sm" },
    { widget: "kafsh-sizes", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "low-stock", size: "sm" },
    { widget: "sales-chart", size: "lg" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["receipt-80", "invoice-a4", "label-barcode"],
  integrations: { attributes: ["سایز", "رنگ"], widgets: ["products"] },
  help: [
    {
      id: "kafsh-sizes",
      route: "/kafsh/sizes",
      module: "footwear",
      title: "سایزبندی و خرید سری",
      summary:
        "موجودی هر مدل به تفکیک رنگ و سایز با هشدار سایزبندی شکسته (سایز تمام‌شده وسط سری)، خرید کارتنی با سری سایز و جدول تبدیل سایز اروپایی به آمریکایی و سانتی‌متر.",
      keywords: ["کفش", "سایز", "سری", "جفت", "رنگ", "سایزبندی", "تبدیل سایز"],
      steps: [
        {
          title: "مدل",
          body: "هر مدل یک کالای مادر با ابعاد «سایز» و «رنگ» در صفحه ماتریس است؛ هر خانه کالایی فروختنی با بارکد خودش است.",
        },
        {
          title: "خرید سری",
          body: "سری‌هایی مثل ۳۶ تا ۴۰ با توزیع ۱-۲-۲-۲-۱ را در «سری‌های سایز» تعریف کنید؛ برای خرید، مدل، رنگ‌ها، سری و تعداد سری را بدهید تا فاکتور خرید با تعداد هر سایز صادر شود.",
        },
        {
          title: "سایزبندی شکسته",
          body: "رنگ‌هایی که سایزی وسط بازه موجودشان تمام شده نشان داده می‌شوند تا پیش از از دست رفتن فروش سفارش داده شوند.",
        },
      ],
    },
  ],
};

/** The shoe shop's demo data: two size-by-colour models, a series purchase and a sale. */
const sizes = (from: number, to: number) =>
  Array.from({ length: to - from + 1 }, (_, i) => ({ label: String(from + i), code: String(from + i) }));

export const KAFSH_DEMO = {
  units: [{ name: "جفت", precision: 0 }],
  items: [
    { key: "shoe-w1", code: "SH-W1", name: "کفش زنانه چرم کلاسیک", kind: "goods", unit: "جفت", salePrice: "18500000", purchasePrice: "12000000" },
    { key: "shoe-m1", code: "SH-M1", name: "کفش مردانه اسپرت", kind: "goods", unit: "جفت", salePrice: "21000000", purchasePrice: "14000000" },
  ],
  persons: [
    { key: "supplier1", companyName: "تولیدی کفش پارسا", kind: "legal", roles: ["supplier"], mobile: "09120000031" },
    { key: "customer1", firstName: "مریم", lastName: "احمدی", roles: ["customer"], mobile: "09120000032" },
  ],
  archetypes: {
    C: {
      models: [
        {
          item: "shoe-w1",
          dims: [
            { name: "سایز", values: sizes(36, 40) },
            { name: "رنگ", values: [{ label: "مشکی", code: "BK" }, { label: "قهوه‌ای", code: "BR" }] },
          ],
        },
        {
          item: "shoe-m1",
          dims: [
            { name: "سایز", values: sizes(40, 44) },
            { name: "رنگ", values: [{ label: "مشکی", code: "BK" }, { label: "سرمه‌ای", code: "NV" }] },
          ],
        },
      ],
    },
  },
  modules: {
    footwear: {
      purchases: [
        { person: "supplier1", item: "shoe-w1", colors: ["مشکی", "قهوه‌ای"], run: "سری زنانه ۳۶ تا ۴۰", series: 2, price: "12000000" },
      ],
      sales: [{ person: "customer1", codes: ["SH-W1-38-BK"] }],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const KAFSH_LINE = defineLine(KAFSH_CONFIG, KAFSH_DEMO);
