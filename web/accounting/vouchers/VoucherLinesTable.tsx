"use client";

import { useMemo } from "react";
import { Table, Td, Th } from "@/frame/ui";
import { formatMoney } from "@/framework/value";
import { filterAccounts, useCostCenters, useCurrencies, useDetails, useProjects, type Account } from "@/shared/account-lookups";
import { balanced, type voucherTotals } from "./model";
import type { VoucherDraft } from "./useVoucherDraft";
import { LineRows } from "./VoucherLineRows";

/** The lists a line chooses from, each with its query for the failure it may show. */
export function useLineLists() {
  const currenciesQuery = useCurrencies();
  const detailsQuery = useDetails();
  const costCentersQuery = useCostCenters();
  const projectsQuery = useProjects();
  return { currenciesQuery, detailsQuery, costCentersQuery, projectsQuery };
}

export type LineLists = ReturnType<typeof useLineLists>;

export type Totals = ReturnType<typeof voucherTotals>;

/** The lines, each with its dimension row when shown, and the totals with the difference. */
export function VoucherLinesTable({
  draft,
  accounts,
  lists,
  editable,
  totals,
}: {
  draft: VoucherDraft;
  accounts: Account[];
  lists: LineLists;
  editable: boolean;
  totals: Totals;
}) {
  const accountChoices = useMemo(() => filterAccounts(accounts, { levels: [3] }), [accounts]);
  const accountById = useMemo(() => new Map(accounts.map((a) => [a.id, a])), [accounts]);
  const { lines } = draft;
  return (
    <Table className="mt-3">
      <thead>
        <tr>
          <Th className="w-10">#</Th>
          <Th kind="text" className="min-w-56">حساب معین</Th>
          <Th kind="text" className="min-w-40">تفصیلی</Th>
          <Th kind="text" className="min-w-56">شرح ردیف</Th>
          <Th kind="amount" className="w-40">بدهکار</Th>
          <Th kind="amount" className="w-40">بستانکار</Th>
          {editable && <Th className="w-10" />}
        </tr>
      </thead>
      <tbody>
        {lines.map((line, index) => (
          <LineRows
            key={line.key}
            index={index}
            line={line}
            problem={draft.problems.get(line.key)}
            editable={editable}
            removable={lines.length > 1}
            showDims={draft.showDims}
            account={line.accountId ? accountById.get(line.accountId) : undefined}
            accountChoices={accountChoices}
            details={lists.detailsQuery.data}
            costCenters={lists.costCentersQuery.data}
            projects={lists.projectsQuery.data}
            currencies={lists.currenciesQuery.data}
            onChange={(change) => draft.edit(line.key, change)}
            onBalance={() => draft.edit(line.key, (l) => balanced(l, totals.difference))}
            onRemove={() => draft.removeLine(line.key)}
          />
        ))}
      </tbody>
      <tfoot>
        <tr className="font-bold">
          <Td colSpan={4}>
            جمع
            {totals.difference !== 0n && (
              <span className="ms-2 text-red-600 dark:text-red-400">
                {`(اختلاف ${formatMoney(totals.difference < 0n ? -totals.difference : totals.difference)})`}
              </span>
            )}
          </Td>
          <Td kind="amount" data-testid="total-debit">{formatMoney(totals.debit)}</Td>
          <Td kind="amount" data-testid="total-credit">{formatMoney(totals.credit)}</Td>
          {editable && <Td />}
        </tr>
      </tfoot>
    </Table>
  );
}
