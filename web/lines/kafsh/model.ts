import { readTypedNumber, toLatinDigits } from "@/framework/value";

/** A model with its stock by colour and size, as the service lists it. */
export interface ShoeModel {
  itemId: string;
  name: string;
  code: string;
  sizes: string[];
  colors: { color: string; stock: Record<string, number>; pairs: number; broken: string[] }[];
}

/** A size run: how many pairs of each size one carton holds. */
export interface SizeRun {
  name: string;
  dist: { size: string; qty: number }[];
}

/** The pairs in one run. */
export const runPairs = (run: SizeRun | undefined): number => (run?.dist ?? []).reduce((sum, d) => sum + (Number(d.qty) || 0), 0);

/** The pieces of a run's distribution as typed: "<size>:<count>" split at blanks, "," or "،". */
const distributionPieces = (text: string) =>
  toLatinDigits(text)
    .split(/[\s,،]+/)
    .filter((piece) => piece !== "")
    .map((piece) => {
      const [size, count = ""] = piece.split(":");
      return { size, count, read: readTypedNumber(count, "count") };
    });

/**
 * A run's distribution as typed: "<size>:<qty>" pieces split at blanks, "," or
 * "،"; a missing count is 0. A count that is no whole number is refused by
 * `distributionRefusal`, and reads 0 here.
 */
export function readDistribution(text: string): SizeRun["dist"] {
  return distributionPieces(text).map(({ size, read }) => ({ size, qty: read.ok && read.value !== null ? Number(read.value) : 0 }));
}

/** The first count of a distribution that is no whole number of pairs, as typed; null when every count reads. */
export function distributionRefusal(text: string): string | null {
  return distributionPieces(text).find((p) => !p.read.ok)?.count ?? null;
}

/** A run's distribution as the editor shows it: "<size>:<qty>" separated by blanks. */
export const distributionText = (dist: SizeRun["dist"]): string => dist.map((d) => `${d.size}:${d.qty}`).join(" ");


const MICRO = 1_000_000n;

/**
 * US sizes and foot length of a European size typed as text, for sizes from
 * 30 to 50: men nearest(2(a − 33))/2, women nearest(2(a − 31.5))/2, length
 * nearest(10(2a/3 − 1.5))/10, halves going up, in exact arithmetic. Null
 * outside the range or when the text is no number.
 */
export function convertSize(text: string): { men: string; women: string; length: string } | null {
  const read = readTypedNumber(text, "lineMeasure");
  if (!read.ok || read.value === null) return null;
  const a = read.value; // a × 10^6
  if (a < 30n * MICRO || a > 50n * MICRO) return null;
  const half = MICRO / 2n;
  // Every numerator is positive in the range, so the integer division floors.
  const men = (2n * a - 66n * MICRO + half) / MICRO;
  const women = (2n * a - 63n * MICRO + half) / MICRO;
  const tenths = (20n * a - 45n * MICRO + 3n * half) / (3n * MICRO);
  return { men: halves(men), women: halves(women), length: tenthsText(tenths) };
}

const halves = (n: bigint) => (n % 2n === 0n ? String(n / 2n) : `${n / 2n}.5`);
const tenthsText = (n: bigint) => (n % 10n === 0n ? String(n / 10n) : `${n / 10n}.${n % 10n}`);
