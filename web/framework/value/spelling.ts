/**
 * Half-space spelling: the one reviewed list of Persian words that need the
 * zero-width non-joiner (U+200C, "half-space") to be spelled right, and the
 * check that finds them written without it.
 *
 * Write every interface text in standard spelling: the joiner after the verb
 * prefixes "می" and "نمی" ("می‌شود", "نمی‌توان"), before "ها"/"های" and
 * "ای"/"اند" where the word would otherwise join wrongly ("هزینه‌های",
 * "حرفه‌ای", "شده‌اند"), and inside compounds ("ثبت‌نام", "تأمین‌کننده",
 * "پیش‌فرض", "به‌روز", "میلی‌متر"). A test over the sources fails when a word
 * of this list appears misjoined; a new word that needs the joiner joins the
 * list (in the part it belongs to) before it is used. Texts that come from the
 * service are shown as they come and are never passed through this. A source
 * line that must keep a word as others write it (a header another program
 * exports) carries the comment `spelling: as written elsewhere`.
 *
 * There is deliberately no blind rule: "میز", "میانگین", "میلیون", "میزان",
 * "میدانی" start with "می" and take no joiner; only the forms built below are
 * looked for. Only a word written solid is looked for: a space the text was
 * written with stays a space ("رد شده", "ثبت نشده", "تحویل داده شده"), and the
 * check never turns two words into one.
 */

/** Marks a source line whose words are kept as another program writes them. */
export const SPELLING_AS_WRITTEN_ELSEWHERE = "spelling: as written elsewhere";

/** The zero-width non-joiner. */
export const HALF_SPACE = "\u200C";
const Z = HALF_SPACE;

/** Compounds and single words, written right (with the joiner). */
const WORDS: readonly string[] = [
  // compounds with a verb stem or a participle
  "ثبت‌نام", "ثبت‌نامی", "ثبت‌کننده", "تأمین‌کننده", "تأمین‌کنندگان", "مصرف‌کننده", "مصرف‌کنندگان",
  "پرداخت‌کننده", "دریافت‌کننده", "شرکت‌کننده", "شرکت‌کنندگان", "استفاده‌کننده", "تولید‌کننده", "تولید‌کنندگان",
  "پیش‌فرض", "پیش‌نمایش", "پیش‌فاکتور", "پیش‌فاکتورها", "پیش‌نویس", "پیش‌پرداخت", "پیش‌بینی", "پیش‌خرید",
  "پیش‌نیاز", "پیش‌شماره",
  "به‌روز", "به‌روزرسانی", "به‌صورت", "به‌عنوان", "به‌ویژه", "به‌طور", "به‌منظور", "به‌زودی",
  "میلی‌متر", "میلی‌متری", "سانتی‌متر", "سانتی‌متری", "میلی‌گرم", "میلی‌لیتر", "میلی‌ثانیه",
  "صورت‌حساب", "صورت‌وضعیت", "کسب‌وکار", "کسب‌وکاری", "حمل‌ونقل", "کارت‌خوان",
  "نرم‌افزار", "نرم‌افزاری", "نرم‌افزارها", "سخت‌افزار", "سخت‌افزاری", "سخت‌افزارها", "نوشت‌افزار",
  "راه‌اندازی", "همگام‌سازی", "آماده‌سازی", "ذخیره‌سازی", "پیاده‌سازی", "یکپارچه‌سازی", "بهینه‌سازی",
  "قیمت‌گذاری", "پشتیبان‌گیری", "اندازه‌گیری", "نتیجه‌گیری", "تصمیم‌گیری", "گزارش‌گیری", "بهره‌برداری",
  "واسطه‌گری", "عیب‌یابی", "اسباب‌بازی", "وزن‌کشی", "نوبت‌دهی", "تنخواه‌گردان", "انبوه‌ساز", "بیرون‌بر",
  "برنامه‌ریزی", "عمده‌فروش", "عمده‌فروشی", "خرده‌فروش", "خرده‌فروشی", "تره‌بار", "ستاره‌دار",
  "کم‌سود", "کم‌فروش", "تاکسی‌تلفنی", "فست‌فود", "پت‌شاپ", "وب‌هوک", "وب‌سایت", "وب‌سرویس",
  "حق‌العمل", "حق‌الزحمه", "قرض‌الحسنه", "جابه‌جا", "جابه‌جایی", "روبه‌رو", "یکی‌یکی",
  "هیچ‌کدام", "هیچ‌یک", "دست‌کم", "آن‌ها", "این‌ها", "این‌که", "همان‌طور", "همین‌طور", "سه‌شنبه",
  "بی‌پایان", "بی‌نام", "بی‌اعتبار", "بی‌نتیجه",
  "صورت‌حسابی",
  // participles used as adjectives
  "ثبت‌شده", "ثبت‌نشده", "ارسال‌شده", "ارسال‌نشده", "تبدیل‌شده", "تسویه‌شده", "تسویه‌نشده", "تمام‌شده",
  "تکمیل‌شده", "شمارش‌شده", "فروخته‌شده", "پرداخت‌شده", "پرداخت‌نشده", "دریافت‌شده", "دریافت‌نشده",
  "وصول‌نشده", "وصول‌شده", "حذف‌شده", "انتخاب‌شده", "ذخیره‌شده", "باطل‌شده", "منقضی‌شده",
  "تحویل‌شده", "تحویل‌نشده", "برنامه‌ریزی‌شده", "مرجوع‌شده", "استرداد‌شده", "تعلیق‌شده", "قفل‌شده",
  "پاس‌شده", "عودت‌شده", "خرج‌شده", "استعلام‌شده", "استعلام‌نشده", "شروع‌شده", "شروع‌نشده", "معکوس‌شده",
  "ابطال‌شده", "منتقل‌شده", "تعیین‌شده", "تعیین‌نشده", "استفاده‌شده", "گرد‌شده", "تحویل‌داده‌شده",
  "الزامی‌اند", "دومرحله‌ای",
  // verbs with a preverb, and the impersonal "می‌توان"
  "برمی‌گردد", "برمی‌گردند", "برمی‌گرداند", "برمی‌دارد", "درمی‌آید", "می‌توان", "نمی‌توان",
];

