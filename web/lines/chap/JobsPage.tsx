"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  DateInput,
  Field,
  FormDialog,
  Input,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  Select,
  StageButton,
  Table,
  Td,
  Th,
  findStage,
  localNoonTimestamp,
  todayIso,
  type Stage,
} from "@/frame/ui";
import { sendKeyed, useDeliveryStep, useMoneySubmission, useQuotedSale } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { formatJalali, formatMoney, joinParts, readTypedNumber, toPersianDigits, type IsoDate } from "@/framework/value";
import { CancelOrderButton, lineMeasure, rialsOrZero } from "@/archetypes/shared/lineKit";
import { chapSettingsQuery, printJobsQuery } from "./queries";

/** A row of the print shop's job list. */
export interface PrintJob {
  id: string;
  number: number | string;
  title: string;
  customer: string;
  spec: { qty: number; colors: number; sides: number };
  dueAt: string;
  late: boolean;
  total: string;
  remaining: string;
  margin: string;
  status: string;
  approvedBy?: string | null;
  approvedVia?: string | null;
}

/** The service's estimate of a job. */
export interface PrintQuote {
  sheets: number;
  plates: number;
  impressions: number;
  paperCost: string;
  plateCost: string;
  pressCost: string;
  laminateCost: string;
  bindingCost: string;
  cost: string;
  price: string;
  total: string;
  minDeposit: string;
}

export interface PrintShopSettings {
  papers: Array<{ key: string; name: string }>;
  bindingPerUnit: Record<string, string>;
}

export const PRINT_JOBS_KEY = ["print-jobs"] as const;
export const CHAP_SETTINGS_KEY = ["chap-settings"] as const;
const WRITES = [PRINT_JOBS_KEY];

/** A job's stages: the button on a stage reaches the next one. */
export const PRINT_STAGES: readonly Stage[] = [
  { value: "design", label: "طراحی", tone: "blue", next: "proof", button: "ارسال نمونه" },
  { value: "proof", label: "منتظر تأیید طرح", tone: "amber", next: "approved", button: "تأیید طرح" },
  { value: "approved", label: "طرح تأیید شد", tone: "blue", next: "printing", button: "شروع چاپ" },
  { value: "printing", label: "در حال چاپ", tone: "blue", next: "finishing", button: "صحافی" },
  { value: "finishing", label: "صحافی و برش", tone: "blue", next: "ready", button: "آماده شد" },
  { value: "ready", label: "آماده تحویل", tone: "blue", next: "delivered", button: "تحویل" },
  { value: "delivered", label: "تحویل شد", tone: "green" },
  { value: "cancelled", label: "لغو", tone: "neutral" },
];

const CANCELLABLE = new Set(["design", "proof"]);

const BINDING_LABELS: Record<string, string> = { none: "بدون صحافی", staple: "منگنه", glue: "چسب گرم", spiral: "فنر" };
/** A binding's name; a key without one is shown as it stands. */
export const bindingLabel = (key: string) => BINDING_LABELS[key] ?? key;

const APPROVAL_CHANNELS = ["حضوری", "واتساپ", "ایمیل", "تلفنی"] as const;


/** A typed whole number of the print details: 0 when empty, null when it does not read. */
export function specNumber(text: string): number | null {
  const read = readTypedNumber(text, "count");
  if (!read.ok) return null;
  return read.value === null ? 0 : Number(read.text);
}

/** Printed sides: two only for 2, else one. */
export const sidesOf = (n: number | null | undefined) => (n === 2 ? 2 : 1);
const sidesText = (n: number) => (n === 2 ? "دو رو" : "یک رو");

const jobPath = (id: string) => `/chap/jobs/${encodeURIComponent(id)}/advance`;

