import { ANDROID_ID_PREFIX, BASE_MODULES, baseMenu, defineLine } from "@/framework/edition";

/** The game-centre line's product configuration, carried beside its page. */
export const GAMENET_CONFIG = {
  id: "gamenet",
  name: { fa: "کلوارو گیم‌نت و شهربازی", en: "Kelvaro GameNet" },
  tagline:
    "حسابداری گیم‌نت، کافی‌نت بازی و شهربازی با زمان‌سنج زنده هر دستگاه، نرخ ساعتی و نفر اضافه، توقف و بسته زمانی، بوفه روی همان حساب، شارژ کارت مشتری و تسویه از کیف پول",
  category: "آموزش، ورزش، تفریح",
  androidId: `${ANDROID_ID_PREFIX}.gamenet`,
  palette: { primary: "#7c3aed", accent: "#22c55e" },
  archetypes: ["J", "A"],
  modules: [...BASE_MODULES, "ai-assistant", "migration", "manager-app", "customer-portal"],
  verticalModules: ["gamenet"],
  posLayout: "tiles",
  terminology: { item: "کالا/خدمت", items: "بوفه و خدمات", customer: "مشتری", customers: "مشتریان" },
  menu: [
    ...baseMenu({ item: "بوفه و خدمات" }),
    { id: "gamenet-stations", label: "دستگاه‌ها و زمان‌سنج", icon: "gamepad-2", href: "/gamenet/stations", module: "gamenet" },
  ],
  dashboard: [
    { widget: "gamenet-now", size: "sm" },
    { widget: "cash-balance", size: "sm" },
    { widget: "top-items", size: "md" },
    { widget: "sales-hourly", size: "md" },
  ],
  printTemplates: ["receipt-80"],
  integrations: { attributes: [], widgets: ["book", "enroll"] },
  help: [
    {
      id: "gamenet-stations",
      route: "/gamenet/stations",
      module: "gamenet",
      title: "دستگاه‌ها و زمان‌سنج",
      summary:
        "تعریف دستگاه‌ها (کامپیوتر، کنسول، VR، بیلیارد، وسیله بازی) با نرخ ساعتی و نرخ نفر اضافه؛ شروع، توقف و ادامه زمان، بسته زمانی با هشدار اتمام، افزودن بوفه به حساب دستگاه و تسویه نقدی/کارتی یا از کارت شارژی مشتری.",
      keywords: ["گیم نت", "زمان سنج", "دستگاه", "کنسول", "شارژ کارت", "بوفه", "شهربازی"],
      steps: [
        { title: "دستگاه‌ها", body: "دستگاه‌ها را با نرخ ساعتی تعریف کنید؛ حداقل زمان و گردکردن در تنظیمات است." },
        { title: "شروع", body: "روی کارت دستگاه «شروع» را بزنید، تعداد نفرات و در صورت نیاز بسته زمانی (مثلاً ۶۰ دقیقه) را وارد کنید." },
        { title: "بوفه", body: "خوراکی و نوشیدنی را به حساب همان دستگاه اضافه کنید." },
        { title: "تسویه", body: "پایان و تسویه، زمان و بوفه را از کارت شارژی مشتری، نقدی یا کارتی تسویه می‌کند." },
      ],
    },
  ],
};

/** The game centre's demo data: stations, wallets and running plays. */
export const GAMENET_DEMO = {
  persons: [
    { key: "gamer1", firstName: "آرش", lastName: "رحیمی", roles: ["customer"], mobile: "09120000031" },
    { key: "gamer2", firstName: "نیما", lastName: "شریفی", roles: ["customer"], mobile: "09120000032" },
  ],
  items: [
    { key: "time", name: "زمان بازی", kind: "service", salePrice: "0", vatExempt: true },
    { key: "soda", name: "نوشابه", kind: "goods", salePrice: "250000" },
    { key: "chips", name: "چیپس", kind: "goods", salePrice: "300000" },
  ],
  modules: {
    gamenet: {
      timeItem: "time",
      minMinutes: 15,
      roundMinutes: 5,
      stations: [
        { name: "PS5 شماره ۱", kind: "console", hourlyRate: "1500000", extraPlayerRate: "500000" },
        { name: "PS5 شماره ۲", kind: "console", hourlyRate: "1500000", extraPlayerRate: "500000" },
        { name: "PC شماره ۱", kind: "pc", hourlyRate: "800000", extraPlayerRate: "0" },
        { name: "PC شماره ۲", kind: "pc", hourlyRate: "800000", extraPlayerRate: "0" },
        { name: "VR", kind: "vr", hourlyRate: "2500000", extraPlayerRate: "0" },
        { name: "بیلیارد", kind: "billiard", hourlyRate: "1200000", extraPlayerRate: "300000" },
      ],
      wallets: [{ person: "gamer1", amount: "5000000" }],
      running: [
        { station: "PS5 شماره ۱", players: 2, minutesAgo: 35, person: "gamer1", buffet: [{ item: "soda", qty: 2 }] },
        { station: "PC شماره ۱", players: 1, minutesAgo: 10, person: null, buffet: [] },
      ],
    },
  },
};

/** The line's configuration and demo data, checked when the page's module loads. */
export const GAMENET_LINE = defineLine(GAMENET_CONFIG, GAMENET_DEMO);