/** Present stems that take "می"/"نمی" and a person ending. */
const PRESENT_STEMS: readonly string[] = [
  "شو", "کن", "ده", "توان", "خواه", "گیر", "آی", "رو", "زن", "گرد", "گردان", "دان", "بین", "پذیر", "خور",
  "ساز", "فرست", "گذار", "مان", "آور", "یاب", "نویس", "خوان", "پرداز", "رس", "فروش", "خر", "دار",
  "گوی", "کش", "افت", "افزای", "شمار", "بند", "پرس", "بر", "شناس", "سنج", "گشا", "بخش", "پوش", "نشین",
  "چین", "کاه", "زای", "سپار", "گنج",
];
/** Past stems that take "می"/"نمی" and a person ending. */
const PAST_STEMS: readonly string[] = [
  "شد", "کرد", "داد", "توانست", "خواست", "گرفت", "آمد", "رفت", "زد", "دانست", "دید", "نوشت", "ماند",
  "آورد", "گذاشت", "رسید", "فرستاد", "پرداخت", "خرید", "فروخت", "ساخت", "گشت", "داشت", "خورد", "برد",
];
const PRESENT_ENDINGS = ["م", "ی", "د", "یم", "ید", "ند"];
const PAST_ENDINGS = ["م", "ی", "", "یم", "ید", "ند"];

/**
 * Nouns the program writes in the plural. Those ending in a letter that joins
 * the next one take the joiner before "ها"/"های"/"هایی"; those ending in a
 * silent "ه" also before "ای", "اند", "ام", "اش".
 */
