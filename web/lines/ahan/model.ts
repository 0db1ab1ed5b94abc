import { divRound, divTrunc, formatMeasure, readTypedNumber, toPersianDigits, type RialAmount } from "@/framework/value";
import { normalizeWeightText } from "@/devices-pos/platform";

/** The kinds of steel section, in the order of the new-section dialog. */
export const SECTION_KINDS = ["rebar", "ipe", "sheet", "pipe", "box", "angle"] as const;
export type SectionKind = (typeof SECTION_KINDS)[number];

export const SECTION_KIND_LABELS: Readonly<Record<SectionKind, string>> = {
  rebar: "میلگرد",
  ipe: "تیرآهن",
  sheet: "ورق",
  pipe: "لوله",
  box: "قوطی و پروفیل",
  angle: "نبشی",
};

/** The dimensions of a section (`spec` on the wire): millimetres, width and length in metres. */
export interface SectionSpec {
  section: SectionKind;
  /** Diameter or side; the beam number for "ipe"; 0 for "sheet". */
  size: number;
  /** The second side of a box. */
  size2?: number;
  thickness?: number;
  /** Sheet width in metres. */
  width?: number;
  /** Length in metres; left out means the default length. */
  length?: number;
}

/** Length of a piece when none is given: 12 m for rebar and beams, 6 m for the others. */
export function defaultLength(kind: SectionKind): number {
  return kind === "rebar" || kind === "ipe" ? 12 : 6;
}

/** Kilograms per metre of the standard beams, by beam number. */
export const IPE_KG_PER_M: Readonly<Record<number, number>> = {
  100: 8.1,
  120: 10.4,
  140: 12.9,
  160: 15.8,
  180: 18.8,
  200: 22.4,
  220: 26.2,
  240: 30.7,
  270: 36.1,
  300: 42.2,
};

/** The bundle a yard makes up: as many pieces as come to 2000 kg (at least one). */
export const BUNDLE_TARGET_KG = 2000;

export interface SectionWeight {
  /** Kilograms per metre, three fraction digits. */
  kgPerM: string;
  /** Kilograms a piece, exactly three fraction digits. */
  pieceKg: string;
  pieceUnit: "شاخه" | "برگ";
  /** Pieces a bundle; null for sheet. */
  bundlePieces: number | null;
  /** Kilograms a bundle, three fraction digits; null for sheet. */
  bundleKg: string | null;
}

/** The message for a beam number the table does not hold. */
export function ipeMissing(size: number): string {
  return `تیرآهن IPE ${toPersianDigits(size)} در جدول استاندارد نیست`;
}

const round3 = (n: number) => Math.round(n * 1000) / 1000;

/**
 * The standard weight of a section: kilograms per metre by its kind (rounded
 * to three fraction digits), a piece of its length (the default length when
 * none), and the bundle of about 2000 kg. A beam number outside the table
 * throws `ipeMissing`.
 */
export function sectionPieceWeight(spec: SectionSpec): SectionWeight {
  const d = spec.size;
  const b = spec.size2 ?? d;
  const t = spec.thickness ?? 0;
  const w = spec.width ?? 1;
  let perM: number;
  switch (spec.section) {
    case "rebar":
      perM = d * d * 0.00617;
      break;
    case "ipe": {
      const known = Object.prototype.hasOwnProperty.call(IPE_KG_PER_M, d) ? IPE_KG_PER_M[d] : undefined;
      if (known === undefined) throw new Error(ipeMissing(d));
      perM = known;
      break;
    }
    case "pipe":
      perM = (d - t) * t * 0.02466;
      break;
    case "box":
      perM = (2 * (d + b) - 4 * t) * t * 0.00785;
      break;
    case "angle":
      perM = (2 * d - t) * t * 0.00785;
      break;
    case "sheet":
      perM = t * w * 7.85;
      break;
  }
  const kgPerM = round3(perM);
  const length = spec.length ?? defaultLength(spec.section);
  const piece = round3(kgPerM * length);
  const sheet = spec.section === "sheet";
  const bundlePieces = sheet ? null : piece > 0 ? Math.max(1, Math.floor(BUNDLE_TARGET_KG / piece)) : 1;
  return {
    kgPerM: kgPerM.toFixed(3),
    pieceKg: piece.toFixed(3),
    pieceUnit: sheet ? "برگ" : "شاخه",
    bundlePieces,
    bundleKg: bundlePieces === null ? null : round3(piece * bundlePieces).toFixed(3),
  };
}

/**
 * A dimension typed in the new-section dialog, read by the kit's number
 * reader as its boxes read it ("lineMeasure": Persian digits, "٫" and "/" as
 * the decimal point); empty text reads 0 and a text the reader refuses is not
 * a number (NaN).
 */
export function parseSectionNumber(text: string): number {
  const read = readTypedNumber(text, "lineMeasure");
  if (!read.ok) return Number.NaN;
  return read.value === null ? 0 : Number(read.text);
}

