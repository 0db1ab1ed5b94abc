import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The tile grades, in order. */
export const TILE_GRADES = ["درجه یک", "درجه دو", "درجه سه", "تجاری"] as const;

/** The tile line's product configuration, carried beside its page. */
export const KASHI_CONFIG = {
  id: "kashi",
  name: { fa: "کلوارو کاشی و سرامیک", en: "Kelvaro Kashi" },
  tagline:
    "حسابداری فروشگاه کاشی، سرامیک و سنگ با فروش متر مربع، کارتن و عدد، لات درجه و تونالیته برای یکسانی رنگ، محاسبه‌گر کارتن و شکستگی",
  category: "ساختمان و تأسیسات",
  androidId: `${ANDROID_ID_PREFIX}.kashi`,
  palette: { primary: "#9a3412", accent: "#0f766e" },
  archetypes: ["A", "D"],
  // The extras repeat "ai-assistant", which the base list already holds; the schema keeps both.
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["tiles"],
  posLayout: "list",
  terminology: { item: "کاشی / کالا", items: "کاشی، سرامیک و کالاها" },
  menu: [
    ...baseMenu({ item: "کاشی، سرامیک و کالاها" }),
    { id: "kashi-lots", label: "لات‌ها و محاسبه‌گر", icon: "grid-3x3", href: "/kashi/lots", module: "tiles" },
  ],
  dashboard: [
    { widget: "sales-today", size: "sm" },
    { widget: "kashi-lots", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "cheques-due", size: "sm" },
    { widget: "sales-chart", size: "lg" },
    { widget: "low-stock", size: "md" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["invoice-a4", "receipt-80"],
  customFields: [
    { key: "tile", label: "کاشی (فروش با لات)", entity: "item", type: "boolean" },
    { key: "size", label: "ابعاد (سانتی‌متر)", entity: "item", type: "text", searchable: true },
    { key: "piecesPerCarton", label: "تعداد در کارتن", entity: "item", type: "number" },
    { key: "cartonM2", label: "متراژ هر کارتن", entity: "item", type: "number" },
    { key: "grade", label: "درجه", entity: "item", type: "select", options: [...TILE_GRADES] },
  ],
  integrations: { attributes: [], widgets: ["products"] },
  help: [
    {
      id: "kashi-lots",
      route: "/kashi/lots",
      module: "tiles",
      title: "لات‌ها و محاسبه‌گر",
      summary:
        "تعریف کاشی با ابعاد و تعداد در کارتن، موجودی هر لات (درجه و تونالیته) به متر مربع و کارتن، محاسبه کارتن لازم با درصد پرت و ثبت شکستگی.",
      keywords: ["کاشی", "سرامیک", "لات", "تونالیته", "درجه", "کارتن", "متر مربع", "شکستگی", "پرت"],
      steps: [
        {
          title: "تعریف کاشی",
          body: "ابعاد (مثلاً ۶۰×۶۰)، تعداد در کارتن، درجه و قیمت هر متر را وارد کنید؛ متراژ هر کارتن و عدد خودکار حساب و واحدهای کارتن و عدد ساخته می‌شوند.",
        },
        {
          title: "لات",
          body: "هنگام خرید، هر بار با شماره لات (درجه-تونالیته، مثلاً ۱-T12) وارد می‌شود. در فروش لات را انتخاب کنید؛ فاکتور کاشی بدون لات پذیرفته نمی‌شود تا رنگ‌های متفاوت به یک مشتری نرسد.",
        },
        {
          title: "محاسبه‌گر و شکستگی",
          body: "مساحت و درصد پرت را بدهید تا کارتن لازم و متراژ واقعی را ببینید. شکستگی هر لات را با علت ثبت کنید تا از موجودی کم و به ضایعات منظور شود.",
        },
      ],
    },
  ],
};

const tile = (key: string, code: string, name: string, category: string, w: number, h: number, pieces: number, grade: string, price: string, cost: string) => ({
  key,
  code,
  name,
  category,
  salePrice: price,
  purchasePrice: cost,
  tracking: "batch" as const,
  customFields: { tile: true, size: `${w}×${h}`, piecesPerCarton: pieces, cartonM2: Number(((w * h * pieces) / 10000).toFixed(3)), grade },
});

/** The tile line's demo data. */
export const KASHI_DEMO = {
  categories: [
    { key: "floor", name: "سرامیک کف" },
    { key: "wall", name: "کاشی دیوار" },
    { key: "glue", name: "چسب و پودر" },
  ],
  items: [
    { key: "g01", code: "G01", name: "چسب کاشی پودری ۲۰ کیلویی", category: "glue", salePrice: "2800000", purchasePrice: "2100000", openingQty: "80", reorderPoint: "20" },
    tile("f6060", "F6060", "سرامیک کف ۶۰×۶۰ طرح مرمر", "floor", 60, 60, 4, "درجه یک", "5200000", "3900000"),
    tile("w3090", "W3090", "کاشی دیوار ۳۰×۹۰ سفید براق", "wall", 30, 90, 6, "درجه یک", "4600000", "3400000"),
    tile("f8080", "F8080", "پرسلان ۸۰×۸۰ مات طوسی", "floor", 80, 80, 3, "درجه دو", "7400000", "5800000"),
  ],
  persons: [
    { key: "supplier", companyName: "کاشی سازان یزد", kind: "legal", roles: ["supplier"], mobile: "09130000021" },
    { key: "builder", companyName: "ساختمانی پارسه", kind: "legal", roles: ["customer"], mobile: "09120000022", creditLimit: "2000000000" },
    { key: "customer", firstName: "مریم", lastName: "احمدی", roles: ["customer"], mobile: "09120000023" },
  ],
  modules: {
    tiles: {
      lots: [
        { item: "f6060", lot: "1-T12", m2: "288" },
        { item: "f6060", lot: "1-T14", m2: "144" },
        { item: "w3090", lot: "1-W03", m2: "162" },
        { item: "f8080", lot: "2-G07", m2: "96" },
      ],
      sales: [
        { person: "builder", lines: [{ item: "f6060", lot: "1-T12", m2: "43.2" }, { item: "g01", qty: "10" }] },
        { person: "customer", lines: [{ item: "w3090", lot: "1-W03", m2: "16.2" }] },
      ],
      breakage: [{ item: "f6060", lot: "1-T14", m2: "1.44", reason: "شکستگی هنگام تخلیه بار" }],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const KASHI_LINE = defineLine(KASHI_CONFIG, KASHI_DEMO);
