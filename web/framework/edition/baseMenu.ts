import type { ArchetypeCode } from "./archetypes";
import type { MenuNode } from "./schema";

interface ArchetypeMenuEntry {
  id: string;
  label: string;
  href: string;
  archetype: ArchetypeCode;
}

/** The archetype tools, each shown only when the business has its archetype. */
export const ARCHETYPE_MENU: readonly ArchetypeMenuEntry[] = [
  { id: "x-weighted", label: "ترازو و فروش وزنی", href: "/x/weighted", archetype: "B" },
  { id: "x-matrix", label: "ماتریس سایز و رنگ", href: "/x/matrix", archetype: "C" },
  { id: "x-dimensional", label: "متراژ، رول و برش", href: "/x/dimensional", archetype: "D" },
  { id: "x-serial", label: "سریال، گارانتی و خدمات پس از فروش", href: "/x/serial", archetype: "E" },
  { id: "x-table", label: "سالن، میز و سفارش", href: "/x/table", archetype: "F" },
  { id: "x-kitchen", label: "نمایشگر آشپزخانه", href: "/x/kitchen", archetype: "F" },
  { id: "x-menu-setup", label: "منو، افزودنی و رسپی", href: "/x/menu-setup", archetype: "F" },
  { id: "x-food-cost", label: "بهای غذا و مهندسی منو", href: "/x/food-cost", archetype: "F" },
  { id: "x-jobs", label: "پذیرش و کارت کار", href: "/x/jobs", archetype: "G" },
  { id: "x-appointments", label: "نوبت‌دهی", href: "/x/appointments", archetype: "H" },
  { id: "x-members", label: "اعضا و دوره‌ها", href: "/x/members", archetype: "I" },
  { id: "x-rentals", label: "اجاره و رزرو", href: "/x/rentals", archetype: "J" },
  { id: "x-contracts", label: "پروژه‌ها و قراردادها", href: "/x/contracts", archetype: "K" },
  { id: "x-production", label: "تولید", href: "/x/production", archetype: "L" },
  { id: "x-field", label: "پخش و ویزیت", href: "/x/field", archetype: "M" },
  { id: "x-visit", label: "ویزیت امروز", href: "/x/visit", archetype: "M" },
  { id: "x-brokerage", label: "معاملات و امانی", href: "/x/brokerage", archetype: "N" },
  { id: "x-cycles", label: "دوره‌های پرورش و کشت", href: "/x/cycles", archetype: "O" },
  { id: "x-rates", label: "قیمت روز", href: "/x/rates", archetype: "P" },
  { id: "x-dues", label: "شارژ و صندوق", href: "/x/dues", archetype: "Q" },
  { id: "x-cases", label: "پرونده‌ها", href: "/x/cases", archetype: "R" },
];

type Leaf = [id: string, label: string, href: string, module?: string];

const leaves = (rows: Leaf[]): MenuNode[] =>
  rows.map(([id, label, href, module]) => (module ? { id, label, href, module } : { id, label, href }));

export interface BaseMenuLabels {
  /** Label of the point-of-sale entry. */
  sale?: string;
  /** Label of the items entry. */
  item?: string;
}

