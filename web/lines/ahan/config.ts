import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";
import type { SectionSpec } from "./model";

/** The steel line's product configuration, carried beside its pages. */
export const AHAN_CONFIG = {
  id: "ahan",
  name: { fa: "کلوارو آهن", en: "Kelvaro Ahan" },
  tagline:
    "حسابداری آهن‌فروشی با وزن استاندارد مقاطع، شاخه/کیلو/تن/بندیل، قیمت روز، باسکول، حواله بارگیری و مدیریت ریسک اعتباری",
  category: "ساختمان و تأسیسات",
  androidId: `${ANDROID_ID_PREFIX}.ahan`,
  palette: { primary: "#334155", accent: "#ea580c" },
  archetypes: ["A", "P", "D"],
  // The extras repeat "ai-assistant", which the base list already holds; the schema keeps both.
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["steel"],
  posLayout: "list",
  terminology: { item: "مقطع", items: "آهن‌آلات" },
  menu: [
    ...baseMenu({ item: "آهن‌آلات" }),
    { id: "ahan-board", label: "تابلوی قیمت روز", icon: "trending-up", href: "/ahan/board", module: "steel" },
    { id: "ahan-loadings", label: "حواله بارگیری و باسکول", icon: "truck", href: "/ahan/loadings", module: "steel" },
    { id: "ahan-risk", label: "ریسک اعتباری مشتریان", icon: "shield-alert", href: "/ahan/risk", module: "steel" },
  ],
  dashboard: [
    { widget: "sales-today", size: "sm" },
    { widget: "ahan-loadings", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "cheques-due", size: "sm" },
    { widget: "sales-chart", size: "lg" },
    { widget: "ahan-risk", size: "md" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["invoice-a4", "receipt-80"],
  customFields: [
    {
      key: "standard",
      label: "استاندارد/آلیاژ",
      entity: "item",
      type: "select",
      options: ["A1", "A2", "A3", "A4", "ST37", "ST52"],
    },
    { key: "factory", label: "کارخانه", entity: "item", type: "text", searchable: true },
  ],
  integrations: { attributes: ["standard", "factory"], widgets: ["products"] },
  help: [
    {
      id: "ahan-board",
      route: "/ahan/board",
      module: "steel",
      title: "تابلوی قیمت روز",
      summary: "قیمت هر کیلو، هر شاخه/برگ و هر تن مقاطع با موجودی به کیلو و شاخه؛ ثبت قیمت روز گروهی با امکان برگشت.",
      keywords: ["قیمت روز", "قیمت آهن", "میلگرد", "تیرآهن", "ورق", "شاخه", "تن"],
      steps: [
        {
          title: "تعریف مقطع",
          body: "با «افزودن مقطع» نوع (میلگرد، تیرآهن، ورق، لوله، قوطی، نبشی)، سایز و کارخانه را وارد کنید؛ وزن شاخه از جدول استاندارد محاسبه و واحدهای شاخه، تن و بندیل خودکار ساخته می‌شوند.",
        },
        {
          title: "قیمت روز",
          body: "قیمت کیلویی را در ستون «قیمت جدید» وارد و «ثبت قیمت روز» را بزنید؛ قیمت شاخه و تن خودکار حساب می‌شود و تغییر در «قیمت‌گذاری» قابل برگشت است.",
        },
      ],
    },
    {
      id: "ahan-loadings",
      route: "/ahan/loadings",
      module: "steel",
      title: "حواله بارگیری و باسکول",
      summary:
        "حواله بارگیری به شاخه، توزین خالی و پر کامیون، تقسیم وزن باسکول بین اقلام و صدور فاکتور به وزن باسکول یا تئوری با برش و کرایه حمل.",
      keywords: ["باسکول", "حواله", "بارگیری", "کامیون", "وزن", "برش", "حمل"],
      steps: [
        {
          title: "حواله",
          body: "مشتری، اقلام به شاخه، راننده، پلاک، تعداد برش و کرایه حمل را وارد کنید؛ وزن تئوری و قیمت کیلویی همان لحظه ثبت می‌شود.",
        },
        {
          title: "باسکول",
          body: "وزن خالی کامیون هنگام ورود و وزن پر هنگام خروج را ثبت کنید (در نسخه ویندوز از ترازوی متصل خوانده می‌شود)؛ وزن خالص به نسبت وزن تئوری بین اقلام تقسیم و اختلاف درصدی نمایش داده می‌شود.",
        },
        {
          title: "فاکتور",
          body: "«صدور فاکتور» فاکتور فروش را به وزن باسکول (یا وزن تئوری برای حواله تئوری) با اجرت برش و کرایه حمل صادر و از انبار به کیلو کم می‌کند.",
        },
      ],
    },
    {
      id: "ahan-risk",
      route: "/ahan/risk",
      module: "steel",
      title: "ریسک اعتباری مشتریان",
      summary:
        "تعهد هر مشتری (مانده + چک‌های وصول‌نشده)، چک برگشتی ۱۲ ماه اخیر، روزهای معوق و سطح ریسک؛ فروش اعتباری به مشتری مسدود فقط با تأیید مدیر.",
      keywords: ["ریسک", "اعتبار", "چک برگشتی", "سقف اعتبار", "معوق"],
      steps: [
        {
          title: "قواعد",
          body: "تعداد چک برگشتی و روز معوقی که مشتری را مسدود می‌کند در تنظیمات همین صفحه است. سقف اعتبار هر مشتری در پرونده شخص تعیین می‌شود و چک‌های وصول‌نشده هم جزو تعهد حساب می‌شوند.",
        },
      ],
    },
  ],
};

interface SteelSection {
  key: string;
  code: string;
  category: string;
  spec: SectionSpec;
  pricePerKg: string;
  costPerKg: string;
  stockPieces: number;
}

const sections: SteelSection[] = [
  { key: "r12", code: "R12", category: "rebar", spec: { section: "rebar", size: 12 }, pricePerKg: "320000", costPerKg: "295000", stockPieces: 1500 },
  { key: "r16", code: "R16", category: "rebar", spec: { section: "rebar", size: 16 }, pricePerKg: "315000", costPerKg: "290000", stockPieces: 1200 },
  { key: "r20", code: "R20", category: "rebar", spec: { section: "rebar", size: 20 }, pricePerKg: "312000", costPerKg: "288000", stockPieces: 600 },
  { key: "ipe14", code: "IPE14", category: "ipe", spec: { section: "ipe", size: 140 }, pricePerKg: "355000", costPerKg: "330000", stockPieces: 120 },
  { key: "ipe18", code: "IPE18", category: "ipe", spec: { section: "ipe", size: 180 }, pricePerKg: "350000", costPerKg: "326000", stockPieces: 80 },
  {
    key: "sh3",
    code: "SH3",
    category: "sheet",
    spec: { section: "sheet", size: 0, thickness: 3, width: 1.25, length: 2.5 },
    pricePerKg: "380000",
    costPerKg: "350000",
    stockPieces: 200,
  },
  {
    key: "box40",
    code: "BX40",
    category: "profile",
    spec: { section: "box", size: 40, size2: 40, thickness: 2 },
    pricePerKg: "410000",
    costPerKg: "375000",
    stockPieces: 400,
  },
  { key: "ang50", code: "AN50", category: "profile", spec: { section: "angle", size: 50, thickness: 5 }, pricePerKg: "365000", costPerKg: "338000", stockPieces: 300 },
];

/** The steel line's demo data. */
export const AHAN_DEMO = {
  categories: [
    { key: "rebar", name: "میلگرد" },
    { key: "ipe", name: "تیرآهن" },
    { key: "sheet", name: "ورق" },
    { key: "profile", name: "قوطی، پروفیل و نبشی" },
  ],
  persons: [
    { key: "mill", companyName: "نورد فولاد سپاهان", kind: "legal", roles: ["supplier"], mobile: "09130000001" },
    { key: "builder", companyName: "ساختمانی آرمان", kind: "legal", roles: ["customer"], mobile: "09120000002", creditLimit: "15000000000" },
    { key: "contractor", firstName: "مهدی", lastName: "رحیمی", roles: ["customer"], mobile: "09120000003", creditLimit: "5000000000" },
    { key: "workshop", firstName: "حسین", lastName: "کاظمی", roles: ["customer"], mobile: "09120000004" },
  ],
  modules: {
    steel: {
      sections,
      newPrices: { r12: "325000", r16: "319000", r20: "316000" },
      loadings: [
        {
          person: "builder",
          lines: [
            { section: "r16", pieces: 200 },
            { section: "r12", pieces: 150 },
          ],
          pricing: "weighed",
          cuts: 12,
          freight: "45000000",
          tareKg: "14250",
          grossKg: "19700",
          invoiced: true,
          paid: true,
        },
        { person: "contractor", lines: [{ section: "ipe18", pieces: 10 }], pricing: "weighed", cuts: 0, tareKg: "9800" },
        { person: "workshop", lines: [{ section: "r20", pieces: 100 }], pricing: "theoretical", cuts: 0 },
      ],
      bouncedCheques: [
        { person: "workshop", amount: "900000000" },
        { person: "workshop", amount: "650000000" },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the pages' module loads. */
export const AHAN_LINE = defineLine(AHAN_CONFIG, AHAN_DEMO);
