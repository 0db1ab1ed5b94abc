import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The greengrocer line's product configuration, carried beside its pages. */
export const TAREBAR_CONFIG = {
  id: "tarebar",
  name: { fa: "کلوارو تره‌بار", en: "Kelvaro Tarebar" },
  tagline:
    "حسابداری میوه و تره‌بار با فروش کیلویی و جعبه‌ای با ترازو، قیمت روز با احتساب افت، خرید از میدان با کمیسیون و کرایه، درجه‌بندی کیفیت و ثبت افت و ضایعات روزانه",
  category: "خوراکی و سوپرمارکتی",
  androidId: `${ANDROID_ID_PREFIX}.tarebar`,
  palette: { primary: "#15803d", accent: "#ea580c" },
  archetypes: ["A", "B"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["produce"],
  posLayout: "weighted",
  terminology: { item: "میوه / سبزی", items: "میوه و سبزی" },
  menu: [
    ...baseMenu({ item: "میوه و سبزی" }),
    { id: "tarebar-board", label: "قیمت روز", icon: "tags", href: "/tarebar/board", module: "produce" },
    { id: "tarebar-market", label: "خرید از میدان", icon: "truck", href: "/tarebar/market", module: "produce" },
    { id: "tarebar-waste", label: "افت و ضایعات", icon: "trash-2", href: "/tarebar/waste", module: "produce" },
  ],
  dashboard: [
    { widget: "sales-today", size: "sm" },
    { widget: "tarebar-waste", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "low-stock", size: "sm" },
    { widget: "sales-chart", size: "lg" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["receipt-80", "receipt-58", "invoice-a4"],
  customFields: [
    { key: "produce", label: "میوه/سبزی (تابلوی قیمت روز)", entity: "item", type: "boolean" },
    { key: "grade", label: "درجه کیفیت", entity: "item", type: "select", options: ["درجه یک", "درجه دو", "درجه سه"] },
    { key: "boxKg", label: "وزن تقریبی جعبه (کیلوگرم)", entity: "item", type: "number" },
  ],
  integrations: { attributes: [], widgets: ["products"] },
  help: [
    {
      id: "tarebar-board",
      route: "/tarebar/board",
      module: "produce",
      title: "قیمت روز",
      summary: "هر صبح قیمت کیلویی را با دیدن بهای خرید، افت پیش‌بینی‌شده و درصد سود تعیین کنید؛ قیمت پیشنهادی و قیمت دیروز کنار هم.",
      keywords: ["قیمت روز", "تره‌بار", "میوه", "سبزی", "افت", "سود", "کیلو"],
      steps: [
        {
          title: "قیمت پیشنهادی",
          body: "بهای میانگین هر کیلو ÷ (۱ − درصد افت) × (۱ + درصد سود)، گرد به بالا. درصد افت و سود و مضرب گردکردن در تنظیمات همین صفحه است.",
        },
        {
          title: "ثبت قیمت‌ها",
          body: "قیمت‌ها را تغییر دهید یا «اعمال پیشنهادی» را بزنید و ذخیره کنید؛ تغییرات با تاریخچه و امکان برگشت در قیمت‌گذاری هسته ثبت می‌شود.",
        },
      ],
    },
    {
      id: "tarebar-market",
      route: "/tarebar/market",
      module: "produce",
      title: "خرید از میدان",
      summary:
        "فاکتور حق‌العمل‌کار میدان با وزن و قیمت هر قلم، کمیسیون درصدی، کرایه بار (به حساب راننده یا حق‌العمل‌کار) و باربری؛ بهای تمام‌شده هر کیلو با سرشکن هزینه‌ها.",
      keywords: ["میدان", "حق‌العمل‌کار", "کمیسیون", "کرایه", "باربری", "بار"],
      steps: [
        {
          title: "ثبت بار",
          body: "حق‌العمل‌کار، اقلام با کیلو و قیمت، کمیسیون، کرایه و باربری را وارد کنید. پیش‌نمایش جمع و بهای هر کیلو را نشان می‌دهد؛ هزینه‌ها روی بهای کالا سرشکن می‌شوند.",
        },
      ],
    },
    {
      id: "tarebar-waste",
      route: "/tarebar/waste",
      module: "produce",
      title: "افت و ضایعات",
      summary: "شمارش پایان روز با وزن واقعی (کسری = افت) و ثبت ضایعات خراب‌شده؛ گزارش نرخ افت هر کالا نسبت به خرید.",
      keywords: ["افت", "ضایعات", "شمارش", "خراب", "دورریز"],
      steps: [
        {
          title: "پایان روز",
          body: "وزن واقعی باقی‌مانده هر کالا را وارد کنید؛ تفاوت با موجودی دفتری به‌عنوان افت از انبار خارج و به «ضایعات و کسری انبار» منظور می‌شود.",
        },
      ],
    },
  ],
};

/** The greengrocer line's demo data: its produce lives in the line's own section. */
export const TAREBAR_DEMO = {
  categories: [
    { key: "fruit", name: "میوه" },
    { key: "veg", name: "سبزی و صیفی" },
  ],
  persons: [
    { key: "agent", companyName: "حق‌العمل‌کاری برادران نیک‌نام", kind: "legal", roles: ["supplier"], mobile: "09120000071", city: "تهران" },
    { key: "driver", firstName: "علی", lastName: "کریمی", roles: ["supplier"], mobile: "09120000072" },
    { key: "restaurant", companyName: "رستوران باغ سبز", kind: "legal", roles: ["customer"], mobile: "09120000073" },
    { key: "c1", firstName: "مریم", lastName: "حسینی", roles: ["customer"], mobile: "09120000074" },
  ],
  modules: {
    produce: {
      items: [
        { key: "apple", code: "F01", name: "سیب قرمز", grade: "درجه یک", category: "fruit", boxKg: 18, price: "650000", cost: "420000", openingKg: 120 },
        { key: "orange", code: "F02", name: "پرتقال تامسون", grade: "درجه یک", category: "fruit", boxKg: 20, price: "580000", cost: "380000", openingKg: 100 },
        { key: "tomato", code: "V01", name: "گوجه فرنگی", grade: "درجه دو", category: "veg", boxKg: 15, price: "320000", cost: "190000", openingKg: 80 },
        { key: "cucumber", code: "V02", name: "خیار گلخانه‌ای", grade: "درجه یک", category: "veg", boxKg: null, price: "280000", cost: "170000", openingKg: 60 },
      ],
      market: {
        person: "agent",
        carrier: "driver",
        lines: [
          { item: "apple", kg: 360, pricePerKg: "400000" },
          { item: "tomato", kg: 300, pricePerKg: "180000" },
        ],
        freight: "15000000",
        unloading: "3000000",
      },
      sales: [
        {
          person: "restaurant",
          lines: [
            { item: "tomato", boxes: 4 },
            { item: "cucumber", kg: 12.5 },
          ],
        },
        {
          person: "c1",
          lines: [
            { item: "apple", kg: 3.2 },
            { item: "orange", kg: 2.75 },
          ],
        },
      ],
      spoil: [{ item: "tomato", kg: 6.5, reason: "له‌شدگی در حمل" }],
    },
  },
};

/** The line's configuration and demo data, checked when the pages' module loads. */
export const TAREBAR_LINE = defineLine(TAREBAR_CONFIG, TAREBAR_DEMO);
