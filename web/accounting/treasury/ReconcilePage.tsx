"use client";

import { useMemo, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import {
  Button,
  Card,
  EmptyState,
  Field,
  Money,
  PageHeader,
  Select,
  Table,
  Td,
  Textarea,
  Th,
  jalaliText,
  useBusyAction,
  RecordView,
  LoadingState,
  TableHead,
} from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { EDITION } from "@/framework/edition";
import { bankAccountLabel, TreasuryFailure, useTreasuryAccounts } from "@/shared/treasury";
import { parseStatementText } from "./statement";
import {
  autoMatchStatement,
  importStatement,
  matchStatementLine,
  reconcileQuery,
  reconcileSuggestionsQuery,
  treasuryKeys,
  type MatchSuggestion,
} from "./queries";

export const RECONCILE_KEY = treasuryKeys.reconcile;
export const RECONCILE_AI_KEY = treasuryKeys.reconcileAi;

const PLACEHOLDER = "1405/02/01, 2500000, واریز\n1405/02/03, -120000, کارمزد";

function Suggestions({ bankId }: { bankId: string }) {
  const write = useBusyAction();
  const qc = useQueryClient();
  const suggestions = useQuery({ ...reconcileSuggestionsQuery(bankId), retry: false });
  const rows = suggestions.data;
  // The card is drawn only when there are suggestions (or their read failed): ListView would draw its loading and an empty list.
  if (suggestions.isError) {
    return (
      <Card title="پیشنهادهای هوشمند تطبیق">
        <RecordView query={suggestions}>{() => null}</RecordView>
      </Card>
    );
  }
  if (!Array.isArray(rows) || rows.length === 0) return null;

  // The row being confirmed is the busy action's name: a press on another row meanwhile is ignored and leaves it busy.
  const confirm = (s: MatchSuggestion) =>
    write.run(s.statementId, async () => {
      await matchStatementLine(qc, { statementLineId: s.statementId, voucherLineId: s.book[0].id });
      return "تطبیق شد";
    });

  return (
    <Card title="پیشنهادهای هوشمند تطبیق">
      <Table>
        <TableHead columns={["صورت‌حساب", "ردیف(های) دفتر", "دلیل", "اطمینان", ""]} />
        <tbody>
          {rows.map((s) => (
            <tr key={s.statementId}>
              <Td>
                {jalaliText(s.statement.date)}، <Money value={s.statement.amount} colored />
                {s.statement.description && <div className="text-xs text-gray-500 dark:text-gray-400">{s.statement.description}</div>}
              </Td>
              <Td>
                {s.book.map((b) => (
                  <div key={b.id}>
                    سند {toPersianDigits(b.number)}، <Money value={b.amount} />
                  </div>
                ))}
              </Td>
              <Td>
                {s.reasons.join("، ")}
                {s.difference !== "0" && (
                  <div className="text-amber-700 dark:text-amber-400">
                    اختلاف <Money value={s.difference} /> را به‌عنوان کارمزد بانکی ثبت کنید
                  </div>
                )}
              </Td>
              <Td>{toPersianDigits(s.score)}٪</Td>
              <Td>
                {s.book.length === 1 ? (
                  <Button size="sm" loading={write.busy === s.statementId} onClick={() => void confirm(s)}>
                    تأیید
                  </Button>
                ) : (
                  <span className="text-xs text-gray-500 dark:text-gray-400">تطبیق گروهی: ردیف‌ها را در دفتر یکی کنید</span>
                )}
              </Td>
            </tr>
          ))}
        </tbody>
      </Table>
    </Card>
  );
}

type UnmatchedRow = { id: string; date: string; number?: number | string; description: string | null; amount: string };

/** One side's lines that the other side lacks: the book's carry their voucher number. */
function UnmatchedCard({ title, rows, withVoucher }: { title: string; rows: readonly UnmatchedRow[]; withVoucher?: boolean }) {
  return (
    <Card title={title}>
      {rows.length === 0 ? (
        <EmptyState title="مغایرتی نیست" />
      ) : (
        <Table>
          <thead>
            <tr>
              <Th>تاریخ</Th>
              {withVoucher && <Th>سند</Th>}
              <Th>شرح</Th>
              <Th className="text-left">مبلغ</Th>
            </tr>
          </thead>
          <tbody>
            {rows.map((r) => (
              <tr key={r.id}>
                <Td>{jalaliText(r.date)}</Td>
                {withVoucher && <Td>{toPersianDigits(r.number ?? "")}</Td>}
                <Td>{r.description}</Td>
                <Td className="text-left">
                  <Money value={r.amount} colored />
                </Td>
              </tr>
            ))}
          </tbody>
        </Table>
      )}
    </Card>
  );
}

export function ReconcilePage() {
  const qc = useQueryClient();
  const importing = useBusyAction();
  const matching = useBusyAction();
  const accounts = useTreasuryAccounts();
  const [chosen, setChosen] = useState("");
  const [text, setText] = useState("");
  const bankId = chosen || accounts.banks[0]?.id || "";
  const lines = useMemo(() => parseStatementText(text), [text]);
  const view = useQuery({ ...reconcileQuery(bankId), enabled: bankId !== "" });
  const ai = EDITION.modules.includes("ai-assistant");

  const importLines = () =>
    importing.run("importing", async () => {
      const answer = await importStatement(qc, { bankAccountId: bankId, lines: parseStatementText(text) });
      setText("");
      return `${toPersianDigits(answer.imported)} ردیف وارد شد`;
    });

  const autoMatch = () =>
    matching.run("matching", async () => {
      const answer = await autoMatchStatement(qc, bankId);
      return `${toPersianDigits(answer.matched)} ردیف تطبیق داده شد`;
    });

  return (
    <div>
      <PageHeader title="مغایرت بانکی" />
      <div className="flex flex-col gap-4">
        <Card>
          <div className="grid gap-3 md:grid-cols-3">
            <Field label="حساب بانکی">
              <Select value={bankId} onChange={(e) => setChosen(e.target.value)}>
                {accounts.banks.map((b) => (
                  <option key={b.id} value={b.id}>
                    {bankAccountLabel(b)}
                  </option>
                ))}
              </Select>
            </Field>
            <Field label="ورود صورت‌حساب" hint="هر خط: تاریخ شمسی، مبلغ (برداشت منفی)، شرح — از Excel کپی کنید" className="md:col-span-2">
              <Textarea dir="ltr" rows={4} className="code-text" placeholder={PLACEHOLDER} value={text} onChange={(e) => setText(e.target.value)} />
            </Field>
          </div>
          <div className="mt-3 flex flex-wrap gap-2">
            <Button disabled={lines.length === 0 || bankId === ""} loading={importing.busy !== null} onClick={() => void importLines()}>
              {`ورود ${lines.length > 0 ? toPersianDigits(lines.length) : ""} ردیف`}
            </Button>
            <Button variant="outline" disabled={bankId === ""} loading={matching.busy !== null} onClick={() => void autoMatch()}>
              تطبیق خودکار
            </Button>
          </div>
        </Card>
        <TreasuryFailure accounts={accounts} />
        {/* The treasury's three lists come through their hook, not one query a kit view takes. */}
        {accounts.loading && <LoadingState />}
        <RecordView query={view}>
          {(v) => (
            <>
              <div className="grid gap-4 sm:grid-cols-3">
                <Card title="مانده دفتر">
                  <Money value={v.bookBalance} colored className="text-2xl font-bold" />
                </Card>
                <Card title="مانده صورت‌حساب واردشده">
                  <Money value={v.statementBalance} colored className="text-2xl font-bold" />
                </Card>
                <Card title="تطبیق‌شده">
                  <span className="text-2xl font-bold">{toPersianDigits(v.matchedCount)}</span>
                </Card>
              </div>
              {ai && <Suggestions bankId={bankId} />}
              <div className="grid gap-4 lg:grid-cols-2">
                <UnmatchedCard title="در صورت‌حساب، نه در دفتر" rows={v.unmatchedStatement} />
                <UnmatchedCard title="در دفتر، نه در صورت‌حساب" rows={v.unmatchedBook} withVoucher />
              </div>
            </>
          )}
        </RecordView>
      </div>
    </div>
  );
}
