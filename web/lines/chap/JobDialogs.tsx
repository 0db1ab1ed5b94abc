"use client";

import { useQuery, useQueryClient } from "@tanstack/react-query";
import {
  Field,
  FormDialog,
  NumberInput,
  localNoonTimestamp,
  todayIso,
  QueryError,
  useFormState,
  type FormField,
} from "@/frame/ui";
import { sendKeyed, useMoneySubmission, useQuotedSale } from "@/shared/settlement";
import { personField, type Person } from "@/shared/lookups";
import { formatMoney, joinParts, toPersianDigits, type IsoDate, serviceRialOrZero } from "@/framework/value";
import { approveDesign, chapSettingsQuery, printJobRequest, printJobsWritten, quotePrintJob, type PrintJobBody, printJobSettlement } from "./queries";
import {
  bindingLabel,
  APPROVAL_CHANNELS,
  specNumber,
  sidesOf,
  type PrintJob,
  type PrintQuote,
} from "./model";

export function ApprovalDialog({ job, onClose }: { job: PrintJob; onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState(() => ({ by: job.customer ?? "", via: APPROVAL_CHANNELS[0] as string }));
  const { by, via } = form.values;
  const submit = async () => {
    await approveDesign(qc, job.id, { approvedBy: by.trim(), approvedVia: via });
  };
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`تأیید طرح — ${job.title}`}
      submitLabel="ثبت تأیید"
      form={form}
      fields={[
        { kind: "text", name: "by", label: "تأییدکننده", autoFocus: true },
        { kind: "select", name: "via", label: "روش تأیید", options: APPROVAL_CHANNELS.map((c) => ({ value: c, label: c })) },
      ]}
      submitDisabled={by.trim() === ""}
      missing={[by.trim() === "" && "تأییدکننده"]}
      onSubmit={submit}
      successMessage="طرح تأیید شد"
    />
  );
}

export const money = (value: string) => formatMoney(serviceRialOrZero(value));

export function QuoteBox({ quote }: { quote: PrintQuote }) {
  const n = (v: number) => toPersianDigits(v ?? 0);
  const costs = [`کاغذ ${money(quote.paperCost)}`, `زینک ${money(quote.plateCost)}`, `چاپ ${money(quote.pressCost)}`];
  if (serviceRialOrZero(quote.laminateCost) !== 0n) costs.push(`سلفون ${money(quote.laminateCost)}`);
  if (serviceRialOrZero(quote.bindingCost) !== 0n) costs.push(`صحافی ${money(quote.bindingCost)}`);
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

interface JobForm {
  person: Person | null;
  title: string;
  qty: string;
  ups: string;
  paper: string;
  colors: string;
  sides: string;
  laminate: boolean;
  binding: string;
  price: bigint | null;
  day: IsoDate | null;
}

const COLOR_OPTIONS = [1, 2, 4].map((c) => ({ value: String(c), label: `${toPersianDigits(c)} رنگ` }));
const SIDE_OPTIONS = [
  { value: "1", label: "یک رو" },
  { value: "2", label: "دو رو" },
];

/** A count named by its label alone: the box draws its grouped reading and refusal inside the label. */
const countField = (name: "qty" | "ups", label: string): FormField<JobForm> => ({
  kind: "custom",
  key: name,
  render: ({ values, set }) => (
    <Field label={label}>
      <NumberInput aria-label={label} rule="count" text={values[name]} onTextChange={(t) => set(name, t)} />
    </Field>
  ),
});

export function NewJobDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const settings = useQuery(chapSettingsQuery());
  const direct = useMoneySubmission();
  const form = useFormState<JobForm>(() => ({
    person: null,
    title: "",
    qty: "1000",
    ups: "4",
    paper: "gloss150",
    colors: "4",
    sides: "2",
    laminate: false,
    binding: "none",
    price: null,
    day: todayIso(),
  }));
  const { person, title, qty, ups, paper, laminate, binding, price, day } = form.values;
  const colors = Number(form.values.colors);
  const sides = Number(form.values.sides);

  const qtyN = specNumber(qty);
  const upsN = specNumber(ups);
  const body: PrintJobBody = {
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
    quote: () => quotePrintJob(body),
    amount: (q) => q.minDeposit,
    allowCredit: false,
    mode: false,
    sale: () => printJobSettlement(body, dueAt),
    title: "بیعانه سفارش چاپ (حداقل)",
    success: registered,
    closeOnFailure: true,
    onSold: onClose,
  });

  const canQuote = person !== null && title.trim().length >= 2 && qtyN !== null && upsN !== null;
  const ready = sale.quote !== null && dueAt !== null;

  // No deposit is due: nothing to settle (a settlement of 0 without credit cannot be confirmed).
  const register = async () => {
    if (!ready || !sale.quote) return false;
    if (serviceRialOrZero(sale.quote.minDeposit) > 0n) {
      sale.settle();
      return false;
    }
    const answer = await direct.attempt(printJobRequest(body, dueAt, []), sendKeyed);
    await printJobsWritten(qc);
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
        form={form}
        columns={2}
        fields={[
          { kind: "custom", key: "settings-error", render: () => <QueryError query={settings} /> },
          personField<JobForm>("person", { label: "مشتری" }),
          { kind: "text", name: "title", label: "عنوان کار" },
          countField("qty", "تیراژ"),
          countField("ups", "تعداد در فرم"),
          { kind: "select", name: "paper", label: "کاغذ", options: paperOptions.map((p) => ({ value: p.key, label: p.name })) },
          { kind: "select", name: "colors", label: "رنگ", options: COLOR_OPTIONS },
          { kind: "select", name: "sides", label: "رو", options: SIDE_OPTIONS },
          { kind: "select", name: "binding", label: "صحافی", options: bindings.map((b) => ({ value: b, label: bindingLabel(b) })) },
          { kind: "check", name: "laminate", label: "سلفون" },
          { kind: "money", name: "price", label: "قیمت توافقی (خالی = برآورد)" },
          { kind: "date", name: "day", label: "موعد تحویل" },
        ]}
      >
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
