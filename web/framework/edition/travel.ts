import { BASE_MODULES } from "./modules";
import { baseMenu } from "./baseMenu";
import { ANDROID_ID_PREFIX, type DemoSeed, type DemoSeedInput, type ProductConfig } from "./schema";
import { validateDemoSeed, validateProductConfig } from "./validate";

// ---------------------------------------------------------------------------
// Vocabularies of the travel pages

export const TICKET_KINDS = ["flight", "train", "bus", "hotel", "visa", "insurance"] as const;
export type TicketKind = (typeof TICKET_KINDS)[number];

export const TICKET_KIND_LABELS: Readonly<Record<TicketKind, string>> = {
  flight: "بلیت هواپیما",
  train: "بلیت قطار",
  bus: "بلیت اتوبوس",
  hotel: "رزرو هتل",
  visa: "ویزا",
  insurance: "بیمه مسافرتی",
};

export const TOUR_COST_KINDS = ["hotel", "transport", "guide", "insurance", "visa", "other"] as const;
export type TourCostKind = (typeof TOUR_COST_KINDS)[number];

export const TOUR_COST_KIND_LABELS: Readonly<Record<TourCostKind, string>> = {
  hotel: "هتل",
  transport: "حمل‌ونقل",
  guide: "راهنما و لیدر",
  insurance: "بیمه",
  visa: "ویزا",
  other: "سایر",
};

// ---------------------------------------------------------------------------
// The edition

/** This build's edition: the travel agency, validated when the front end loads. */
export const EDITION: ProductConfig = validateProductConfig({
  id: "safar",
  name: { fa: "کلوارو آژانس مسافرتی", en: "Kelvaro Travel Agency" },
  tagline:
    "حسابداری آژانس مسافرتی و گردشگری با صدور بلیت هواپیما، قطار و اتوبوس به‌عنوان نماینده (فقط کارمزد درآمد)، استرداد با جریمه، تورها با ظرفیت، فهرست مسافران، هزینه‌های تور و سود هر تور",
  category: "اقامت و گردشگری",
  androidId: `${ANDROID_ID_PREFIX}.safar`,
  palette: { primary: "#0369a1", accent: "#eab308" },
  archetypes: ["N"],
  modules: [...BASE_MODULES, "migration", "manager-app", "customer-portal"],
  verticalModules: ["travel"],
  posLayout: "list",
  terminology: {
    item: "خدمت",
    items: "خدمات و تورها",
    customer: "مسافر/مشتری",
    customers: "مسافران و مشتریان",
    supplier: "تأمین‌کننده",
    suppliers: "ایرلاین‌ها و تأمین‌کنندگان",
  },
  menu: [
    ...baseMenu({ item: "خدمات و تورها" }),
    { id: "safar-tickets", label: "صدور بلیت", icon: "plane", href: "/safar/tickets", module: "travel" },
    { id: "safar-tours", label: "تورها", icon: "map", href: "/safar/tours", module: "travel" },
  ],
  dashboard: [
    { widget: "safar-month", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "top-debtors", size: "md" },
    { widget: "sales-chart", size: "md" },
  ],
  printTemplates: ["a4", "receipt-80"],
  help: [
    {
      id: "safar-tickets",
      route: "/safar/tickets",
      module: "travel",
      title: "صدور بلیت",
      summary:
        "ثبت بلیت هواپیما، قطار، اتوبوس، هتل، ویزا و بیمه با مسافران، مسیر، PNR، نرخ تأمین‌کننده و قیمت فروش؛ فقط کارمزد آژانس درآمد و مشمول مالیات بر ارزش افزوده است و نرخ بلیت به‌صورت امانی بین مسافر و تأمین‌کننده ثبت می‌شود؛ استرداد با جریمه تأمین‌کننده و کارمزد استرداد.",
      keywords: ["بلیت", "هواپیما", "قطار", "کارمزد", "استرداد", "PNR", "آژانس"],
      steps: [
        {
          title: "صدور",
          body: "مشتری، تأمین‌کننده، مسافران و مبالغ را وارد کنید؛ دریافت می‌تواند کامل، جزئی یا نسیه (شرکتی) باشد.",
        },
        { title: "استرداد", body: "جریمه تأمین‌کننده و کارمزد استرداد را وارد کنید؛ مانده به حساب مشتری برمی‌گردد." },
      ],
    },
    {
      id: "safar-tours",
      route: "/safar/tours",
      module: "travel",
      title: "تورها",
      summary:
        "تعریف تور با تاریخ رفت و برگشت، ظرفیت و قیمت بزرگسال/کودک؛ ثبت‌نام با قفل ظرفیت و فاکتور؛ فهرست مسافران؛ ثبت هزینه‌های هتل، حمل‌ونقل و راهنما به حساب تأمین‌کننده؛ سود و حاشیه هر تور.",
      keywords: ["تور", "ظرفیت", "مسافر", "هزینه تور", "سود تور"],
      steps: [
        { title: "تور", body: "تور را با ظرفیت و قیمت تعریف کنید." },
        { title: "ثبت‌نام", body: "مسافران را با کد ملی/گذرنامه ثبت و دریافت کنید." },
        { title: "هزینه", body: "هزینه‌های تور را با تأمین‌کننده ثبت کنید تا سود تور محاسبه شود." },
      ],
    },
  ],
  integrations: { widgets: ["book", "enroll"] },
});

