// What a payout source is and what a request sends of it, apart from the picker that draws it.

/** Where one sum of money is paid from or received into. */
export interface PayoutSource {
  /** "cash": through a cash box; "transfer": through a bank account. */
  method: "cash" | "transfer";
  /** The chosen cash box, empty text while none is. */
  cashBoxId: string;
  /** The chosen bank account, empty text while none is. */
  bankAccountId: string;
}

/** Every caller starts from this. */
export const EMPTY_PAYOUT: PayoutSource = { method: "cash", cashBoxId: "", bankAccountId: "" };

/** True when the place the method names has been chosen. */
export function isPayoutComplete(source: PayoutSource): boolean {
  return source.method === "cash" ? source.cashBoxId !== "" : source.bankAccountId !== "";
}

/** The box still to choose, by its label ("صندوق" or "حساب بانکی"), or false when the source is complete. */
export function payoutMissing(source: PayoutSource): string | false {
  if (isPayoutComplete(source)) return false;
  return source.method === "cash" ? "صندوق" : "حساب بانکی";
}

/** The members every request sends: only the method's own id, the other null. */
export interface PayoutFields {
  method: PayoutSource["method"];
  cashBoxId: string | null;
  bankAccountId: string | null;
}

/**
 * The request members of a payout source. A value may still hold the id of the
 * other kind (changing the method keeps it); only the one the method names is
 * sent, so the money is never booked against a place the user moved away from.
 */
export function payoutFields(source: PayoutSource): PayoutFields {
  const cash = source.method === "cash";
  return {
    method: source.method,
    cashBoxId: cash && source.cashBoxId !== "" ? source.cashBoxId : null,
    bankAccountId: !cash && source.bankAccountId !== "" ? source.bankAccountId : null,
  };
}
