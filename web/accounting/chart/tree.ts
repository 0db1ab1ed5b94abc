import type { Account } from "@/accounting/lookups";

/**
 * The rows the chart shows, in the service's order. With a search text: the
 * accounts whose code begins with it or whose name contains it, as typed (the
 * collapsed branches are ignored). Without: every account none of whose
 * ancestors is collapsed.
 */
export function visibleAccounts(
  accounts: readonly Account[],
  search: string,
  collapsed: ReadonlySet<string>,
): Account[] {
  if (search !== "") return accounts.filter((a) => a.code.startsWith(search) || a.name.includes(search));
  if (collapsed.size === 0) return accounts.slice();
  const byId = new Map(accounts.map((a) => [a.id, a]));
  const hidden = new Map<string, boolean>();
  const isHidden = (a: Account): boolean => {
    const known = hidden.get(a.id);
    if (known !== undefined) return known;
    let result = false;
    const parent = a.parentId ? byId.get(a.parentId) : undefined;
    // Guard against a parent chain that loops back on itself.
    hidden.set(a.id, false);
    if (parent) result = collapsed.has(parent.id) || isHidden(parent);
    hidden.set(a.id, result);
    return result;
  };
  return accounts.filter((a) => !isHidden(a));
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