// ---------------------------------------------------------------------------
// Demo data

/** A traveller in the demo data: a national id of ten digits or a passport number. */
export interface DemoPassenger {
  name: string;
  nationalId?: string;
  passportNo?: string;
  child?: boolean;
}

/** The travel module's member of the demo data. Person and item members are demo keys. */
export interface TravelDemo {
  feeItem: string;
  tourItem: string;
  tickets: {
    kind: TicketKind;
    supplier: string;
    customer: string;
    route: string;
    /** Travel date as days from the loading day. */
    inDays: number;
    pnr: string;
    fare: string;
    price: string;
    passengers: DemoPassenger[];
    paid: boolean;
  }[];
  tour: {
    name: string;
    destination: string;
    inDays: number;
    nights: number;
    capacity: number;
    price: string;
    childPrice: string;
    costs: { supplier: string; kind: TourCostKind; description: string; amount: string }[];
    bookings: { customer: string; adults: number; children: number; passengers: DemoPassenger[] }[];
  };
}

const TRAVEL_DEMO: TravelDemo = {
  feeItem: "fee",
  tourItem: "tour",
  tickets: [
    {
      kind: "flight",
      supplier: "airline",
      customer: "company",
      route: "تهران ← مشهد",
      inDays: 10,
      pnr: "KX7Q2M",
      fare: "96000000",
      price: "104000000",
      passengers: [
        { name: "مهدی کاظمی", nationalId: "0079876544" },
        { name: "سارا احمدی", nationalId: "0012345679" },
      ],
      paid: false,
    },
  ],
  tour: {
    name: "تور کیش سه شب",
    destination: "کیش",
    inDays: 30,
    nights: 3,
    capacity: 20,
    price: "185000000",
    childPrice: "120000000",
    costs: [
      { supplier: "hotel", kind: "hotel", description: "اقامت سه شب در هتل", amount: "1500000000" },
    ],
    bookings: [
      {
        customer: "traveller",
        adults: 2,
        children: 1,
        passengers: [
          { name: "علی رضایی", nationalId: "0067749828" },
          { name: "مریم رضایی", passportNo: "X95012347" },
          { name: "آرش رضایی", passportNo: "X95012348", child: true },
        ],
      },
    ],
  },
};

const DEMO_INPUT: DemoSeedInput = {
  categories: [{ key: "svc", name: "خدمات مسافرتی" }],
  items: [
    { key: "fee", code: "T1", name: "کارمزد خدمات مسافرتی", kind: "service", category: "svc", salePrice: "0" },
    { key: "tour", code: "T2", name: "تور", kind: "service", category: "svc", salePrice: "0", vatExempt: true },
  ],
  persons: [
    { key: "airline", kind: "legal", companyName: "کانتر هواپیمایی آسمان آبی", roles: ["supplier"], mobile: "09121110001", city: "تهران" },
    { key: "rail", kind: "legal", companyName: "آژانس ریلی سپهر", roles: ["supplier"], mobile: "09121110002", city: "تهران" },
    { key: "hotel", kind: "legal", companyName: "هتل ساحلی مرجان کیش", roles: ["supplier"], mobile: "09171110003", city: "کیش" },
    { key: "traveller", kind: "individual", firstName: "علی", lastName: "رضایی", roles: ["customer"], mobile: "09351110004", city: "تهران" },
    {
      key: "company",
      kind: "legal",
      companyName: "شرکت بازرگانی نوین تجارت",
      roles: ["customer"],
      mobile: "09121110005",
      city: "تهران",
      creditLimit: "500000000",
    },
  ],
  modules: { travel: TRAVEL_DEMO },
};

/** The edition's demo data, checked when the front end loads; the service loads it into a business. */
export const EDITION_DEMO: DemoSeed = validateDemoSeed(DEMO_INPUT);
