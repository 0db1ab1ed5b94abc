import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The handicrafts line's product configuration, carried beside its page. */
export const SANAYE_DASTI_CONFIG = {
  id: "sanaye-dasti",
  name: { fa: "کلوارو صنایع دستی", en: "Kelvaro Handicrafts" },
  tagline:
    "حسابداری فروشگاه صنایع دستی با شناسنامه هر اثر (هنرمند، رشته، شهر، مواد، ابعاد، سال)، کد اصالت قابل استعلام عمومی، اثر ملکی یا امانی هنرمند با حق‌العمل و تسویه با هنرمند",
  category: "فرهنگی، کادویی و تخصصی",
  androidId: `${ANDROID_ID_PREFIX}.sanayedasti`,
  palette: { primary: "#0e7490", accent: "#c2410c" },
  archetypes: ["A", "N"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["handicrafts"],
  posLayout: "list",
  terminology: { item: "اثر و کالا", items: "آثار و کالاها" },
  menu: [
    ...baseMenu({ item: "آثار و کالاها" }),
    { id: "sanaye-dasti-pieces", label: "آثار و شناسنامه", icon: "award", href: "/sanaye-dasti/pieces", module: "handicrafts" },
  ],
  dashboard: [
    { widget: "sanaye-dasti-pieces", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "top-items", size: "md" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["invoice-a4", "receipt-80"],
  integrations: { attributes: [], widgets: ["products"] },
  help: [
    {
      id: "sanaye-dasti-pieces",
      route: "/sanaye-dasti/pieces",
      module: "handicrafts",
      title: "آثار و شناسنامه",
      summary:
        "ثبت هر اثر با هنرمند، رشته (میناکاری، خاتم، قلمزنی، …)، شهر، مواد، ابعاد و سال؛ کد اصالت یکتا برای استعلام عمومی؛ اثر ملکی با فاکتور خرید یا امانی هنرمند با درصد حق‌العمل؛ فروش و تسویه با هنرمند.",
      keywords: ["صنایع دستی", "شناسنامه", "اصالت", "هنرمند", "امانی", "میناکاری", "خاتم"],
      steps: [
        {
          title: "ثبت اثر",
          body: "ملکی (خرید از هنرمند) یا امانی (حق‌العمل پیش‌فرض ۲۵٪) را انتخاب کنید؛ کد اثر و کد اصالت ساخته می‌شود.",
        },
        {
          title: "شناسنامه",
          body: "شناسنامه را با کد اصالت چاپ کنید؛ خریدار با کد، اصالت اثر را در صفحه عمومی استعلام می‌کند.",
        },
        { title: "تسویه با هنرمند", body: "پس از فروش اثر امانی، خالص سهم هنرمند را پرداخت کنید." },
      ],
    },
  ],
};

/** The handicrafts line's demo data. */
export const SANAYE_DASTI_DEMO = {
  persons: [
    { key: "a1", firstName: "مریم", lastName: "صنعتگر", roles: ["supplier"], city: "اصفهان", mobile: "09130000011" },
    { key: "a2", firstName: "علی", lastName: "خاتم‌ساز", roles: ["supplier"], city: "شیراز", mobile: "09170000012" },
    { key: "c1", firstName: "سارا", lastName: "احمدی", roles: ["customer"], mobile: "09120000013" },
  ],
  items: [{ key: "box", code: "G01", name: "جعبه کادویی ترمه", salePrice: "1800000", purchasePrice: "1100000", openingQty: "30" }],
  modules: {
    handicrafts: {
      pieces: [
        {
          title: "گلدان میناکاری طرح گل و مرغ",
          artist: "a1",
          craft: "minakari",
          city: "اصفهان",
          materials: "مس و لعاب",
          dimensions: "ارتفاع ۳۰ سانتی‌متر",
          year: 1403,
          mode: "owned",
          price: "420000000",
          buy: "300000000",
        },
        {
          title: "قاب آینه خاتم",
          artist: "a2",
          craft: "khatam",
          city: "شیراز",
          materials: "چوب، استخوان، برنج",
          dimensions: "۴۰×۶۰ سانتی‌متر",
          year: 1404,
          mode: "consignment",
          price: "280000000",
          commissionPct: 25,
        },
        {
          title: "سینی قلمزنی مس",
          artist: "a1",
          craft: "ghalamzani",
          city: "اصفهان",
          materials: "مس",
          dimensions: "قطر ۵۰ سانتی‌متر",
          year: 1402,
          mode: "consignment",
          price: "350000000",
          commissionPct: 20,
        },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const SANAYE_DASTI_LINE = defineLine(SANAYE_DASTI_CONFIG, SANAYE_DASTI_DEMO);
