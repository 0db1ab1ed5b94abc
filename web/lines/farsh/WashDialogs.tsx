"use client";

import { useState } from "react";
import { Plus, Trash2 } from "lucide-react";
import { useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import {
  Button,
  ErrorState,
  Field,
  FormDialog,
  Input,
  Money,
  MoneyInput,
  NumberInput,
  Select,
  useRowEditor,
} from "@/frame/ui";
import { DateInput, localNoonTimestamp, todayIso } from "@/frame/inputs";
import { toPersianDigits, type IsoDate } from "@/framework/value";
import { useQuotedSale } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { RUG_WASH_SERVICES, RUG_WHOLE_RULE, rugWhole, type RugWashService } from "./model";
import { FARSH_SETTINGS_KEY, WRITE_KEYS, type RugWashRates } from "./shared";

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
  const [person, setPerson] = useState<Person | null>(null);
  const [day, setDay] = useState<IsoDate | null>(() => todayIso());
  const [pickupFee, setPickupFee] = useState<bigint | null>(0n);
  const [address, setAddress] = useState("");
  const rows = useRowEditor<RugRow>({ empty: addedRow, initial: () => [firstRow()], isValid: anyRow });

  const quoteBody = {
    personId: person?.id ?? "",
    rugs: rows.rows.map((r) => ({ widthCm: rugWhole(r.width), lengthCm: rugWhole(r.length), service: r.service })),
    pickupFee: (pickupFee ?? 0n).toString(),
  };
  // Every priced input: the customer, each rug row (an added row is priced too) and the pickup fee.
  const sale = useQuotedSale<{ total: string }>({
    inputs: quoteBody,
    quote: () => apiRequest<{ total: string }>("/farsh/washes/quote", { method: "POST", body: quoteBody }),
    amount: (q) => q.total,
    allowCredit: true,
    sale: () => ({ path: "/farsh/washes", body: quoteBody }),
    title: "",
    success: "",
    invalidate: WRITE_KEYS,
  });
  const ready = person !== null && sale.quote !== null && day !== null;

  const save = async () => {
    if (!ready) return false;
    const answer = await apiRequest<{ number: number }>("/farsh/washes", {
      method: "POST",
      body: {
        ...quoteBody,
        dueAt: localNoonTimestamp(day),
        ...(address.trim() ? { address: address.trim() } : {}),
      },
    });
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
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
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="مشتری">
          <PersonPicker label="مشتری" value={person} onChange={setPerson} />
        </Field>
        <Field label="تاریخ تحویل">
          <DateInput value={day} onValueChange={setDay} />
        </Field>
        <Field label="ایاب و ذهاب">
          <MoneyInput value={pickupFee} onValueChange={setPickupFee} />
        </Field>
        <Field label="نشانی">
          <Input value={address} onChange={(e) => setAddress(e.target.value)} />
        </Field>
      </div>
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

export function RatesDialog({
  rates,
  error,
  onRetry,
  onClose,
}: {
  rates: RugWashRates | null;
  error: string | null;
  onRetry: () => void;
  onClose: () => void;
}) {
  const qc = useQueryClient();
  const [values, setValues] = useState<Record<keyof RugWashRates, bigint | null>>(() => ({
    wash: amountOrNull(rates?.wash),
    "wash-repair": amountOrNull(rates?.["wash-repair"]),
    fringe: amountOrNull(rates?.fringe),
    minCharge: amountOrNull(rates?.minCharge),
  }));

  const save = async () => {
    const body = Object.fromEntries(RATE_FIELDS.map((f) => [f.key, (values[f.key] ?? 0n).toString()]));
    await apiRequest("/farsh/settings", { method: "PUT", body });
    await invalidateAfterWrite(qc, FARSH_SETTINGS_KEY);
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
    >
      {rates ? (
        <div className="grid gap-3">
          {RATE_FIELDS.map((f) => (
            <Field key={f.key} label={f.label}>
              <MoneyInput value={values[f.key]} onValueChange={(v) => setValues((s) => ({ ...s, [f.key]: v }))} />
            </Field>
          ))}
        </div>
      ) : (
        <ErrorState message={error ?? ""} onRetry={onRetry} />
      )}
    </FormDialog>
  );
}
