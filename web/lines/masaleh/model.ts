export type DeliveryStatus = "pending" | "dispatched" | "delivered" | "cancelled";

export interface MaterialDelivery {
  id: string;
  number: number;
  createdAt: string;
  customer: string;
  address: string;
  tons: string | number;
  trips: number;
  freight: string | null;
  truck: string;
  driver: string;
  phone: string;
  invoice: { number: number; total: string } | null;
  status: DeliveryStatus;
  statusLabel: string;
}

/** A material as the sale dialog knows it. */
export interface Material {
  id: string;
  name: string;
  unitKg: number;
  /** The base unit first (`unitId` null), then the others with their factor in base units. */
  units: Array<{ unitId: string | null; name: string; factor: number | string }>;
}

/** One line of the load: a material, the chosen unit (null for the base unit) and the quantity. */
export interface LoadLine {
  itemId: string;
  unitId: string | null;
  qty: number;
}

/**
 * The load's weight in kilograms: the sum of quantity × the chosen unit's
 * factor (1 when the unit is not found) × the material's kilograms per unit.
 */
export function loadKg(lines: readonly LoadLine[], materials: readonly Material[]): number {
  const byId = new Map(materials.map((m) => [m.id, m]));
  let kg = 0;
  for (const line of lines) {
    const material = byId.get(line.itemId);
    if (!material) continue;
    const unit = material.units.find((u) => (u.unitId ?? null) === line.unitId);
    const factor = unit ? Number(unit.factor) : 1;
    kg += line.qty * (Number.isFinite(factor) ? factor : 1) * Number(material.unitKg);
  }
  return kg;
}

/** Kilograms as tons with three fraction digits. */
export function tonsText(kg: number): string {
  return (kg / 1000).toFixed(3);
}

/** The truck trips a load takes: max(1, ceiling(tons / capacity − 0.000000001)); null without a capacity. */
export function tripsFor(tons: number, capacityTon: number): number | null {
  if (!(capacityTon > 0)) return null;
  return Math.max(1, Math.ceil(tons / capacityTon - 1e-9));
}

/** Base units in a ton, with three fraction digits; null unless the unit weight is above 0. */
export function unitsPerTon(unitKg: number): string | null {
  return unitKg > 0 ? (1000 / unitKg).toFixed(3) : null;
}
