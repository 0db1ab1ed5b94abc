import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The florist's product configuration, carried beside its pages. */
export const GOL_CONFIG = {
  id: "gol",
  name: { fa: "کلوارو گل و گیاه", en: "Kelvaro Gol" },
  tagline:
    "حسابداری گل‌فروشی با دریافت روزانه گل شاخه‌ای و ماندگاری هر گل، تابلوی تازگی و ثبت ضایعات پژمرده، سفارش دسته‌گل، تاج‌گل، سبد و باکس با کارت پیام، پیک و ارسال",
  category: "فرهنگی، کادویی و تخصصی",
  androidId: `${ANDROID_ID_PREFIX}.gol`,
  palette: { primary: "#be123c", accent: "#16a34a" },
  archetypes: ["A", "G"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["florist"],
  posLayout: "tiles",
  terminology: { item: "گل و کالا", items: "گل‌ها و کالاها" },
  menu: [
    ...baseMenu({ item: "گل‌ها و کالاها" }),
    { id: "gol-orders", label: "سفارش و ارسال", icon: "flower", href: "/gol/orders", module: "florist" },
    { id: "gol-fresh", label: "تازگی و ضایعات", icon: "leaf", href: "/gol/fresh", module: "florist" },
  ],
  dashboard: [
    { widget: "gol-today", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "top-items", size: "md" },
    { widget: "low-stock", size: "md" },
  ],
  printTemplates: ["receipt-80", "invoice-a4"],
  customFields: [{ key: "vaseLife", label: "ماندگاری گلدانی (روز)", entity: "item", type: "number" }],
  integrations: { attributes: [], widgets: ["products"] },
  help: [
    {
      id: "gol-orders",
      route: "/gol/orders",
      module: "florist",
      title: "سفارش و ارسال",
      summary:
        "سفارش دسته‌گل، تاج‌گل، سبد، باکس و گلدان با گیرنده، نشانی، زمان تحویل و متن کارت؛ پیش‌پرداخت حداقل ۵۰٪؛ چیدمان (کنترل گل تازه کافی) ← ارسال با پیک (پیامک به سفارش‌دهنده) ← تحویل با فاکتور.",
      keywords: ["دسته‌گل", "تاج‌گل", "ارسال", "پیک", "کارت پیام"],
      steps: [
        {
          title: "ثبت",
          body: "سفارش‌دهنده، نوع، گیرنده، نشانی، زمان، متن کارت، شاخه‌ها، دستمزد چیدمان و هزینه ارسال را وارد و پیش‌پرداخت بگیرید.",
        },
        {
          title: "چیدمان و ارسال",
          body: "«چیدمان» فقط با گل تازه کافی ممکن است؛ در «ارسال» نام پیک را بنویسید.",
        },
        { title: "تحویل", body: "فاکتور با شاخه‌های همان بچ‌های تازه صادر و مانده تسویه می‌شود." },
      ],
    },
    {
      id: "gol-fresh",
      route: "/gol/fresh",
      module: "florist",
      title: "تازگی و ضایعات",
      summary: "دریافت روزانه گل شاخه‌ای (بچ روز و انقضا از ماندگاری هر گل)، تابلوی روز مانده هر بچ و ثبت یکجای ضایعات گل‌های پژمرده.",
      keywords: ["گل شاخه‌ای", "ماندگاری", "ضایعات", "پژمرده", "بار گل"],
      steps: [{ title: "ضایعات", body: "هر روز «ثبت ضایعات پژمرده» را بزنید تا موجودی و بهای تمام‌شده واقعی بماند." }],
    },
  ],
};

const stem = (key: string, code: string, name: string, salePrice: string, vaseLife: number) => ({
  key,
  code,
  name,
  category: "stem",
  salePrice,
  tracking: "batch" as const,
  customFields: { vaseLife },
});

/** The florist's demo data. */
export const GOL_DEMO = {
  categories: [
    { key: "stem", name: "گل شاخه‌ای" },
    { key: "pot", name: "گلدان و گیاه" },
  ],
  items: [
    stem("rose", "F01", "رز هلندی قرمز", "450000", 7),
    stem("lily", "F02", "لیلیوم سفید", "900000", 10),
    stem("gerbera", "F03", "ژربرا", "300000", 5),
    { key: "pot", code: "P01", name: "گلدان سانسوریا متوسط", category: "pot", salePrice: "6500000", purchasePrice: "4200000", openingQty: "8" },
  ],
  persons: [
    { key: "farm", companyName: "گلخانه بهار محلات", kind: "legal", roles: ["supplier"], mobile: "09180000031" },
    { key: "c1", firstName: "نگار", lastName: "رضایی", roles: ["customer"], mobile: "09120000032" },
    { key: "c2", companyName: "شرکت آرین تجارت", kind: "legal", roles: ["customer"], mobile: "09120000033" },
  ],
  modules: {
    florist: {
      receive: {
        supplier: "farm",
        lines: [
          { item: "rose", qty: 100, unitPrice: "250000" },
          { item: "lily", qty: 40, unitPrice: "500000" },
          { item: "gerbera", qty: 60, unitPrice: "150000" },
        ],
      },
      orders: [
        {
          person: "c1",
          type: "bouquet",
          recipient: "مینا رضایی",
          phone: "09120000034",
          address: "تهران، ونک، خیابان ملاصدرا",
          inHours: 4,
          card: "تولدت مبارک",
          stems: [{ item: "rose", qty: 21 }],
          arrangeFee: "1500000",
          deliveryFee: "800000",
        },
        {
          person: "c2",
          type: "wreath",
          recipient: "تالار پذیرایی نگین",
          phone: "02188000000",
          address: "تهران، خیابان شریعتی",
          inHours: 26,
          card: "با آرزوی موفقیت",
          stems: [
            { item: "lily", qty: 20 },
            { item: "gerbera", qty: 30 },
          ],
          arrangeFee: "4000000",
          deliveryFee: "1200000",
        },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the pages' module loads. */
export const GOL_LINE = defineLine(GOL_CONFIG, GOL_DEMO);
