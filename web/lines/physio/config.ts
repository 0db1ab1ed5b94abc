import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The physiotherapy and rehabilitation line's product configuration, carried beside its page. */
export const PHYSIO_CONFIG = {
  id: "physio",
  name: { fa: "کلوارو فیزیوتراپی و توان‌بخشی", en: "Kelvaro Physio" },
  tagline:
    "حسابداری کلینیک فیزیوتراپی و توان‌بخشی با نوبت‌دهی، پکیج جلسات، دوره درمان با ارجاع پزشک، ثبت روش‌های درمانی و سنجش درد و دامنه حرکتی هر جلسه، نمودار روند بهبود و برنامه تمرین خانگی",
  category: "سلامت و درمان",
  androidId: `${ANDROID_ID_PREFIX}.physio`,
  palette: { primary: "#059669", accent: "#2563eb" },
  archetypes: ["H", "R", "I"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["clinic", "rehab"],
  posLayout: "appointment",
  terminology: { item: "خدمت", items: "خدمات", customer: "بیمار", customers: "بیماران" },
  menu: [
    ...baseMenu({ item: "خدمات" }),
    { id: "physio-courses", label: "دوره‌های درمان", icon: "activity", href: "/physio/courses", module: "rehab" },
    { id: "clinic-chart", label: "پرونده بالینی", icon: "stethoscope", href: "/clinic/chart", module: "clinic" },
    { id: "clinic-shares", label: "سهم درمانگران", icon: "hand-coins", href: "/clinic/shares", module: "clinic" },
  ],
  dashboard: [
    { widget: "physio-today", size: "sm" },
    { widget: "clinic-shares", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["invoice-a4", "receipt-80"],
  integrations: { attributes: [], widgets: ["book"] },
  help: [
    {
      id: "physio-courses",
      route: "/physio/courses",
      module: "rehab",
      title: "دوره‌های درمان",
      summary:
        "دوره درمان با ارجاع‌دهنده، تشخیص، اهداف و پکیج جلسات؛ هر جلسه با روش‌های درمانی (TENS، اولتراسوند، منوال، تمرین‌درمانی، …)، شدت درد ۰ تا ۱۰ و دامنه حرکتی؛ روند بهبود (کاهش درد و افزایش دامنه) و برنامه تمرین خانگی قابل چاپ.",
      keywords: ["فیزیوتراپی", "توان‌بخشی", "جلسه", "درد", "دامنه حرکتی", "تمرین"],
      steps: [
        { title: "دوره", body: "بیمار، پکیج فروخته‌شده، ارجاع‌دهنده، تشخیص و اهداف را ثبت کنید." },
        { title: "جلسه", body: "روش‌ها و سنجش درد و دامنه حرکتی را در هر جلسه ثبت کنید؛ یک جلسه از پکیج کسر می‌شود." },
        { title: "تمرین خانگی", body: "تمرین‌ها با ست، تکرار و دفعات روزانه را تعریف و برای بیمار چاپ کنید." },
      ],
    },
  ],
};

/** The physiotherapy line's demo data. */
export const PHYSIO_DEMO = {
  categories: [{ key: "srv", name: "خدمات توان‌بخشی" }],
  items: [
    { key: "pkg10", code: "F10", name: "پکیج ۱۰ جلسه فیزیوتراپی", kind: "service", category: "srv", salePrice: "45000000", vatExempt: true },
    { key: "visit", code: "F01", name: "ارزیابی اولیه", kind: "service", category: "srv", salePrice: "3000000", vatExempt: true },
  ],
  persons: [
    { key: "therapist", firstName: "نرگس", lastName: "امینی", roles: ["supplier"], mobile: "09120000201" },
    { key: "patient", firstName: "حسین", lastName: "رضایی", roles: ["customer"], mobile: "09120000202" },
  ],
  modules: {
    clinic: {
      services: [{ item: "visit", minutes: 30 }],
      doctors: [{ person: "therapist", shareBp: 4500, services: ["visit"] }],
      upcoming: [{ person: "patient", doctor: "therapist", service: "visit", hour: 10 }],
    },
    rehab: {
      packages: [{ key: "p10", name: "۱۰ جلسه فیزیوتراپی", item: "pkg10", sessions: 10, validDays: 60 }],
      courses: [
        {
          person: "patient",
          package: "p10",
          price: "45000000",
          referrer: "دکتر محمدی",
          diagnosis: "دیسک کمر L4-L5",
          goals: "کاهش درد و بازگشت به کار",
          exercises: [
            { name: "پل باسن", sets: 3, reps: 12, perDay: 2 },
            { name: "کشش گربه و شتر", sets: 2, reps: 10, perDay: 2 },
          ],
          sessions: [{ modalities: ["tens", "hotpack", "exercise"], pain: 8, rom: 40 }],
        },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const PHYSIO_LINE = defineLine(PHYSIO_CONFIG, PHYSIO_DEMO);
