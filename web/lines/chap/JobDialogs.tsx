"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import {
  DateInput,
  Field,
  FormDialog,
  Input,
  MoneyInput,
  NumberInput,
  Select,
  localNoonTimestamp,
  todayIso,
  QueryError,
} from "@/frame/ui";
import { sendKeyed, useMoneySubmission, useQuotedSale } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { formatMoney, joinParts, toPersianDigits, type IsoDate } from "@/framework/value";
import { rialsOrZero } from "@/archetypes/shared/lineKit";
import { chapSettingsQuery } from "./queries";
import {
  WRITES,
  bindingLabel,
  APPROVAL_CHANNELS,
  specNumber,
  sidesOf,
  jobPath,
  type PrintJob,
  type PrintQuote,
} from "./model";

export function ApprovalDialog({ job, onClose }: { job: PrintJob; onClose: () => void }) {
  const qc = useQueryClient();
  const [by, setBy] = useState(job.customer ?? "");
  const [via, setVia] = useState<string>(APPROVAL_CHANNELS[0]);
  const submit = async () => {
    await apiRequest(jobPath(job.id), { method: "POST", body: { to: "approved", approvedBy: by.trim(), approvedVia: via } });
    await invalidateAfterWrite(qc, ...WRITES);
  };
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`تأیید طرح — ${job.title}`}
      submitLabel="ثبت تأیید"
      submitDisabled={by.trim() === ""}
      missing={[by.trim() === "" && "تأییدکننده"]}
      onSubmit={submit}
      successMessage="طرح تأیید شد"
    >
      <div className="grid gap-3">
        <Field label="تأییدکننده">
          <Input data-autofocus value={by} onChange={(e) => setBy(e.target.value)} />
        </Field>
        <Field label="روش تأیید">
          <Select value={via} onChange={(e) => setVia(e.target.value)}>
            {APPROVAL_CHANNELS.map((c) => (
              <option key={c} value={c}>
                {c}
              </option>
            ))}
          </Select>
        </Field>
      </div>
    </FormDialog>
  );
}

export const money = (value: string) => formatMoney(rialsOrZero(value));

export function QuoteBox({ quote }: { quote: PrintQuote }) {
  const n = (v: number) => toPersianDigits(v ?? 0);
  const costs = [`کاغذ ${money(quote.paperCost)}`, `زینک ${money(quote.plateCost)}`, `چاپ ${money(quote.pressCost)}`];
  if (rialsOrZero(quote.laminateCost) !== 0n) costs.push(`سلفون ${money(quote.laminateCost)}`);
  if (rialsOrZero(quote.bindingCost) !== 0n) costs.push(`صحافی ${money(quote.bindingCost)}`);
  return (
    <div className="space-y-1 rounded-lg bg-gray-50 p-3 text-sm dark:bg-gray-800" data-testid="print-quote">
      <p>{joinParts([`${n(quote.sheets)} برگ`, `${n(quote.plates)} زینک`, `${n(quote.impressions)} ضرب`])}</p>
      <p>{joinParts(costs)}</p>
      <p className="font-medium">
        {joinParts([
          `بهای تمام‌شده ${money(quote.cost)}`,
          `قیمت ${money(quote.price)}`,
          `با مالیات ${money(quote.total)}`,
          `حداقل بیعانه ${money(quote.minDeposit)}`,
        ])}
      </p>
    </div>
  );
}

