"use client";

import { useMemo, useRef, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import {
  Button,
  Combobox,
  DateInput,
  Field,
  FormDialog,
  Input,
  Money,
  MoneyInput,
  Select,
  Table,
  Td,
  Th,
  todayIso,
  QueryError,
} from "@/frame/ui";
import { toPersianDigits, type IsoDate } from "@/framework/value";
import { useSettlementSubmit } from "@/shared/settlement";
import { filterAccounts, useAccounts, useCostCenters, type AccountChoice } from "@/shared/account-lookups";
import { EMPTY_PAYOUT, PayoutSourcePicker, isPayoutComplete, payoutFields, payoutMissing } from "@/shared/treasury/payout";
import { EMPTY_PETTY_ROW, pettyClaimBody, pettyProblem, pettyTotal, rowsOfClaim, type PettyClaim, type PettyRow } from "./petty";
import { treasuryKeys } from "./queries";

const choiceKey = (c: AccountChoice) => c.id;
const choiceLabel = (c: AccountChoice) => c.label;
const choiceCode = (c: AccountChoice) => c.code;

export function ClaimEditor({ claim, funds, onClose }: { claim: PettyClaim | null; funds: { id: string; name: string }[]; onClose: () => void }) {
  const qc = useQueryClient();
  const chart = useAccounts();
  const centers = useCostCenters();
  const expenseAccounts = useMemo(
    () => filterAccounts(chart.data, { levels: [3], types: ["expense", "cogs"], requiresDetail: false }),
    [chart.data],
  );
  const [cashBoxId, setCashBoxId] = useState(claim?.cashBoxId ?? funds[0]?.id ?? "");
  const [date, setDate] = useState<IsoDate>(claim?.date.slice(0, 10) ?? todayIso());
  const [description, setDescription] = useState(claim?.description ?? "");
  const nextKey = useRef(0);
  const keyed = (row: PettyRow) => ({ key: nextKey.current++, row });
  const [rows, setRows] = useState(() => (claim ? rowsOfClaim(claim) : [EMPTY_PETTY_ROW]).map(keyed));

  const plain = rows.map((r) => r.row);
  const total = pettyTotal(plain);
  const problem = pettyProblem(plain);
  const update = (key: number, patch: Partial<PettyRow>) =>
    setRows((list) => list.map((r) => (r.key === key ? { ...r, row: { ...r.row, ...patch } } : r)));

  const save = async () => {
    const body = pettyClaimBody({ cashBoxId, date, description }, plain);
    if (claim) await apiRequest(`/finance/petty-claims/${claim.id}`, { method: "PUT", body });
    else await apiRequest("/finance/petty-claims", { method: "POST", body });
    void qc.invalidateQueries({ queryKey: treasuryKeys.pettyClaims });
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title={claim ? `صورت هزینه ${toPersianDigits(claim.number)}` : "صورت هزینه تنخواه"}
      footerStart={
        <span className="me-auto">
          جمع: <Money value={total} className="font-bold" />
        </span>
      }
      submitDisabled={total === 0n || cashBoxId === "" || problem !== null}
      missing={[cashBoxId === "" && "تنخواه", total === 0n && "مبلغ هزینه", problem !== null && "حساب هزینه"]}
      successMessage="صورت هزینه ذخیره شد"
      onSubmit={save}
    >
      <div className="flex flex-col gap-3">
        <div className="grid gap-3 sm:grid-cols-3">
          <Field label="تنخواه">
            <Select value={cashBoxId} onChange={(e) => setCashBoxId(e.target.value)}>
              {funds.map((f) => (
                <option key={f.id} value={f.id}>
                  {f.name}
                </option>
              ))}
            </Select>
          </Field>
          <Field label="تاریخ">
            <DateInput aria-label="تاریخ صورت هزینه" value={date} onValueChange={(v) => v && setDate(v)} />
          </Field>
          <Field label="شرح">
            <Input value={description} onChange={(e) => setDescription(e.target.value)} />
          </Field>
        </div>
        <QueryError query={centers} />
        <Table>
          <thead>
            <tr>
              <Th>حساب هزینه</Th>
              <Th>مبلغ</Th>
              <Th>شرح</Th>
              <Th>مرکز هزینه</Th>
              <Th />
            </tr>
          </thead>
          <tbody>
            {rows.map(({ key, row }) => (
              <tr key={key}>
                <Td className="min-w-48">
                  <Combobox<AccountChoice>
                    aria-label="حساب هزینه"
                    placeholder="کد یا نام"
                    items={expenseAccounts}
                    value={row.accountId}
                    onChange={(id) => update(key, { accountId: id })}
                    getKey={choiceKey}
                    getLabel={choiceLabel}
                    getCode={choiceCode}
                  />
                </Td>
                <Td className="min-w-36">
                  <MoneyInput aria-label="مبلغ هزینه" value={row.amount} onValueChange={(amount) => update(key, { amount })} />
                </Td>
                <Td>
                  <Input aria-label="شرح هزینه" value={row.description} onChange={(e) => update(key, { description: e.target.value })} />
                </Td>
                <Td>
                  <Select aria-label="مرکز هزینه" value={row.costCenterId} onChange={(e) => update(key, { costCenterId: e.target.value })}>
                    <option value="">—</option>
                    {(centers.data ?? []).map((c) => (
                      <option key={c.id} value={c.id}>
                        {c.name}
                      </option>
                    ))}
                  </Select>
                </Td>
                <Td>
                  {rows.length > 1 && (
                    <Button size="sm" variant="ghost" onClick={() => setRows((list) => list.filter((r) => r.key !== key))}>
                      حذف
                    </Button>
                  )}
                </Td>
              </tr>
            ))}
          </tbody>
        </Table>
        <div>
          <Button size="sm" variant="outline" onClick={() => setRows((list) => [...list, keyed(EMPTY_PETTY_ROW)])}>
            + ردیف
          </Button>
        </div>
        {problem && (
          <p role="alert" className="text-sm text-red-600 dark:text-red-400">
            {problem}
          </p>
        )}
      </div>
    </FormDialog>
  );
}

export function ApproveDialog({ claim, onClose }: { claim: PettyClaim; onClose: () => void }) {
  const qc = useQueryClient();
  const [replenish, setReplenish] = useState(true);
  const [source, setSource] = useState(EMPTY_PAYOUT);
  const submission = useSettlementSubmit({
    request: () => ({
      path: `/finance/petty-claims/${claim.id}/post`,
      body: { replenish: replenish ? payoutFields(source) : null },
    }),
    success: "سند تسویه تنخواه ثبت شد",
    onDone: async () => {
      onClose();
      await qc.invalidateQueries({ queryKey: treasuryKeys.pettyClaims });
    },
  });
  // The keyed submission shows its own notices and closes on success.
  return (
    <FormDialog
      open
      onClose={onClose}
      title="تأیید صورت هزینه"
      submitLabel="ثبت"
      submitDisabled={replenish && !isPayoutComplete(source)}
      missing={[replenish && payoutMissing(source)]}
      successMessage={null}
      onSubmit={async () => {
        await submission.submit();
        return false;
      }}
    >
      <div className="flex flex-col gap-3">
        <p>
          مبلغ: <Money value={claim.total} /> — هزینه‌ها بدهکار و تنخواه بستانکار می‌شود.
        </p>
        <label className="flex items-center gap-2">
          <input type="checkbox" checked={replenish} onChange={(e) => setReplenish(e.target.checked)} />
          شارژ مجدد تنخواه به همین مبلغ
        </label>
        {replenish && <PayoutSourcePicker value={source} onChange={setSource} />}
      </div>
    </FormDialog>
  );
}
