import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The veterinary clinic and pet shop's product configuration, carried beside its page. */
export const DAMPEZESHKI_CONFIG = {
  id: "dampezeshki",
  name: { fa: "کلوارو دامپزشکی و پت‌شاپ", en: "Kelvaro Vet" },
  tagline:
    "حسابداری کلینیک دامپزشکی و پت‌شاپ با پرونده هر حیوان (گونه، نژاد، میکروچیپ، سن و وزن)، واکسیناسیون با سررسید نوبت بعد و یادآور پیامکی، ویزیت و درمان، نوبت‌دهی و فروش غذا و لوازم",
  category: "سلامت و درمان",
  androidId: `${ANDROID_ID_PREFIX}.dampezeshki`,
  palette: { primary: "#65a30d", accent: "#ea580c" },
  archetypes: ["H", "R", "A"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal", "loyalty"],
  verticalModules: ["clinic", "vet"],
  posLayout: "list",
  terminology: { item: "کالا/خدمت", items: "کالاها و خدمات", customer: "صاحب حیوان", customers: "صاحبان حیوانات" },
  menu: [
    ...baseMenu({ item: "کالاها و خدمات" }),
    { id: "dampezeshki-pets", label: "پرونده حیوانات و واکسن", icon: "paw-print", href: "/dampezeshki/pets", module: "vet" },
    { id: "clinic-shares", label: "سهم دامپزشکان", icon: "hand-coins", href: "/clinic/shares", module: "clinic" },
  ],
  dashboard: [
    { widget: "dampezeshki-vaccines", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "top-items", size: "md" },
    { widget: "low-stock", size: "md" },
  ],
  printTemplates: ["receipt-80", "invoice-a4"],
  customFields: [{ key: "vaccineIntervalDays", label: "فاصله نوبت بعد واکسن (روز)", entity: "item", type: "number" }],
  integrations: { attributes: [], widgets: ["products", "book"] },
  help: [
    {
      id: "dampezeshki-pets",
      route: "/dampezeshki/pets",
      module: "vet",
      title: "پرونده حیوانات و واکسن",
      summary:
        "پرونده هر حیوان با گونه، نژاد، جنس، تاریخ تولد و میکروچیپ ۱۵ رقمی؛ تزریق واکسن با فاکتور و کسر موجودی و سررسید نوبت بعد از «فاصله نوبت» واکسن؛ ویزیت با وزن؛ پیامک یادآور واکسن‌های هفته پیش رو.",
      keywords: ["واکسن", "حیوان", "سگ", "گربه", "میکروچیپ", "یادآور"],
      steps: [
        { title: "واکسن‌ها", body: "برای هر واکسن در تعریف کالا «فاصله نوبت بعد (روز)» را وارد کنید (مثلاً هاری ۳۶۵)." },
        { title: "پرونده", body: "صاحب حیوان و مشخصات حیوان را ثبت کنید؛ سن و آخرین وزن خودکار نمایش داده می‌شود." },
        { title: "یادآور", body: "«پیامک یادآور واکسن» برای سررسیدهای ۷ روز آینده یک‌بار ارسال می‌شود." },
      ],
    },
  ],
};

const vaccine = (key: string, code: string, name: string, salePrice: string, purchasePrice: string, openingQty: string, days: number) => ({
  key,
  code,
  name,
  category: "vac",
  salePrice,
  purchasePrice,
  openingQty,
  customFields: { vaccineIntervalDays: days },
});

/** The veterinary line's demo data. */
export const DAMPEZESHKI_DEMO = {
  categories: [
    { key: "vac", name: "واکسن" },
    { key: "food", name: "غذا و لوازم" },
  ],
  items: [
    vaccine("rabies", "V01", "واکسن هاری", "4500000", "2500000", "40", 365),
    vaccine("dhpp", "V02", "واکسن چندگانه سگ (DHPP)", "6500000", "3800000", "30", 21),
    vaccine("fvrcp", "V03", "واکسن سه‌گانه گربه", "5500000", "3200000", "30", 365),
    { key: "food", code: "F01", name: "غذای خشک گربه ۲ کیلویی", category: "food", salePrice: "8900000", purchasePrice: "6800000", openingQty: "25" },
  ],
  persons: [
    { key: "o1", firstName: "سارا", lastName: "مرادی", roles: ["customer"], mobile: "09120000051" },
    { key: "o2", firstName: "کامران", lastName: "نیک‌نام", roles: ["customer"], mobile: "09120000052" },
  ],
  modules: {
    vet: {
      pets: [
        {
          owner: "o1",
          name: "ملوس",
          species: "cat",
          breed: "پرشین",
          sex: "female",
          ageMonths: 26,
          microchip: "982000123456789",
          vaccines: [{ item: "fvrcp", daysAgo: 360 }],
          weightKg: 4.2,
        },
        {
          owner: "o2",
          name: "رکس",
          species: "dog",
          breed: "ژرمن شپرد",
          sex: "male",
          ageMonths: 4,
          vaccines: [{ item: "dhpp", daysAgo: 5 }],
          weightKg: 12.5,
        },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const DAMPEZESHKI_LINE = defineLine(DAMPEZESHKI_CONFIG, DAMPEZESHKI_DEMO);
