import { engineQtyAmount, formatMeasure, previewQtyThousandths } from "@/framework/value";

/** A number rounded to three fraction digits. */
const round3 = (n: number) => Math.round(n * 1000) / 1000;

export interface CartonResult {
  cartons: number;
  /** The area the cartons cover, with three fraction digits. */
  areaM2: string;
  /** What that area costs, to the nearest rial. */
  price: bigint;
}

/**
 * The cartons a floor of `areaM2` needs with `wastePct` waste: the ceiling
 * of the quotient first rounded to three fraction digits, so that a float
 * quotient such as 9.000000000000002 counts as 9. Null when the area or the
 * carton area is not above 0 or the waste is outside 0 to 50.
 */
export function cartonsFor(areaM2: number, wastePct: number, cartonM2: number, pricePerM2: bigint): CartonResult | null {
  if (!(areaM2 > 0) || !(cartonM2 > 0) || !(wastePct >= 0 && wastePct <= 50)) return null;
  const cartons = Math.ceil(round3((areaM2 * (1 + wastePct / 100)) / cartonM2));
  const area = (cartons * cartonM2).toFixed(3);
  return { cartons, areaM2: area, price: engineQtyAmount(previewQtyThousandths(area), pricePerM2) };
}

/**
 * A tile's piece and carton areas in square metres, each with three fraction
 * digits; the carton from the unrounded piece area. Null when a size is not
 * above 0 or the pieces are fewer than 1.
 */
export function tileAreas(widthCm: number, lengthCm: number, pieces: number): { pieceM2: string; cartonM2: string } | null {
  if (!(widthCm > 0) || !(lengthCm > 0) || !(pieces >= 1)) return null;
  const piece = (widthCm * lengthCm) / 10000;
  return { pieceM2: piece.toFixed(3), cartonM2: (piece * pieces).toFixed(3) };
}

export interface TileLot {
  lot: string;
  m2: string | number;
  cartons: number | null;
}

export interface TileStock {
  itemId: string;
  name: string;
  grade: string;
  totalM2: string;
  size: string;
  cartonM2: number | null;
  pricePerM2: string;
  lots: TileLot[];
}

/** An area with exactly three fraction digits. */
export const area3 = (text: string) => formatMeasure(text, { decimals: 3, grouped: true });
