"use client";

import { QueryError } from "@/frame/ui";
import type { TreasuryAccounts } from "./treasury";

/**
 * The failure of the cash boxes, bank accounts or card readers, with its
 * retry, beside the choice they fill; nothing while they read or once read.
 */
export function TreasuryFailure({ accounts }: { accounts: Pick<TreasuryAccounts, "error" | "retry"> }) {
  return <QueryError query={{ isError: accounts.error !== null, error: accounts.error, refetch: accounts.retry }} />;
}
