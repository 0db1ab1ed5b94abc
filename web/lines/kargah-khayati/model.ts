import { divRound, toPersianDecimal } from "@/framework/value";

export interface CutSize {
  id: string;
  label: string;
  planned: number;
  sent: number;
  good: number;
  damaged: number;
}

export interface SewingDispatch {
  id: string;
  workshop: string;
  fee: string;
  sent: number;
  good: number;
  damaged: number;
  status: string;
  sizes: Array<{ id: string; label: string; sent: number; good: number; damaged: number }>;
}

/** A row of the workshop's cut list. */
export interface GarmentCut {
  id: string;
  number: number | string;
  model: string;
  status: string;
  createdAt: string;
  fabric: string;
  fabricM: number | string;
  layers: number;
  markerM: number | string;
  sizes: CutSize[];
  wip: string;
  fees: string;
  value: string;
  unitCost: string | null;
  dispatches: SewingDispatch[];
}

export interface WorkshopBalance {
  id: string;
  name: string;
  pieces: number;
}

export const GARMENT_CUTS_KEY = ["garment-cuts"] as const;

export const GARMENT_WS_KEY = ["garment-ws"] as const;

export interface CutPreview {
  pieces: bigint;
  /** Fabric in hundredths of a metre. */
  centimetres: bigint;
}

/**
 * The pieces and fabric of a new cut: pieces = sum of the ratios × layers;
 * fabric = layers × marker × (1 + waste ÷ 100), half up to the hundredth.
 * Marker in thousandths of a metre, waste in hundredths of a percent.
 */
export function cutPreview(ratios: readonly bigint[], layers: bigint, marker: bigint, waste: bigint): CutPreview {
  const perLayer = ratios.reduce((a, b) => a + b, 0n);
  return {
    pieces: perLayer * layers,
    centimetres: divRound(layers * marker * (10000n + waste), 100000n, "half-up"),
  };
}

/** Hundredths of a metre as Persian text, without trailing zeros. */
export function metresText(hundredths: bigint): string {
  const whole = hundredths / 100n;
  const frac = (hundredths % 100n).toString().padStart(2, "0").replace(/0+$/, "");
  return toPersianDecimal(frac ? `${whole}.${frac}` : `${whole}`);
}

/** The small grey text of the room's notes and secondary lines. */
export const muted = "text-xs text-gray-500 dark:text-gray-400";