export function JobsPage() {
  const { can } = useSession();
  const acting = can("sales.invoice.create");
  const list = useQuery(printJobsQuery());
  const delivery = useDeliveryStep({ invalidate: WRITES });
  const [adding, setAdding] = useState(false);
  const [approving, setApproving] = useState<PrintJob | null>(null);

  return (
    <div className="space-y-4">
      <PageHeader
        title="سفارش‌های چاپ"
        description="برآورد قیمت، تأیید طرح، مراحل تولید و سود هر سفارش"
        actions={
          acting && (
            <Button onClick={() => setAdding(true)}>
              <Plus className="size-4" aria-hidden /> سفارش چاپ
            </Button>
          )
        }
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "سفارشی ثبت نشده" }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>شماره</Th>
                  <Th>سفارش</Th>
                  <Th>موعد</Th>
                  <Th>مبلغ</Th>
                  <Th>سود</Th>
                  <Th>مرحله</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((job) => (
                  <JobRow key={job.id} job={job} acting={acting} delivery={delivery} onApprove={() => setApproving(job)} />
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {delivery.dialog}
      {adding && <NewJobDialog onClose={() => setAdding(false)} />}
      {approving && <ApprovalDialog job={approving} onClose={() => setApproving(null)} />}
    </div>
  );
}

function JobRow({
  job,
  acting,
  delivery,
  onApprove,
}: {
  job: PrintJob;
  acting: boolean;
  delivery: ReturnType<typeof useDeliveryStep>;
  onApprove: () => void;
}) {
  const stage = findStage(PRINT_STAGES, job.status);
  const number = toPersianDigits(job.number);
  const sides = sidesOf(job.spec?.sides);

  return (
    <tr data-testid={`print-job-${job.number}`}>
      <Td>{number}</Td>
      <Td>
        <div>{job.title}</div>
        <div className="text-xs text-gray-500 dark:text-gray-400">
          {joinParts([
            job.customer,
            `تیراژ ${lineMeasure(job.spec?.qty ?? 0, 0)}`,
            `${toPersianDigits(job.spec?.colors ?? "")} رنگ ${sidesText(sides)}`,
          ])}
        </div>
      </Td>
      <Td>
        {job.dueAt ? formatJalali(new Date(job.dueAt), "d MMMM") : "—"}
        {job.late && (
          <span className="ms-1">
            <Badge tone="red">دیرکرد</Badge>
          </span>
        )}
      </Td>
      <Td>
        <Money value={job.total} />
        <div className="text-xs text-gray-500 dark:text-gray-400">
          {"مانده "}
          <Money value={job.remaining} />
        </div>
      </Td>
      <Td>
        <Money value={job.margin} colored />
      </Td>
      <Td>
        <Badge tone={stage?.tone ?? "blue"}>{stage?.label ?? job.status}</Badge>
        {job.approvedBy && (
          <div className="text-xs text-gray-500 dark:text-gray-400">{`تأیید: ${job.approvedBy} (${job.approvedVia ?? ""})`}</div>
        )}
      </Td>
      <Td>
        {acting && (
          <div className="flex flex-wrap gap-2">
            <StageButton
              stages={PRINT_STAGES}
              value={job.status}
              path={jobPath(job.id)}
              number={job.number}
              invalidate={WRITES}
              delivery={{ to: "delivered", step: delivery, remaining: job.remaining, title: `تحویل سفارش ${number}` }}
              onHand={(next) => {
                if (next.value !== "approved") return false;
                onApprove();
                return true;
              }}
            />
            {CANCELLABLE.has(job.status) && <CancelOrderButton path={jobPath(job.id)} number={job.number} invalidate={WRITES} />}
          </div>
        )}
      </Td>
    </tr>
  );
}

function ApprovalDialog({ job, onClose }: { job: PrintJob; onClose: () => void }) {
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

const money = (value: string) => formatMoney(rialsOrZero(value));

function QuoteBox({ quote }: { quote: PrintQuote }) {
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

function NewJobDialog({ onClose }: { onClose: () => void }) {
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
        onSubmit={register}
        successMessage={registered}
        secondaryActions={[{ label: "برآورد قیمت", disabled: !canQuote, loading: sale.quoting, onClick: () => void sale.ask() }]}
      >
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
