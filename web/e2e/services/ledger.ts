// The books of the service: the chart and its lookups, and vouchers stored as
// sent, read back one by one or as a list, and finalised by the batch call.
import type { Account, Voucher, VoucherRow } from "@/shared/account-lookups";
import { ACCOUNTS, COST_CENTERS, CURRENCIES, DETAILS, PROJECTS } from "@/test/fixtures/ledger";
import type { ServiceCall } from "../browser";

/** The chart the roads start from: the fixture's accounts without the foreign-currency and retired ones. */
export const roadChart = (): Account[] => ACCOUNTS.filter((a) => a.id !== "a-usd" && a.id !== "a-old");

/** The service's answers over `chart` (read as it is at each call) and the vouchers it stores. */
export function voucherBooks(chart: Account[]) {
  const vouchers: Voucher[] = [];
  const row = (v: Voucher): VoucherRow => ({
    id: v.id,
    number: v.number,
    date: v.date,
    description: v.description,
    kind: v.kind,
    status: v.status,
    totalDebit: v.lines.reduce((s, l) => s + BigInt(l.debit), 0n).toString(),
  });
  const answers = {
    "GET /accounting/accounts": () => ({ body: chart }),
    "GET /accounting/details": DETAILS,
    "GET /accounting/cost-centers": COST_CENTERS,
    "GET /accounting/projects": PROJECTS,
    "GET /finance/currencies": CURRENCIES,
    "POST /accounting/vouchers": ({ body }: ServiceCall) => {
      const b = body as Pick<Voucher, "date" | "description" | "status" | "lines">;
      const v: Voucher = { ...b, id: "v-1", number: 1, kind: "manual", reversedById: null };
      vouchers.push(v);
      return { body: v };
    },
    "GET /accounting/vouchers/v-1": () => ({ body: vouchers[0] }),
    "GET /accounting/vouchers": () => ({ body: { items: vouchers.map(row), total: vouchers.length } }),
    "POST /accounting/vouchers/finalize": ({ body }: ServiceCall) => {
      const ids = (body as { ids: string[] }).ids;
      for (const v of vouchers) if (ids.includes(v.id)) v.status = "final";
      return { body: { finalized: ids.length } };
    },
  };
  return { vouchers, answers };
}
