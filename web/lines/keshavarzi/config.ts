import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The farm line's product configuration, carried beside its page. */
export const KESHAVARZI_CONFIG = {
  id: "keshavarzi",
  name: { fa: "کلوارو کشاورزی و باغداری", en: "Kelvaro Farm" },
  tagline:
    "حسابداری مزرعه و باغ با قطعات زمین، فصل کشت هر محصول، مصرف بذر و کود و سم از انبار، کارگر روزمزد و ماشین‌آلات، برداشت و فروش، بهای هر هکتار و هر کیلو و سود هر محصول",
  category: "کشاورزی و دامپروری",
  androidId: `${ANDROID_ID_PREFIX}.keshavarzi`,
  palette: { primary: "#3f6212", accent: "#b45309" },
  archetypes: ["O", "K"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app"],
  verticalModules: ["farm"],
  posLayout: "list",
  terminology: {
    item: "کالا",
    items: "نهاده‌ها و محصولات",
    customer: "خریدار",
    customers: "خریداران",
    employee: "کارگر",
    employees: "کارگران",
  },
  menu: [
    ...baseMenu({ item: "نهاده‌ها و محصولات" }),
    { id: "farm-seasons", label: "زمین‌ها و فصل کشت", icon: "tractor", href: "/keshavarzi/seasons", module: "farm" },
  ],
  dashboard: [
    { widget: "farm-now", size: "sm" },
    { widget: "low-stock", size: "md" },
    { widget: "cash-balance", size: "sm" },
    { widget: "top-debtors", size: "md" },
  ],
  printTemplates: ["a4", "a5"],
  integrations: { attributes: [], widgets: ["products"] },
  help: [
    {
      id: "farm-seasons",
      route: "/keshavarzi/seasons",
      module: "farm",
      title: "زمین‌ها و فصل کشت",
      summary:
        "قطعات زمین با مساحت و نوع آبیاری، فصل کشت هر قطعه و محصول (دوره‌ای از چرخه رشد با پروژه هزینه‌اش)، مصرف نهاده از انبار، هزینه‌های نقدی (آب، برق، ماشین‌آلات)، کارگر روزمزد با تعداد، روز و مزدی که به حساب کارگر بستانکار می‌شود، برداشت به انبار به بهای تمام‌شده و فروش، بهای هر هکتار و هر کیلو، عملکرد و سود.",
      keywords: ["کشاورزی", "باغ", "قطعه زمین", "فصل کشت", "کارگر روزمزد", "برداشت", "بهای تمام شده"],
      steps: [
        { title: "زمین", body: "قطعات زمین را با مساحت به هکتار و نوع آبیاری تعریف کنید." },
        { title: "فصل", body: "برای هر قطعه و محصول یک فصل کشت باز کنید." },
        { title: "هزینه‌ها", body: "مصرف نهاده، هزینه‌های نقدی و کارگر روزمزد را روی فصل ثبت کنید." },
        {
          title: "برداشت و فروش",
          body: "برداشت را به کیلو و سطح ثبت و محصول را بفروشید؛ سود فصل محاسبه می‌شود.",
        },
      ],
    },
  ],
};

/** The farm's demo data. */
export const KESHAVARZI_DEMO = {
  categories: [
    { key: "inputs", name: "نهاده" },
    { key: "produce", name: "محصول" },
  ],
  items: [
    { key: "wheat-seed", code: "I01", name: "بذر گندم", category: "inputs", unit: "کیلوگرم", salePrice: "0", purchasePrice: "240000", openingQty: "2000" },
    { key: "urea", code: "I02", name: "کود اوره", category: "inputs", unit: "کیلوگرم", salePrice: "0", purchasePrice: "96000", openingQty: "3000" },
    { key: "tomato-plant", code: "I03", name: "نشاء گوجه‌فرنگی", category: "inputs", unit: "عدد", salePrice: "0", purchasePrice: "9000", openingQty: "40000" },
    { key: "wheat", code: "P01", name: "گندم", category: "produce", unit: "کیلوگرم", salePrice: "220000" },
    { key: "tomato", code: "P02", name: "گوجه‌فرنگی", category: "produce", unit: "کیلوگرم", salePrice: "180000" },
  ],
  persons: [
    { key: "worker", firstName: "حسن", lastName: "یوسفی", roles: ["employee"], mobile: "09150000021" },
    { key: "buyer", companyName: "آرد سپاهان", kind: "legal", roles: ["customer"], mobile: "09130000022", creditLimit: "5000000000" },
  ],
  modules: {
    farm: {
      plots: [
        { key: "north", name: "قطعه شمالی", areaHa: "3", irrigation: "flood" },
        { key: "south", name: "قطعه جنوبی", areaHa: "1.2", irrigation: "drip" },
      ],
      seasons: [
        {
          plot: "north",
          crop: "گندم",
          daysAgo: 200,
          inputs: [
            { item: "wheat-seed", qty: "600" },
            { item: "urea", qty: "750" },
          ],
          labor: [{ person: "worker", workers: 6, days: 2, dailyWage: "4500000", task: "کاشت" }],
          harvest: { item: "wheat", kg: 18000, final: true },
          sale: { person: "buyer", item: "wheat", kg: 18000, pricePerKg: "220000" },
        },
        {
          plot: "south",
          crop: "گوجه‌فرنگی",
          daysAgo: 45,
          inputs: [
            { item: "tomato-plant", qty: "30000" },
            { item: "urea", qty: "300" },
          ],
          labor: [{ person: "worker", workers: 4, days: 1.5, dailyWage: "4500000", task: "نشاءکاری" }],
        },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const KESHAVARZI_LINE = defineLine(KESHAVARZI_CONFIG, KESHAVARZI_DEMO);
