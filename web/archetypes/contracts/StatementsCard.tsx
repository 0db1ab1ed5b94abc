"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Button, Card, Money, StatusBadge, Table, TableHead, Td, jalaliText, useBusyAction, useToast, type BadgeTone } from "@/frame/ui";
import { contractEngine, type StatementStatus } from "@/framework/engines";
import { toPersianDigits } from "@/framework/value";
import { useSettlementSubmit } from "@/shared/settlement";
import { askNumber } from "@/archetypes/shared";
import { amountOf, type Contract, type ProgressStatement } from "./model";
import { approveStatementRequest, contractWritten, voidStatement } from "./queries";
import { PrintDialog } from "./StatementDialogs";

const deductionsOf = (s: ProgressStatement) =>
  amountOf(s.retention) + amountOf(s.insurance) + amountOf(s.tax) + amountOf(s.advanceRecovery) + amountOf(s.otherDeductions);

const STATEMENT_TONE: Record<StatementStatus, BadgeTone> = { draft: "amber", approved: "green", void: "neutral" };
const STATEMENT_MAP = Object.fromEntries(
  contractEngine.STATEMENT_STATUSES.map((s) => [s, { label: contractEngine.STATEMENT_LABEL[s], tone: STATEMENT_TONE[s] }]),
);

export function StatementsCard({ contract }: { contract: Contract }) {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [printing, setPrinting] = useState<ProgressStatement | null>(null);
  const statements = contract.statements ?? [];

  // Approval issues the statement's invoice: one key per approval, kept across its retries.
  const approval = useSettlementSubmit({
    request: approveStatementRequest,
    success: (answer: { invoice?: { number: string } }) =>
      `صورت‌وضعیت تأیید شد — فاکتور ${toPersianDigits(answer?.invoice?.number ?? "")}`,
    onDone: () => contractWritten(qc, contract.id),
  });

  const approveCorrected = (s: ProgressStatement) => {
    const answer = askNumber("مبلغ تجمعی تأییدشده توسط کارفرما (ریال)", {}, s.cumulative);
    if (!answer) return;
    void approval.submit(s, answer.text);
  };

  const voidIt = (s: ProgressStatement) =>
    run(`void-${s.id}`, async () => {
      await voidStatement(qc, contract.id, s.id);
      toast("ذخیره شد", "success");
    });

  return (
    <Card title="صورت‌وضعیت‌ها">
      {statements.length === 0 ? (
        <p className="py-4 text-center text-sm text-gray-600 dark:text-gray-400">هنوز صورت‌وضعیتی ثبت نشده</p>
      ) : (
        <Table>
          <TableHead columns={["شماره", "تاریخ", "تجمعی", "این دوره", "کسورات", "خالص", "وضعیت", ""]} />
          <tbody>
            {statements.map((s) => (
              <tr key={String(s.id)}>
                <Td>{toPersianDigits(s.number)}</Td>
                <Td>{jalaliText(s.date)}</Td>
                <Td>
                  <Money value={s.cumulative} />
                </Td>
                <Td>
                  <Money value={s.gross} />
                </Td>
                <Td>
                  <Money value={deductionsOf(s)} />
                </Td>
                <Td>
                  <Money value={s.payable} />
                </Td>
                <Td>
                  <StatusBadge map={STATEMENT_MAP} value={s.status} />
                </Td>
                <Td>
                  <span className="flex flex-wrap gap-1">
                    {s.status === "draft" && (
                      <>
                        <Button size="sm" disabled={approval.busy} onClick={() => void approval.submit(s)}>
                          تأیید کارفرما
                        </Button>
                        <Button size="sm" variant="outline" disabled={approval.busy} onClick={() => approveCorrected(s)}>
                          تأیید با اصلاح
                        </Button>
                        {can("sales.void") && (
                          <Button size="sm" variant="outline" loading={busy === `void-${s.id}`} onClick={() => void voidIt(s)}>
                            ابطال
                          </Button>
                        )}
                      </>
                    )}
                    {s.status !== "void" && (
                      <Button size="sm" variant="outline" onClick={() => setPrinting(s)}>
                        چاپ
                      </Button>
                    )}
                  </span>
                </Td>
              </tr>
            ))}
          </tbody>
        </Table>
      )}
      {printing && <PrintDialog contract={contract} statement={printing} onClose={() => setPrinting(null)} />}
    </Card>
  );
}
