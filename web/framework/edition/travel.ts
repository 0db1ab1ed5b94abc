import { BASE_MODULES } from "./modules";
import { baseMenu } from "./baseMenu";
import type { DemoSeed, ProductConfig } from "./schema";
import { ANDROID_ID_PREFIX } from "./terms";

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

/**
 * This build's edition: the travel agency. It is written out in full, every
 * default filled in, so that no page waits for the configuration checker: the
 * root providers check it beside each page's first drawing and stop the page
 * with the checker's error when it fails (`editionCheck`); its test holds it
 * valid and unchanged by the checker.
 */
export const EDITION: ProductConfig = {
  id: "safar",
  name: { fa: "کلوارو آژانس مسافرتی", en: "Kelvaro Travel Agency" },
  tagline:
    "حسابداری آژانس مسافرتی و گردشگری با صدور بلیت هواپیما، قطار و اتوبوس به‌عنوان نماینده (فقط کارمزد درآمد)، استرداد با جریمه، تورها با ظرفیت، فهرست مسافران، هزینه‌های تور و سود هر تور",
  category: "اقامت و گردشگری",
  androidId: `${ANDROID_ID_PREFIX}.safar`,
  logo: "/brand/kelvaro.svg",
  palette: { primary: "#0369a1", primaryForeground: "#ffffff", accent: "#eab308", surface: "#ffffff", surfaceDark: "#0f1115" },
  archetypes: ["N"],
  archetypeChoice: false,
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
  customFields: [],
  settings: {},
  onboarding: [],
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
  integrations: { attributes: [], filters: [], widgets: ["book", "enroll"] },
};

// ---------------------------------------------------------------------------
// Demo data

/**
 * The edition's demo data (./travelDemo), loaded and checked on first use:
 * nothing at start needs it, so it stays out of the pages' first load.
 */
export function loadEditionDemo(): Promise<DemoSeed> {
  return import("./travelDemo").then((m) => m.EDITION_DEMO);
}
