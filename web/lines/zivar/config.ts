import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The accessories line's product configuration, carried beside its page. */
export const ZIVAR_CONFIG = {
  id: "zivar",
  name: { fa: "کلوارو بدلیجات و اکسسوری", en: "Kelvaro Zivar" },
  tagline:
    "حسابداری فروشگاه بدلیجات و اکسسوری با خرید جینی، قیمت‌گذاری سریع کل فاکتور خرید با ضریب و گردکردن، مدل و رنگ و چاپ لیبل",
  category: "پوشاک، مد و زیبایی",
  androidId: `${ANDROID_ID_PREFIX}.zivar`,
  palette: { primary: "#c026d3", accent: "#eab308" },
  archetypes: ["A", "C"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["accessories"],
  posLayout: "tiles",
  terminology: { item: "اکسسوری", items: "بدلیجات و اکسسوری" },
  menu: [
    ...baseMenu({ item: "بدلیجات و اکسسوری" }),
    { id: "zivar-markup", label: "قیمت‌گذاری سریع", icon: "badge-percent", href: "/zivar/markup", module: "accessories" },
  ],
  dashboard: [
    { widget: "sales-today", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "low-stock", size: "sm" },
    { widget: "sales-chart", size: "lg" },
  ],
  printTemplates: ["receipt-80", "receipt-58", "label-barcode"],
  integrations: { attributes: ["رنگ"], widgets: ["products"] },
  help: [
    {
      id: "zivar-markup",
      route: "/zivar/markup",
      module: "accessories",
      title: "قیمت‌گذاری سریع",
      summary:
        "پس از هر خرید، قیمت فروش همه اقلام فاکتور با یک ضریب روی بهای خرید هر عدد و گردکردن به بالا تعیین می‌شود؛ با تاریخچه و امکان برگشت در قیمت‌گذاری هسته.",
      keywords: ["قیمت‌گذاری", "ضریب", "سود", "اکسسوری", "بدلیجات", "جین"],
      steps: [
        {
          title: "خرید جینی",
          body: "خرید را به عدد ثبت کنید (هر جین ۱۲ عدد)؛ ماشین‌حساب قیمت هر عدد را از قیمت جین نشان می‌دهد.",
        },
        {
          title: "قیمت‌گذاری",
          body: "فاکتور خرید، ضریب (مثلاً ۲٫۵) و پله گردکردن را انتخاب کنید؛ پیش‌نمایش قیمت فعلی و جدید هر کالا را نشان می‌دهد و «اعمال» قیمت‌ها را ثبت و برای چاپ لیبل آماده می‌کند.",
        },
      ],
    },
  ],
};

/** The accessories line's demo data. */
export const ZIVAR_DEMO = {
  categories: [
    { key: "necklace", name: "گردنبند" },
    { key: "earring", name: "گوشواره" },
    { key: "bracelet", name: "دستبند" },
  ],
  items: [
    { key: "n1", code: "Z01", name: "گردنبند استیل طرح قلب", category: "necklace", salePrice: "450000" },
    { key: "e1", code: "Z02", name: "گوشواره حلقه‌ای طلایی", category: "earring", salePrice: "250000" },
    { key: "b1", code: "Z03", name: "دستبند چرم بافت", category: "bracelet", salePrice: "300000" },
  ],
  persons: [
    { key: "sup", companyName: "پخش بدلیجات آوا", kind: "legal", roles: ["supplier"], mobile: "09120000061" },
    { key: "c1", firstName: "مینا", lastName: "کاظمی", roles: ["customer"], mobile: "09120000062" },
  ],
  modules: {
    accessories: {
      purchases: [
        {
          person: "sup",
          lines: [
            { item: "n1", dozens: 2, dozenPrice: "2160000" },
            { item: "e1", dozens: 3, dozenPrice: "1200000" },
            { item: "b1", dozens: 1, dozenPrice: "1440000" },
          ],
        },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const ZIVAR_LINE = defineLine(ZIVAR_CONFIG, ZIVAR_DEMO);
