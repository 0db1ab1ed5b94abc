"use client";

import { useRef, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, errorText, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  EmptyState,
  ErrorState,
  Field,
  FormDialog,
  LoadingState,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  Table,
  Td,
  Th,
  useToast,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { FormThenSettle, SettleAndPost, SettleFormDialog } from "@/shared/settlement";
import { divTrunc, formatJalali, formatMoney, joinParts, readCount, toPersianDigits } from "@/framework/value";
import { FUND_STATE_KEY, fundStateQuery } from "./queries";

export { FUND_STATE_KEY } from "./queries";

export interface LoanFundMember {
  id: string;
  name: string;
  shares: number;
  monthly: string;
  paid: string;
  months: number;
  arrears: string;
  loan: { id: string; remaining: string; schedule: { amount: string; paid: string }[] } | null;
  wonThisRound: boolean;
}

export interface LoanDraw {
  id: string;
  round: number;
  winner: string;
  winnerId: string;
  random: string;
  createdAt: string;
  loanId: string | null;
}

export interface LoanFundState {
  round: number;
  s: { perShare: string; feeBp: number; installments: number };
  totalDeposits: string;
  outstanding: string;
  available: string;
  members: LoanFundMember[];
  draws: LoanDraw[];
}

const rial = (v: string | null | undefined): bigint => (v && /^-?\d+$/.test(v.trim()) ? BigInt(v.trim()) : 0n);

/** The deposit asked of a member: the arrears when there are any, else the monthly deposit. */
export function depositDue(m: Pick<LoanFundMember, "arrears" | "monthly">): bigint {
  const arrears = rial(m.arrears);
  return arrears !== 0n ? arrears : rial(m.monthly);
}

/** The instalment due: what is left of the first schedule row not fully paid; 0 when all are. */
export function installmentDue(loan: LoanFundMember["loan"]): bigint {
  for (const row of loan?.schedule ?? []) {
    const amount = rial(row.amount);
    const paid = rial(row.paid);
    if (paid < amount) return amount - paid;
  }
  return 0n;
}

/** The fee kept from a loan: A × fee ÷ 10000, truncated. */
export function loanFee(amount: bigint | null, feeBp: number): bigint {
  return amount === null ? 0n : divTrunc(amount * BigInt(feeBp), 10000n);
}

/** The winner waiting for a loan: the newest draw while it has none. */
export function pendingDraw(draws: readonly LoanDraw[]): LoanDraw | null {
  const first = draws[0];
  return first && first.loanId === null ? first : null;
}

type Settle = { kind: "deposit" | "installment"; member: LoanFundMember };
type Loan = { member: { id: string; name: string }; drawId: string | null };

export function FundPage() {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const state = useQuery(fundStateQuery());
  const [settle, setSettle] = useState<Settle | null>(null);
  const [loan, setLoan] = useState<Loan | null>(null);
  const [adding, setAdding] = useState(false);
  const [drawing, setDrawing] = useState(false);
  const drawRunning = useRef(false);
  const data = state.data;
  const pending = data ? pendingDraw(data.draws) : null;

  const draw = async () => {
    if (drawRunning.current) return;
    drawRunning.current = true;
    setDrawing(true);
    try {
      const answer = await apiRequest<{ winner: string; random: string }>("/sandogh/draws", { method: "POST" });
      toast(`برنده قرعه: ${answer.winner} (عدد تصادفی ${toPersianDigits(answer.random)})`, "success");
      await invalidateAfterWrite(qc, FUND_STATE_KEY);
    } catch (error) {
      toast(errorText(error), "error");
    } finally {
      drawRunning.current = false;
      setDrawing(false);
    }
  };

  return (
    <div className="space-y-4">
      <PageHeader
        title="اعضا، سپرده و وام"
        description={data ? joinParts([`دور ${toPersianDigits(data.round)} قرعه`, `هر سهم ${formatMoney(rial(data.s.perShare))} ریال`]) : ""}
        actions={
          <>
            {can("persons.create") && (
              <Button variant="secondary" onClick={() => setAdding(true)}>
                عضو جدید
              </Button>
            )}
            {can("settings.manage") && (
              <Button loading={drawing} disabled={drawing || pending !== null || !data} onClick={() => void draw()}>
                قرعه‌کشی
              </Button>
            )}
          </>
        }
      />
      {data === undefined && !state.isError ? (
        <LoadingState />
      ) : data === undefined ? (
        <ErrorState message={errorText(state.error)} onRetry={() => void state.refetch()} />
      ) : (
        <>
          <div className="grid gap-4 sm:grid-cols-3">
            <Total title="کل سپرده اعضا" value={data.totalDeposits} />
            <Total title="وام‌های در جریان" value={data.outstanding} />
            <Total title="موجودی قابل وام" value={data.available} />
          </div>
          {pending && (
            <Card title="برنده قرعه — در انتظار پرداخت وام">
              <p className="font-bold">{pending.winner}</p>
              <p className="text-sm text-gray-600 dark:text-gray-400">
                {joinParts([`عدد تصادفی ${toPersianDigits(pending.random)}`, formatJalali(pending.createdAt, "d MMMM HH:mm")])}
              </p>
              {can("treasury.pay") && (
                <Button className="mt-2" onClick={() => setLoan({ member: { id: pending.winnerId, name: pending.winner }, drawId: pending.id })}>
                  پرداخت وام
                </Button>
              )}
            </Card>
          )}
          <Card title="اعضا">
            {data.members.length === 0 ? (
              <EmptyState title="عضوی ثبت نشده" />
            ) : (
              <Table>
                <thead>
                  <tr>
                    <Th>عضو</Th>
                    <Th>سهم</Th>
                    <Th>ماهانه</Th>
                    <Th>پرداختی</Th>
                    <Th>معوقه</Th>
                    <Th>وام</Th>
                    <Th>قرعه</Th>
                    <Th />
                  </tr>
                </thead>
                <tbody>
                  {data.members.map((m) => (
                    <tr key={m.id}>
                      <Td>{m.name}</Td>
                      <Td>{toPersianDigits(m.shares)}</Td>
                      <Td>
                        <Money value={m.monthly} />
                      </Td>
                      <Td>
                        <Money value={m.paid} /> {`(${toPersianDigits(m.months)} ماه)`}
                      </Td>
                      <Td>{rial(m.arrears) === 0n ? <Badge tone="green">به‌روز</Badge> : <Money value={m.arrears} className="text-red-700 dark:text-red-400" />}</Td>
                      <Td>
                        {m.loan ? (
                          <>
                            <div>
                              مانده <Money value={m.loan.remaining} />
                            </div>
                            <div className="text-xs text-gray-600 dark:text-gray-400">
                              {`${toPersianDigits(m.loan.schedule.filter((r) => rial(r.paid) >= rial(r.amount)).length)} از ${toPersianDigits(m.loan.schedule.length)} قسط`}
                            </div>
                          </>
                        ) : (
                          "—"
                        )}
                      </Td>
                      <Td>{m.wonThisRound ? <Badge tone="blue">برنده این دور</Badge> : "—"}</Td>
                      <Td>
                        <div className="flex flex-wrap gap-1">
                          {can("treasury.receive") && (
                            <Button size="sm" variant="outline" aria-label={`سپرده ${m.name}`} onClick={() => setSettle({ kind: "deposit", member: m })}>
                              سپرده
                            </Button>
                          )}
                          {can("treasury.receive") && m.loan && (
                            <Button size="sm" variant="outline" aria-label={`قسط ${m.name}`} onClick={() => setSettle({ kind: "installment", member: m })}>
                              قسط
                            </Button>
                          )}
                          {can("treasury.pay") && !m.loan && !pending && (
                            <Button size="sm" variant="outline" aria-label={`وام ${m.name}`} onClick={() => setLoan({ member: m, drawId: null })}>
                              وام
                            </Button>
                          )}
                        </div>
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
            )}
          </Card>
          {data.draws.length > 0 && (
            <Card title="سوابق قرعه‌کشی">
              <Table>
                <thead>
                  <tr>
                    <Th>زمان</Th>
                    <Th>دور</Th>
                    <Th>برنده</Th>
                    <Th>عدد تصادفی</Th>
                  </tr>
                </thead>
                <tbody>
                  {data.draws.map((d) => (
                    <tr key={d.id}>
                      <Td>{formatJalali(d.createdAt, "d MMMM HH:mm")}</Td>
                      <Td>{toPersianDigits(d.round)}</Td>
                      <Td>{d.winner}</Td>
                      <Td>
                        <span dir="ltr">{toPersianDigits(d.random)}</span>
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
            </Card>
          )}
        </>
      )}
      {settle && (
        <SettleAndPost
          open
          onClose={() => setSettle(null)}
          total={settle.kind === "deposit" ? depositDue(settle.member) : installmentDue(settle.member.loan)}
          allowCredit={false}
          title={`${settle.kind === "deposit" ? "سپرده" : "قسط وام"} — ${settle.member.name}`}
          path={
            settle.kind === "deposit"
              ? `/sandogh/members/${encodeURIComponent(settle.member.id)}/deposits`
              : `/sandogh/loans/${encodeURIComponent(settle.member.loan?.id ?? "")}/repayments`
          }
          member="payments"
          success={settle.kind === "deposit" ? "سپرده ثبت شد" : "قسط ثبت شد"}
          invalidate={[FUND_STATE_KEY]}
        />
      )}
      {loan && data && <LoanDialog loan={loan} state={data} onClose={() => setLoan(null)} />}
      {adding && <MemberDialog onClose={() => setAdding(false)} />}
    </div>
  );
}

function Total({ title, value }: { title: string; value: string }) {
  return (
    <Card>
      <div className="text-sm text-gray-600 dark:text-gray-400">{title}</div>
      <div className="text-lg font-bold">
        <Money value={value} />
      </div>
    </Card>
  );
}

function LoanDialog({ loan, state, onClose }: { loan: Loan; state: LoanFundState; onClose: () => void }) {
  const available = rial(state.available);
  const [amount, setAmount] = useState<bigint | null>(available > 0n ? available : null);
  const [countText, setCountText] = useState(String(state.s.installments));
  const count = readCount(countText, { min: 0, empty: 0 });
  const n = count.ok ? count.value : 0;
  const fee = loanFee(amount, state.s.feeBp);
  const monthly = amount === null ? 0n : amount / BigInt(Math.max(1, n));
  const ready = amount !== null && amount > 0n && amount <= available && n >= 1;
  const name = loan.member.name;

  return (
    <SettleFormDialog
      title={`وام قرض‌الحسنه — ${name}`}
      submitLabel="پرداخت"
      submitDisabled={!ready}
      onClose={onClose}
      settle={{
        total: (amount ?? 0n) - fee,
        allowCredit: false,
        title: `پرداخت وام ${name}`,
        path: "/sandogh/loans",
        body: { memberId: loan.member.id, amount: (amount ?? 0n).toString(), installments: n, drawId: loan.drawId },
        member: "payments",
        success: `وام ${name} پرداخت شد`,
        invalidate: [FUND_STATE_KEY],
      }}
    >
      <Field label={`مبلغ (قابل وام ${formatMoney(available)})`}>
        <MoneyInput data-autofocus value={amount} onValueChange={setAmount} />
      </Field>
      <Field label="تعداد اقساط">
        <NumberInput text={countText} onTextChange={(t) => setCountText(t)} />
      </Field>
      <p className="text-sm" data-testid="loan-preview">
        {joinParts([
          `قسط ماهانه حدود ${formatMoney(monthly)}`,
          fee > 0n && `کارمزد ${formatMoney(fee)} (کسر از مبلغ پرداختی)`,
        ])}
      </p>
    </SettleFormDialog>
  );
}

function MemberDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const [person, setPerson] = useState<Person | null>(null);
  const [sharesText, setSharesText] = useState("1");
  const shares = readCount(sharesText, { min: 0, empty: 0 });
  const ready = person !== null && shares.ok && shares.value >= 1;
  return (
    <FormDialog
      open
      onClose={onClose}
      title="عضو جدید"
      submitLabel="ثبت"
      submitDisabled={!ready}
      successMessage="عضو ثبت شد"
      onSubmit={async () => {
        if (!ready || !shares.ok) return false;
        await apiRequest("/sandogh/members", { method: "POST", body: { personId: person.id, shares: shares.value } });
        await invalidateAfterWrite(qc, FUND_STATE_KEY);
      }}
    >
      <Field label="شخص">
        <PersonPicker label="شخص" value={person} onChange={setPerson} />
      </Field>
      <Field label="تعداد سهم">
        <NumberInput text={sharesText} onTextChange={(t) => setSharesText(t)} />
      </Field>
    </FormDialog>
  );
}
