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
  LoadingState,
  Money,
  PageHeader,
  Table,
  Td,
  Th,
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { formatJalali, formatMoney, joinParts, toPersianDigits } from "@/framework/value";
import { FUND_STATE_KEY, fundStateQuery } from "./queries";
import { type LoanFundMember, rial, depositDue, installmentDue, pendingDraw, type Loan } from "./model";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";

// The dialogs come once the page is idle, or when first opened.
const LoanDialog = lazyDialog(() => import("./FundDialogs").then((m) => m.LoanDialog));
const MemberDialog = lazyDialog(() => import("./FundDialogs").then((m) => m.MemberDialog));
// The settlement comes once the page is idle, or when first opened.

export { FUND_STATE_KEY } from "./queries";

type Settle = { kind: "deposit" | "installment"; member: LoanFundMember };

export { depositDue, installmentDue, loanFee, pendingDraw, type LoanDraw, type LoanFundMember, type LoanFundState } from "./model";

export function FundPage() {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const state = useQuery(fundStateQuery());
  const [settle, setSettle] = useState<Settle | null>(null);
  const [loan, setLoan] = useState<Loan | null>(null);
  const [adding, setAdding] = useState(false);
  usePreloadWhenIdle(LoanDialog, MemberDialog, SettleAndPost);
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
        <ErrorState error={state.error} onRetry={() => void state.refetch()} />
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
              <EmptyState title="عضوی ثبت نشده" action={can("persons.create") ? { label: "عضو جدید", onClick: () => setAdding(true) } : undefined} />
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
