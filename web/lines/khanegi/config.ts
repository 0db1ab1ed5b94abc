import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The home-appliance line's product configuration, carried beside its page. */
export const KHANEGI_CONFIG = {
  id: "khanegi",
  name: { fa: "کلوارو خانگی", en: "Kelvaro Khanegi" },
  tagline: "حسابداری فروشگاه لوازم خانگی با فروش اقساطی کامل، سریال و گارانتی، نوبت ارسال و نصب در منزل",
  category: "دیجیتال و لوازم خانگی",
  androidId: `${ANDROID_ID_PREFIX}.khanegi`,
  palette: { primary: "#0f766e", accent: "#f59e0b" },
  archetypes: ["A", "E"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["home-services"],
  posLayout: "list",
  terminology: { item: "کالا", items: "لوازم خانگی" },
  menu: [
    ...baseMenu({ item: "لوازم خانگی" }),
    { id: "khanegi-schedule", label: "ارسال، نصب و سرویس", icon: "truck", href: "/khanegi/schedule", module: "home-services" },
  ],
  dashboard: [
    { widget: "sales-today", size: "sm" },
    { widget: "installments-due", size: "sm" },
    { widget: "khanegi-today", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "sales-chart", size: "lg" },
    { widget: "cheques-due", size: "md" },
    { widget: "top-debtors", size: "md" },
    { widget: "low-stock", size: "md" },
  ],
  printTemplates: ["invoice-a4", "receipt-80", "label-barcode"],
  customFields: [
    { key: "energyLabel", label: "برچسب انرژی", entity: "item", type: "select", options: ["A+++", "A++", "A+", "A", "B", "C", "D"] },
    { key: "capacity", label: "ظرفیت/اندازه", entity: "item", type: "text", searchable: true },
    { key: "color", label: "رنگ", entity: "item", type: "text" },
    { key: "needsInstall", label: "نیاز به نصب", entity: "item", type: "boolean" },
  ],
  integrations: { attributes: ["energyLabel", "capacity", "color"], widgets: ["products"] },
  help: [
    {
      id: "khanegi-schedule",
      route: "/khanegi/schedule",
      module: "home-services",
      title: "ارسال، نصب و سرویس",
      summary: "نوبت‌دهی ارسال، نصب و سرویس در منزل با ظرفیت هر بازه، تکنسین، پیامک نوبت، گارانتی سریال و فاکتور اجرت.",
      keywords: ["ارسال", "نصب", "سرویس", "تعمیر در منزل", "نوبت", "تکنسین", "گارانتی"],
      steps: [
        {
          title: "از فاکتور",
          body: "شماره فاکتور فروش را وارد کنید؛ کالاها و سریال‌ها نمایش داده می‌شود و نوبت ارسال و نصب (برای کالاهای «نیاز به نصب») با روز، بازه و تکنسین ثبت می‌شود.",
        },
        {
          title: "سرویس در منزل",
          body: "سریال دستگاه {customer} را وارد کنید؛ در گارانتی اجرت صفر است و در غیر این صورت اجرت پیش‌فرض سرویس اعمال می‌شود.",
        },
        {
          title: "انجام",
          body: "پس از مراجعه «انجام شد» را بزنید؛ فاکتور اجرت صادر و در صورت دریافت وجه تسویه می‌شود. «تغییر زمان» نوبت را جابه‌جا و زمان جدید را پیامک می‌کند.",
        },
      ],
    },
  ],
};

/** The appliance shop's demo data. */
export const KHANEGI_DEMO = {
  items: [
    { key: "fridge", name: "یخچال ساید بای ساید", salePrice: "950000000", purchasePrice: "820000000", tracking: "serial", customFields: { energyLabel: "A+", capacity: "۳۰ فوت", needsInstall: true } },
    { key: "washer", name: "ماشین لباسشویی ۸ کیلویی", salePrice: "420000000", purchasePrice: "360000000", tracking: "serial", customFields: { energyLabel: "A++", capacity: "۸ کیلو", needsInstall: true } },
    { key: "vacuum", name: "جاروبرقی", salePrice: "85000000", purchasePrice: "70000000", tracking: "serial", customFields: { energyLabel: "A", needsInstall: false } },
  ],
  persons: [
    { key: "cust1", firstName: "زهرا", lastName: "محمدی", roles: ["customer"], mobile: "09120000041", city: "تهران", address: "خیابان ولیعصر، کوچه ۱۲" },
    { key: "cust2", firstName: "امیر", lastName: "حسینی", roles: ["customer"], mobile: "09120000042", city: "کرج", address: "گوهردشت، بلوار اصلی" },
    { key: "guarantor", firstName: "محسن", lastName: "رضایی", roles: ["customer"], mobile: "09120000043" },
    { key: "provider", companyName: "خدمات پس از فروش ایران", kind: "legal", roles: ["supplier"], mobile: "09120000044" },
  ],
  modules: {
    "home-services": {
      warranties: [
        { item: "fridge", months: 24, provider: "provider" },
        { item: "washer", months: 18, provider: "provider" },
      ],
      stock: [
        { item: "fridge", serials: ["FRG00001", "FRG00002", "FRG00003"], cost: "820000000" },
        { item: "washer", serials: ["WSH00001", "WSH00002"], cost: "360000000" },
        { item: "vacuum", serials: ["VAC00001", "VAC00002"], cost: "70000000" },
      ],
      sales: [
        {
          person: "cust1",
          daysAgo: 1,
          lines: [{ item: "fridge", qty: "1", serial: "FRG00001" }],
          tasks: [
            { kind: "delivery", inDays: 1, slot: "morning", technician: "علی راننده" },
            { kind: "install", inDays: 1, slot: "noon", technician: "رضا تکنسین" },
          ],
        },
      ],
      installmentSales: [
        { person: "cust2", guarantor: "guarantor", lines: [{ item: "washer", qty: "1", serial: "WSH00001" }], down: "120000000", count: 6, cheques: true },
      ],
      services: [{ person: "cust2", item: "vacuum", inDays: 2, slot: "evening", technician: "رضا تکنسین", note: "صدای غیرعادی موتور" }],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const KHANEGI_LINE = defineLine(KHANEGI_CONFIG, KHANEGI_DEMO);
