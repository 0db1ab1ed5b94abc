import { bankAccountLabel, type BankAccount, type CashBox } from "@/shared/treasury";

/** One place money can go to or come from, as a select offers it: "c:" + a cash box id or "b:" + a bank account id. */
export interface PlaceOption {
  value: string;
  label: string;
}

export interface PlaceOptionsConfig {
  /** Offer the cash boxes (each "صندوق: " + its name) before the banks. */
  boxes?: boolean;
  /** Put before each bank account's label, e.g. "بانک: ". */
  bankPrefix?: string;
}

/** The active cash boxes (when asked for), then the active bank accounts, in the lookups' order. */
export function placeOptions(boxes: readonly CashBox[], banks: readonly BankAccount[], config: PlaceOptionsConfig = {}): PlaceOption[] {
  const out: PlaceOption[] = [];
  if (config.boxes) {
    for (const b of boxes) if (b.isActive) out.push({ value: `c:${b.id}`, label: `صندوق: ${b.name}` });
  }
  for (const b of banks) if (b.isActive) out.push({ value: `b:${b.id}`, label: `${config.bankPrefix ?? ""}${bankAccountLabel(b)}` });
  return out;
}

/** The place a value names: a cash box or a bank account and its id; null for none or an unknown prefix. */
export type Place = { kind: "cash"; id: string } | { kind: "bank"; id: string };

export function decodePlace(value: string): Place | null {
  const id = value.slice(2);
  if (id === "") return null;
  if (value.startsWith("c:")) return { kind: "cash", id };
  if (value.startsWith("b:")) return { kind: "bank", id };
  return null;
}

/** The two id members of a place: the one it names filled, the other null. */
export function placeIds(value: string): { cashBoxId: string | null; bankAccountId: string | null } {
  const place = decodePlace(value);
  return {
    cashBoxId: place?.kind === "cash" ? place.id : null,
    bankAccountId: place?.kind === "bank" ? place.id : null,
  };
}