/** The common menu tree every edition starts from; a fresh copy on every call. */
export function baseMenu(labels: BaseMenuLabels = {}): MenuNode[] {
  return [
    { id: "dashboard", label: "داشبورد", icon: "home", href: "/", module: "dashboard", shortcut: "Alt+H" },
    { id: "manager", label: "اپ مدیر", icon: "gauge", href: "/manager", module: "dashboard" },
    { id: "simple", label: "ثبت سریع: فروختم، خریدم، گرفتم، دادم", icon: "zap", href: "/simple", simpleOnly: true },
    { id: "pos", label: labels.sale ?? "صفحه فروش", icon: "cart", href: "/pos", module: "sales", shortcut: "F2" },
    {
      id: "sales",
      label: "فروش",
      icon: "receipt",
      module: "sales",
      children: leaves([
        ["invoices", "فاکتورهای فروش", "/sales/invoices"],
        ["quotes", "پیش‌فاکتورها", "/sales/quotes"],
        ["sales-orders", "سفارش‌های فروش", "/sales/orders"],
        ["returns", "برگشت از فروش", "/sales/returns"],
        ["installment-sale", "فروش اقساطی", "/sales/installment-sale"],
        ["installments", "اقساط و معوقات", "/sales/installments"],
        ["promotions", "جشنواره‌ها و تخفیف خودکار", "/sales/promotions", "promotions"],
        ["pricing", "قیمت‌گذاری گروهی", "/pricing", "pricing"],
      ]),
    },
    {
      id: "purchase",
      label: "خرید",
      icon: "truck",
      module: "purchase",
      children: leaves([
        ["purchase-invoices", "فاکتورهای خرید", "/purchase/invoices"],
        ["purchase-orders", "سفارش‌های خرید", "/purchase/orders"],
        ["purchase-returns", "برگشت از خرید", "/purchase/returns"],
      ]),
    },
    {
      id: "inventory",
      label: "انبار",
      icon: "box",
      module: "inventory",
      children: [
        { id: "items", label: labels.item ?? "کالاها", href: "/inventory/items", shortcut: "F3" },
        ...leaves([
          ["stock", "موجودی انبار", "/inventory/stock"],
          ["kardex", "کاردکس کالا", "/inventory/kardex"],
          ["stock-docs", "اسناد انبار", "/inventory/docs"],
          ["counts", "انبارگردانی", "/inventory/counts"],
          ["warehouses", "انبارها", "/inventory/warehouses"],
          ["labels", "چاپ لیبل بارکد", "/inventory/labels"],
        ]),
      ],
    },
    { id: "persons", label: "اشخاص", icon: "users", href: "/persons", module: "persons", shortcut: "F4" },
    {
      id: "crm",
      label: "مشتریان و باشگاه",
      icon: "heart",
      module: "crm",
      children: leaves([
        ["crm-hub", "پیگیری، فرصت‌ها و RFM", "/crm"],
        ["club", "باشگاه مشتریان و کارت هدیه", "/crm/club", "loyalty"],
        ["campaigns", "پیامک هدفمند و نظرسنجی", "/crm/campaigns", "sms"],
      ]),
    },
    {
      id: "treasury",
      label: "خزانه",
      icon: "wallet",
      module: "treasury",
      children: leaves([
        ["transactions", "دریافت و پرداخت", "/treasury/transactions"],
        ["cheques", "چک‌ها", "/treasury/cheques"],
        ["accounts", "صندوق، بانک و کارت‌خوان", "/treasury/accounts"],
        ["shifts", "شیفت‌های صندوق", "/treasury/shifts"],
        ["reconcile", "مغایرت بانکی", "/treasury/reconcile"],
        ["petty", "تنخواه‌گردان", "/treasury/petty"],
        ["payment-links", "پرداخت آنلاین و پورتال مشتری", "/treasury/payment-links", "payment-links"],
      ]),
    },
    {
      id: "accounting",
      label: "حسابداری",
      icon: "book",
      module: "accounting",
      advanced: true,
      children: leaves([
        ["vouchers", "اسناد", "/accounting/vouchers"],
        ["chart", "کدینگ حساب‌ها", "/accounting/accounts"],
        ["ledger", "دفتر حساب", "/accounting/ledger"],
        ["trial", "تراز آزمایشی", "/accounting/trial-balance"],
        ["statements", "ترازنامه و سود و زیان", "/accounting/statements"],
        ["cash-flow", "گردش وجوه نقد", "/accounting/cash-flow"],
        ["legal-books", "دفاتر قانونی", "/accounting/legal-books", "legal-books"],
        ["fixed-assets", "دارایی‌های ثابت", "/accounting/assets", "fixed-assets"],
        ["dimensions", "مراکز هزینه و پروژه‌ها", "/accounting/dimensions", "cost-centers"],
        ["budgets", "بودجه", "/accounting/budgets", "budget"],
        ["currency", "ارز و تسعیر", "/accounting/currency", "multi-currency"],
        ["group", "گروه شرکت‌ها (تجمیعی)", "/accounting/group", "multi-company"],
      ]),
    },
    {
      id: "payroll",
      label: "حقوق و دستمزد",
      icon: "id",
      module: "payroll",
      children: leaves([
        ["employees", "پرسنل", "/payroll"],
        ["attendance", "کارکرد ماهانه", "/payroll/attendance"],
        ["payroll-runs", "لیست حقوق", "/payroll/runs"],
        ["loans", "وام و مساعده", "/payroll/loans"],
        ["payroll-settings", "تنظیمات حقوق", "/payroll/settings"],
        ["my-payroll", "فیش و تردد من", "/payroll/me"],
      ]),
    },
    {
      id: "online",
      label: "فروش آنلاین",
      icon: "globe",
      module: "integrations",
      children: leaves([
        ["connections", "اتصال به سایت و فروشگاه‌ها", "/integrations"],
        ["developers", "API و وب‌هوک", "/integrations/developers"],
      ]),
    },
    { id: "reports", label: "گزارش‌ها", icon: "chart", href: "/reports", module: "reports" },
    { id: "ai", label: "دستیار هوشمند", icon: "sparkles", href: "/ai", module: "ai-assistant" },
    { id: "moadian", label: "سامانه مودیان", icon: "tax", href: "/tax/moadian", module: "moadian" },
    {
      id: "archetypes",
      label: "ابزارهای صنفی",
      icon: "layers",
      children: ARCHETYPE_MENU.map((entry) => ({ ...entry })),
    },
    {
      id: "tools",
      label: "ابزارها و تنظیمات",
      icon: "settings",
      children: leaves([
        ["settings", "تنظیمات", "/settings"],
        ["print-templates", "قالب چاپ", "/settings/print"],
        ["audit", "تاریخچه تغییرات", "/settings/audit"],
        ["bots", "بات تلگرام و بله", "/settings/bots", "bots"],
        ["import", "ورود اطلاعات از Excel", "/tools/import"],
        ["migration", "انتقال از نرم‌افزار دیگر", "/tools/migration"],
        ["backup", "پشتیبان‌گیری", "/tools/backup"],
        ["support", "پشتیبانی", "/support"],
      ]),
    },
  ];
}
