import { readTypedNumber, type TypedNumber } from "@/framework/value";
import type { CycleEntryKind, CycleKind } from "@/framework/engines";
import type { EntityId } from "@/shared/vocabulary";

export interface CycleKpiRow {
  ageDays: number | null;
  alive: number | null;
  mortalityPct: number | null;
  fcr: number | null;
}

export interface CycleRow {
  id: EntityId;
  number: string;
  title: string;
  kind: CycleKind;
  species: string;
  unit: string;
  startQty: string;
  kpi: CycleKpiRow;
  inputCost: string;
  status: "active" | "closed";
}

export interface CycleEvent {
  id: EntityId;
  at: string;
  kind: CycleEntryKind;
  item: string;
  note: string;
  qty: string;
  heads: string;
  amount: string;
}

export interface Cycle {
  title: string;
  kind: CycleKind;
  status: "active" | "closed";
  startQty: string;
  unit: string;
  kpi: {
    ageDays: number | null;
    alive: number | null;
    dead: number | null;
    mortalityPct: number | null;
    feedKg: number | null;
    fcr: number | null;
    epef: number | null;
    yieldPerUnit: number | null;
    harvestedKg: number | null;
  };
  inputCost: string;
  wip: string;
  unitCost: string;
  events: CycleEvent[];
}

export const CYCLES_KEY = "cycles";
export const cycleKey = (id: EntityId) => ["cycle", String(id)] as const;


/** The text to send for a typed quantity, or null while it is empty, unreadable or not above zero. */
export function validQuantity(text: string): string | null {
  const read: TypedNumber = readTypedNumber(text, "plainQuantity");
  return read.ok && read.value !== null && read.value > 0n ? read.text : null;
}

/** The unit a new cycle of this kind starts with. */
export const DEFAULT_UNIT: Record<CycleKind, string> = { crop: "هکتار", livestock: "قطعه" };

/** The daily records a cycle of this kind takes, the first one chosen at start. */
export function recordKinds(kind: CycleKind): Array<"mortality" | "weight" | "note"> {
  return kind === "livestock" ? ["mortality", "weight", "note"] : ["note"];
}
