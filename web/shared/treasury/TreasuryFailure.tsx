"use client";

import { ErrorState } from "@/frame/ui";
import type { TreasuryAccounts } from "./treasury";

/**
 * The failure of the cash boxes, bank accounts or card readers, with its
 * retry, beside the choice they fill; nothing while they read or once read.
 */
export function TreasuryFailure({ accounts }: { accounts: Pick<TreasuryAccounts, "error" | "retry"> }) {
  if (accounts.error === null) return null;
  return <ErrorState error={accounts.error} onRetry={() => void accounts.retry()} />;
}
