"use client";

import { Plus, Trash2 } from "lucide-react";
import { useQueryClient } from "@tanstack/react-query";
import { Button, Field, FormDialog, Money, NumberInput, QueryError, Select, useFormFilledFrom, useFormState, useRowEditor, type RecordQuery } from "@/frame/ui";
import { localNoonTimestamp, todayIso } from "@/frame/inputs";
import { toPersianDigits, type IsoDate } from "@/framework/value";
import { useQuotedSale } from "@/shared/settlement";
import { type Person, personField } from "@/shared/lookups";
import { RUG_WASH_SERVICES, RUG_WHOLE_RULE, rugWhole, type RugWashService } from "./model";
import { type RugWashRates } from "./shared";
import { quoteWash, receiveWash, saveWashRates, type WashQuoteBody, washSaleSettlement } from "./queries";

interface RugRow {
  width: string;
  length: string;
  service: RugWashService;
}

const firstRow = (): RugRow => ({ width: "200", length: "300", service: "wash" });
const addedRow = (): RugRow => ({ width: "150", length: "225", service: "wash" });
const anyRow = () => true;

export function IntakeDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const form = useFormState(() => ({ person: null as Person | null, day: todayIso() as IsoDate | null, pickupFee: 0n as bigint | null, address: "" }));
  const { person, day, pickupFee, address } = form.values;
  const rows = useRowEditor<RugRow>({ empty: addedRow, initial: () => [firstRow()], isValid: anyRow });

  const quoteBody: WashQuoteBody = {
    personId: person?.id ?? "",
    rugs: rows.rows.map((r) => ({ widthCm: rugWhole(r.width), lengthCm: rugWhole(r.length), service: r.service })),
    pickupFee: (pickupFee ?? 0n).toString(),
  };
  // Every priced input: the customer, each rug row (an added row is priced too) and the pickup fee.
  const sale = useQuotedSale<{ total: string }>({
    inputs: quoteBody,
    quote: () => quoteWash(quoteBody),
    amount: (q) => q.total,
    allowCredit: true,
    sale: () => washSaleSettlement(quoteBody),
    title: "",
    success: "",
  });
  const ready = person !== null && sale.quote !== null && day !== null;

  const save = async () => {
    if (!ready) return false;
    const answer = await receiveWash(qc, {
      ...quoteBody,
      dueAt: localNoonTimestamp(day),
      ...(address.trim() ? { address: address.trim() } : {}),
    });
    return `پذیرش ${toPersianDigits(answer?.number ?? "")} ثبت شد`;
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="پذیرش فرش برای شستشو"
      submitLabel="ثبت پذیرش"
      submitDisabled={!ready}
      missing={[person === null && "مشتری", day === null && "تاریخ تحویل"]}
      submitDisabledReason={sale.quote === null ? "ابتدا «محاسبه» را بزنید" : undefined}
      onSubmit={save}
      successMessage={(text) => text as string}
      secondaryActions={[{ label: "محاسبه", disabled: person === null, loading: sale.quoting, onClick: () => void sale.ask() }]}
      form={form}
      columns={2}
      fields={[
        personField<typeof form.values>("person", { label: "مشتری" }),
        { kind: "date", name: "day", label: "تاریخ تحویل" },
        { kind: "money", name: "pickupFee", label: "ایاب و ذهاب" },
        { kind: "text", name: "address", label: "نشانی" },
      ]}
    >
      <div className="mt-3 space-y-2">
        {rows.rows.map((row, i) => {
          const n = toPersianDigits(i + 1);
          return (
            <div key={rows.keys[i]} className="flex flex-wrap items-end gap-2">
              <Field label="عرض (سانتی‌متر)">
                <NumberInput
                  aria-label={`عرض فرش ${n}`}
                  rule={RUG_WHOLE_RULE}
                  text={row.width}
                  onTextChange={(width) => rows.update(i, { width })}
                />
              </Field>
              <Field label="طول">
                <NumberInput
                  aria-label={`طول فرش ${n}`}
                  rule={RUG_WHOLE_RULE}
                  text={row.length}
                  onTextChange={(length) => rows.update(i, { length })}
                />
              </Field>
              <Field label="خدمت">
                <Select
                  aria-label={`خدمت فرش ${n}`}
                  value={row.service}
                  onChange={(e) => rows.update(i, { service: e.target.value as RugWashService })}
                >
                  {RUG_WASH_SERVICES.map((s) => (
                    <option key={s.value} value={s.value}>
                      {s.label}
                    </option>
                  ))}
                </Select>
              </Field>
              <Button variant="ghost" aria-label={`حذف فرش ${n}`} disabled={!rows.canRemove} onClick={() => rows.remove(i)}>
                <Trash2 className="size-4" aria-hidden />
              </Button>
            </div>
          );
        })}
        <Button variant="secondary" size="sm" onClick={rows.add}>
          <Plus className="size-4" aria-hidden />
          فرش
        </Button>
      </div>
      {sale.quote && (
        <p className="mt-3 rounded-lg bg-gray-50 p-3 text-sm font-medium dark:bg-gray-800" data-testid="wash-quote">
          {"مبلغ کل "}
          <Money value={sale.quote.total} />
        </p>
      )}
    </FormDialog>
  );
}

const RATE_FIELDS: ReadonlyArray<{ key: keyof RugWashRates; label: string }> = [
  ...RUG_WASH_SERVICES.map((s) => ({ key: s.value, label: s.label })),
  { key: "minCharge", label: "حداقل هزینه هر فرش" },
];

function amountOrNull(text: string | undefined): bigint | null {
  return text !== undefined && /^\d+$/.test(text) ? BigInt(text) : null;
}

function ratesForm(rates: RugWashRates | null): Record<keyof RugWashRates, bigint | null> {
  return {
    wash: amountOrNull(rates?.wash),
    "wash-repair": amountOrNull(rates?.["wash-repair"]),
    fringe: amountOrNull(rates?.fringe),
    minCharge: amountOrNull(rates?.minCharge),
  };
}

export function RatesDialog({
  query,
  onClose,
}: {
  /** The rates' query; the dialog opens once it has read or failed. */
  query: Pick<RecordQuery<RugWashRates>, "data" | "isError" | "error" | "refetch">;
  onClose: () => void;
}) {
  const rates = query.data ?? null;
  const qc = useQueryClient();
  const form = useFormState<Record<keyof RugWashRates, bigint | null>>(() => ratesForm(rates));
  const values = form.values;
  // Rates read by a retry inside the dialog fill its boxes then.
  useFormFilledFrom(form, rates, ratesForm);

  const save = async () => {
    const body = Object.fromEntries(RATE_FIELDS.map((f) => [f.key, (values[f.key] ?? 0n).toString()]));
    await saveWashRates(qc, body);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="نرخ‌های قالیشویی (هر متر مربع)"
      submitLabel="ذخیره"
      submitDisabled={!rates}
      onSubmit={save}
      successMessage="نرخ‌ها ذخیره شد"
      form={form}
      fields={RATE_FIELDS.map((f) => ({ kind: "money" as const, name: f.key, label: f.label, hidden: !rates }))}
    >
      {!rates && <QueryError query={query} />}
    </FormDialog>
  );
}
