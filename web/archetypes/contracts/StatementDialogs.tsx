"use client";

import { useQueryClient } from "@tanstack/react-query";
import {
  Code,
  DateInput,
  Field,
  FormDialog,
  Input,
  Money,
  MoneyInput,
  NumberInput,
  Table,
  TableHead,
  Td,
  jalaliText,
  todayIso,
  useFormState,
  type FormState,
  ViewDialog,
} from "@/frame/ui";
import { formatMoney, readTypedNumber, toPersianDecimal, toPersianDigits, type IsoDate } from "@/framework/value";
import { amountOf, bpText, lastApproved, rowValue, type BoqItem, type Contract, type ProgressStatement } from "./model";
import { addStatement, type StatementBody } from "./queries";

interface StatementForm {
  date: IsoDate | null;
  title: string;
  /** The cumulative quantity typed for each line of the bill of quantities, by its id. */
  quantities: Record<string, string>;
  cumulative: bigint | null;
  other: bigint | null;
  otherNote: string;
}

/** The cumulative quantities done by each line of the bill of quantities, beside the contract's and the last approved. */
function QuantitiesTable({ boq, base, form }: { boq: BoqItem[]; base: ProgressStatement | null; form: FormState<StatementForm> }) {
  const { quantities } = form.values;
  return (
    <Table>
      <TableHead columns={["شرح", "واحد", "مقدار پیمان", "تجمعی قبلی", "تجمعی تا این دوره"]} />
      <tbody>
        {boq.map((b) => {
          const previous = base?.quantities?.find((q) => String(q.boqItemId) === String(b.id))?.qty ?? "0";
          return (
            <tr key={String(b.id)}>
              <Td>{b.description}</Td>
              <Td>{b.unit}</Td>
              <Td>{toPersianDecimal(b.qty)}</Td>
              <Td>{toPersianDecimal(previous)}</Td>
              <Td>
                <NumberInput
                  aria-label={`تجمعی ${b.description}`}
                  rule="plainQuantity"
                  text={quantities[String(b.id)] ?? ""}
                  onTextChange={(text) => form.set("quantities", { ...quantities, [String(b.id)]: text })}
                />
              </Td>
            </tr>
          );
        })}
      </tbody>
    </Table>
  );
}

export function StatementDialog({ contract, onClose }: { contract: Contract; onClose: () => void }) {
  const qc = useQueryClient();
  const base = lastApproved(contract.statements ?? []);
  const boq = contract.boq ?? [];
  const form = useFormState<StatementForm>(() => ({
    date: todayIso(),
    title: "",
    quantities: Object.fromEntries(
      boq.map((b) => [String(b.id), base?.quantities?.find((q) => String(q.boqItemId) === String(b.id))?.qty ?? ""]),
    ),
    cumulative: base ? amountOf(base.cumulative) : null,
    other: null,
    otherNote: "",
  }));
  const { date, title, quantities, cumulative, other, otherNote } = form.values;
  const readings = boq.map((b) => ({ id: b.id, read: readTypedNumber(quantities[String(b.id)] ?? "", "plainQuantity") }));
  const ready = !!date && readings.every((r) => r.read.ok);

  const save = async () => {
    if (!ready || !date) return false;
    const body: StatementBody = { date };
    if (title.trim()) body.title = title.trim();
    if (boq.length > 0) {
      body.quantities = readings.flatMap(({ id, read }) =>
        read.ok && read.value !== null && read.value > 0n ? [{ boqItemId: id, qty: read.text }] : [],
      );
    } else {
      body.cumulative = (cumulative ?? 0n).toString();
    }
    if (other !== null) body.otherDeductions = other.toString();
    if (otherNote.trim()) body.otherNote = otherNote.trim();
    await addStatement(qc, contract.id, body);
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title={`صورت‌وضعیت شماره ${toPersianDigits((contract.statements?.length ?? 0) + 1)}`}
      submitLabel="ثبت پیش‌نویس"
      submitDisabled={!ready}
      missing={[!date && "تاریخ"]}
      submitDisabledReason={readings.some((r) => !r.read.ok) ? "مقادیر تجمعی ردیف‌ها را اصلاح کنید" : undefined}
      onSubmit={save}
      successMessage="پیش‌نویس صورت‌وضعیت ثبت شد"
      form={form}
      columns={2}
      fields={[
        {
          kind: "custom",
          key: "date",
          render: ({ values, set }) => (
            <Field label="تاریخ">
              <DateInput aria-label="تاریخ صورت‌وضعیت" value={values.date} onValueChange={(v) => set("date", v)} />
            </Field>
          ),
        },
        {
          kind: "custom",
          key: "title",
          render: ({ values, set }) => (
            <Field label="عنوان دوره">
              <Input
                aria-label="عنوان صورت‌وضعیت"
                placeholder="مثلاً موقت شماره ۲ — مهر"
                value={values.title}
                onChange={(e) => set("title", e.target.value)}
              />
            </Field>
          ),
        },
        {
          kind: "custom",
          key: "done",
          // With a bill of quantities the work is typed by line; without, as one cumulative amount.
          render: (state) => (
            <div className="sm:col-span-2">
              {boq.length > 0 ? (
                <QuantitiesTable boq={boq} base={base} form={state} />
              ) : (
                <Field label="مبلغ تجمعی کارکرد تا این دوره">
                  <MoneyInput aria-label="مبلغ تجمعی کارکرد" value={state.values.cumulative} onValueChange={(v) => state.set("cumulative", v)} />
                </Field>
              )}
            </div>
          ),
        },
        { kind: "money", name: "other", label: "سایر کسورات" },
        { kind: "text", name: "otherNote", label: "شرح سایر کسورات", placeholder: "مصالح تحویلی کارفرما، جریمه تأخیر، …" },
      ]}
    />
  );
}

