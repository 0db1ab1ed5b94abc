import { useQuery } from "@tanstack/react-query";
import { apiRead, readAnswer, type AnswerSchema } from "@/frame/api";
import { keptList } from "@/frame/session";
import type { EntityId } from "@/shared/vocabulary";
import { bankAccountsSchema, cashBoxesSchema, posTerminalsSchema } from "./schemas";
import { bankAccountsQuery, cashBoxesQuery, posTerminalsQuery, treasuryPlaceKeys } from "./queries";

export interface CashBox {
  id: EntityId;
  code: string;
  name: string;
  /** "cash" a cash box, "petty" a petty-cash fund. */
  kind: "cash" | "petty";
  detailAccountId: EntityId | null;
  isActive: boolean;
}

/** A bank account has no `name`: label it with `bankAccountLabel`. */
export interface BankAccount {
  id: EntityId;
  bankName: string;
  title: string;
  accountNo: string | null;
  sheba: string | null;
  cardNo: string | null;
  detailAccountId: EntityId | null;
  isActive: boolean;
}

export interface PosTerminal {
  id: EntityId;
  name: string;
  /** The bank account the terminal pays into. */
  bankAccountId: EntityId | null;
  isActive: boolean;
}

export interface TreasuryAccounts {
  boxes: CashBox[];
  banks: BankAccount[];
  pos: PosTerminal[];
  /** True while any of the three lists loads for the first time. */
  loading: boolean;
  /** The error of the first list whose request failed, or null. */
  error: unknown;
  /** Asks again for the lists whose request failed. */
  retry: () => Promise<void>;
}

/** Cache keys shared with the treasury pages that change these records. */
export const CASHBOXES_KEY = treasuryPlaceKeys.cashboxes;
export const BANKS_KEY = treasuryPlaceKeys.banks;
export const POS_TERMINALS_KEY = treasuryPlaceKeys.posTerminals;
const NONE: never[] = [];

/** The label of a bank account wherever one is shown or chosen: "bankName - title". */
export function bankAccountLabel(bank: Pick<BankAccount, "bankName" | "title">): string {
  return `${bank.bankName} - ${bank.title}`;
}

/**
 * The business's cash boxes, bank accounts and card terminals, active or not.
 * Each answer is read through its schema: a malformed one fails like an
 * unreachable service. A list that is loading or failed reads as empty;
 * `error` tells a failed one apart. The hook shows nothing itself.
 */
export function useTreasuryAccounts(): TreasuryAccounts {
  const boxes = useQuery(cashBoxesQuery());
  const banks = useQuery(bankAccountsQuery());
  const pos = useQuery(posTerminalsQuery());
  const failed = [boxes, banks, pos].filter((q) => q.isError);
  return {
    boxes: boxes.data ?? NONE,
    banks: banks.data ?? NONE,
    pos: pos.data ?? NONE,
    loading: boxes.isLoading || banks.isLoading || pos.isLoading,
    error: failed[0]?.error ?? null,
    retry: async () => {
      await Promise.all(failed.map((q) => q.refetch()));
    },
  };
}

/** The first active record of a treasury list, or null when none is active. */
export function firstActive<T extends { isActive: boolean }>(list: readonly T[] | null | undefined): T | null {
  return list?.find((r) => r.isActive) ?? null;
}

/**
 * The body of POST /payment-links: a link for `amount` (null for the person's
 * whole debt) or, from a document, for the document's remaining amount by
 * `invoiceId`. The answer is {url}.
 */
export type PaymentLinkRequest = {
  personId: EntityId;
  description?: string;
  sendSms: boolean;
} & ({ amount: string | null; invoiceId?: never } | { invoiceId: EntityId; amount?: never });
