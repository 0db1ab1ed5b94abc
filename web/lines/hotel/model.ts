import type { BadgeTone } from "@/frame/ui";
import { formatJalali, toLatinDigits } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";

/** Wire amounts are decimal texts of whole rials. */
export type Amount = string;

export type Housekeeping = "clean" | "dirty" | "inspected" | "ooo";

export interface HotelRoom {
  id: EntityId;
  name: string;
  type: string;
  floor: string | number;
  rate: Amount;
  capacity: number | null;
  hk: Housekeeping;
  hkLabel: string;
  stay: { id: EntityId; customerName: string; endsAt: string; departsToday: boolean; overdue: boolean } | null;
  next: { id: EntityId; customerName: string; startsAt: string; endsAt: string; note: string; arrivesToday: boolean } | null;
}

export interface InHouseGuest {
  id: EntityId;
  room: string;
  name: string;
  nationality: string;
  nationalId: string | null;
  passportNo: string | null;
  checkIn: string;
  checkOut: string;
}

export interface GuestFolio {
  customerName: string;
  personId: EntityId | null;
  startsAt: string;
  endsAt: string;
  nights: number;
  guests: Array<{ name: string }>;
  stay: Amount;
  lines: Array<{ id: EntityId; description: string; source: string; qty: number | string; unitPrice: Amount; voided: boolean }>;
  total: Amount;
  deposit: Amount;
  due: Amount;
}

export const HK: Record<Housekeeping, { label: string; tone: BadgeTone }> = {
  clean: { label: "تمیز", tone: "green" },
  dirty: { label: "نیاز به نظافت", tone: "amber" },
  inspected: { label: "بازبینی‌شده", tone: "blue" },
  ooo: { label: "خارج از سرویس", tone: "neutral" },
};

export const CHARGE_SOURCES = [
  ["minibar", "مینی‌بار"],
  ["restaurant", "رستوران/روم‌سرویس"],
  ["laundry", "لباسشویی"],
  ["service", "خدمات (ترانسفر، تور…)"],
  ["other", "سایر"],
] as const;

export const CHANNELS = [
  ["direct", "مستقیم"],
  ["jabama", "جاباما"],
  ["otaghak", "اتاقک"],
  ["snapptrip", "اسنپ‌تریپ"],
  ["alibaba", "علی‌بابا"],
  ["eghamat24", "اقامت۲۴"],
] as const;

export interface CheckInGuestRow {
  name: string;
  foreign: boolean;
  nationalId: string;
  country: string;
  passportNo: string;
}

/** A guest as check-in sends it: an Iranian by the national code in Latin digits, a foreigner by country and passport. */
export function checkInGuest(g: CheckInGuestRow) {
  return g.foreign
    ? { name: g.name.trim(), nationality: g.country.toUpperCase(), nationalId: null, passportNo: g.passportNo }
    : { name: g.name.trim(), nationality: "IR", nationalId: toLatinDigits(g.nationalId), passportNo: null };
}

export const day = (iso: string) => formatJalali(iso, "d MMMM");

export const dayTime = (iso: string) => formatJalali(iso, "d MMMM HH:mm");
