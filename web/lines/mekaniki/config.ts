import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The garage line's product configuration, carried beside its pages. */
export const MEKANIKI_CONFIG = {
  id: "mekaniki",
  name: { fa: "کلوارو تعمیرگاه خودرو", en: "Kelvaro Mekaniki" },
  tagline:
    "حسابداری تعمیرگاه و صافکاری خودرو با پذیرش پلاک و کیلومتر، کارت کار، برآورد با تأیید پیامکی مشتری، سهم مکانیک، تاریخچه خودرو و یادآور سرویس",
  category: "خودرو و حمل‌ونقل",
  androidId: `${ANDROID_ID_PREFIX}.mekaniki`,
  palette: { primary: "#b45309", accent: "#1e40af" },
  archetypes: ["G", "A"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["garage"],
  posLayout: "job-card",
  terminology: { item: "قطعه / خدمت", items: "قطعات و خدمات" },
  menu: [
    ...baseMenu({ item: "قطعات و خدمات" }),
    { id: "mekaniki-estimates", label: "برآورد و تأیید مشتری", icon: "file-check", href: "/mekaniki/estimates", module: "garage" },
    { id: "mekaniki-shares", label: "سهم مکانیک‌ها", icon: "hand-coins", href: "/mekaniki/shares", module: "garage" },
  ],
  dashboard: [
    { widget: "sales-today", size: "sm" },
    { widget: "garage-estimates", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "mechanic-debts", size: "sm" },
    { widget: "sales-chart", size: "lg" },
    { widget: "low-stock", size: "md" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["invoice-a4", "invoice-a5", "receipt-80"],
  customFields: [{ key: "compat", label: "مناسب برای خودرو", entity: "item", type: "text", searchable: true }],
  integrations: { attributes: ["compat"], widgets: ["products"] },
  help: [
    {
      id: "mekaniki-estimates",
      route: "/mekaniki/estimates",
      module: "garage",
      title: "برآورد و تأیید مشتری",
      summary:
        "برآورد قطعه و اجرت (و صافکاری یا نقاشی هر قطعه بدنه) برای کارت کار؛ مشتری با پیوند پیامکی برآورد را آنلاین تأیید یا رد می‌کند و ردیف‌های تأییدشده به کارت کار اضافه می‌شوند.",
      keywords: ["برآورد", "تأیید مشتری", "صافکاری", "نقاشی", "بدنه", "پیش‌فاکتور"],
      steps: [
        {
          title: "برآورد",
          body: "یک کارت کار باز را انتخاب و قطعه، اجرت و کار بدنه روی سپر، کاپوت و درها را با نوع کار وارد کنید؛ اجرت بدنه از نرخ‌های تنظیمات می‌آید.",
        },
        {
          title: "تأیید",
          body: "پیوند برآورد با پیامک فرستاده می‌شود؛ مشتری جزئیات را می‌بیند و تأیید یا رد می‌کند. تأیید تلفنی را هم کارکنان می‌توانند ثبت کنند؛ با تأیید، ردیف‌ها روی کارت کار می‌روند.",
        },
      ],
    },
    {
      id: "mekaniki-shares",
      route: "/mekaniki/shares",
      module: "garage",
      title: "سهم مکانیک‌ها",
      summary: "سهم هر مکانیک از اجرت کارت‌های تحویل‌شده (درصد سهم روی هر ردیف اجرت) و تسویه آن با سند تعهد و پرداخت.",
      keywords: ["سهم مکانیک", "پورسانت", "اجرت", "تسویه"],
      steps: [
        {
          title: "تسویه",
          body: "برای هر مکانیک «تسویه» را بزنید؛ سند «سهم مکانیک‌ها» با بستانکاری مکانیک ثبت و اگر وجهی پرداخت شود پرداخت می‌شود؛ هر ردیف یک بار تسویه می‌شود.",
        },
      ],
    },
  ],
};

/** The garage line's demo data. */
export const MEKANIKI_DEMO = {
  categories: [
    { key: "parts", name: "قطعات" },
    { key: "oil", name: "روغن و فیلتر" },
  ],
  items: [
    { key: "p01", code: "P01", name: "روغن موتور ۴ لیتری", category: "oil", unit: "عدد", salePrice: "18500000", purchasePrice: "16000000", openingQty: "40", reorderPoint: "10", customFields: { compat: "پژو ۲۰۶، پراید، سمند" } },
    { key: "p02", code: "P02", name: "فیلتر روغن", category: "oil", unit: "عدد", salePrice: "2500000", purchasePrice: "1900000", openingQty: "60", reorderPoint: "15", customFields: { compat: "پژو ۴۰۵، سمند" } },
    { key: "p03", code: "P03", name: "لنت ترمز جلو", category: "parts", unit: "دست", salePrice: "9500000", purchasePrice: "7800000", openingQty: "20", reorderPoint: "5" },
    { key: "p04", code: "P04", name: "سپر جلو", category: "parts", unit: "عدد", salePrice: "42000000", purchasePrice: "36000000", openingQty: "4", reorderPoint: "1" },
  ],
  persons: [
    { key: "mech1", firstName: "علی", lastName: "موسوی", roles: ["supplier"], mobile: "09120000101" },
    { key: "mech2", firstName: "رضا", lastName: "صافکار", roles: ["supplier"], mobile: "09120000102" },
    { key: "cust1", firstName: "مهدی", lastName: "کریمی", roles: ["customer"], mobile: "09120000103" },
    { key: "cust2", firstName: "سارا", lastName: "نوری", roles: ["customer"], mobile: "09120000104" },
  ],
  archetypes: {
    G: {
      settings: { subjectLabel: "خودرو", intervalKm: 5000, intervalDays: 180 },
      jobs: [
        {
          person: "cust1",
          subject: "پژو ۴۰۵ نقره‌ای",
          subjectKey: "۱۲ ب ۳۴۵ ایران ۶۷",
          km: 185000,
          problem: "سرویس دوره‌ای و ترمز",
          status: "delivered",
          parts: [
            { item: "p01", qty: "1" },
            { item: "p02", qty: "1" },
            { item: "p03", qty: "1" },
          ],
          labor: [
            { description: "تعویض روغن و فیلتر", amount: "3000000", technician: "mech1", commissionBp: 4000 },
            { description: "تعویض لنت جلو", amount: "4000000", technician: "mech1", commissionBp: 4000 },
          ],
        },
        {
          person: "cust2",
          subject: "پژو ۲۰۶ سفید",
          subjectKey: "۴۵ ج ۶۷۸ ایران ۱۱",
          km: 96000,
          problem: "تصادف از جلو",
          status: "open",
          stage: "عیب‌یابی",
        },
      ],
    },
  },
  modules: {
    garage: {
      estimates: [
        {
          job: 1,
          lines: [
            { kind: "part", item: "p04", qty: "1" },
            { kind: "labor", panel: "front-bumper", action: "paint", technician: "mech2" },
            { kind: "labor", panel: "hood", action: "repair-paint", technician: "mech2" },
          ],
        },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the pages' module loads. */
export const MEKANIKI_LINE = defineLine(MEKANIKI_CONFIG, MEKANIKI_DEMO);
