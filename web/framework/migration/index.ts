/** Kind of spreadsheet a previous program exports. */
export type MigrationSheetKind = "items" | "persons" | "account-balances";

/** How the exports of one accounting program are recognised and read. */
export interface MigrationSource {
  id: string;
  /** Shown to the user. */
  name: string;
  /** "rial": amounts are in rials; "ask": the user chooses rials or tomans. */
  amountUnit: "rial" | "ask";
  /** Header texts whose presence identifies the program's exports. */
  signatures: readonly string[];
  /** Per sheet kind, field name to the header texts that mean it, preferred first. */
  aliases: Readonly<Partial<Record<MigrationSheetKind, Readonly<Record<string, readonly string[]>>>>>;
  /** Instructions for the user, one line each. */
  guide: readonly string[];
}

export const MIGRATION_SOURCES: readonly MigrationSource[] = [
  {
    id: "kelvaro",
    name: "قالب استاندارد کلوارو",
    amountUnit: "rial",
    signatures: ["کد کالا *", "نام *", "بدهکار (طلب ما)", "بستانکار (بدهی ما)", "نوع (دریافتی/پرداختی)"],
    aliases: {},
    guide: [
      "قالب Excel استاندارد کلوارو را دانلود کنید؛ هر برگه یک نوع اطلاعات است.",
      "ستون‌های ستاره‌دار الزامی‌اند. مبالغ به ریال وارد شوند.",
    ],
  },
  {
    id: "holoo",
    name: "هلو",
    amountUnit: "rial",
    signatures: [
      "a_code", "a_name", "sel_price", "c_code", "c_name", "نام طرف حساب", "کد طرف حساب", "قیمت فروش 1", "قیمت فروش1",
    ],
    aliases: {
      items: {
        code: ["a_code", "کد کالا", "کد"],
        name: ["a_name", "نام کالا", "شرح کالا"],
        salePrice: ["sel_price", "قیمت فروش 1", "قیمت فروش1", "قیمت فروش"],
        unit: ["واحد کالا", "واحد"],
        category: ["گروه اصلی", "نام گروه", "گروه"],
        stockQty: ["exist", "موجودی"],
        unitCost: ["buyprice", "میانگین خرید", "قیمت خرید"],
      },
      persons: {
        code: ["c_code", "کد طرف حساب", "کد"],
        fullName: ["c_name", "نام طرف حساب"],
        mobile: ["c_mobile", "موبایل", "همراه"],
        phone: ["c_tel", "تلفن"],
        address: ["c_address", "آدرس"],
        balance: ["c_mandeh", "مانده"],
      },
    },
    guide: [
      "در هلو، گزارش لیست کالاها (همراه با موجودی و میانگین قیمت خرید) را در تاریخ انتقال بگیرید و خروجی Excel ذخیره کنید.",
      "گزارش لیست طرف حساب‌ها را همراه با ستون مانده حساب بگیرید و خروجی Excel ذخیره کنید.",
      "از بخش اسناد دریافتنی و پرداختنی، گزارش چک‌های وصول‌نشده را خروجی بگیرید.",
      "در هلو نام طرف حساب در یک ستون است؛ کلوارو آن را به‌عنوان نام کامل (شرکت/شخص) وارد می‌کند و بعداً قابل ویرایش است.",
    ],
  },
  {
    id: "mahak",
    name: "محک",
    amountUnit: "ask",
    signatures: ["کد محصول", "نام محصول", "قیمت مصرف کننده", "کد مشتری", "نام مشتری"],
    aliases: {
      items: {
        code: ["کد محصول", "کد کالا"],
        name: ["نام محصول", "نام کالا"],
        salePrice: ["قیمت فروش", "قیمت مصرف کننده", "قیمت فروش 1"],
        unit: ["واحد شمارش", "واحد"],
        category: ["گروه محصول", "گروه"],
        stockQty: ["موجودی", "تعداد موجودی"],
        unitCost: ["قیمت خرید", "میانگین قیمت خرید"],
      },
      persons: {
        code: ["کد مشتری", "کد طرف حساب"],
        firstName: ["نام"],
        lastName: ["نام خانوادگی"],
        fullName: ["نام مشتری"],
        companyName: ["نام شرکت"],
        mobile: ["موبایل", "تلفن همراه"],
        balance: ["مانده", "مانده حساب"],
      },
    },
    guide: [
      "در محک، گزارش کالاها با موجودی و قیمت خرید را در تاریخ انتقال تهیه و به Excel منتقل کنید.",
      "گزارش مشتریان و طرف حساب‌ها را با مانده حساب خروجی بگیرید.",
      "گزارش چک‌های در جریان (دریافتی و پرداختی) را خروجی بگیرید.",
      "واحد مبالغ گزارش (ریال یا تومان) را در ویزارد مشخص کنید.",
    ],
  },
  {
    id: "sepidar",
    name: "سپیدار",
    amountUnit: "rial",
    signatures: ["عنوان", "واحد سنجش اصلی", "واحد سنجش", "نوع شخص", "شناسه ملی", "کد تفصیلی"],
    aliases: {
      items: {
        code: ["کد"],
        name: ["عنوان", "نام"],
        unit: ["واحد سنجش اصلی", "واحد سنجش"],
        category: ["گروه کالا", "گروه"],
        kind: ["نوع", "نوع کالا"],
        barcode: ["بارکد"],
        stockQty: ["مقدار موجودی", "موجودی"],
        unitCost: ["بهای واحد", "نرخ"],
      },
      persons: {
        code: ["کد", "کد تفصیلی"],
        fullName: ["عنوان"],
        companyName: ["نام شرکت"],
        firstName: ["نام"],
        lastName: ["نام خانوادگی"],
        nationalId: ["کد ملی", "شناسه ملی"],
        economicCode: ["کد اقتصادی"],
        mobile: ["تلفن همراه", "موبایل"],
        role: ["نوع شخص", "نقش"],
      },
      "account-balances": {
        accountCode: ["کد حساب", "کد"],
        accountName: ["عنوان حساب", "عنوان"],
        debit: ["مانده بدهکار"],
        credit: ["مانده بستانکار"],
        detailCode: ["کد تفصیلی"],
      },
    },
    guide: [
      "در سپیدار، فهرست کالاها و خدمات و گزارش موجودی ریالی انبار در تاریخ انتقال را به Excel منتقل کنید.",
      "فهرست اشخاص و گزارش مانده حساب اشخاص (تفصیلی) را خروجی بگیرید.",
      "تراز آزمایشی در سطح معین (و تفصیلی برای اشخاص) را خروجی بگیرید.",
      "گزارش چک‌های دریافتنی و پرداختنی وصول‌نشده را خروجی بگیرید.",
    ],
  },
  {
    id: "parmis",
    name: "پارمیس",
    amountUnit: "ask",
    signatures: ["شرح کالا", "فی فروش", "شرح طرف حساب", "کد طرف"],
    aliases: {
      items: {
        code: ["کد کالا", "کد"],
        name: ["شرح کالا", "نام کالا"],
        salePrice: ["فی فروش", "قیمت فروش"],
        unit: ["واحد"],
        stockQty: ["موجودی", "مانده تعداد"],
        unitCost: ["فی خرید", "میانگین فی"],
      },
      persons: {
        code: ["کد طرف", "کد طرف حساب", "کد"],
        fullName: ["شرح طرف حساب", "نام طرف حساب"],
        mobile: ["موبایل"],
        balance: ["مانده"],
      },
    },
    guide: [
      "در پارمیس، گزارش موجودی کالا (تعدادی و ریالی) و فهرست کالاها را به Excel منتقل کنید.",
      "گزارش طرف حساب‌ها با مانده را خروجی بگیرید.",
      "گزارش چک‌های در جریان را خروجی بگیرید.",
    ],
  },
  {
    id: "hesabfa",
    name: "حسابفا",
    amountUnit: "ask",
    signatures: ["نام مستعار", "دسته بندی", "واحد اصلی", "واحد فرعی", "شماره ثبت"],
    aliases: {
      items: {
        code: ["کد"],
        name: ["نام", "نام کالا"],
        unit: ["واحد اصلی", "واحد"],
        category: ["دسته بندی"],
        salePrice: ["قیمت فروش"],
        barcode: ["بارکد"],
        stockQty: ["موجودی"],
        unitCost: ["قیمت خرید"],
      },
      persons: {
        code: ["کد"],
        companyName: ["نام شرکت"],
        firstName: ["نام"],
        lastName: ["نام خانوادگی"],
        nationalId: ["کد ملی", "شناسه ملی"],
        economicCode: ["کد اقتصادی"],
        mobile: ["موبایل"],
        phone: ["تلفن"],
        address: ["آدرس"],
        postalCode: ["کد پستی"],
        city: ["شهر"],
        debit: ["بدهکار"],
        credit: ["بستانکار"],
        balance: ["تراز", "مانده"],
      },
    },
    guide: [
      "در حسابفا، از فهرست کالاها و خدمات گزینه خروجی Excel را بزنید (همراه با موجودی و قیمت خرید).",
      "از فهرست اشخاص خروجی Excel بگیرید و گزارش مانده اشخاص (بدهکاران و بستانکاران) را هم ذخیره کنید.",
      "گزارش چک‌های دریافتی و پرداختی در جریان و تراز آزمایشی را خروجی بگیرید.",
      "حسابفا ممکن است مبالغ را به تومان یا ریال نمایش دهد؛ واحد را در ویزارد انتخاب کنید.",
    ],
  },
  {
    id: "dejavoo",
    name: "دژاوو",
    amountUnit: "ask",
    signatures: ["شرح کالا", "قیمت مصرف", "کد کالا", "نام مشتری"],
    aliases: {
      items: {
        code: ["کد کالا"],
        name: ["شرح کالا", "نام کالا"],
        salePrice: ["قیمت فروش", "قیمت مصرف"],
        unit: ["واحد"],
        stockQty: ["موجودی"],
        unitCost: ["قیمت خرید", "آخرین قیمت خرید"],
      },
      persons: {
        code: ["کد مشتری", "کد"],
        fullName: ["نام مشتری", "نام"],
        mobile: ["موبایل", "تلفن همراه"],
        balance: ["مانده حساب", "مانده"],
      },
    },
    guide: [
      "در دژاوو، گزارش کالاها و موجودی انبار را به Excel منتقل کنید.",
      "گزارش مشتریان و تأمین‌کنندگان با مانده حساب را خروجی بگیرید.",
      "گزارش چک‌های وصول‌نشده را خروجی بگیرید.",
    ],
  },
  {
    id: "generic",
    name: "سایر نرم‌افزارها / فایل Excel دلخواه",
    amountUnit: "ask",
    signatures: [],
    aliases: {},
    guide: [
      "از نرم‌افزار قبلی فهرست کالاها، اشخاص، چک‌ها و تراز را به Excel ببرید؛ ستون‌ها را در ویزارد به فیلدهای کلوارو نسبت دهید.",
    ],
  },
];