/**
 * The price of a piece from the price per kilogram: price × the piece's
 * grams, in whole rials (half a rial up, integer division).
 */
export function pricePerPiece(pricePerKg: RialAmount, pieceKg: string): RialAmount {
  const grams = BigInt(Math.round(Number(pieceKg) * 1000));
  return divTrunc(pricePerKg * grams + 500n, 1000n);
}

const fa = (n: number) => toPersianDigits(String(n));

/** A section's name, digits in Persian, with the brand after it when one is typed. */
export function sectionName(spec: SectionSpec, brand = ""): string {
  const d = fa(spec.size);
  const t = fa(spec.thickness ?? 0);
  let name: string;
  switch (spec.section) {
    case "rebar":
      name = `میلگرد ${d}`;
      break;
    case "ipe":
      name = `تیرآهن ${d}`;
      break;
    case "sheet":
      name = `ورق ${t} میل ${fa(spec.width ?? 1)}×${fa(spec.length ?? defaultLength("sheet"))}`;
      break;
    case "pipe":
      name = `لوله ${d}×${t}`;
      break;
    case "box":
      name = `قوطی ${d}×${fa(spec.size2 ?? spec.size)}×${t}`;
      break;
    case "angle":
      name = `نبشی ${d}×${t}`;
      break;
  }
  const trimmed = brand.trim();
  return trimmed ? `${name} ${trimmed}` : name;
}

/** Weights as the steel pages show them: at most three fraction digits, grouped with ",", Persian digits. */
export function weightText(value: string | number | null | undefined): string {
  return formatMeasure(value, { maxDecimals: 3, grouped: true });
}

/** A typed count or weight as a number after `normalizeWeightText`; NaN when it is not one. */
export function weightNumber(text: string): number {
  const folded = normalizeWeightText(text);
  if (!/^(\d+\.?\d*|\.\d+)$/.test(folded)) return Number.NaN;
  return Number(folded);
}

export interface LoadingEstimate {
  /** Kilograms, three fraction digits (text). */
  kg: string;
  /** Tons, exactly two fraction digits (text, Latin digits). */
  tons: string;
  /** The goods' approximate amount, to the nearest rial. */
  amount: RialAmount;
}

/**
 * The estimate a new note shows: kg = Σ pieces × piece weight (three fraction
 * digits), tons = kg / 1000 with two, amount = Σ pieces × price per piece to
 * the nearest rial. The service fixes the real figures when it stores the note.
 */
export function loadingEstimate(
  lines: ReadonlyArray<{ pieces: number; pieceKg: string; pricePerPiece: RialAmount | string }>,
): LoadingEstimate {
  let micro = 0n; // pieces in thousandths × kilograms in thousandths
  let milliRials = 0n;
  for (const line of lines) {
    const pieces = BigInt(Math.round(line.pieces * 1000));
    micro += pieces * BigInt(Math.round(Number(line.pieceKg) * 1000));
    milliRials += pieces * BigInt(line.pricePerPiece);
  }
  const kg3 = divRound(micro, 1000n);
  return { kg: scaledToText3(kg3), tons: scaledFixed(divRound(kg3, 10000n), 2), amount: divRound(milliRials, 1000n) };
}

function scaledToText3(value: bigint): string {
  return scaledFixed(value, 3);
}

/** A scaled integer as text with exactly `scale` fraction digits. */
function scaledFixed(value: bigint, scale: number): string {
  const negative = value < 0n;
  const digits = (negative ? -value : value).toString().padStart(scale + 1, "0");
  return (negative ? "-" : "") + digits.slice(0, digits.length - scale) + "." + digits.slice(digits.length - scale);
}

export const HAS_THICKNESS: ReadonlySet<SectionKind> = new Set(["sheet", "pipe", "box", "angle"]);

export interface SectionForm {
  kind: SectionKind;
  size: string;
  size2: string;
  thickness: string;
  width: string;
  length: string;
  brand: string;
  code: string;
  categoryId: string;
  price: bigint | null;
}

/** The section dimensions the dialog sends, from what was typed: size2 only for a typed box side, length only when typed. */
export function specFromForm(form: Pick<SectionForm, "kind" | "size" | "size2" | "thickness" | "width" | "length">): SectionSpec {
  const kind = form.kind;
  const spec: SectionSpec = { section: kind, size: kind === "sheet" ? 0 : parseSectionNumber(form.size) };
  if (kind === "box" && form.size2.trim() !== "") spec.size2 = parseSectionNumber(form.size2);
  if (HAS_THICKNESS.has(kind)) spec.thickness = parseSectionNumber(form.thickness);
  if (kind === "sheet") spec.width = parseSectionNumber(form.width);
  if (form.length.trim() !== "") spec.length = parseSectionNumber(form.length);
  return spec;
}
