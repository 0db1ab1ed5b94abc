"use client";

import { useState } from "react";
import { apiRequest } from "@/frame/api";
import {
  AsyncCombobox,
  DateInput,
  Field,
  Input,
  Money,
  MoneyInput,
  Table,
  Td,
  Textarea,
  Th,
  localNoonTimestamp,
  todayIso,
  FormDialog,
  ViewDialog,
} from "@/frame/ui";
import { toPersianDigits, type IsoDate } from "@/framework/value";
import { useQuotedSale } from "@/shared/settlement";
import { lookupItems, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { readRoster, rosterSummary } from "./roster";
import { WRITE_KEYS } from "./queries";
import type { TeamOrder } from "./model";

export const DEFAULT_PRINT_FEE = 450_000n;

const muted = "text-xs text-gray-600 dark:text-gray-400";

export function PlayersDialog({ order, onClose }: { order: TeamOrder; onClose: () => void }) {
  const sorted = [...(order.players ?? [])].sort((a, b) => (a.number ?? 0) - (b.number ?? 0));
  return (
    <ViewDialog
      open
      wide
      onClose={onClose}
      title={"بازیکنان " + order.teamName}
      actions={[{ label: "چاپ فهرست", onClick: () => window.print() }]}
    >
      <div className="print-area">
        <Table>
          <thead>
            <tr>
              <Th>شماره</Th>
              <Th>نام</Th>
              <Th>سایز</Th>
            </tr>
          </thead>
          <tbody>
            {sorted.map((p, i) => (
              <tr key={i} data-testid="roster-row">
                <Td>{p.number === null ? "—" : toPersianDigits(p.number)}</Td>
                <Td>{p.name}</Td>
                <Td>
                  <bdi dir="ltr">{p.size}</bdi>
                </Td>
              </tr>
            ))}
          </tbody>
        </Table>
      </div>
    </ViewDialog>
  );
}

export interface Quote {
  total: string;
  minDeposit: string;
}

/** Kit models only: items without a parent item (their variants are left out). */
export const lookupModels = async (text: string) => (await lookupItems(text)).filter((i) => !i.parentId);

export function NewOrderDialog({ onClose }: { onClose: () => void }) {
  const [club, setClub] = useState<Person | null>(null);
  const [teamName, setTeamName] = useState("");
  const [model, setModel] = useState<Item | null>(null);
  const [colour, setColour] = useState("");
  const [printFee, setPrintFee] = useState<bigint | null>(DEFAULT_PRINT_FEE);
  const [dueDate, setDueDate] = useState<IsoDate | null>(todayIso());
  const [roster, setRoster] = useState("");
  const lines = readRoster(roster);
  const refused = lines.filter((l) => l.refused !== null);
  const players = lines.map((l) => l.player);

  const quoteBody = () => ({
    personId: club?.id ?? null,
    teamName: teamName.trim(),
    itemId: model?.id ?? null,
    attrs: colour.trim() === "" ? {} : { رنگ: colour.trim() },
    players,
    printFee: (printFee ?? 0n).toString(),
  });

  const sale = useQuotedSale<Quote>({
    inputs: { club: club?.id ?? null, teamName, model: model?.id ?? null, colour, printFee, roster },
    quote: () => apiRequest<Quote>("/varzeshi/team-orders/quote", { method: "POST", body: quoteBody() }),
    amount: (q) => q.minDeposit,
    allowCredit: false,
    member: "deposit",
    mode: false,
    sale: () => ({ path: "/varzeshi/team-orders", body: { ...quoteBody(), dueAt: localNoonTimestamp(dueDate) } }),
    title: `بیعانه سفارش ${teamName.trim()} (حداقل)`,
    success: (answer) => `سفارش تیمی ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`,
    invalidate: WRITE_KEYS,
    closeOnFailure: true,
    onSold: onClose,
  });

  const canQuote =
    club !== null && model !== null && teamName.trim().length >= 2 && players.length > 0 && dueDate !== null && refused.length === 0;
  const ask = () => {
    if (!canQuote || sale.quoting) return;
    // A failed quote leaves none on screen.
    sale.drop();
    void sale.ask();
  };

  return (
    <>
      <FormDialog
        open
        wide
        onClose={onClose}
        title="سفارش تیمی جدید"
        submitLabel="دریافت بیعانه و ثبت"
        submitDisabled={sale.quote === null}
        submitDisabledReason={canQuote ? "ابتدا «محاسبه مبلغ» را بزنید" : "مشتری، مدل لباس و بازیکنان را کامل کنید"}
        onSubmit={() => {
          sale.settle();
          return false;
        }}
        secondaryActions={[{ label: "محاسبه مبلغ", disabled: !canQuote, loading: sale.quoting, onClick: ask, enter: true }]}
      >
        <div className="grid gap-3 md:grid-cols-2">
          <Field label="تیم / باشگاه (مشتری)">
            <PersonPicker label="تیم / باشگاه (مشتری)" value={club} onChange={setClub} />
          </Field>
          <Field label="نام تیم روی سفارش">
            <Input value={teamName} onChange={(e) => setTeamName(e.target.value)} />
          </Field>
          <Field label="مدل لباس">
            <AsyncCombobox<Item>
              aria-label="مدل لباس"
              placeholder="جستجو…"
              fetcher={lookupModels}
              value={model}
              onChange={setModel}
              getKey={(i) => String(i.id)}
              getLabel={(i) => i.name}
            />
          </Field>
          <Field label="رنگ (اگر مدل چند رنگ دارد)">
            <Input value={colour} onChange={(e) => setColour(e.target.value)} />
          </Field>
          <Field label="هزینه چاپ هر نفر">
            <MoneyInput value={printFee} onValueChange={setPrintFee} />
          </Field>
          <Field label="تاریخ تحویل">
            <DateInput value={dueDate} onValueChange={setDueDate} />
          </Field>
        </div>
        <Field label="بازیکنان — هر خط: نام، شماره، سایز" className="mt-3">
          <Textarea
            rows={8}
            value={roster}
            placeholder={"علی رضایی، ۱۰، M\nرضا محمدی، ۷، XL"}
            onChange={(e) => setRoster(e.target.value)}
          />
        </Field>
        {players.length > 0 && (
          <p className={muted + " mt-1"} data-testid="roster-summary">
            {rosterSummary(players)}
          </p>
        )}
        {refused.map((l) => (
          <p key={l.line} className="mt-1 text-xs text-red-700 dark:text-red-400" role="alert">
            {`شماره نامعتبر در خط ${toPersianDigits(l.line)}: ${l.refused} (${l.text})`}
          </p>
        ))}
        {sale.quote && (
          <p className="mt-3 rounded-lg bg-gray-50 p-3 text-sm dark:bg-gray-800" data-testid="team-quote">
            {"مبلغ کل "}
            <Money value={sale.quote.total} />
            {"، حداقل بیعانه "}
            <Money value={sale.quote.minDeposit} />
          </p>
        )}
      </FormDialog>
      {sale.dialog}
    </>
  );
}
