"use client";

import Link from "next/link";
import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, errorText, invalidateAfterWrite } from "@/frame/api";
import {
  Code,
  Badge,
  Button,
  Card,
  EmptyState,
  Field,
  Input,
  ListView,
  Money,
  NumberInput,
  PageHeader,
  Select,
  Table,
  Td,
  Th,
  cn,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { PersonPicker, type Person } from "@/shared/lookups";
import { FormThenSettle, SettleFormDialog } from "@/shared/settlement";
import { useRateBoard } from "@/archetypes/rates";
import { formatJalali, toPersianDecimal, toPersianDigits } from "@/framework/value";
import { isValidGoldWeight, normalizeGoldDigits, readFineness, GOLD_WEIGHT_RULE } from "./vocabulary";
import { goldAccountQuery, goldAccountsQuery } from "./queries";
import {
  GOLD_ACCOUNTS_KEY,
  GOLD_ACCOUNT_KEY,
  GOLD_TXN_KINDS,
  exchangeAmount,
  exchangeRate,
  txnKindLabel,
  type GoldTxnKind,
  type Id,
} from "./model";

const WRITES = [GOLD_ACCOUNTS_KEY, GOLD_ACCOUNT_KEY];

type Chosen = { id: Id; name: string };

export function AccountsPage() {
  const [selected, setSelected] = useState<Chosen | null>(null);
  const [dialog, setDialog] = useState<{ person: Person | null } | null>(null);
  const accounts = useQuery(goldAccountsQuery());

  return (
    <div className="space-y-4">
      <PageHeader
        title="حساب طلایی"
        description="مانده هر مشتری یا همکار به گرم طلای ۱۸ عیار؛ طلای سپرده امانت است و جزو دارایی مغازه حساب نمی‌شود"
        actions={<Button onClick={() => setDialog({ person: null })}>ثبت گردش</Button>}
      />
      <div className="grid gap-4 lg:grid-cols-2">
        <Card title="مانده‌ها">
          <ListView
            query={accounts}
            items={accounts.data}
            empty={{ title: "حساب طلایی‌ای نیست", description: "با «ثبت گردش» اولین سپرده طلای مشتری را ثبت کنید." }}
          >
            {(rows) => (
              <Table>
                <thead>
                  <tr>
                    <Th>شخص</Th>
                    <Th>مانده (گرم)</Th>
                    <Th>گردش‌ها</Th>
                  </tr>
                </thead>
                <tbody>
                  {rows.map((row) => {
                    const isSelected = selected !== null && String(selected.id) === String(row.personId);
                    return (
                      <tr
                        key={String(row.personId)}
                        aria-selected={isSelected || undefined}
                        className={cn("cursor-pointer hover:bg-gray-50 dark:hover:bg-gray-800", isSelected && "bg-amber-50 dark:bg-amber-950/40")}
                        onClick={() => setSelected({ id: row.personId, name: row.person?.displayName ?? "—" })}
                      >
                        <Td>
                          <button type="button" className="text-start">
                            {row.person?.displayName ?? "—"}
                          </button>
                          {row.person?.mobile && (
                            <div className="text-xs text-gray-500 dark:text-gray-400" dir="ltr">
                              <Code kind="phone">{row.person.mobile}</Code>
                            </div>
                          )}
                        </Td>
                        <Td>
                          <span dir="ltr" className={cn("font-bold", row.grams.startsWith("-") && "text-red-700 dark:text-red-400")}>
                            {toPersianDecimal(row.grams)}
                          </span>
                        </Td>
                        <Td>{toPersianDigits(row.count)}</Td>
                      </tr>
                    );
                  })}
                </tbody>
              </Table>
            )}
          </ListView>
        </Card>
        <PersonAccount
          chosen={selected}
          onNew={(chosen) => setDialog({ person: { id: chosen.id, displayName: chosen.name } as Person })}
        />
      </div>
      {dialog && <TxnDialog initial={dialog.person} onClose={() => setDialog(null)} />}
    </div>
  );
}

function PersonAccount({ chosen, onNew }: { chosen: Chosen | null; onNew: (c: Chosen) => void }) {
  const account = useQuery({ ...goldAccountQuery(chosen?.id ?? null), enabled: chosen !== null });
  if (chosen === null) {
    return (
      <Card>
        <EmptyState title="شخصی انتخاب نشده" description="برای دیدن گردش حساب طلایی یک شخص را انتخاب کنید." />
      </Card>
    );
  }
  const balance = account.data ? toPersianDecimal(account.data.balance) : "…";
  return (
    <Card
      title={`${chosen.name} — مانده ${balance} گرم`}
      actions={
        <Button size="sm" onClick={() => onNew(chosen)}>
          گردش جدید
        </Button>
      }
    >
      <ListView query={account} items={account.data?.txns} empty={{ title: "گردشی ثبت نشده" }}>
        {(txns) => (
          <Table>
            <thead>
              <tr>
                <Th>تاریخ</Th>
                <Th>نوع</Th>
                <Th>گرم</Th>
                <Th>نرخ</Th>
                <Th>مبلغ</Th>
                <Th>شرح</Th>
              </tr>
            </thead>
            <tbody>
              {txns.map((t) => (
                <tr key={String(t.id)}>
                  <Td>{formatJalali(t.createdAt, "yyyy/MM/dd HH:mm")}</Td>
                  <Td>
                    <Badge tone={t.grams.trim().startsWith("-") ? "amber" : "green"}>{txnKindLabel(t.kind)}</Badge>
                  </Td>
                  <Td>
                    <span dir="ltr">{toPersianDecimal(t.grams)}</span>
                  </Td>
                  <Td>
                    <Money value={t.rate} />
                  </Td>
                  <Td>
                    <Money value={t.amount} />
                  </Td>
                  <Td>
                    {t.note}
                    {t.invoiceId !== null && t.invoiceId !== undefined && (
                      <Link className="ms-2 text-blue-700 underline dark:text-blue-400" href={`/invoice?id=${encodeURIComponent(String(t.invoiceId))}`}>
                        فاکتور
                      </Link>
                    )}
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}

function TxnDialog({ initial, onClose }: { initial: Person | null; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const board = useRateBoard();
  const [person, setPerson] = useState<Person | null>(initial);
  const [kind, setKind] = useState<GoldTxnKind>("deposit");
  const [weight, setWeight] = useState("");
  const [fineness, setFineness] = useState("750");
  const [note, setNote] = useState("");

  const exchange = kind === "sell" || kind === "buy";
  const rate = exchangeRate(board.data, kind);
  const amount = exchangeAmount(weight, fineness, rate);
  const ready = person !== null && isValidGoldWeight(weight) && (!exchange || rate !== null);
  const body = {
    personId: person?.id ?? null,
    kind,
    weight: normalizeGoldDigits(weight),
    karat: readFineness(fineness),
    note: note.trim(),
  };
  const done = (answer: unknown) => `ثبت شد؛ مانده ${toPersianDecimal((answer as { balance?: unknown } | null)?.balance ?? "")} گرم`;

  const postAtOnce = () => {
    if (exchange) return false;
    void run("save", async () => {
      const answer = await apiRequest("/gold/accounts", { method: "POST", body });
      toast(done(answer), "success");
      await invalidateAfterWrite(qc, ...WRITES);
      onClose();
    });
    return true;
  };

  return (
    <SettleFormDialog
      title="گردش حساب طلایی"
      submitLabel={exchange ? "تسویه و ثبت" : "ثبت"}
      submitDisabled={!ready}
      busy={busy === "save"}
      instead={postAtOnce}
      onClose={onClose}
      settle={{
        title: kind === "sell" ? "پرداخت به شخص" : "دریافت از شخص",
        total: amount,
        allowCredit: true,
        path: "/gold/accounts",
        body,
        member: "payments",
        success: done,
        invalidate: WRITES,
      }}
    >
      <Field label="شخص">
        <PersonPicker label="شخص" value={person} onChange={setPerson} />
      </Field>
      <Field label="نوع">
        <Select value={kind} onChange={(e) => setKind(e.target.value as GoldTxnKind)}>
          {GOLD_TXN_KINDS.map((k) => (
            <option key={k.value} value={k.value}>
              {k.label}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="وزن (گرم)">
        <NumberInput rule={GOLD_WEIGHT_RULE} text={weight} onTextChange={(t) => setWeight(t)} />
      </Field>
      <Field label="عیار">
        <NumberInput text={fineness} onTextChange={setFineness} />
      </Field>
      <Field label="توضیح">
        <Input value={note} onChange={(e) => setNote(e.target.value)} />
      </Field>
      {exchange && (
        <p className="text-sm">
          {kind === "sell" ? "مبلغ پرداختی به شخص به نرخ خرید روز" : "مبلغ دریافتی از شخص به نرخ فروش روز"}
          {": "}
          <Money className="font-bold" value={amount} />
        </p>
      )}
    </SettleFormDialog>
  );
}
