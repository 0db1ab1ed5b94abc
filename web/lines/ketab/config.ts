import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The bookshop's product configuration, carried beside its page. */
export const KETAB_CONFIG = {
  id: "ketab",
  name: { fa: "کلوارو کتاب و نوشت‌افزار", en: "Kelvaro Ketab" },
  tagline:
    "حسابداری کتاب‌فروشی و نوشت‌افزار با دریافت کتاب با شابک، قیمت پشت جلد و تخفیف ناشر، کتاب امانی ناشران با تسویه فروش‌رفته‌ها و مرجوعی باقیمانده، و فروش سریع با اسکن شابک",
  category: "فرهنگی، کادویی و تخصصی",
  androidId: `${ANDROID_ID_PREFIX}.ketab`,
  palette: { primary: "#7c2d12", accent: "#0d9488" },
  archetypes: ["A"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["books"],
  posLayout: "list",
  terminology: { item: "کتاب و کالا", items: "کتاب‌ها و کالاها" },
  menu: [
    ...baseMenu({ item: "کتاب‌ها و کالاها" }),
    { id: "ketab-books", label: "دریافت از ناشر و امانی", icon: "book", href: "/ketab/books", module: "books" },
  ],
  dashboard: [
    { widget: "ketab-books", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "top-items", size: "md" },
    { widget: "low-stock", size: "md" },
  ],
  printTemplates: ["receipt-80", "invoice-a4", "barcode-label"],
  customFields: [
    { key: "isbn", label: "شابک", entity: "item", type: "text", searchable: true },
    { key: "author", label: "نویسنده/مترجم", entity: "item", type: "text", searchable: true },
    { key: "publisher", label: "ناشر", entity: "item", type: "text", searchable: true },
  ],
  integrations: { attributes: ["isbn", "author", "publisher"], widgets: ["products"] },
  help: [
    {
      id: "ketab-books",
      route: "/ketab/books",
      module: "books",
      title: "دریافت از ناشر و امانی",
      summary:
        "دریافت کتاب با اسکن شابک (۱۰ یا ۱۳ رقمی)، قیمت پشت جلد و درصد تخفیف ناشر؛ خرید قطعی یا امانی با مهلت مرجوعی؛ تسویه کتاب‌های امانی فروش‌رفته و مرجوعی باقیمانده به ناشر.",
      keywords: ["کتاب", "شابک", "ISBN", "ناشر", "امانی", "تخفیف ناشر", "مرجوعی"],
      steps: [
        {
          title: "دریافت",
          body: "ناشر، نوع (قطعی/امانی) و درصد تخفیف را انتخاب کنید؛ شابک را اسکن کنید. کتاب جدید با عنوان و نویسنده ساخته می‌شود و قیمت فروش همان پشت جلد است.",
        },
        {
          title: "تسویه امانی",
          body: "فروش‌رفته‌های هر ناشر از موجودی محاسبه می‌شود؛ دکمه «تسویه» مبلغ آن را پرداخت می‌کند.",
        },
        { title: "مرجوعی", body: "باقیمانده هر دریافت امانی را با یک کلیک به ناشر برگشت بزنید (فاکتور برگشت از خرید)." },
      ],
    },
  ],
};

/** The bookshop's demo data. */
export const KETAB_DEMO = {
  categories: [{ key: "stat", name: "نوشت‌افزار" }],
  items: [
    { key: "pen", code: "ST1", name: "خودکار آبی بیک", category: "stat", salePrice: "150000", purchasePrice: "100000", openingQty: "200", barcode: "6260000000017" },
    { key: "nb", code: "ST2", name: "دفتر ۱۰۰ برگ سیمی", category: "stat", salePrice: "850000", purchasePrice: "600000", openingQty: "60" },
  ],
  persons: [
    { key: "p1", companyName: "نشر چشمه", kind: "legal", roles: ["supplier"], mobile: "02166000001" },
    { key: "p2", companyName: "پخش ققنوس", kind: "legal", roles: ["supplier"], mobile: "02166000002" },
  ],
  modules: {
    books: {
      intakes: [
        {
          publisher: "p1",
          consignment: false,
          discountPct: 25,
          books: [
            { isbn: "9786001191701", title: "بوف کور", author: "صادق هدایت", cover: "2200000", qty: 10 },
            { isbn: "9789644480126", title: "سووشون", author: "سیمین دانشور", cover: "3500000", qty: 6 },
          ],
        },
        {
          publisher: "p2",
          consignment: true,
          returnInDays: 60,
          discountPct: 30,
          books: [{ isbn: "9780306406157", title: "صد سال تنهایی", author: "گابریل گارسیا مارکز", cover: "4800000", qty: 8 }],
        },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const KETAB_LINE = defineLine(KETAB_CONFIG, KETAB_DEMO);
