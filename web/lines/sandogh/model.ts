import { divTrunc, serviceRialOrZero } from "@/framework/value";

export interface LoanFundMember {
  id: string;
  name: string;
  shares: number;
  monthly: string;
  paid: string;
  months: number;
  arrears: string;
  loan: { id: string; remaining: string; schedule: { amount: string; paid: string }[] } | null;
  wonThisRound: boolean;
}

export interface LoanDraw {
  id: string;
  round: number;
  winner: string;
  winnerId: string;
  random: string;
  createdAt: string;
  loanId: string | null;
}

export interface LoanFundState {
  round: number;
  s: { perShare: string; feeBp: number; installments: number };
  totalDeposits: string;
  outstanding: string;
  available: string;
  members: LoanFundMember[];
  draws: LoanDraw[];
}

/** The deposit asked of a member: the arrears when there are any, else the monthly deposit. */
export function depositDue(m: Pick<LoanFundMember, "arrears" | "monthly">): bigint {
  const arrears = serviceRialOrZero(m.arrears);
  return arrears !== 0n ? arrears : serviceRialOrZero(m.monthly);
}

/** The instalment due: what is left of the first schedule row not fully paid; 0 when all are. */
export function installmentDue(loan: LoanFundMember["loan"]): bigint {
  for (const row of loan?.schedule ?? []) {
    const amount = serviceRialOrZero(row.amount);
    const paid = serviceRialOrZero(row.paid);
    if (paid < amount) return amount - paid;
  }
  return 0n;
}

/** The fee kept from a loan: A × fee ÷ 10000, truncated. */
export function loanFee(amount: bigint | null, feeBp: number): bigint {
  return amount === null ? 0n : divTrunc(amount * BigInt(feeBp), 10000n);
}

/** The winner waiting for a loan: the newest draw while it has none. */
export function pendingDraw(draws: readonly LoanDraw[]): LoanDraw | null {
  const first = draws[0];
  return first && first.loanId === null ? first : null;
}

export type Loan = { member: { id: string; name: string }; drawId: string | null };
