import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The freight office line's product configuration, carried beside its pages. */
export const BARBARI_CONFIG = {
  id: "barbari",
  name: { fa: "کلوارو باربری", en: "Kelvaro Barbari" },
  tagline:
    "حسابداری باربری و حمل‌ونقل با صدور بارنامه، کرایه و کمیسیون شرکت، پیش‌کرایه و پس‌کرایه، علی‌الحساب و تسویه با راننده، و پیگیری بار در راه",
  category: "خودرو و حمل‌ونقل",
  androidId: `${ANDROID_ID_PREFIX}.barbari`,
  palette: { primary: "#1e3a8a", accent: "#f97316" },
  archetypes: ["K", "N"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["freight"],
  posLayout: "list",
  terminology: { item: "خدمت", items: "خدمات" },
  menu: [
    ...baseMenu({ item: "خدمات" }),
    { id: "barbari-waybills", label: "بارنامه‌ها", icon: "truck", href: "/barbari/waybills", module: "freight" },
    { id: "barbari-drivers", label: "رانندگان و تسویه", icon: "users", href: "/barbari/drivers", module: "freight" },
  ],
  dashboard: [
    { widget: "barbari-transit", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "cheques-due", size: "sm" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["invoice-a4"],
  integrations: { attributes: [], widgets: ["products"] },
  help: [
    {
      id: "barbari-waybills",
      route: "/barbari/waybills",
      module: "freight",
      title: "بارنامه‌ها",
      summary:
        "بارنامه با فرستنده، گیرنده، مبدأ و مقصد، بار، راننده، کرایه و درصد کمیسیون شرکت. پیش‌کرایه: فرستنده کرایه را می‌پردازد و طلب راننده ثبت می‌شود؛ پس‌کرایه: راننده کرایه را از گیرنده می‌گیرد و کمیسیون را بدهکار می‌شود.",
      keywords: ["بارنامه", "کرایه", "کمیسیون", "پس‌کرایه", "راننده", "باربری"],
      steps: [
        {
          title: "صدور",
          body: "فرستنده و راننده را از اشخاص انتخاب کنید، مسیر و بار را وارد و کرایه و درصد کمیسیون را تعیین کنید؛ سند کمیسیون و سهم راننده خودکار صادر می‌شود.",
        },
        { title: "تحویل یا ابطال", body: "با رسیدن بار «تحویل شد» را بزنید؛ ابطال، سند بارنامه را برگشت می‌زند." },
      ],
    },
    {
      id: "barbari-drivers",
      route: "/barbari/drivers",
      module: "freight",
      title: "رانندگان و تسویه",
      summary:
        "مانده هر راننده (طلب از پیش‌کرایه‌ها منهای کمیسیون بدهکار پس‌کرایه‌ها)، علی‌الحساب بارگیری، پرداخت طلب یا دریافت بدهی.",
      keywords: ["راننده", "تسویه", "علی‌الحساب"],
      steps: [{ title: "تسویه", body: "روی راننده «پرداخت طلب»، «دریافت بدهی» یا «علی‌الحساب» را بزنید." }],
    },
  ],
};

/** The freight office's demo data. */
export const BARBARI_DEMO = {
  persons: [
    { key: "sender1", companyName: "صنایع غذایی البرز", kind: "legal", roles: ["customer"], mobile: "09120000011" },
    { key: "sender2", firstName: "رضا", lastName: "نوری", roles: ["customer"], mobile: "09120000012" },
    { key: "driver1", firstName: "علی", lastName: "کریمی", roles: ["supplier"], mobile: "09130000013" },
    { key: "driver2", firstName: "مجید", lastName: "صادقی", roles: ["supplier"], mobile: "09130000014" },
  ],
  modules: {
    freight: {
      waybills: [
        {
          sender: "sender1",
          receiverName: "فروشگاه زنجیره‌ای شهر",
          origin: "تهران",
          destination: "مشهد",
          cargo: "مواد غذایی",
          weightKg: 18000,
          packages: 600,
          driver: "driver1",
          truckPlate: "12ع345-11",
          freight: "95000000",
          commissionBp: 1200,
          terms: "prepaid",
          paid: true,
          delivered: true,
        },
        {
          sender: "sender2",
          receiverName: "بازرگانی پارس",
          origin: "اصفهان",
          destination: "تبریز",
          cargo: "کاشی",
          weightKg: 24000,
          packages: 0,
          driver: "driver2",
          truckPlate: "45ب678-22",
          freight: "120000000",
          commissionBp: 1000,
          terms: "postpaid",
        },
        {
          sender: "sender1",
          receiverName: "پخش مرکزی",
          origin: "تهران",
          destination: "شیراز",
          cargo: "نوشیدنی",
          weightKg: 15000,
          packages: 900,
          driver: "driver1",
          truckPlate: "12ع345-11",
          freight: "88000000",
          commissionBp: 1000,
          terms: "prepaid",
        },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the pages' module loads. */
export const BARBARI_LINE = defineLine(BARBARI_CONFIG, BARBARI_DEMO);