/**
 * The profiles keyed by id. The object has no prototype, so an id that is not a
 * profile (even "constructor") gives undefined.
 */
export const MIGRATION_SOURCES_BY_ID: Readonly<Partial<Record<string, MigrationSource>>> = Object.freeze(
  Object.assign(
    Object.create(null) as Record<string, MigrationSource>,
    Object.fromEntries(MIGRATION_SOURCES.map((source) => [source.id, source])),
  ),
);

/** What to export from the previous program. */
export const MIGRATION_SHEETS: readonly string[] = [
  "فهرست کالاها و خدمات با ستون‌های کد، نام، واحد، گروه، قیمت فروش، بارکد، موجودی و میانگین قیمت خرید در تاریخ انتقال",
  "فهرست طرف حساب‌ها (اشخاص) با کد، نام، موبایل، تلفن، کد ملی/اقتصادی، نشانی و مانده حساب (بدهکار/بستانکار)",
  "چک‌های دریافتی و پرداختی وصول‌نشده (در جریان) با شماره، شناسه صیادی، بانک، سررسید، مبلغ و طرف حساب",
  "تراز آزمایشی در سطح معین در تاریخ انتقال (برای مانده حساب‌هایی مثل صندوق، بانک، سرمایه، دارایی‌ها و وام‌ها)",
];

/** Advice shown beside the instructions. */
export const MIGRATION_TIPS: readonly string[] = [
  "انتقال را در پایان یک روز کاری (ترجیحاً پایان ماه یا سال مالی) انجام دهید و پس از گرفتن خروجی، در نرم‌افزار قبلی سند جدید ثبت نکنید.",
  "گزارش‌ها را در قالب Excel (xlsx) ذخیره کنید؛ اگر فقط PDF یا چاپ دارد، از گزینه «ارسال به Excel» یا کپی جدول در Excel استفاده کنید.",
  "واحد مبالغ (ریال یا تومان) را در گزارش بررسی کنید؛ در ویزارد کلوارو می‌توانید واحد را انتخاب کنید.",
  "همه برگه‌ها را می‌توانید در یک فایل Excel (هر گزارش یک برگه) یا چند فایل جدا بارگذاری کنید.",
];
