import { toLatinDigits } from "@/framework/value";

/** A traveller on a ticket or a tour booking, as the service takes it. */
export type Passenger = {
  name: string;
  /** Omitted when the editor has no child flag or it was never touched. */
  child?: boolean;
} & ({ nationalId: string; passportNo?: never } | { passportNo: string; nationalId?: never });

/** A traveller as the passenger editor holds it: the document as typed. */
export interface PassengerRow {
  name: string;
  /** National id or passport number, as typed. */
  doc: string;
  child?: boolean;
}

export const emptyPassengerRow = (): PassengerRow => ({ name: "", doc: "" });

/**
 * The wire form of an editor row: a document of exactly ten digits (Persian
 * digits read as Latin) is a national id, anything else an upper-cased passport
 * number. The national id's checksum is not tested here.
 */
export function toPassenger(row: PassengerRow): Passenger {
  const doc = toLatinDigits(row.doc.trim());
  const name = row.name.trim();
  const out: Passenger = /^\d{10}$/.test(doc) ? { name, nationalId: doc } : { name, passportNo: doc.toUpperCase() };
  if (row.child !== undefined) out.child = row.child;
  return out;
}

/** Every row names its traveller and a document. */
export function passengersComplete(rows: readonly PassengerRow[]): boolean {
  return rows.length > 0 && rows.every((r) => r.name.trim() !== "" && r.doc.trim() !== "");
}

/**
 * The travellers as a missing field of a form: the first empty box of the
 * rows ("نام مسافر 2") stands for them; false when every row is complete.
 */
export function passengersMissing(rows: readonly PassengerRow[]): { label: string; field: string } | false {
  const gap = rows.findIndex((r) => r.name.trim() === "" || r.doc.trim() === "");
  if (gap < 0) return false;
  return { label: "مسافران", field: `${rows[gap].name.trim() === "" ? "نام" : "مدرک"} مسافر ${gap + 1}` };
}
