import type { ArchetypeCode } from "./archetypes";

export interface BusinessLine {
  id: string;
  /** The product name followed by the line's trade. */
  name: string;
  category: string;
  /** Archetypes the line suggests. */
  archetypes: ArchetypeCode[];
}

const BRAND = "کلوارو";

type Row = [id: string, kind: string, archetypes: string];

const CATALOGUE: [category: string, rows: Row[]][] = [
  ["خوراکی و سوپرمارکتی", [
    ["market", "مارکت", "AB"], ["tarebar", "تره‌بار", "AB"], ["ghassabi", "قصابی", "BL"],
    ["labaniat", "لبنیات", "AB"], ["ajil", "آجیل و خشکبار", "AB"], ["nanvaei", "نانوایی", "AL"],
    ["ghannadi", "قنادی", "ABL"], ["attari", "عطاری", "AB"],
  ]],
  ["غذا و پذیرایی", [
    ["food", "فود", "F"], ["cafe", "کافه", "FA"], ["fastfood", "فست‌فود", "FA"],
    ["abmive", "آبمیوه و بستنی", "FAB"], ["catering", "کترینگ", "FK"], ["talar", "تالار", "JFK"],
  ]],
  ["پوشاک، مد و زیبایی", [
    ["pooshak", "پوشاک", "AC"], ["kafsh", "کیف و کفش", "AC"], ["parche", "پارچه", "AD"],
    ["mezon", "خیاطی و مزون", "GR"], ["arayeshi", "آرایشی و بهداشتی", "AE"], ["zivar", "بدلیجات و اکسسوری", "AC"],
  ]],
  ["طلا، ساعت، اپتیک", [
    ["gold", "گلد", "AP"], ["saat", "ساعت", "AEG"], ["optic", "اپتیک", "ARG"],
  ]],
  ["دیجیتال و لوازم خانگی", [
    ["mobile", "موبایل", "AEG"], ["computer", "کامپیوتر", "AEG"], ["khanegi", "خانگی", "AE"],
    ["tamirat", "تعمیرات", "G"],
  ]],
  ["ساختمان و تأسیسات", [
    ["ahan", "آهن", "APD"], ["masaleh", "مصالح ساختمانی", "AD"], ["kashi", "کاشی و سرامیک", "AD"],
    ["shishe", "شیشه و آینه", "DG"], ["choob", "چوب و MDF", "DG"], ["rang", "رنگ و ابزار", "A"],
    ["abzar", "ابزار و یراق", "AE"], ["electric", "الکتریکی و روشنایی", "AD"],
    ["tasisat", "شیرآلات و تأسیسات", "AEG"], ["sakhteman", "انبوه‌ساز", "KN"], ["peymankari", "پیمانکاری", "K"],
  ]],
  ["خودرو و حمل‌ونقل", [
    ["yadak", "یدک", "AEG"], ["motor", "یدک موتورسیکلت", "AEG"], ["lastik", "لاستیک و باتری", "AEG"],
    ["mekaniki", "تعمیرگاه خودرو", "G"], ["carwash", "کارواش", "GIA"], ["namayeshgah", "نمایشگاه خودرو", "N"],
    ["ejare-khodro", "اجاره خودرو", "J"], ["barbari", "باربری", "KN"], ["ajans", "آژانس و تاکسی‌تلفنی", "NJ"],
  ]],
  ["سلامت و درمان", [
    ["darookhane", "داروخانه", "ARE"], ["clinic", "مطب و کلینیک", "HR"], ["dandan", "دندانپزشکی", "HR"],
    ["zibaei", "کلینیک زیبایی", "HRI"], ["physio", "فیزیوتراپی و توانبخشی", "HRI"],
    ["tajhizat-pezeshki", "تجهیزات پزشکی", "AE"], ["dampezeshki", "دامپزشکی و پت‌شاپ", "HRA"],
  ]],
  ["خدمات و نوبت‌دهی", [
    ["salon", "سالن", "HA"], ["khoshkshooi", "خشکشویی", "G"], ["chap", "چاپ و تبلیغات", "GK"],
    ["akkasi", "آتلیه و عکاسی", "GH"], ["nezafat", "خدمات نظافتی", "KH"], ["pishkhan", "دفاتر خدمات", "AG"],
    ["khadamat", "خدمات", "K"],
  ]],
  ["آموزش، ورزش، تفریح", [
    ["amoozeshgah", "آموزشگاه", "I"], ["mahd", "مهدکودک", "IR"], ["ranandegi", "آموزشگاه رانندگی", "IH"],
    ["bashgah", "باشگاه ورزشی", "IA"], ["estakhr", "استخر و مجموعه ورزشی", "IJA"], ["gamenet", "گیمنت و شهربازی", "JA"],
  ]],
  ["اقامت و گردشگری", [
    ["hotel", "هتل و اقامتگاه", "JF"], ["boomgardi", "بومگردی و ویلا", "J"], ["safar", "آژانس مسافرتی", "N"],
  ]],
  ["فرهنگی، کادویی و تخصصی", [
    ["ketab", "کتاب و نوشت‌افزار", "A"], ["asbab-bazi", "اسباب‌بازی", "A"], ["varzeshi", "لوازم ورزشی", "AC"],
    ["gol", "گل و گیاه", "AG"], ["farsh", "فرش", "ADE"], ["mobl", "مبلمان", "ALG"], ["zoroof", "ظروف و کریستال", "A"],
    ["sanaye-dasti", "صنایع دستی", "AN"],
  ]],
  ["کشاورزی و دامپروری", [
    ["nahade", "نهاده‌های کشاورزی", "AE"], ["khorak-dam", "خوراک دام و طیور", "ABL"], ["morghdari", "مرغداری", "O"],
    ["damdari", "دامداری", "O"], ["keshavarzi", "کشاورزی و باغداری", "OK"], ["golkhane", "گلخانه", "OA"],
  ]],
  ["عمده، پخش، بازرگانی، تولید", [
    ["pakhsh", "پخش", "M"], ["bonakdar", "بنکداری و عمده‌فروشی", "AM"], ["bazargani", "بازرگانی و واردات", "APK"],
    ["tolid", "تولید", "L"], ["kargah-khayati", "تولیدی پوشاک", "LC"],
  ]],
  ["مالی، املاک و نهادها", [
    ["amlak", "املاک", "N"], ["sarrafi", "صرافی", "PA"], ["modiriat-sakhteman", "مدیریت ساختمان", "Q"],
    ["kheirie", "خیریه", "QK"], ["sandogh", "صندوق قرض‌الحسنه خانوادگی", "Q"],
  ]],
];

