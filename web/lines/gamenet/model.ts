export type StationKind = "pc" | "console" | "vr" | "billiard" | "ride";

export const STATION_KINDS: readonly { value: StationKind; label: string }[] = [
  { value: "pc", label: "کامپیوتر" },
  { value: "console", label: "کنسول" },
  { value: "vr", label: "واقعیت مجازی" },
  { value: "billiard", label: "بیلیارد/فوتبال‌دستی" },
  { value: "ride", label: "وسیله بازی" },
];

export interface GamePlay {
  id: string;
  startedAt: string;
  pausedAt: string | null;
  pausedMs: number;
  plannedMinutes: number | null;
  players: number;
  personName: string | null;
  time: string;
  buffet: string;
  total: string;
}

export interface GameStation {
  id: string;
  name: string;
  kind: StationKind;
  kindLabel: string;
  active: boolean;
  sortOrder: number;
  hourlyRate: string;
  extraPlayerRate: string;
  play: GamePlay | null;
}

export interface PlayBill {
  minutes: number;
  players: number;
  time: string;
  buffetLines: { name: string; qty: number | string; unitPrice: string }[];
  total: string;
  wallet: string | null;
  personId: string | null;
}

export interface SettledPlay {
  id: string;
  station: string;
  startedAt: string;
  endedAt: string;
  minutes: number;
  players: number;
  timeAmount: string;
  buffet: string;
}

export const STATIONS_KEY = ["gamenet-stations"] as const;
export const TODAY_KEY = ["gamenet-today"] as const;
export const billKey = (playId: string) => ["gamenet-bill", playId] as const;

/** Plays may be cancelled only within their first five minutes. */
export const CANCEL_WINDOW_MS = 5 * 60_000;

/** The package's remaining time: floor(r) minutes left, or ceil(−r) minutes over. */
export function packageState(plannedMinutes: number, elapsedMs: number): { over: boolean; minutes: number } {
  const remaining = plannedMinutes - elapsedMs / 60_000;
  return remaining >= 0 ? { over: false, minutes: Math.floor(remaining) } : { over: true, minutes: Math.ceil(-remaining) };
}
