import { divTrunc, readCount } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";

/** Wire amounts are decimal texts of whole rials. */
export type Amount = string;

export interface LodgeUnit {
  id: EntityId;
  name: string;
  rate: Amount;
  weekendRate: Amount | null;
  capacity: number | null;
  baseGuests: number;
  extraGuestRate: Amount;
  description: string;
  online: boolean;
}

export interface LodgeBooking {
  id: EntityId;
  number: string | number;
  source: string;
  unit: string;
  customerName: string;
  mobile: string;
  personId: EntityId | null;
  startsAt: string;
  endsAt: string;
  guests: number;
  amount: Amount;
  deposit: Amount;
  depositPaid: Amount;
  status: "pending" | "confirmed" | "cancelled" | "expired";
  rentalStatus: "reserved" | "active" | "returned";
  holdUntil: string | null;
  refundPct: number;
}

export interface LodgeQuote {
  lines: Array<{ night: string; season: string; extra: Amount; total: Amount }>;
  nights: number;
  amount: Amount;
  depositPct: number;
  deposit: Amount;
  ok: boolean;
  minNights: number;
}

export interface LodgeSeason {
  name: string;
  from: string;
  to: string;
  pct: number;
  minNights?: number;
}

export interface LodgeSettings {
  depositPct: number;
  holdHours: number;
  seasons: LodgeSeason[];
  tiers: Array<{ daysBefore: number; refundPct: number }>;
}

export { WRITE_KEYS } from "./queries";

/** What a cancellation refunds: the paid deposit's share by the refund percentage, the rial fraction dropped. */
export function refundAmount(depositPaid: Amount, refundPct: number): bigint {
  return divTrunc(BigInt(depositPaid) * BigInt(refundPct), 100n);
}

/** What a booking's deposit button asks: the rest of the deposit, else the rest of the stay. */
export function depositDue(b: Pick<LodgeBooking, "amount" | "deposit" | "depositPaid">): bigint {
  const paid = BigInt(b.depositPaid);
  const rest = BigInt(b.deposit) - paid;
  return rest > 0n ? rest : BigInt(b.amount) - paid;
}

export interface SettingsForm {
  depositPct: string;
  holdHours: string;
  seasons: Array<{ name: string; from: string; to: string; pct: string; minNights: string }>;
  tiers: Array<{ daysBefore: string; refundPct: string }>;
}

export const seedSettings = (s: LodgeSettings): SettingsForm => ({
  depositPct: String(s.depositPct),
  holdHours: String(s.holdHours),
  seasons: s.seasons.map((x) => ({ ...x, pct: String(x.pct), minNights: x.minNights === undefined ? "" : String(x.minNights) })),
  tiers: s.tiers.map((t) => ({ daysBefore: String(t.daysBefore), refundPct: String(t.refundPct) })),
});

/** The settings as typed, or null while a number does not read (letters are refused, never taken as 0). */
export function settingsOf(form: SettingsForm): LodgeSettings | null {
  const depositPct = readCount(form.depositPct, { min: 0, max: 100, empty: 0 });
  const holdHours = readCount(form.holdHours, { min: 1, max: 240, empty: 1 });
  if (!depositPct.ok || !holdHours.ok) return null;
  const seasons: LodgeSeason[] = [];
  for (const s of form.seasons) {
    const pct = readCount(s.pct, { min: 0, empty: 0 });
    const min = readCount(s.minNights, { min: 1, empty: 0 });
    if (!pct.ok || !min.ok) return null;
    const season: LodgeSeason = { name: s.name, from: s.from, to: s.to, pct: pct.value };
    if (s.minNights.trim()) season.minNights = min.value;
    seasons.push(season);
  }
  const tiers: LodgeSettings["tiers"] = [];
  for (const t of form.tiers) {
    const daysBefore = readCount(t.daysBefore, { min: 0, empty: 0 });
    const refundPct = readCount(t.refundPct, { min: 0, max: 100, empty: 0 });
    if (!daysBefore.ok || !refundPct.ok) return null;
    tiers.push({ daysBefore: daysBefore.value, refundPct: refundPct.value });
  }
  return { depositPct: depositPct.value, holdHours: holdHours.value, seasons, tiers };
}
