import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The hotel line's product configuration, carried beside its page. */
export const HOTEL_CONFIG = {
  id: "hotel",
  name: { fa: "کلوارو هتل و اقامتگاه", en: "Kelvaro Hotel" },
  tagline:
    "حسابداری هتل، هتل‌آپارتمان، مهمان‌پذیر و اقامتگاه با تابلوی اتاق‌ها، رزرو بدون تداخل، پذیرش با ثبت مهمان (اماکن)، صورت‌حساب مهمان (Folio)، خانه‌داری، روم‌سرویس و مینی‌بار روی اتاق و دریافت رزرو از کانال‌ها",
  category: "اقامت و گردشگری",
  androidId: `${ANDROID_ID_PREFIX}.hotel`,
  palette: { primary: "#b45309", accent: "#0f766e" },
  archetypes: ["J", "F", "A"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["hotel"],
  posLayout: "tiles",
  terminology: { item: "کالا/خدمت", items: "خدمات، رستوران و مینی‌بار", customer: "مهمان", customers: "مهمانان" },
  menu: [
    ...baseMenu({ item: "خدمات، رستوران و مینی‌بار" }),
    { id: "hotel-board", label: "تابلوی اتاق‌ها", icon: "bed-double", href: "/hotel/board", module: "hotel" },
    { id: "hotel-rentals", label: "رزروها و تقویم", icon: "calendar-range", href: "/x/rentals", module: "hotel" },
  ],
  dashboard: [
    { widget: "hotel-today", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "sales-chart", size: "md" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["a4", "receipt-80"],
  integrations: { attributes: [], widgets: ["book", "rent"] },
  help: [
    {
      id: "hotel-board",
      route: "/hotel/board",
      module: "hotel",
      title: "تابلوی اتاق‌ها",
      summary:
        "وضعیت لحظه‌ای هر اتاق (خالی/مقیم/ورودی امروز/خروجی امروز) و خانه‌داری؛ پذیرش با ثبت مهمانان (کد ملی یا گذرنامه) و ودیعه؛ ثبت مینی‌بار، روم‌سرویس و خدمات روی صورت‌حساب اتاق؛ تمدید اقامت؛ خروج با تسویه یکجای اقامت و Folio.",
      keywords: ["هتل", "اتاق", "پذیرش", "چک این", "فولیو", "خانه داری", "اماکن", "رزرو"],
      steps: [
        { title: "رزرو", body: "از تقویم رزروها یا دکمه «رزرو» اتاق رزرو کنید؛ رزروهای کانال‌ها هم در همین تقویم می‌نشینند." },
        { title: "پذیرش", body: "در روز ورود کد ملی یا گذرنامه مهمانان را ثبت و ودیعه بگیرید؛ اتاق باید تمیز باشد." },
        { title: "صورت‌حساب", body: "مینی‌بار، رستوران و خدمات را روی اتاق ثبت کنید؛ ردیف اشتباه ابطال می‌شود." },
        { title: "خروج", body: "«خروج و تسویه» اقامت و صورت‌حساب را فاکتور می‌کند، ودیعه را کسر و اتاق را نیازمند نظافت می‌کند." },
      ],
    },
  ],
};

const DAY = 86_400_000;

/** The hotel line's demo data. */
export const HOTEL_DEMO = {
  categories: [
    { key: "stay", name: "اقامت" },
    { key: "minibar", name: "مینی‌بار" },
    { key: "food", name: "رستوران" },
  ],
  items: [
    { key: "stay", name: "اقامت", kind: "service", code: "H1", category: "stay", salePrice: "0" },
    { key: "water", name: "آب معدنی", code: "M1", category: "minibar", salePrice: "200000", purchasePrice: "90000", openingQty: "120" },
    { key: "soda", name: "نوشابه", code: "M2", category: "minibar", salePrice: "350000", purchasePrice: "200000", openingQty: "80" },
    { key: "breakfast", name: "صبحانه اضافه", kind: "service", code: "R1", category: "food", salePrice: "1800000" },
    { key: "kebab", name: "چلوکباب کوبیده (روم‌سرویس)", kind: "service", code: "R2", category: "food", salePrice: "4500000" },
  ],
  persons: [
    { key: "g1", firstName: "حمید", lastName: "توکلی", roles: ["customer"], mobile: "09120000031" },
    { key: "g2", firstName: "لیلا", lastName: "نوری", roles: ["customer"], mobile: "09120000032" },
  ],
  modules: {
    hotel: {
      stayItem: "stay",
      rooms: [
        { name: "101", type: "دوتخته", rate: "28000000", weekendRate: "34000000", capacity: 2, floor: 1 },
        { name: "102", type: "دوتخته", rate: "28000000", weekendRate: "34000000", capacity: 2, floor: 1 },
        { name: "103", type: "یک‌تخته", rate: "19000000", weekendRate: null, capacity: 1, floor: 1 },
        { name: "201", type: "سوئیت", rate: "52000000", weekendRate: "60000000", capacity: 4, floor: 2 },
        { name: "202", type: "سه‌تخته", rate: "36000000", weekendRate: null, capacity: 3, floor: 2 },
        { name: "203", type: "دوتخته", rate: "28000000", weekendRate: "34000000", capacity: 2, floor: 2, hk: "dirty" },
      ],
      stays: [
        {
          room: "101",
          person: "g1",
          startOffsetMs: -DAY,
          nights: 3,
          deposit: "20000000",
          guests: [{ name: "حمید توکلی", nationality: "IR", nationalId: "0012345678" }],
          charges: [
            { item: "water", qty: 2, source: "minibar" },
            { item: "kebab", qty: 1, source: "restaurant" },
          ],
        },
      ],
      reservations: [
        { room: "102", person: "g2", inDays: 0, nights: 2, channel: "direct" },
        { room: "201", guestName: "مهمان جاباما", inDays: 3, nights: 2, channel: "jabama", ref: "JB-240118" },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const HOTEL_LINE = defineLine(HOTEL_CONFIG, HOTEL_DEMO);
