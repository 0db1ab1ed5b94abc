import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The rug shop's product configuration, carried beside its pages. */
export const FARSH_CONFIG = {
  id: "farsh",
  name: { fa: "کلوارو فرش", en: "Kelvaro Farsh" },
  tagline:
    "حسابداری فرش‌فروشی با شناسنامه فرش دستباف (شهر، نقشه، جنس، رج، ابعاد)، قیمت متری، سود هر تخته، فرش امانی با کمیسیون و قالیشویی با نرخ متری و پیامک آماده‌بودن",
  category: "فرهنگی، کادویی و تخصصی",
  androidId: `${ANDROID_ID_PREFIX}.farsh`,
  palette: { primary: "#9f1239", accent: "#b45309" },
  archetypes: ["A", "D", "E", "N"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["rugs"],
  posLayout: "list",
  terminology: { item: "فرش و کالا", items: "فرش‌ها و کالاها" },
  menu: [
    ...baseMenu({ item: "فرش‌ها و کالاها" }),
    { id: "farsh-rugs", label: "فرش دستباف", icon: "grid", href: "/farsh/rugs", module: "rugs" },
    { id: "farsh-wash", label: "قالیشویی", icon: "droplet", href: "/farsh/wash", module: "rugs" },
  ],
  dashboard: [
    { widget: "farsh-stock", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "cheques-due", size: "sm" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["invoice-a4", "receipt-80"],
  integrations: { attributes: [], widgets: ["products"] },
  help: [
    {
      id: "farsh-rugs",
      route: "/farsh/rugs",
      module: "rugs",
      title: "فرش دستباف",
      summary:
        "هر تخته با شهر، نقشه، جنس، رج (تراکم گره)، ابعاد و قیمت متری ثبت می‌شود؛ قیمت فروش = متراژ × قیمت متری؛ شناسنامه قابل چاپ است؛ فروش و سود هر تخته؛ فرش امانی در ابزار معاملات و امانی.",
      keywords: ["فرش", "دستباف", "رج", "شناسنامه", "متری", "امانی"],
      steps: [
        {
          title: "خرید",
          body: "مشخصات و ابعاد را وارد کنید؛ اندازه بازار (۶ متری، کناره…) و قیمت متری خودکار محاسبه می‌شود. فرش دستباف معاف از ارزش افزوده است.",
        },
        { title: "شناسنامه و فروش", body: "شناسنامه را برای مشتری چاپ کنید؛ در فروش می‌توانید قیمت توافقی وارد کنید." },
      ],
    },
    {
      id: "farsh-wash",
      route: "/farsh/wash",
      module: "rugs",
      title: "قالیشویی",
      summary:
        "پذیرش فرش‌ها با ابعاد و نوع خدمت (شستشو، رفو، ریشه)، نرخ متری با حداقل هزینه، ایاب و ذهاب؛ پذیرش ← شستشو ← آماده (پیامک) ← تحویل با فاکتور.",
      keywords: ["قالیشویی", "شستشو", "رفو", "ریشه"],
      steps: [{ title: "نرخ‌ها", body: "نرخ هر متر هر خدمت و حداقل هزینه را در همین صفحه تنظیم کنید." }],
    },
  ],
};

const rug = (
  title: string,
  city: string,
  design: string,
  material: string,
  raj: number,
  w: number,
  l: number,
  colors: string,
  perM2: string,
  buy: string,
) => ({ title, city, design, material, raj, w, l, colors, perM2, seller: "weaver", buy });

/** The rug shop's demo data. */
export const FARSH_DEMO = {
  categories: [{ key: "machine", name: "فرش ماشینی" }],
  items: [
    {
      key: "m1",
      code: "M1200",
      name: "فرش ماشینی ۱۲۰۰ شانه ۹ متری",
      category: "machine",
      salePrice: "185000000",
      purchasePrice: "140000000",
      openingQty: "6",
    },
  ],
  persons: [
    { key: "weaver", firstName: "غلامرضا", lastName: "بافنده‌باشی", roles: ["supplier"], mobile: "09140000001", city: "تبریز" },
    { key: "c1", firstName: "مریم", lastName: "احمدی", roles: ["customer"], mobile: "09120000011" },
    { key: "c2", firstName: "علی", lastName: "کریمی", roles: ["customer"], mobile: "09120000012" },
  ],
  modules: {
    rugs: {
      rugs: [
        rug("فرش ماهی", "تبریز", "ماهی درهم", "wool-silk", 50, 200, 300, "لاکی و سرمه‌ای", "450000000", "2100000000"),
        rug("قالیچه کاشان", "کاشان", "لچک ترنج", "wool", 40, 135, 200, "لاکی", "280000000", "560000000"),
        rug("کناره قشقایی", "شیراز", "گبه‌ای", "wool", 30, 80, 300, "قرمز و کرم", "160000000", "290000000"),
      ],
      washes: [
        {
          person: "c1",
          rugs: [
            { w: 200, l: 300, service: "wash" },
            { w: 150, l: 225, service: "wash-repair" },
          ],
          pickupFee: "1500000",
          dueInDays: 5,
          address: "تهران، خیابان ولیعصر، کوچه نسترن، پلاک ۱۲",
        },
        { person: "c2", rugs: [{ w: 250, l: 350, service: "fringe" }], pickupFee: "0", dueInDays: 7, address: "" },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the pages' module loads. */
export const FARSH_LINE = defineLine(FARSH_CONFIG, FARSH_DEMO);
