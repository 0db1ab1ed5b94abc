import { readTypedNumber } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";

/** Wire amounts are decimal texts of whole rials. */
export type Amount = string;

export interface DealerCar {
  id: EntityId;
  title: string;
  vin: string;
  year: number | null;
  color: string;
  km: number | null;
  buyPrice: Amount;
  costs: Amount;
  totalCost: Amount;
  askPrice: Amount;
  salePrice: Amount;
  profit: Amount;
  days: number;
  status: string;
}

/** A VIN has at least 17 characters. */
export const VIN_MIN = 17;

/**
 * A year or odometer as sent: the whole number read (Persian digits and
 * thousands marks read too), null when empty or 0; undefined when the text is
 * no number, which the form refuses.
 */
export function wholeOrNull(text: string): number | null | undefined {
  const read = readTypedNumber(text);
  if (!read.ok) return undefined;
  if (read.value === null || read.value === 0n) return null;
  return Number(read.value);
}
