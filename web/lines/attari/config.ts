import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The herbal-shop line's product configuration, carried beside its page. */
export const ATTARI_CONFIG = {
  id: "attari",
  name: { fa: "کلوارو عطاری", en: "Kelvaro Attari" },
  tagline:
    "حسابداری عطاری و گیاهان دارویی با فروش وزنی، خواص و موارد مصرف هر گیاه، نسخه ترکیب‌ها و دمنوش‌ها با درصد اجزا و بهای تمام‌شده هر ترکیب",
  category: "خوراکی و سوپرمارکتی",
  androidId: `${ANDROID_ID_PREFIX}.attari`,
  palette: { primary: "#4d7c0f", accent: "#9a3412" },
  archetypes: ["A", "B"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["herbal"],
  posLayout: "weighted",
  terminology: { item: "گیاه / کالا", items: "گیاهان، ادویه و ترکیب‌ها" },
  menu: [
    ...baseMenu({ item: "گیاهان، ادویه و ترکیب‌ها" }),
    { id: "attari-blends", label: "ترکیب‌ها و دمنوش‌ها", icon: "leaf", href: "/attari/blends", module: "herbal" },
  ],
  dashboard: [
    { widget: "sales-today", size: "sm" },
    { widget: "attari-blends", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "low-stock", size: "sm" },
    { widget: "sales-chart", size: "lg" },
  ],
  printTemplates: ["receipt-80", "receipt-58", "label-barcode"],
  customFields: [
    { key: "properties", label: "خواص و موارد مصرف", entity: "item", type: "text", searchable: true },
    { key: "caution", label: "منع مصرف / احتیاط", entity: "item", type: "text" },
  ],
  integrations: { attributes: [], widgets: ["products"] },
  help: [
    {
      id: "attari-blends",
      route: "/attari/blends",
      module: "herbal",
      title: "ترکیب‌ها و دمنوش‌ها",
      summary:
        "نسخه هر ترکیب (دمنوش، ادویه مخلوط) با درصد اجزا؛ ساخت به وزن دلخواه با کسر خودکار اجزا از انبار و بهای تمام‌شده هر کیلو.",
      keywords: ["دمنوش", "ترکیب", "ادویه", "گیاه دارویی", "نسخه", "عطاری"],
      steps: [
        {
          title: "نسخه ترکیب",
          body: "کالای خروجی (مثلاً دمنوش آرامش) و اجزا با درصد را وارد کنید؛ جمع درصدها باید ۱۰۰ باشد. بهای تخمینی هر کیلو از بهای فعلی اجزا نمایش داده می‌شود.",
        },
        { title: "ساخت", body: "وزن مورد نیاز را بدهید؛ اجزا به نسبت درصد از انبار کم و ترکیب با بهای واقعی وارد می‌شود." },
        {
          title: "خواص گیاه",
          body: "در فیلد «خواص و موارد مصرف» هر کالا توضیح بنویسید؛ جستجوی کالا روی این متن هم کار می‌کند تا با نام بیماری گیاه را پیدا کنید.",
        },
      ],
    },
  ],
};

const KG = "کیلوگرم";

/** The herbal-shop line's demo data. */
export const ATTARI_DEMO = {
  categories: [
    { key: "herb", name: "گیاهان دارویی" },
    { key: "spice", name: "ادویه" },
    { key: "blend", name: "ترکیب‌ها" },
  ],
  items: [
    {
      key: "chamomile",
      code: "H01",
      name: "بابونه",
      category: "herb",
      unit: KG,
      salePrice: "4800000",
      purchasePrice: "3200000",
      openingQty: "8",
      customFields: { properties: "آرام‌بخش، کمک به خواب، ضدالتهاب معده" },
    },
    {
      key: "lemonbalm",
      code: "H02",
      name: "بادرنجبویه",
      category: "herb",
      unit: KG,
      salePrice: "5600000",
      purchasePrice: "3900000",
      openingQty: "6",
      customFields: { properties: "آرام‌بخش، کاهش اضطراب و تپش قلب" },
    },
    {
      key: "lavender",
      code: "H03",
      name: "اسطوخودوس",
      category: "herb",
      unit: KG,
      salePrice: "7200000",
      purchasePrice: "5100000",
      openingQty: "4",
      customFields: { properties: "سردرد، بی‌خوابی، آرام‌بخش", caution: "در بارداری مصرف نشود" },
    },
    { key: "turmeric", code: "S01", name: "زردچوبه", category: "spice", unit: KG, salePrice: "2900000", purchasePrice: "2000000", openingQty: "15" },
    { key: "cinnamon", code: "S02", name: "دارچین", category: "spice", unit: KG, salePrice: "6500000", purchasePrice: "4600000", openingQty: "6" },
    { key: "cardamom", code: "S03", name: "هل", category: "spice", unit: KG, salePrice: "38000000", purchasePrice: "30000000", openingQty: "2" },
    { key: "calm", code: "B01", name: "دمنوش آرامش", category: "blend", unit: KG, salePrice: "7900000" },
    { key: "polo", code: "B02", name: "ادویه پلویی مخلوط", category: "blend", unit: KG, salePrice: "9800000" },
  ],
  persons: [
    { key: "supplier", companyName: "پخش گیاهان دارویی زاگرس", kind: "legal", roles: ["supplier"], mobile: "09120000301" },
    { key: "customer", firstName: "نرگس", lastName: "کریمی", roles: ["customer"], mobile: "09120000302" },
  ],
  modules: {
    herbal: {
      blends: [
        {
          name: "دمنوش آرامش",
          output: "calm",
          usage: "یک قاشق در یک لیوان آب جوش، ۱۰ دقیقه دم کنید؛ شب‌ها",
          parts: [
            { item: "chamomile", pct: 50 },
            { item: "lemonbalm", pct: 35 },
            { item: "lavender", pct: 15 },
          ],
          make: 3,
        },
        {
          name: "ادویه پلویی",
          output: "polo",
          usage: "برای طعم‌دادن پلو و خورش",
          parts: [
            { item: "turmeric", pct: 60 },
            { item: "cinnamon", pct: 30 },
            { item: "cardamom", pct: 10 },
          ],
          make: 2,
        },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const ATTARI_LINE = defineLine(ATTARI_CONFIG, ATTARI_DEMO);
