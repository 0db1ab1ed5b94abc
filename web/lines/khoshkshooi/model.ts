import { formatJalali } from "@/framework/value";

export interface LaundryPiece {
  id: string;
  tag: string;
  name: string;
  color: string;
  stain: boolean;
  damage: string;
}

export interface LaundryOrder {
  id: string;
  number: number | string;
  express: boolean;
  customer: string;
  pieces: LaundryPiece[];
  dueAt: string;
  late: boolean;
  total: string;
  prepaid: string;
  remaining: string;
  status: string;
}

export interface LaundryQuote {
  total: string;
  dueAt: string;
}

export const dayText = (iso: string) => formatJalali(new Date(iso), "EEEE d MMMM");

/** The small grey text of the room's notes and secondary lines. */
export const muted = "text-xs text-gray-600 dark:text-gray-400";
