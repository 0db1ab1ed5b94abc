import type { EntityId } from "@/shared/vocabulary";
import { splitList, type BasisPoints } from "@/framework/value";

export type ScaleValueType = "weight" | "price";

/** How the business's label scale writes its labels. */
export interface ScaleConfig {
  prefixes: string[];
  pluLength: 4 | 5 | 6;
  valueType: ScaleValueType;
  /** Meaningful with "price" only: the label's amount is in toman. */
  priceInToman: boolean;
}

export interface ScalePlu {
  id: EntityId;
  plu: string;
  item: { id?: EntityId; name: string; salePrice: string };
  tareKg: string | null;
}

export interface ScaleScan {
  item: { name: string };
  qty: string;
  /** Present when the service gives one. */
  amount?: string | null;
}

export interface WasteRow {
  itemId: EntityId;
  name: string;
  wasteKg: string;
  value: string;
  purchasedKg: string;
  shrinkageBp: BasisPoints | null;
}

export const SCALE_CONFIG_KEY = ["scale-config"] as const;
export const SCALE_PLU_KEY = ["scale-plu"] as const;
export const SCALE_WASTE_KEY = "scale-waste";

export const PLU_LENGTHS = [4, 5, 6] as const;

/** The prefixes as typed: split at runs of ",", "،" and white space, empty parts dropped. */
export function readPrefixes(text: string): string[] {
  return splitList(text, ",،");
}

/** The scan call's path: the label trimmed and encoded as the last segment. */
export function scanPath(code: string): string {
  return `/x/weighted/scan/${encodeURIComponent(code.trim())}`;
}

