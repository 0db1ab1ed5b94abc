"use client";

import Link from "next/link";
import { useMemo, useRef, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  Combobox,
  DateInput,
  EmptyState,
  Field,
  FormDialog,
  Input,
  ListView,
  Money,
  MoneyInput,
  PageHeader,
  Select,
  StatusBadge,
  Table,
  Td,
  Th,
  jalaliText,
  todayIso,
  useBusyAction,
} from "@/frame/ui";
import { toPersianDigits, type IsoDate } from "@/framework/value";
import { useTreasuryAccounts } from "@/shared/treasury";
import { useSettlementSubmit } from "@/shared/settlement";
import { filterAccounts, useAccounts, useCostCenters, type AccountChoice } from "@/shared/account-lookups";
import { EMPTY_PAYOUT, PayoutSourcePicker, isPayoutComplete, payoutFields } from "@/shared/treasury/payout";
import {
  EMPTY_PETTY_ROW,
  PETTY_CLAIM_STATUS,
  pettyClaimBody,
  pettyProblem,
  pettyTotal,
  rowsOfClaim,
  type PettyClaim,
  type PettyRow,
} from "./petty";
import { pettyClaimsQuery, treasuryKeys } from "./queries";

export const PETTY_CLAIMS_KEY = treasuryKeys.pettyClaims;

const choiceKey = (c: AccountChoice) => c.id;
const choiceLabel = (c: AccountChoice) => c.label;
const choiceCode = (c: AccountChoice) => c.code;

function ClaimEditor({ claim, funds, onClose }: { claim: PettyClaim | null; funds: { id: string; name: string }[]; onClose: () => void }) {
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

function ApproveDialog({ claim, onClose }: { claim: PettyClaim; onClose: () => void }) {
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

type Open = { kind: "edit"; claim: PettyClaim | null } | { kind: "approve"; claim: PettyClaim } | null;

export function PettyPage() {
  const { can } = useSession();
  const write = useBusyAction();
  const qc = useQueryClient();
  const accounts = useTreasuryAccounts();
  const funds = useMemo(() => accounts.boxes.filter((b) => b.kind === "petty"), [accounts.boxes]);
  const list = useQuery(pettyClaimsQuery());
  const [open, setOpen] = useState<Open>(null);
  const fundName = (id: string) => accounts.boxes.find((b) => b.id === id)?.name ?? "";
  const canPetty = can("treasury.petty");
  const canVoucher = can("accounting.voucher.create");
  const noFund = !accounts.loading && !accounts.error && funds.length === 0;

  const voidClaim = async (claim: PettyClaim) => {
    if (!window.confirm("صورت هزینه باطل شود؟")) return;
    await write.run("write", async () => {
      await apiRequest(`/finance/petty-claims/${claim.id}/void`, { method: "POST" });
      void qc.invalidateQueries({ queryKey: treasuryKeys.pettyClaims });
      return "باطل شد";
    });
  };

  return (
    <div>
      <PageHeader
        title="تنخواه‌گردان"
        description="ثبت صورت هزینه‌های تنخواه، صدور سند و شارژ مجدد تنخواه"
        actions={
          canPetty && funds.length > 0 ? <Button onClick={() => setOpen({ kind: "edit", claim: null })}>صورت هزینه جدید</Button> : undefined
        }
      />
      <div className="flex flex-col gap-4">
        {noFund && (
          <Card>
            <EmptyState title="تنخواهی تعریف نشده" description="در «صندوق، بانک و کارت‌خوان» یک صندوق از نوع تنخواه‌گردان بسازید" />
          </Card>
        )}
        <Card>
          <ListView query={list} items={list.data} empty={{ title: "صورت هزینه‌ای ثبت نشده" }}>
            {(rows) => (
              <Table>
                <thead>
                  <tr>
                    <Th>شماره</Th>
                    <Th>تاریخ</Th>
                    <Th>تنخواه</Th>
                    <Th>شرح</Th>
                    <Th className="text-left">مبلغ</Th>
                    <Th>وضعیت</Th>
                    <Th />
                  </tr>
                </thead>
                <tbody>
                  {rows.map((c) => (
                    <tr key={c.id}>
                      <Td>{toPersianDigits(c.number)}</Td>
                      <Td>{jalaliText(c.date.slice(0, 10))}</Td>
                      <Td>{fundName(c.cashBoxId)}</Td>
                      <Td>{c.description}</Td>
                      <Td className="text-left">
                        <Money value={c.total} />
                      </Td>
                      <Td>
                        <StatusBadge map={PETTY_CLAIM_STATUS} value={c.status} />
                      </Td>
                      <Td>
                        <div className="flex flex-wrap items-center gap-1">
                          {c.status === "draft" && canPetty && (
                            <Button size="sm" variant="ghost" onClick={() => setOpen({ kind: "edit", claim: c })}>
                              ویرایش
                            </Button>
                          )}
                          {c.status === "draft" && canVoucher && (
                            <Button size="sm" onClick={() => setOpen({ kind: "approve", claim: c })}>
                              تأیید و ثبت سند
                            </Button>
                          )}
                          {c.voucherId && (
                            <Link className="text-sm text-[var(--kelvaro-primary)] underline" href={`/accounting/voucher?id=${encodeURIComponent(c.voucherId)}`}>
                              سند
                            </Link>
                          )}
                          {c.status !== "void" && canVoucher && (
                            <Button size="sm" variant="ghost" onClick={() => void voidClaim(c)}>
                              ابطال
                            </Button>
                          )}
                        </div>
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
            )}
          </ListView>
        </Card>
      </div>
      {open?.kind === "edit" && <ClaimEditor claim={open.claim} funds={funds} onClose={() => setOpen(null)} />}
      {open?.kind === "approve" && <ApproveDialog claim={open.claim} onClose={() => setOpen(null)} />}
    </div>
  );
}
