export interface CakeOrder {
  id: string;
  number: string | number;
  dueAt: string;
  customer: string;
  mobile?: string | null;
  item: string;
  weightKg: number;
  flavor: string;
  message: string;
  hasDesign: boolean;
  total: string;
  deposit: string;
  remaining: string;
  status: CakeOrderStatus;
  statusLabel: string;
}

export interface CakeQuote {
  item: string;
  pricePerKg: string;
  extras: string;
  total: string;
  minDeposit: string;
}

export const bigOr0 = (text: string | null | undefined) => (/^\d+$/.test(String(text ?? "")) ? BigInt(String(text)) : 0n);

/** Whether a deposit may be taken: above 0 and between the quote's minimum and its total. */
export function depositAllowed(deposit: bigint | null, quote: Pick<CakeQuote, "minDeposit" | "total">): boolean {
  if (deposit === null || deposit <= 0n) return false;
  return deposit >= bigOr0(quote.minDeposit) && deposit <= bigOr0(quote.total);
}

/** The typed local date and time as an instant in UTC; null when none or unreadable. */
export function dueAtIso(local: string): string | null {
  if (local.trim() === "") return null;
  const d = new Date(local);
  return Number.isNaN(d.getTime()) ? null : d.toISOString();
}

export type CakeOrderStatus = "pending" | "baking" | "ready" | "delivered" | "cancelled";
