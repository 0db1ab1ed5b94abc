import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The import-trading line's product configuration, carried beside its page. */
export const BAZARGANI_CONFIG = {
  id: "bazargani",
  name: { fa: "کلوارو بازرگانی و واردات", en: "Kelvaro Trading & Import" },
  tagline:
    "حسابداری شرکت بازرگانی و واردکننده با پرونده واردات (پیش‌فاکتور، ثبت سفارش، حمل، گمرک، ترخیص)، پرداخت ارزی با نرخ هر حواله، هزینه‌های حمل و بیمه و گمرک، سرشکن بهای تمام‌شده روی کالا، اثر نوسان نرخ ارز و فروش عمده",
  category: "عمده، پخش، بازرگانی، تولید",
  androidId: `${ANDROID_ID_PREFIX}.bazargani`,
  palette: { primary: "#1e3a8a", accent: "#d97706" },
  archetypes: ["A", "P", "K"],
  modules: [
    ...BASE_MODULES,
    "multi-currency",
    "cost-centers",
    "ai-assistant",
    "migration",
    "manager-app",
    "customer-portal",
    "supplier-portal",
  ],
  verticalModules: ["import"],
  posLayout: "list",
  terminology: {
    item: "کالا",
    items: "کالاها",
    customer: "مشتری",
    customers: "مشتریان",
    supplier: "فروشنده خارجی/تأمین‌کننده",
    suppliers: "فروشندگان و تأمین‌کنندگان",
  },
  menu: [
    ...baseMenu({ item: "کالاها" }),
    { id: "import-files", label: "پرونده‌های واردات", icon: "ship", href: "/bazargani/files", module: "import" },
  ],
  dashboard: [
    { widget: "import-open", size: "sm" },
    { widget: "sales-chart", size: "md" },
    { widget: "cash-balance", size: "sm" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["a4"],
  integrations: { attributes: [], widgets: ["products"] },
  help: [
    {
      id: "import-files",
      route: "/bazargani/files",
      module: "import",
      title: "پرونده‌های واردات",
      summary:
        "پرونده واردات با فروشنده خارجی، ارز، شماره پیش‌فاکتور و اقلام ارزی؛ مراحل ثبت سفارش، حمل (بارنامه)، ورود به گمرک و ترخیص (کوتاژ)؛ پرداخت ارزی با نرخ هر حواله؛ هزینه‌های حمل، بیمه، حقوق گمرکی، ترخیص، کارمزد بانکی و انبارداری (نقد یا نسیه به حساب ارائه‌دهنده)؛ همه روی «کالای در راه» با پروژه پرونده؛ در ترخیص، بهای کل به نسبت ارزش ارزی روی اقلام سرشکن و کالا وارد انبار می‌شود؛ اثر نوسان نرخ نسبت به نرخ پیش‌فاکتور.",
      keywords: ["واردات", "ثبت سفارش", "ترخیص", "گمرک", "کوتاژ", "ارز", "سرشکن", "بهای تمام شده"],
      steps: [
        { title: "پرونده", body: "فروشنده، ارز، نرخ پیش‌فاکتور و اقلام را وارد کنید." },
        { title: "پرداخت ارزی", body: "هر حواله را با مبلغ ارزی و نرخ روز ثبت کنید." },
        { title: "هزینه‌ها", body: "حمل، بیمه، گمرک و ترخیص را ثبت کنید." },
        {
          title: "ترخیص",
          body: "پس از تسویه کامل ارزی، ترخیص بهای تمام‌شده هر کالا را محاسبه و کالا را وارد انبار می‌کند.",
        },
      ],
    },
  ],
};

/** The import-trading line's demo data. */
export const BAZARGANI_DEMO = {
  categories: [{ key: "parts", name: "قطعات صنعتی" }],
  items: [
    { key: "im01", name: "بلبرینگ صنعتی", code: "IM01", category: "parts", salePrice: "4500000" },
    { key: "im02", name: "تسمه انتقال قدرت", code: "IM02", category: "parts", salePrice: "2800000" },
    { key: "im03", name: "شیر برقی پنوماتیک", code: "IM03", category: "parts", salePrice: "9800000" },
  ],
  persons: [
    { key: "seller", companyName: "Ningbo Industrial Co.", kind: "legal", roles: ["supplier"], mobile: "09120000021" },
    { key: "broker", firstName: "کامران", lastName: "یزدانی", roles: ["supplier"], mobile: "09120000022" },
    { key: "freight", companyName: "حمل دریایی خلیج", kind: "legal", roles: ["supplier"], mobile: "09120000023" },
    { key: "buyer", companyName: "صنایع پارس", kind: "legal", roles: ["customer"], mobile: "09120000024", creditLimit: "3000000000" },
  ],
  modules: {
    import: {
      files: [
        {
          title: "بلبرینگ و تسمه",
          seller: "seller",
          currency: "CNY",
          proformaNo: "PI-2025-118",
          proformaRate: "121500",
          lines: [
            { item: "im01", qty: "400", fxUnit: "62.50" },
            { item: "im02", qty: "600", fxUnit: "18.00" },
          ],
          payments: [{ fx: "35800.00", rate: "121500" }],
          costs: [
            { kind: "freight", description: "کرایه دریایی", amount: "180000000", payee: "freight" },
            { kind: "clearance", description: "حق‌العمل‌کاری", amount: "45000000", payee: "broker" },
          ],
          clear: true,
        },
        {
          title: "شیر برقی",
          seller: "seller",
          currency: "CNY",
          proformaNo: "PI-2025-131",
          proformaRate: "123000",
          lines: [{ item: "im03", qty: "150", fxUnit: "88.00" }],
          payments: [{ fx: "6600.00", rate: "123000" }],
          costs: [],
          clear: false,
          stage: "shipped",
        },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const BAZARGANI_LINE = defineLine(BAZARGANI_CONFIG, BAZARGANI_DEMO);
