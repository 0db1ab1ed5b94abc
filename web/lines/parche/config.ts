import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The fabric shop line's product configuration, carried beside its page. */
export const PARCHE_CONFIG = {
  id: "parche",
  name: { fa: "کلوارو پارچه", en: "Kelvaro Parche" },
  tagline:
    "حسابداری پارچه‌فروشی با فروش متری و برش خودکار از طاقه، پیگیری باقیمانده هر طاقه، فروش تکه با تخفیف، عرض و جنس پارچه و برآورد متراژ دوخت",
  category: "پوشاک، مد و زیبایی",
  androidId: `${ANDROID_ID_PREFIX}.parche`,
  palette: { primary: "#9d174d", accent: "#0369a1" },
  archetypes: ["A", "D"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["fabric"],
  posLayout: "list",
  terminology: { item: "پارچه / کالا", items: "پارچه‌ها و خرازی" },
  menu: [
    ...baseMenu({ item: "پارچه‌ها و خرازی" }),
    { id: "parche-sell", label: "فروش متری و تکه‌ها", icon: "ruler", href: "/parche/sell", module: "fabric" },
  ],
  dashboard: [
    { widget: "sales-today", size: "sm" },
    { widget: "parche-remnants", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "low-stock", size: "sm" },
    { widget: "sales-chart", size: "lg" },
  ],
  printTemplates: ["receipt-80", "invoice-a4", "label-barcode"],
  customFields: [
    {
      key: "material",
      label: "جنس",
      entity: "item",
      type: "select",
      options: ["نخی", "کتان", "ابریشم", "پلی‌استر", "ویسکوز", "پشمی", "مخلوط"],
      searchable: true,
    },
    { key: "widthCm", label: "عرض (سانتی‌متر)", entity: "item", type: "number" },
  ],
  integrations: { attributes: ["جنس", "عرض"], widgets: ["products"] },
  help: [
    {
      id: "parche-sell",
      route: "/parche/sell",
      module: "fabric",
      title: "فروش متری و تکه‌ها",
      summary:
        "فروش پارچه به متر با برش خودکار از مناسب‌ترین طاقه و ثبت برش با شماره فاکتور؛ تکه‌های ته طاقه با تخفیف درصدی و برآورد متراژ لازم برای مانتو، پیراهن، پرده و …",
      keywords: ["پارچه", "طاقه", "متری", "برش", "تکه", "باقیمانده", "متراژ"],
      steps: [
        {
          title: "طاقه‌ها",
          body: "پس از خرید، هر طاقه را با شماره، طول و عرضش در صفحه ابعادی ثبت کنید؛ موجودی هر طاقه به متر دیده می‌شود.",
        },
        {
          title: "فروش متری",
          body: "پارچه و متراژ را انتخاب کنید؛ پس از فاکتور، برش از طاقه‌ای که کمترین پرت را دارد ثبت می‌شود؛ اگر هیچ طاقه‌ای این طول را نداشته باشد فاکتوری صادر نمی‌شود.",
        },
        { title: "تکه‌ها", body: "طاقه‌هایی که از حد تکه کوتاه‌تر شده‌اند با تخفیف درصدی تنظیمات فروخته می‌شوند." },
      ],
    },
  ],
};

/** The fabric shop's demo data: rolls and two sales by length. */
export const PARCHE_DEMO = {
  persons: [{ key: "customer1", firstName: "زهرا", lastName: "موسوی", roles: ["customer"], mobile: "09120000041" }],
  modules: {
    fabric: {
      rolls: [
        { item: "FB-1", code: "R1", meters: 50, widthCm: 150, cost: "3500000" },
        { item: "FB-1", code: "R2", meters: 1.2, widthCm: 150, cost: "3500000" },
      ],
      sales: [{ person: "customer1", lines: [{ item: "FB-1", meters: 2.5, roll: "R1" }] }],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const PARCHE_LINE = defineLine(PARCHE_CONFIG, PARCHE_DEMO);
