import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The building materials line's product configuration, carried beside its page. */
export const MASALEH_CONFIG = {
  id: "masaleh",
  name: { fa: "کلوارو مصالح ساختمانی", en: "Kelvaro Masaleh" },
  tagline:
    "حسابداری فروشگاه مصالح ساختمانی با فروش کیسه، تن، پالت و متر مکعب، محاسبه وزن بار و سرویس کامیون، کرایه حمل و حواله ارسال با پیامک",
  category: "ساختمان و تأسیسات",
  androidId: `${ANDROID_ID_PREFIX}.masaleh`,
  palette: { primary: "#78716c", accent: "#c2410c" },
  archetypes: ["A", "D"],
  // The extras repeat "ai-assistant", which the base list already holds; the schema keeps both.
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["materials"],
  posLayout: "list",
  terminology: { item: "مصالح / کالا", items: "مصالح و کالاها" },
  menu: [
    ...baseMenu({ item: "مصالح و کالاها" }),
    { id: "masaleh-deliveries", label: "فروش با ارسال و حواله‌ها", icon: "truck", href: "/masaleh/deliveries", module: "materials" },
  ],
  dashboard: [
    { widget: "sales-today", size: "sm" },
    { widget: "masaleh-deliveries", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "cheques-due", size: "sm" },
    { widget: "sales-chart", size: "lg" },
    { widget: "low-stock", size: "md" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["invoice-a4", "receipt-80"],
  customFields: [
    { key: "unitKg", label: "وزن هر واحد (کیلوگرم)", entity: "item", type: "number" },
    { key: "perPallet", label: "تعداد در پالت", entity: "item", type: "number" },
  ],
  integrations: { attributes: [], widgets: ["products"] },
  help: [
    {
      id: "masaleh-deliveries",
      route: "/masaleh/deliveries",
      module: "materials",
      title: "فروش با ارسال و حواله‌ها",
      summary:
        "تعریف مصالح با کیسه/عدد/متر مکعب و وزن، فروش با واحد تن یا پالت، محاسبه وزن بار و تعداد سرویس کامیون، کرایه حمل روی فاکتور و پیگیری حواله ارسال.",
      keywords: ["سیمان", "گچ", "آجر", "کیسه", "تن", "پالت", "کامیون", "کرایه", "حواله", "ارسال"],
      steps: [
        {
          title: "تعریف مصالح",
          body: "واحد پایه (کیسه، عدد یا متر مکعب)، وزن هر واحد و تعداد در پالت را بدهید؛ واحدهای تن و پالت با ضریب درست ساخته می‌شوند.",
        },
        {
          title: "فروش با ارسال",
          body: "مشتری، اقلام، آدرس، کامیون و ظرفیت آن و کرایه حمل را وارد کنید. پیش‌نمایش وزن کل، تعداد سرویس و مبلغ را نشان می‌دهد؛ ثبت، فاکتور (با ردیف کرایه) و حواله ارسال می‌سازد.",
        },
        {
          title: "پیگیری حواله",
          body: "حواله‌ها از «در انتظار بارگیری» به «ارسال شد» و «تحویل شد» می‌روند. هنگام ارسال برای مشتری پیامک مشخصات کامیون و راننده فرستاده می‌شود.",
        },
      ],
    },
  ],
};

const material = (key: string, code: string, name: string, category: string, baseUnit: string, unitKg: number, perPallet: number | null, price: string, cost: string, opening: string) => ({
  key,
  code,
  name,
  category,
  unit: baseUnit,
  salePrice: price,
  purchasePrice: cost,
  openingQty: opening,
  customFields: perPallet === null ? { unitKg } : { unitKg, perPallet },
});

/** The building materials line's demo data. */
export const MASALEH_DEMO = {
  categories: [
    { key: "binder", name: "سیمان و گچ" },
    { key: "brick", name: "آجر و بلوک" },
    { key: "agg", name: "شن و ماسه" },
    { key: "tools", name: "ابزار و متفرقه" },
  ],
  items: [
    { key: "t01", code: "T01", name: "ماله استیل", category: "tools", salePrice: "950000", purchasePrice: "700000", openingQty: "30", reorderPoint: "5" },
    material("c425", "C425", "سیمان پرتلند تیپ ۲ کیسه ۵۰ کیلویی", "binder", "کیسه", 50, 40, "1650000", "1350000", "800"),
    material("g40", "G40", "گچ سفیدکاری کیسه ۴۰ کیلویی", "binder", "کیسه", 40, 50, "820000", "640000", "500"),
    material("b3h", "B3H", "آجر سه‌گل", "brick", "عدد", 2.2, 400, "52000", "41000", "12000"),
    material("s01", "S01", "ماسه شسته", "agg", "متر مکعب", 1600, null, "9500000", "7600000", "40"),
  ],
  persons: [
    { key: "supplier", companyName: "سیمان تهران", kind: "legal", roles: ["supplier"], mobile: "09130000031" },
    {
      key: "builder",
      companyName: "ساختمانی البرز",
      kind: "legal",
      roles: ["customer"],
      mobile: "09120000032",
      creditLimit: "3000000000",
      address: "کرج، مهرشهر، بلوار ارم",
    },
    { key: "customer", firstName: "رضا", lastName: "صادقی", roles: ["customer"], mobile: "09120000033" },
  ],
  modules: {
    materials: {
      sales: [
        {
          person: "builder",
          lines: [
            { item: "c425", unit: "تن", qty: "10" },
            { item: "b3h", unit: "پالت", qty: "5" },
          ],
          capacityTon: 12,
          freight: "45000000",
          status: "dispatched",
        },
        {
          person: "customer",
          lines: [
            { item: "g40", qty: "20" },
            { item: "s01", qty: "2" },
          ],
          capacityTon: 6,
          freight: "12000000",
          status: "pending",
        },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const MASALEH_LINE = defineLine(MASALEH_CONFIG, MASALEH_DEMO);
