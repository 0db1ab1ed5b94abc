import type { IsoDate, RialAmount } from "@/framework/value";
import type { EntityId, StatusLabel } from "@/shared/vocabulary";

export type PettyClaimStatus = "draft" | "posted" | "void";

export const PETTY_CLAIM_STATUS: Readonly<Record<PettyClaimStatus, StatusLabel>> = Object.freeze({
  draft: { label: "پیش‌نویس", tone: "amber" },
  posted: { label: "ثبت‌شده", tone: "green" },
  void: { label: "باطل", tone: "neutral" },
});

export interface PettyClaimLine {
  accountId: EntityId;
  amount: string;
  description: string | null;
  costCenterId: EntityId | null;
}

export interface PettyClaim {
  id: EntityId;
  number: number;
  date: IsoDate;
  cashBoxId: EntityId;
  description: string;
  total: string;
  status: PettyClaimStatus | string;
  voucherId: EntityId | null;
  lines: PettyClaimLine[];
}

/** One row of the claim editor. */
export interface PettyRow {
  accountId: EntityId | null;
  amount: RialAmount | null;
  description: string;
  /** Empty text for none. */
  costCenterId: string;
}

export interface PettyClaimBody {
  cashBoxId: EntityId;
  date: IsoDate;
  description: string;
  lines: { accountId: EntityId; amount: string; description: string; costCenterId: EntityId | null }[];
}

export const EMPTY_PETTY_ROW: PettyRow = { accountId: null, amount: null, description: "", costCenterId: "" };

export const PETTY_ROW_NEEDS_ACCOUNT = "برای هر ردیف مبلغ‌دار حساب هزینه را انتخاب کنید";

const hasAmount = (row: PettyRow) => row.amount !== null && row.amount !== 0n;

/** The claim's total: every row's amount, a row without one counting 0. */
export function pettyTotal(rows: readonly PettyRow[]): RialAmount {
  return rows.reduce((sum, row) => sum + (row.amount ?? 0n), 0n);
}

/**
 * Why the claim cannot be saved as it stands, or null. A row with an amount
 * and no account would be dropped from what is sent while the total still
 * counted it, so it stops the save instead.
 */
export function pettyProblem(rows: readonly PettyRow[]): string | null {
  return rows.some((row) => hasAmount(row) && row.accountId === null) ? PETTY_ROW_NEEDS_ACCOUNT : null;
}

/** The body: the rows with an account and an amount; empty rows are left out. */
export function pettyClaimBody(header: { cashBoxId: string; date: IsoDate; description: string }, rows: readonly PettyRow[]): PettyClaimBody {
  return {
    ...header,
    lines: rows
      .filter((row) => row.accountId !== null && hasAmount(row))
      .map((row) => ({
        accountId: row.accountId!,
        amount: row.amount!.toString(),
        description: row.description,
        costCenterId: row.costCenterId === "" ? null : row.costCenterId,
      })),
  };
}

/** The editor rows of a saved claim. */
export function rowsOfClaim(claim: PettyClaim): PettyRow[] {
  if (claim.lines.length === 0) return [EMPTY_PETTY_ROW];
  return claim.lines.map((line) => ({
    accountId: line.accountId,
    amount: /^-?\d+$/.test(line.amount) ? BigInt(line.amount) : null,
    description: line.description ?? "",
    costCenterId: line.costCenterId ?? "",
  }));
}