/** The catalogue of business lines, in catalogue order. */
export const BUSINESS_LINES: readonly BusinessLine[] = CATALOGUE.flatMap(([category, rows]) =>
  rows.map(([id, kind, archetypes]) => ({
    id,
    name: `${BRAND} ${kind}`,
    category,
    archetypes: [...archetypes] as ArchetypeCode[],
  })),
);

/**
 * Folds text for comparison: Arabic "ي", "ى" and "ك" as their Persian forms, no
 * zero-width non-joiner or white space, no leading brand word, lower case. Ids are
 * compared as they are.
 */
function fold(text: string): string {
  const key = text.replace(/[يى]/g, "ی").replace(/ك/g, "ک").replace(/[\u200c\s]/g, "");
  return (key.startsWith(BRAND) ? key.slice(BRAND.length) : key).toLowerCase();
}

const FOLDED = BUSINESS_LINES.map((line) => ({
  line,
  name: fold(line.name),
  category: fold(line.category),
}));

/** Lines whose name begins with the query first, then those that contain it anywhere. */
export function searchBusinessLines(query: string, limit = 12): BusinessLine[] {
  const q = fold(query.trim());
  if (!q) return [];
  const prefix: BusinessLine[] = [];
  const rest: BusinessLine[] = [];
  for (const row of FOLDED) {
    if (row.name.startsWith(q)) prefix.push(row.line);
    else if (row.name.includes(q) || row.category.includes(q) || row.line.id.includes(q)) rest.push(row.line);
  }
  return [...prefix, ...rest].slice(0, Math.max(0, limit));
}