const NOUNS: readonly string[] = [
  "حساب", "صورت‌حساب", "بخش", "اختلاف", "اشتراک", "افزودنی", "اندازه", "ایرلاین", "بازارگاه", "برگه",
  "بلیت", "تخفیف", "ترکیب", "ثبت", "جشنواره", "چک", "خروجی", "دارایی", "درخواست", "دریافت", "پرداخت",
  "دسترسی", "دوره", "ردیف", "زیرگروه", "گروه", "ستون", "سطح", "سفارش", "شرکت", "شیفت", "صفحه", "صورت",
  "فرصت", "فروشگاه", "قیمت", "کارت‌خوان", "کمک", "گزارش", "مغایرت", "نقش", "نهاده", "نوبت", "هزینه",
  "وام", "ویجت", "ویژگی", "پاسخ", "پرونده", "پروژه", "پله", "پیگیری", "کلید", "تراکنش", "شخص", "فایل",
  "پیام", "پیامک", "قسط", "نسخه", "شعبه", "مشتری", "تأمین‌کننده", "کارمند", "نمونه", "دسته", "بانک",
  "کارت", "شماره", "ماه", "ساعت", "دقیقه", "هفته", "قلم", "بسته", "جلسه", "هتل", "سرویس", "خدمت",
  "برنامه", "کمپین", "معامله", "ملک", "آگهی", "تسویه", "فیش", "عکس", "نام", "آدرس", "منطقه", "شغل",
  "تلفن", "لینک", "یادداشت", "پیوست", "پرسش", "دستگاه", "حرفه", "نتیجه", "لحظه", "زنجیره", "سرمه",
  "مرحله", "شده", "کرده", "داده", "رفته", "گرفته", "پنجشنبه", "جمعه", "شنبه", "دوشنبه", "یکشنبه", "سه‌شنبه",
  "بارنامه", "سفارش‌دهنده", "هزینه‌کرد", "رسانه", "قهوه", "نقره", "شیشه", "رایانه", "ماشین",
  "سیستم", "تنظیم", "مبلغ", "ستاره", "نشانی", "اقامتگاه", "تاریخچه", "فیلتر", "مسافرت", "اتاق",
];
const PLURAL_ENDINGS = ["ها", "های", "هایی", "هایش", "هاست"];
const SILENT_H_ENDINGS = ["ای", "اند", "ام", "اش"];

/** Words that start like a listed form but take no joiner. */
export const NOT_MISJOINED: readonly string[] = ["میز", "میانگین", "میلیون", "میزان", "میدان", "میدانی", "میلیارد", "میلادی", "میوه", "میهمان"];

/** Arabic letters that join the letter after them. */
const JOINS_NEXT = /[بپتثجچحخسشصضطظعغفقکگلمنهیئ]$/;

function build(): Map<string, string> {
  const right = new Set<string>(WORDS);
  for (const prefix of ["می", "نمی"]) {
    for (const stem of PRESENT_STEMS) for (const end of PRESENT_ENDINGS) right.add(prefix + Z + stem + end);
    for (const stem of PAST_STEMS) for (const end of PAST_ENDINGS) right.add(prefix + Z + stem + end);
  }
  for (const noun of NOUNS) {
    if (!JOINS_NEXT.test(noun)) continue;
    for (const end of PLURAL_ENDINGS) right.add(noun + Z + end);
    if (noun.endsWith("ه")) for (const end of SILENT_H_ENDINGS) right.add(noun + Z + end);
  }
  const byJoined = new Map<string, string>();
  for (const word of right) byJoined.set(word.replaceAll(Z, ""), word);
  for (const word of NOT_MISJOINED) byJoined.delete(word);
  return byJoined;
}

let table: Map<string, string> | null = null;
/** Every listed word, keyed by its form with no joiner. */
export function halfSpaceWords(): ReadonlyMap<string, string> {
  return (table ??= build());
}

/** Persian words: letters and marks, joined by the half-space. */
const WORD = /[\u0620-\u064A\u064B-\u065F\u0670-\u06D3\u06D5\u200C]+/g;

export interface Misjoined {
  /** The word as written. */
  found: string;
  /** Its standard spelling. */
  right: string;
  /** Where it starts in the text. */
  index: number;
}

/** The listed words written without (or with misplaced) half-spaces in a text. */
export function findMisjoined(text: string): Misjoined[] {
  const words = halfSpaceWords();
  const found: Misjoined[] = [];
  for (const m of text.matchAll(WORD)) {
    const right = words.get(m[0].replaceAll(Z, ""));
    if (right !== undefined && right !== m[0]) found.push({ found: m[0], right, index: m.index ?? 0 });
  }
  return found;
}

/** The text with every listed misjoined word spelled right; other words are left as they are. */
export function withHalfSpaces(text: string): string {
  const words = halfSpaceWords();
  return text.replace(WORD, (w) => words.get(w.replaceAll(Z, "")) ?? w);
}
