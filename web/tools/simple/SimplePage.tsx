"use client";

import Link from "next/link";
import { useState, type ReactNode } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { formatJalali } from "@/framework/value";
import { errorText, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import { Button, Card, Dialog, ErrorState, Field, Input, Money, MoneyInput, PageHeader, RecordView, cn, todayIso, useToast, FormDialog } from "@/frame/ui";
import { EMPTY_PAYOUT, PayoutSourcePicker, isPayoutComplete, type PayoutSource } from "@/shared/treasury/payout";
import { useMoneySubmission, sendKeyed } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { expenseCategoriesQuery, simpleKeys, simpleTodayQuery } from "./queries";
import { simpleMoneyLine, simpleRecordRequest, type SimpleRecordMode as Mode } from "./records";

export interface SimpleToday {
  sold: { amount: string }; bought: { amount: string };
  received: string; paid: string; spent: string; cash: string; theyOweUs: string; weOwe: string;
  feed?: { id: string; text: string; at: string }[] | null;
}

export interface ExpenseCategory {
  key: string;
  title: string;
}

function MoneyDialog({ mode, onClose }: { mode: Mode; onClose: () => void }) {
  const qc = useQueryClient();
  const submission = useMoneySubmission();
  const [person, setPerson] = useState<Person | null>(null);
  const [category, setCategory] = useState<string | null>(null);
  const [amount, setAmount] = useState<bigint | null>(null);
  const [source, setSource] = useState<PayoutSource>(EMPTY_PAYOUT);
  const [description, setDescription] = useState("");
  const categories = useQuery({
    ...expenseCategoriesQuery(),
    enabled: mode === "expense",
  });
  const expense = mode === "expense";
  const ready = amount !== null && amount > 0n && isPayoutComplete(source) && (expense ? category !== null : person !== null);

  const close = () => { submission.reset(); onClose(); };
  const submit = async () => {
    if (!ready || amount === null) return false;
    const request = simpleRecordRequest(mode, { categoryKey: category, personId: person?.id, description, line: simpleMoneyLine(amount, source) });
    await submission.attempt(request, sendKeyed);
    void invalidateAfterWrite(qc, simpleKeys.today);
  };

  const title = expense ? "برای چه هزینه کردید؟" : mode === "receipt" ? "از چه کسی پول گرفتید؟" : "به چه کسی پول دادید؟";
  return (
    <FormDialog open onClose={close} title={title} submitLabel="ثبت" submitDisabled={!ready}
      successMessage={expense ? "هزینه ثبت شد" : "ثبت شد"} onSubmit={submit}>
      <div className="space-y-3">
        {expense ? (
          categories.isError ? <ErrorState message={errorText(categories.error)} onRetry={() => void categories.refetch()} /> : (
            <div className="flex flex-wrap gap-2">
              {(categories.data ?? []).map((c) => (
                <Button key={c.key} size="sm" variant={category === c.key ? "primary" : "secondary"} aria-pressed={category === c.key}
                  onClick={() => setCategory(c.key)}>{c.title}</Button>
              ))}
            </div>
          )
        ) : (
          <Field label={mode === "receipt" ? "از" : "به"}>
            <PersonPicker label={mode === "receipt" ? "از" : "به"} value={person} onChange={setPerson} />
          </Field>
        )}
        <Field label="چقدر؟ (ریال)"><MoneyInput value={amount} onValueChange={setAmount} /></Field>
        <PayoutSourcePicker value={source} onChange={setSource} />
        <Field label="توضیح (اختیاری)"><Input value={description} onChange={(e) => setDescription(e.target.value)} /></Field>
      </div>
    </FormDialog>
  );
}

function Figure({ label, value }: { label: string; value: string }) {
  return (
    <div className="flex justify-between gap-2 py-1 text-sm">
      <span>{label}</span>
      <span><Money value={value} colored /> ریال</span>
    </div>
  );
}

function Tile({ children, href, onClick }: { children: ReactNode; href?: string; onClick?: () => void }) {
  const cls = cn("rounded-xl border p-6 text-center text-lg font-bold hover:bg-gray-50 dark:border-gray-700 dark:hover:bg-gray-800");
  return href ? <Link href={href} className={cls}>{children}</Link> : <button type="button" className={cls} onClick={onClick}>{children}</button>;
}

export function SimplePage() {
  const { can } = useSession();
  const [open, setOpen] = useState<Mode | null>(null);
  const today = useQuery({ ...simpleTodayQuery(), refetchInterval: 60_000 });
  const money = can("treasury.receive");

  return (
    <div className="space-y-4">
      <PageHeader title="امروز چه کردید؟" description="فقط بگویید چه شد؛ حساب و کتابش با ما" />
      <div className="grid grid-cols-2 gap-3 md:grid-cols-5">
        {can("sales.invoice.create") && <Tile href="/pos">فروختم</Tile>}
        {can("purchase.invoice.create") && <Tile href="/invoice?type=purchase">خریدم</Tile>}
        {money && <Tile onClick={() => setOpen("receipt")}>پول گرفتم</Tile>}
        {money && <Tile onClick={() => setOpen("payment")}>پول دادم</Tile>}
        {money && <Tile onClick={() => setOpen("expense")}>هزینه کردم</Tile>}
      </div>
      <RecordView query={today}>{(d) => (
        <div className="grid gap-4 md:grid-cols-3">
          <Card title="امروز">
            <Figure label="فروش امروز" value={d.sold?.amount} />
            <Figure label="خرید امروز" value={d.bought?.amount} />
            <Figure label="پولی که گرفتید" value={d.received} />
            <Figure label="پولی که دادید" value={d.paid} />
            <Figure label="هزینه‌ها" value={d.spent} />
          </Card>
          <Card title="الان کجا هستیم؟">
            <Figure label="پول نقد و بانک" value={d.cash} />
            <Figure label="مشتری‌ها به شما بدهکارند" value={d.theyOweUs} />
            <Figure label="شما به فروشنده‌ها بدهکارید" value={d.weOwe} />
          </Card>
          <Card title="کارهای امروز">
            {(d.feed ?? []).length === 0 ? <p className="text-sm text-gray-600 dark:text-gray-400">هنوز چیزی ثبت نشده</p> : (
              <ul className="space-y-1 text-sm">
                {(d.feed ?? []).map((f) => (
                  <li key={f.id} className="flex justify-between gap-2"><span>{f.text}</span><span>{formatJalali(f.at, "HH:mm")}</span></li>
                ))}
              </ul>
            )}
          </Card>
        </div>
      )}</RecordView>
      {open && <MoneyDialog mode={open} onClose={() => setOpen(null)} />}
    </div>
  );
}
