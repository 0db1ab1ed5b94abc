import { normalizeSearch, searchKeyIncludes, typedDigits } from "@/framework/value";
import type { Account } from "@/shared/account-lookups";

/** The account dialog's subject: an account to edit, or the parent of a new one (none for a new group). */
export type DialogState = { mode: "edit"; account: Account } | { mode: "create"; parent: Account | null } | null;

/** Keeps the digits of what was typed; Persian and Arabic-Indic digits are read as digits. */
export function codeDigits(text: string): string {
  return typedDigits(text);
}

/**
 * The rows the chart shows, in the service's order. With a search text: the
 * accounts whose code begins with it or whose name contains it, folded as
 * every picker folds (Persian digits, Arabic letter forms, the half-space),
 * the collapsed branches ignored. Without: every account none of whose
 * ancestors is collapsed.
 */
export function visibleAccounts(
  accounts: readonly Account[],
  search: string,
  collapsed: ReadonlySet<string>,
): Account[] {
  if (search.trim() !== "") {
    const query = normalizeSearch(search);
    return accounts.filter((a) => normalizeSearch(a.code).startsWith(query) || searchKeyIncludes(normalizeSearch(a.name), query));
  }
  if (collapsed.size === 0) return accounts.slice();
  const parentOf = new Map<string, string | null>();
  for (const a of accounts) parentOf.set(a.id, a.parentId);
  return accounts.filter((a) => {
    // The chart is three levels deep; the bound also stops a parent chain that loops.
    let parent = a.parentId;
    for (let depth = 0; parent && depth < 8; depth++) {
      if (collapsed.has(parent)) return false;
      parent = parentOf.get(parent) ?? null;
    }
    return true;
  });
}

const asNumber = (code: string): bigint | null => (/^\d+$/.test(code) ? BigInt(code) : null);

/**
 * The proposed code of a new account under `parent` (null: a new group): the
 * largest sibling code plus one, compared as numbers; with no siblings 1 for a
 * group, else the parent's code followed by "0" (under a group) or "00"
 * (under a ledger account), plus one.
 */
export function proposeCode(accounts: readonly Account[], parent: Pick<Account, "id" | "code" | "level"> | null): string {
  const parentId = parent?.id ?? null;
  let largest: bigint | null = null;
  for (const a of accounts) {
    if ((a.parentId ?? null) !== parentId) continue;
    const n = asNumber(a.code);
    if (n !== null && (largest === null || n > largest)) largest = n;
  }
  if (largest !== null) return String(largest + 1n);
  if (!parent) return "1";
  const base = asNumber(parent.code + (parent.level === 1 ? "0" : "00")) ?? 0n;
  return String(base + 1n);
}
