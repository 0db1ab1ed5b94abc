import { engineQtyAmount } from "@/framework/value";

export type CafeBilling = "per-person" | "per-table";

export interface GameTimerSettings {
  roundMinutes: number;
  minMinutes: number;
  billing: CafeBilling;
}

export interface CafeGame {
  id: string;
  status: "running" | "paused";
  startedAt: string;
  pausedAt: string | null;
  pausedMs: number;
  players: number;
  game: string;
  ratePerHour: string;
}

export interface CafeTable {
  id: string;
  name: string;
  area: string;
  seats: number;
  session: CafeGame | null;
}

export interface PlayItem {
  id: string;
  name: string;
  salePrice: string;
}

export interface CafeBoard {
  settings: GameTimerSettings;
  tables: CafeTable[];
  playItems: PlayItem[];
}

export const CAFE_BOARD_KEY = ["cafe-board"] as const;

export const BILLING_LABELS: Record<CafeBilling, string> = {
  "per-person": "نرخ × تعداد نفرات",
  "per-table": "نرخ ثابت هر میز",
};

export const BILLING_SHORT: Record<CafeBilling, string> = {
  "per-person": "هر نفر",
  "per-table": "هر میز",
};

/** Elapsed play in thousandths of a minute (the elapsed time rounded to the nearest thousandth). */
export function elapsedThousandths(elapsedMs: number): number {
  return Math.round(Math.max(0, elapsedMs) / 60);
}

/** Billed minutes: rounded up to whole steps, then raised to the minimum. */
export function billedMinutes(elapsedMs: number, settings: Pick<GameTimerSettings, "roundMinutes" | "minMinutes">): number {
  const step = Math.max(1, Math.floor(settings.roundMinutes) || 1);
  const steps = Math.ceil(elapsedThousandths(elapsedMs) / (step * 1000));
  return Math.max(Math.max(0, settings.minMinutes || 0), steps * step);
}

/** The rate's whole rials from a decimal string (fractions of a rial dropped); 0 when unreadable. */
export function rateRials(text: string | null | undefined): bigint {
  const match = /^\s*(\d+)(?:\.\d*)?\s*$/.exec(String(text ?? ""));
  return match ? BigInt(match[1]) : 0n;
}

/** The charge of the billed minutes: the hours (× players per person) in thousandths, times the rate. */
export function playCharge(billed: number, players: number, billing: CafeBilling, ratePerHour: string): bigint {
  const heads = billing === "per-person" ? BigInt(Math.max(1, Math.floor(players) || 1)) : 1n;
  // hours × heads in thousandths, rounded half up: billed × heads × 1000 / 60
  const factor = (BigInt(billed) * heads * 1000n * 2n + 60n) / 120n;
  return engineQtyAmount(factor, rateRials(ratePerHour));
}

/** Areas: those whose name holds "بازی" first, the rest in Persian alphabetical order. */
export function groupByArea(tables: readonly CafeTable[]): [string, CafeTable[]][] {
  const groups = new Map<string, CafeTable[]>();
  for (const t of tables) {
    const list = groups.get(t.area);
    if (list) list.push(t);
    else groups.set(t.area, [t]);
  }
  const play = (area: string) => (area.includes("بازی") ? 0 : 1);
  return [...groups.entries()].sort(([a], [b]) => play(a) - play(b) || a.localeCompare(b, "fa"));
}
