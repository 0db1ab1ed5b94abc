import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The computer shop line's product configuration, carried beside its page. */
export const COMPUTER_CONFIG = {
  id: "computer",
  name: { fa: "کلوارو کامپیوتر", en: "Kelvaro Computer" },
  tagline:
    "حسابداری فروشگاه کامپیوتر و لپ‌تاپ با سریال و گارانتی قطعات، اسمبل سیستم با کنترل سازگاری سوکت، رم و توان منبع تغذیه، پیش‌فاکتور و پذیرش تعمیر",
  category: "دیجیتال و لوازم خانگی",
  androidId: `${ANDROID_ID_PREFIX}.computer`,
  palette: { primary: "#0e7490", accent: "#65a30d" },
  archetypes: ["A", "E", "G"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["pc-build"],
  posLayout: "list",
  terminology: { item: "قطعه / کالا", items: "قطعات و کالاها" },
  menu: [
    ...baseMenu({ item: "قطعات و کالاها" }),
    { id: "computer-build", label: "اسمبل سیستم", icon: "cpu", href: "/computer/build", module: "pc-build" },
  ],
  dashboard: [
    { widget: "sales-today", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "low-stock", size: "sm" },
    { widget: "sales-chart", size: "lg" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["invoice-a4", "receipt-80"],
  customFields: [
    {
      key: "partType",
      label: "نوع قطعه",
      entity: "item",
      type: "select",
      options: ["cpu", "board", "ram", "gpu", "storage", "psu", "case"],
    },
    { key: "socket", label: "سوکت (پردازنده/مادربرد)", entity: "item", type: "text" },
    { key: "ramType", label: "نوع رم (DDR4/DDR5)", entity: "item", type: "text" },
    { key: "watts", label: "توان مصرفی یا خروجی (وات)", entity: "item", type: "number" },
  ],
  integrations: { attributes: ["برند"], widgets: ["products"] },
  help: [
    {
      id: "computer-build",
      route: "/computer/build",
      module: "pc-build",
      title: "اسمبل سیستم",
      summary:
        "انتخاب قطعات به تفکیک نوع با موجودی و قیمت؛ کنترل زنده سازگاری سوکت پردازنده و مادربرد، نوع رم و توان منبع تغذیه؛ صدور پیش‌فاکتور یا فاکتور با اجرت اسمبل.",
      keywords: ["اسمبل", "سیستم", "کیس", "سازگاری", "سوکت", "منبع تغذیه", "پیش‌فاکتور"],
      steps: [
        { title: "مشخصات قطعه", body: "نوع، سوکت، نوع رم و توان هر قطعه را در فیلدهای سفارشی کالا وارد کنید." },
        {
          title: "اسمبل",
          body: "قطعات را انتخاب کنید؛ ناسازگاری‌ها و حداقل توان منبع تغذیه زنده نمایش داده می‌شوند؛ با اجرت اسمبل پیش‌فاکتور یا فاکتور فروش صادر کنید.",
        },
      ],
    },
  ],
};

const part = (key: string, code: string, name: string, salePrice: string, fields: Record<string, unknown>) => ({
  key,
  code,
  name,
  category: "parts",
  salePrice,
  openingQty: "5",
  tracking: "serial" as const,
  customFields: fields,
});

/** The computer shop's demo data. */
export const COMPUTER_DEMO = {
  categories: [
    { key: "parts", name: "قطعات کامپیوتر" },
    { key: "laptops", name: "لپ‌تاپ" },
  ],
  items: [
    part("cpu1", "C01", "پردازنده Core i5-13400", "95000000", { partType: "cpu", socket: "LGA1700", watts: 65 }),
    part("cpu2", "C02", "پردازنده Ryzen 5 7600", "98000000", { partType: "cpu", socket: "AM5", watts: 65 }),
    part("mb1", "M01", "مادربرد B760M", "72000000", { partType: "board", socket: "LGA1700", ramType: "DDR5" }),
    part("mb2", "M02", "مادربرد B650M", "78000000", { partType: "board", socket: "AM5", ramType: "DDR5" }),
    part("ram1", "R01", "رم ۱۶ گیگ", "28000000", { partType: "ram", ramType: "DDR5", watts: 5 }),
    part("gpu1", "G01", "کارت گرافیک RTX 4060", "165000000", { partType: "gpu", watts: 115 }),
    part("ssd1", "S01", "حافظه NVMe یک ترابایت", "38000000", { partType: "storage", watts: 7 }),
    part("psu1", "P01", "منبع تغذیه ۶۵۰ وات", "42000000", { partType: "psu", watts: 650 }),
    part("case1", "K01", "کیس میدتاور", "25000000", { partType: "case" }),
    {
      key: "lap1",
      code: "L01",
      name: "لپ‌تاپ ۱۵ اینچ",
      category: "laptops",
      salePrice: "420000000",
      openingQty: "3",
      tracking: "serial" as const,
    },
  ],
  persons: [
    { key: "c1", firstName: "امیر", lastName: "حسینی", roles: ["customer"], mobile: "09120000031" },
    { key: "c2", companyName: "شرکت داده‌پردازان نوین", kind: "legal", roles: ["customer"], mobile: "09120000032" },
  ],
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const COMPUTER_LINE = defineLine(COMPUTER_CONFIG, COMPUTER_DEMO);
