import { toLatinDigits } from "./digits";

/** Text folded for searching; see `normalizeSearch`. */
export type SearchKey = string;

/**
 * Folds Persian text for searching: Arabic letter forms to Persian, marks,
 * tatweel and zero-width characters removed, the separators "-", "_", ".",
 * "/", "\" to spaces, digits to Latin, white space collapsed, lower case.
 * A zero-width non-joiner stays, one between two letters with no space
 * around it, so that a search can tell a half-space from a space.
 */
export function normalizeSearch(text: string): SearchKey {
  let s = String(text ?? "")
    .replace(/[يى]/g, "ی")
    .replace(/ك/g, "ک")
    .replace(/[ۀة]/g, "ه")
    .replace(/[أإٱ]/g, "ا")
    .replace(/ؤ/g, "و");
  s = s.replace(/[\u064B-\u065F\u0670\u0640\u200B\u200D\uFEFF]/g, "");
  s = s
    .replace(/[ \t]*\u200C+[ \t]*/g, "\u200C")
    .replace(/[ \t]+/g, " ")
    .trim();
  s = toLatinDigits(s);
  return s
    .replace(/[-_./\\]/g, " ")
    .replace(/\s+/g, " ")
    .replace(/ ?\u200C+ ?/g, "\u200C")
    .replace(/^\u200C+|\u200C+$/g, "")
    .toLowerCase()
    .trim();
}

const HALF_SPACE = /\u200C/g;

/**
 * Whether a folded text holds a folded query. A half-space counts as a space,
 * and as nothing, on either side: a query typed without the half-space still
 * finds the word written with it, and the other way round. A space is never
 * left out: a query does not run on from one word into the next ("رکی" is not
 * found in "تور کیش").
 */
export function searchKeyIncludes(key: SearchKey, query: SearchKey): boolean {
  return key.replace(HALF_SPACE, " ").includes(query.replace(HALF_SPACE, " ")) || key.replace(HALF_SPACE, "").includes(query.replace(HALF_SPACE, ""));
}

/**
 * Between the parts of one line: the Persian comma and a space. Never "·",
 * which beside a Persian digit reads as the zero "۰" ("۱ · کودک" as "۱۰ کودک").
 */
export const PARTS_SEPARATOR = "، ";

/** The parts of one line joined with "، "; empty parts (null, false, "") are left out. */
export function joinParts(parts: readonly (string | null | undefined | false)[]): string {
  return parts.filter((p): p is string => typeof p === "string" && p.trim() !== "").join(PARTS_SEPARATOR);
}

/** Whether a record's search key holds every word of the query. */
export function matchesSearch(searchKey: SearchKey, query: string): boolean {
  const words = normalizeSearch(query).split(" ").filter(Boolean);
  return words.every((w) => searchKeyIncludes(searchKey, w));
}

/** Digits in groups of four joined by `sep` ("1234567890123456" → "1234-5678-9012-3456"). */
export function groupByFour(digits: string, sep = "-"): string {
  return (String(digits).match(/.{1,4}/g) ?? []).join(sep);
}