export function NewJobDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const settings = useQuery(chapSettingsQuery());
  const direct = useMoneySubmission();
  const [person, setPerson] = useState<Person | null>(null);
  const [title, setTitle] = useState("");
  const [qty, setQty] = useState("1000");
  const [ups, setUps] = useState("4");
  const [paper, setPaper] = useState("gloss150");
  const [colors, setColors] = useState(4);
  const [sides, setSides] = useState(2);
  const [laminate, setLaminate] = useState(false);
  const [binding, setBinding] = useState("none");
  const [price, setPrice] = useState<bigint | null>(null);
  const [day, setDay] = useState<IsoDate | null>(() => todayIso());

  const qtyN = specNumber(qty);
  const upsN = specNumber(ups);
  const body: Record<string, unknown> = {
    personId: person?.id ?? "",
    title: title.trim(),
    spec: { qty: qtyN ?? 0, ups: upsN ?? 0, paper, colors, sides: sidesOf(sides), laminate, binding },
  };
  if (price !== null) body.price = price.toString();
  const dueAt = localNoonTimestamp(day);
  const registered = (answer: unknown) => `سفارش ${toPersianDigits((answer as { number?: unknown } | null)?.number ?? "")} ثبت شد`;

  // The customer, the title, the print details and the agreed price are priced; the due date is not.
  const sale = useQuotedSale<PrintQuote>({
    inputs: body,
    quote: () => apiRequest<PrintQuote>("/chap/jobs/quote", { method: "POST", body }),
    amount: (q) => q.minDeposit,
    allowCredit: false,
    member: "deposit",
    mode: false,
    sale: () => ({ path: "/chap/jobs", body: { ...body, dueAt } }),
    title: "بیعانه سفارش چاپ (حداقل)",
    success: registered,
    invalidate: WRITES,
    closeOnFailure: true,
    onSold: onClose,
  });

  const canQuote = person !== null && title.trim().length >= 2 && qtyN !== null && upsN !== null;
  const ready = sale.quote !== null && dueAt !== null;

  // No deposit is due: nothing to settle (a settlement of 0 without credit cannot be confirmed).
  const register = async () => {
    if (!ready || !sale.quote) return false;
    if (rialsOrZero(sale.quote.minDeposit) > 0n) {
      sale.settle();
      return false;
    }
    const answer = await direct.attempt({ path: "/chap/jobs", body: { ...body, dueAt, deposit: [] } }, sendKeyed);
    await invalidateAfterWrite(qc, ...WRITES);
    return answer;
  };

  const papers = settings.data?.papers ?? [];
  const paperOptions = papers.some((p) => p.key === paper) ? papers : [{ key: paper, name: paper }, ...papers];
  const bindings = ["none", ...Object.keys(settings.data?.bindingPerUnit ?? {}).filter((k) => k !== "none")];

  return (
    <>
      <FormDialog
        open={!sale.settling}
        onClose={onClose}
        title="سفارش چاپ"
        wide
        submitLabel="دریافت بیعانه و ثبت"
        submitDisabled={!ready}
        missing={[dueAt === null && "موعد تحویل"]}
        submitDisabledReason={
          sale.quote === null
            ? (canQuote ? "ابتدا «برآورد قیمت» را بزنید" : "مشتری، عنوان کار، تیراژ و تعداد در فرم را کامل کنید")
            : undefined
        }
        onSubmit={register}
        successMessage={registered}
        secondaryActions={[{ label: "برآورد قیمت", disabled: !canQuote, loading: sale.quoting, onClick: () => void sale.ask() }]}
      >
        <QueryError query={settings} />
        <div className="grid gap-3 md:grid-cols-2">
          <Field label="مشتری">
            <PersonPicker label="مشتری" value={person} onChange={setPerson} />
          </Field>
          <Field label="عنوان کار">
            <Input value={title} onChange={(e) => setTitle(e.target.value)} />
          </Field>
          <Field label="تیراژ">
            <NumberInput aria-label="تیراژ" rule="count" text={qty} onTextChange={(t) => setQty(t)} />
          </Field>
          <Field label="تعداد در فرم">
            <NumberInput aria-label="تعداد در فرم" rule="count" text={ups} onTextChange={(t) => setUps(t)} />
          </Field>
          <Field label="کاغذ">
            <Select value={paper} onChange={(e) => setPaper(e.target.value)}>
              {paperOptions.map((p) => (
                <option key={p.key} value={p.key}>
                  {p.name}
                </option>
              ))}
            </Select>
          </Field>
          <Field label="رنگ">
            <Select value={String(colors)} onChange={(e) => setColors(Number(e.target.value))}>
              {[1, 2, 4].map((c) => (
                <option key={c} value={c}>{`${toPersianDigits(c)} رنگ`}</option>
              ))}
            </Select>
          </Field>
          <Field label="رو">
            <Select value={String(sides)} onChange={(e) => setSides(Number(e.target.value))}>
              <option value="1">یک رو</option>
              <option value="2">دو رو</option>
            </Select>
          </Field>
          <Field label="صحافی">
            <Select value={binding} onChange={(e) => setBinding(e.target.value)}>
              {bindings.map((b) => (
                <option key={b} value={b}>
                  {bindingLabel(b)}
                </option>
              ))}
            </Select>
          </Field>
          <label className="flex items-center gap-2 text-sm">
            <input type="checkbox" checked={laminate} onChange={(e) => setLaminate(e.target.checked)} /> سلفون
          </label>
          <Field label="قیمت توافقی (خالی = برآورد)">
            <MoneyInput value={price} onValueChange={setPrice} />
          </Field>
          <Field label="موعد تحویل">
            <DateInput value={day} onValueChange={setDay} />
          </Field>
        </div>
        {sale.quote && (
          <div className="mt-3">
            <QuoteBox quote={sale.quote} />
          </div>
        )}
      </FormDialog>
      {sale.dialog}
    </>
  );
}
