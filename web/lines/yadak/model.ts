import { term } from "@/frame/menu";
import { readTypedNumber, toPersianDigits } from "@/framework/value";

export const VEHICLES_KEY = "yadak-vehicles";
export const VEHICLE_KEY = "yadak-vehicle";
export const ITEM_KEY = "yadak-item";

export interface VehicleModel {
  id: string;
  make: string;
  title: string;
  model: string;
  trim: string;
  engine: string;
  yearFrom: number | null;
  yearTo: number | null;
  aliases: string[];
  isActive: boolean;
  parts: number;
}

export interface VehicleParts {
  vehicle: Omit<VehicleModel, "parts">;
  parts: {
    fitmentId: string;
    code: string;
    name: string;
    note: string;
    brand: string | null;
    stockQty: string;
    salePrice: string;
  }[];
}

export type CodeKind = "oem" | "cross";

export interface PartCode {
  id: string;
  code: string;
  brand: string;
  kind: CodeKind;
}

export interface PartFitment {
  vehicles: { fitmentId: string; make: string; title: string; yearFrom: number | null; yearTo: number | null }[];
  codes: PartCode[];
}

/** The page's words for a vehicle: the edition's terms, "خودرو" and "خودروها" when it has none. */
export function vehicleWords(): { vehicle: string; vehicles: string } {
  const one = term("vehicle");
  const many = term("vehicles");
  return { vehicle: one === "vehicle" ? "خودرو" : one, vehicles: many === "vehicles" ? "خودروها" : many };
}

/** "<from, or …>–<to, or nothing>" in Persian digits; "—" without either year. */
export function yearRange(from: number | null | undefined, to: number | null | undefined): string {
  const hasFrom = from !== null && from !== undefined;
  const hasTo = to !== null && to !== undefined;
  if (!hasFrom && !hasTo) return "—";
  return toPersianDigits(`${hasFrom ? from : "…"}–${hasTo ? to : ""}`);
}

/** A typed year: blank (null), a whole Jalali year from 1300 to 1499, or not valid (undefined). */
export function readYear(text: string): number | null | undefined {
  const r = readTypedNumber(text, "year");
  if (!r.ok) return undefined;
  if (r.value === null) return null;
  const year = Number(r.value);
  return year >= 1300 && year <= 1499 ? year : undefined;
}

/** Market names typed in one box: split at "،" or ",", trimmed, empty pieces dropped. */
export function splitAliases(text: string): string[] {
  return text
    .split(/[،,]/)
    .map((s) => s.trim())
    .filter((s) => s !== "");
}
