"use client";

import { useRef, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  TableHead,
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
  useToast,
  lazyDialog,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { formatJalali, formatMoney, joinParts, toPersianDigits, serviceRialOrZero } from "@/framework/value";
import { depositSettlement, fundStateQuery, repaymentSettlement, runLoanDraw } from "./queries";
import { type LoanDraw, type LoanFundMember, depositDue, installmentDue, pendingDraw, type Loan } from "./model";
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
  const state = useQuery(fundStateQuery());
  const [settle, setSettle] = useState<Settle | null>(null);
  const [loan, setLoan] = useState<Loan | null>(null);
  const [adding, setAdding] = useState(false);
  usePreloadWhenIdle(LoanDialog, MemberDialog, SettleAndPost);
  const { drawing, draw } = useLoanDraw();
  const data = state.data;
  const pending = data ? pendingDraw(data.draws) : null;

  return (
    <div className="space-y-4">
      <PageHeader
        title="اعضا، سپرده و وام"
        description={data ? joinParts([`دور ${toPersianDigits(data.round)} قرعه`, `هر سهم ${formatMoney(serviceRialOrZero(data.s.perShare))} ریال`]) : ""}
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
      {/* A failed refresh keeps the fund shown; only a fund never read shows the failure. */}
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
            <PendingDrawCard
              pending={pending}
              onPay={can("treasury.pay") ? () => setLoan({ member: { id: pending.winnerId, name: pending.winner }, drawId: pending.id }) : undefined}
            />
          )}
          <Card title="اعضا">
            {data.members.length === 0 ? (
              <EmptyState title="عضوی ثبت نشده" action={can("persons.create") ? { label: "عضو جدید", onClick: () => setAdding(true) } : undefined} />
            ) : (
              <MembersTable
                members={data.members}
                receives={can("treasury.receive")}
                lends={can("treasury.pay") && !pending}
                onSettle={setSettle}
                onLoan={(m) => setLoan({ member: m, drawId: null })}
              />
            )}
          </Card>
          {data.draws.length > 0 && <DrawsCard draws={data.draws} />}
        </>
      )}
      {settle && (
        <SettleAndPost
          open
          onClose={() => setSettle(null)}
          total={settle.kind === "deposit" ? depositDue(settle.member) : installmentDue(settle.member.loan)}
          allowCredit={false}
          title={`${settle.kind === "deposit" ? "سپرده" : "قسط وام"} — ${settle.member.name}`}
          write={settle.kind === "deposit" ? depositSettlement(settle.member.id) : repaymentSettlement(settle.member.loan?.id ?? "")}
          success={settle.kind === "deposit" ? "سپرده ثبت شد" : "قسط ثبت شد"}
        />
      )}
      {loan && data && <LoanDialog loan={loan} state={data} onClose={() => setLoan(null)} />}
      {adding && <MemberDialog onClose={() => setAdding(false)} />}
    </div>
  );
}

/** The month's loan draw: one at a time, its winner as the notice. */
function useLoanDraw() {
  const toast = useToast();
  const qc = useQueryClient();
  const [drawing, setDrawing] = useState(false);
  const drawRunning = useRef(false);

  const draw = async () => {
    if (drawRunning.current) return;
    drawRunning.current = true;
    setDrawing(true);
    try {
      const answer = await runLoanDraw(qc);
      toast(`برنده قرعه: ${answer.winner} (عدد تصادفی ${toPersianDigits(answer.random)})`, "success");
    } catch (error) {
      toast(errorText(error), "error");
    } finally {
      drawRunning.current = false;
      setDrawing(false);
    }
  };
  return { drawing, draw };
}

/** The draw's winner still waiting for the loan, with its payment for who may pay. */
function PendingDrawCard({ pending, onPay }: { pending: LoanDraw; onPay?: () => void }) {
  return (
    <Card title="برنده قرعه — در انتظار پرداخت وام">
      <p className="font-bold">{pending.winner}</p>
      <p className="text-sm text-gray-600 dark:text-gray-400">
        {joinParts([`عدد تصادفی ${toPersianDigits(pending.random)}`, formatJalali(pending.createdAt, "d MMMM HH:mm")])}
      </p>
      {onPay && (
        <Button className="mt-2" onClick={onPay}>
          پرداخت وام
        </Button>
      )}
    </Card>
  );
}

/** The members with their deposits, arrears and loan; a deposit or instalment opens its settlement, a loan its dialog. */
function MembersTable({
  members,
  receives,
  lends,
  onSettle,
  onLoan,
}: {
  members: readonly LoanFundMember[];
  receives: boolean;
  lends: boolean;
  onSettle: (settle: Settle) => void;
  onLoan: (member: LoanFundMember) => void;
}) {
  return (
    <Table>
      <TableHead columns={["عضو", "سهم", "ماهانه", "پرداختی", "معوقه", "وام", "قرعه", ""]} />
      <tbody>
        {members.map((m) => (
          <tr key={m.id}>
            <Td>{m.name}</Td>
            <Td>{toPersianDigits(m.shares)}</Td>
            <Td>
              <Money value={m.monthly} />
            </Td>
            <Td>
              <Money value={m.paid} /> {`(${toPersianDigits(m.months)} ماه)`}
            </Td>
            <Td>{serviceRialOrZero(m.arrears) === 0n ? <Badge tone="green">به‌روز</Badge> : <Money value={m.arrears} className="text-red-700 dark:text-red-400" />}</Td>
            <Td>
              {m.loan ? (
                <>
                  <div>
                    مانده <Money value={m.loan.remaining} />
                  </div>
                  <div className="text-xs text-gray-600 dark:text-gray-400">
                    {`${toPersianDigits(m.loan.schedule.filter((r) => serviceRialOrZero(r.paid) >= serviceRialOrZero(r.amount)).length)} از ${toPersianDigits(m.loan.schedule.length)} قسط`}
                  </div>
                </>
              ) : (
                "—"
              )}
            </Td>
            <Td>{m.wonThisRound ? <Badge tone="blue">برنده این دور</Badge> : "—"}</Td>
            <Td>
              <div className="flex flex-wrap gap-1">
                {receives && (
                  <Button size="sm" variant="outline" aria-label={`سپرده ${m.name}`} onClick={() => onSettle({ kind: "deposit", member: m })}>
                    سپرده
                  </Button>
                )}
                {receives && m.loan && (
                  <Button size="sm" variant="outline" aria-label={`قسط ${m.name}`} onClick={() => onSettle({ kind: "installment", member: m })}>
                    قسط
                  </Button>
                )}
                {lends && !m.loan && (
                  <Button size="sm" variant="outline" aria-label={`وام ${m.name}`} onClick={() => onLoan(m)}>
                    وام
                  </Button>
                )}
              </div>
            </Td>
          </tr>
        ))}
      </tbody>
    </Table>
  );
}

/** The draws held so far. */
function DrawsCard({ draws }: { draws: readonly LoanDraw[] }) {
  return (
    <Card title="سوابق قرعه‌کشی">
      <Table>
        <TableHead columns={["زمان", "دور", "برنده", "عدد تصادفی"]} />
        <tbody>
          {draws.map((d) => (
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
