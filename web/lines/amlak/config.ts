import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The real-estate agency's product configuration, carried beside its page. */
export const AMLAK_CONFIG = {
  id: "amlak",
  name: { fa: "کلوارو املاک", en: "Kelvaro Real Estate" },
  tagline:
    "حسابداری مشاور املاک با فایل‌های فروش و رهن و اجاره، متقاضیان و تطبیق خودکار با امتیاز، قرارداد و کمیسیون دوطرفه طبق تعرفه (معادل‌سازی ودیعه)، سهم مشاوران، کد رهگیری و یادآور پیامکی تمدید اجاره",
  category: "مالی، املاک و نهادها",
  androidId: `${ANDROID_ID_PREFIX}.amlak`,
  palette: { primary: "#0f766e", accent: "#b45309" },
  archetypes: ["N"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app"],
  verticalModules: ["estate"],
  posLayout: "list",
  terminology: {
    item: "خدمت",
    items: "خدمات",
    customer: "مشتری",
    customers: "مالکان و متقاضیان",
    employee: "مشاور",
    employees: "مشاوران",
  },
  menu: [
    ...baseMenu({ item: "خدمات" }),
    { id: "estate-files", label: "فایل‌ها و متقاضیان", icon: "building", href: "/amlak/files", module: "estate" },
    { id: "estate-deals", label: "قراردادها و کمیسیون", icon: "file-signature", href: "/x/brokerage", module: "estate" },
  ],
  dashboard: [
    { widget: "estate-now", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "top-debtors", size: "md" },
    { widget: "sales-chart", size: "md" },
  ],
  printTemplates: ["a4"],
  integrations: { attributes: [], widgets: ["products"] },
  help: [
    {
      id: "estate-files",
      route: "/amlak/files",
      module: "estate",
      title: "فایل‌ها و متقاضیان",
      summary:
        "فایل ملک (فروش یا رهن و اجاره، نوع، محله، متراژ، اتاق، طبقه، سال ساخت، قیمت یا ودیعه و اجاره، امکانات، مالک)؛ متقاضی با بودجه، متراژ و محله‌های مورد نظر؛ تطبیق خودکار با امتیاز؛ تبدیل یک تطبیق به قرارداد با کمیسیون دوطرفه طبق تعرفه و سهم مشاور؛ هشدار و پیامک یادآور تمدید اجاره‌نامه‌های رو به پایان.",
      keywords: ["املاک", "فایل", "متقاضی", "رهن", "اجاره", "کمیسیون", "تمدید", "کد رهگیری"],
      steps: [
        { title: "فایل", body: "مشخصات ملک و مالک را ثبت کنید." },
        { title: "متقاضی", body: "خواسته‌های متقاضی را ثبت کنید؛ فایل‌های منطبق با امتیاز نمایش داده می‌شوند." },
        { title: "قرارداد", body: "روی تطبیق «قرارداد» بزنید؛ کمیسیون هر طرف و سهم مشاور محاسبه و با کد رهگیری قطعی می‌شود." },
        { title: "تمدید", body: "اجاره‌نامه‌های رو به پایان را ببینید و پیامک یادآور بفرستید." },
      ],
    },
  ],
};

/** The agency's demo data. */
export const AMLAK_DEMO = {
  categories: [{ key: "services", name: "خدمات" }],
  items: [{ key: "fee", name: "حق‌الزحمه مشاور املاک", kind: "service", code: "S01", category: "services", salePrice: "0" }],
  persons: [
    { key: "owner1", firstName: "فرهاد", lastName: "کریمی", roles: ["customer"], mobile: "09120000061" },
    { key: "owner2", firstName: "مریم", lastName: "نوری", roles: ["customer"], mobile: "09120000062" },
    { key: "seeker1", firstName: "علی", lastName: "رستمی", roles: ["customer"], mobile: "09120000063" },
    { key: "seeker2", firstName: "سمیرا", lastName: "جلالی", roles: ["customer"], mobile: "09120000064" },
    { key: "agent1", firstName: "حمید", lastName: "توکلی", roles: ["employee"], mobile: "09120000065" },
  ],
  modules: {
    estate: {
      commissionItem: "fee",
      files: [
        {
          key: "f1",
          owner: "owner1",
          dealType: "sale",
          propertyType: "apartment",
          title: "آپارتمان ۱۲۰ متری نوساز",
          district: "سعادت‌آباد",
          areaM2: 120,
          rooms: 3,
          floor: 4,
          buildYear: 1402,
          price: "95000000000",
          features: ["parking", "elevator", "storage"],
        },
        {
          key: "f2",
          owner: "owner2",
          dealType: "rent",
          propertyType: "apartment",
          title: "آپارتمان ۷۵ متری",
          district: "پونک",
          areaM2: 75,
          rooms: 2,
          floor: 2,
          buildYear: 1395,
          deposit: "3000000000",
          rent: "250000000",
          features: ["parking", "balcony"],
        },
      ],
      seekers: [
        {
          person: "seeker1",
          dealType: "sale",
          propertyType: "apartment",
          maxPrice: "100000000000",
          minArea: 100,
          districts: ["سعادت‌آباد", "شهرک غرب"],
          features: ["parking"],
        },
        { person: "seeker2", dealType: "rent", maxDeposit: "3500000000", maxRent: "300000000", minArea: 60, districts: ["پونک"], features: [] },
      ],
      expiringRent: {
        title: "آپارتمان ۹۰ متری",
        lessor: "owner2",
        tenant: "seeker2",
        agent: "agent1",
        deposit: "2000000000",
        rent: "180000000",
        endsInDays: 20,
      },
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const AMLAK_LINE = defineLine(AMLAK_CONFIG, AMLAK_DEMO);