export function PrintDialog({ contract, statement, onClose }: { contract: Contract; statement: ProgressStatement; onClose: () => void }) {
  const boq = contract.boq ?? [];
  const rows = (statement.quantities ?? []).flatMap((q) => {
    const item = boq.find((b) => String(b.id) === String(q.boqItemId));
    return item ? [{ item, qty: q.qty }] : [];
  });
  const summary: [string, string, boolean?][] = [
    ["کارکرد تجمعی تا این صورت‌وضعیت", statement.cumulative],
    ["کسر می‌شود: کارکرد تجمعی قبلی", statement.previous],
    ["کارکرد این دوره", statement.gross],
    ["مالیات بر ارزش افزوده", statement.vat],
    [`کسر حسن انجام کار (${bpText(contract.retentionBp)})`, statement.retention],
    [`کسر بیمه (${bpText(contract.insuranceBp)})`, statement.insurance],
    [`علی‌الحساب مالیات (${bpText(contract.taxBp)})`, statement.tax],
    ["استهلاک پیش‌پرداخت", statement.advanceRecovery],
    [`سایر کسورات${statement.otherNote ? ` (${statement.otherNote})` : ""}`, statement.otherDeductions],
    ["خالص قابل پرداخت", statement.payable, true],
  ];

  return (
    <ViewDialog
      open
      wide
      onClose={onClose}
      title={`صورت‌وضعیت ${toPersianDigits(statement.number)}`}
      actions={[{ label: "چاپ / PDF", onClick: () => window.print() }]}
    >
      <section className="print-area flex flex-col gap-3 text-sm" data-testid="statement-print">
        <h3 className="text-base font-bold">
          {`صورت‌وضعیت شماره ${toPersianDigits(statement.number)}${statement.title ? ` — ${statement.title}` : ""}`}
        </h3>
        <p>
          {`پروژه: ${contract.title}، کارفرما: ${contract.employer}، قرارداد ${toPersianDigits(contract.number)} به مبلغ ${formatMoney(
            amountOf(contract.amount),
          )}، تاریخ ${jalaliText(statement.date)}`}
        </p>
        {rows.length > 0 && (
          <Table>
            <TableHead columns={["کد", "شرح", "واحد", "بهای واحد", "مقدار تجمعی", "مبلغ"]} />
            <tbody>
              {rows.map(({ item, qty }) => (
                <tr key={String(item.id)}>
                  <Td>
                    <Code>{item.code}</Code>
                  </Td>
                  <Td>{item.description}</Td>
                  <Td>{item.unit}</Td>
                  <Td>
                    <Money value={item.unitPrice} />
                  </Td>
                  <Td>{toPersianDecimal(qty)}</Td>
                  <Td>
                    <Money value={rowValue(qty, item.unitPrice)} />
                  </Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
        <table className="w-full max-w-md">
          <tbody>
            {summary.map(([label, value, bold]) => (
              <tr key={label} className={bold ? "font-bold" : undefined}>
                <td className="py-0.5">{label}</td>
                <td className="py-0.5 text-end">
                  <Money value={value} />
                </td>
              </tr>
            ))}
          </tbody>
        </table>
        <div className="mt-8 grid grid-cols-3 text-center">
          <span>پیمانکار</span>
          <span>دستگاه نظارت</span>
          <span>کارفرما</span>
        </div>
      </section>
    </ViewDialog>
  );
}
