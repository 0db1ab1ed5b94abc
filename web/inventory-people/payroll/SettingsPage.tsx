"use client";

import { useEffect, useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Button, ScopeAction, Card, CodeInput, Field, Input, LoadingState, MoneyInput, NumberInput, PageHeader, Select, useBusyAction, RecordView } from "@/frame/ui";
import { bpToPercentText, readTypedNumber, toPersianDigits, type NumberRule } from "@/framework/value";
import { addBracket, bracketsRemovable, currentPeriod, type TaxBracket } from "./vocabulary";
import { payrollParamsQuery, saveParams, saveWorkshop, workshopQuery } from "./queries";
import { AMOUNTS, NUMBERS, RATES, type PayrollParams, type Workshop } from "./model";

export const PAYROLL_PARAMS_KEY = "payroll-params";
export const WORKSHOP_KEY = "payroll-workshop";

export type { PayrollParams };


interface BracketRow {
  upTo: bigint | null;
  rateText: string;
}
interface ParamsForm {
  amounts: Record<string, bigint | null>;
  rates: Record<string, string>;
  numbers: Record<string, string>;
  brackets: BracketRow[];
}

function toForm(p: Partial<PayrollParams>): ParamsForm {
  const amounts: Record<string, bigint | null> = {};
  for (const [k] of AMOUNTS) amounts[k] = BigInt(p[k] || "0");
  const rates: Record<string, string> = {};
  for (const [k] of RATES) rates[k] = bpToPercentText(p[k] ?? 0);
  const numbers: Record<string, string> = {};
  for (const [k] of NUMBERS) numbers[k] = String(p[k] ?? 0);
  const brackets = (p.taxBrackets ?? []).map((b) => ({ upTo: b.upTo === null ? null : BigInt(b.upTo), rateText: bpToPercentText(b.rateBp) }));
  return { amounts, rates, numbers, brackets };
}

/** The form as the service's parameters; the first refused box's message when one is refused. */
export function readParams(form: ParamsForm): { params: PayrollParams } | { error: string } {
  const out: Record<string, unknown> = {};
  for (const [k] of AMOUNTS) out[k] = (form.amounts[k] ?? 0n).toString();
  // A percent read to hundredths is the rate in basis points.
  const read = (text: string, rule: NumberRule, label: string): number | string => {
    const r = readTypedNumber(text, rule);
    if (!r.ok) return `${label}: ${r.error}`;
    return Number(r.value ?? 0n);
  };
  for (const [k, label] of RATES) {
    const v = read(form.rates[k], "percent", label);
    if (typeof v === "string") return { error: v };
    out[k] = v;
  }
  for (const [k, label] of NUMBERS) {
    const v = read(form.numbers[k], "count", label);
    if (typeof v === "string") return { error: v };
    out[k] = v;
  }
  const brackets: TaxBracket[] = [];
  for (const b of form.brackets) {
    const v = read(b.rateText, "percent", "نرخ");
    if (typeof v === "string") return { error: v };
    brackets.push({ upTo: b.upTo === null ? null : b.upTo.toString(), rateBp: v });
  }
  out.taxBrackets = brackets;
  return { params: out as PayrollParams };
}

function ParamsCard({ manage }: { manage: boolean }) {
  const now = currentPeriod().year;
  const [year, setYear] = useState(now);
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const q = useQuery(payrollParamsQuery(year));
  const [form, setForm] = useState<ParamsForm | null>(null);
  useEffect(() => {
    setForm(q.data ? toForm(q.data.params) : null);
  }, [q.data]);
  const reading = form ? readParams(form) : null;

  const setBracket = (i: number, row: Partial<BracketRow>) =>
    setForm((f) => f && { ...f, brackets: f.brackets.map((b, j) => (j === i ? { ...b, ...row } : b)) });
  const insertBracket = () =>
    setForm((f) => {
      if (!f || f.brackets.length === 0) return f;
      const bounds = addBracket(f.brackets.map((b) => ({ upTo: b.upTo === null ? null : b.upTo.toString(), rateBp: 0 })));
      const open = f.brackets[f.brackets.length - 1];
      const added = { upTo: BigInt(bounds[bounds.length - 2].upTo!), rateText: open.rateText };
      return { ...f, brackets: [...f.brackets.slice(0, -1), added, open] };
    });
  const removeBracket = (i: number) => setForm((f) => f && { ...f, brackets: f.brackets.filter((_, j) => j !== i) });

  const save = () => {
    if (!reading || "error" in reading) return;
    void run("save", async () => {
      await saveParams(qc, year, reading.params);
      return "پارامترهای سال ذخیره شد";
    });
  };

  const years = [now + 1, now, now - 1, now - 2];
  const brackets = form?.brackets ?? [];
  return (
    <Card
      title="پارامترهای قانونی سال"
      className="mb-4"
      actions={
        <Select aria-label="سال" value={year} onChange={(e) => setYear(Number(e.target.value))}>
          {years.map((y) => (
            <option key={y} value={y}>
              {toPersianDigits(y)}
            </option>
          ))}
        </Select>
      }
    >
      <RecordView query={q}>
        {(data) =>
          // The edited copy is made from the read just after it arrives: no query's state.
          !form ? (
            <LoadingState />
          ) : (
            <fieldset disabled={!manage}>
              {!data.exact && (
                <p className="mb-3 rounded-lg bg-amber-50 p-3 text-sm text-amber-800 dark:bg-amber-950 dark:text-amber-200">
                  {`مقادیر سال ${toPersianDigits(year)} هنوز ثبت نشده و از آخرین سال قبلی نمایش داده می‌شود. پس از اعلام مصوبه شورای عالی کار و بخشنامه مالیات حقوق، اصلاح و ذخیره کنید.`}
                </p>
              )}
              <div className="grid gap-3 sm:grid-cols-2 lg:grid-cols-3">
                {AMOUNTS.map(([k, label]) => (
                  <Field key={k} label={label}>
                    <MoneyInput aria-label={label} value={form.amounts[k]} onValueChange={(v) => setForm((f) => f && { ...f, amounts: { ...f.amounts, [k]: v } })} />
                  </Field>
                ))}
                {RATES.map(([k, label]) => (
                  <Field key={k} label={`${label} (٪)`}>
                    <NumberInput
                      aria-label={`${label} (٪)`}
                      rule="percent"
                      text={form.rates[k]}
                      onTextChange={(t) => setForm((f) => f && { ...f, rates: { ...f.rates, [k]: t } })}
                    />
                  </Field>
                ))}
                {NUMBERS.map(([k, label]) => (
                  <Field key={k} label={label}>
                    <NumberInput
                      aria-label={label}
                      rule="count"
                      text={form.numbers[k]}
                      onTextChange={(t) => setForm((f) => f && { ...f, numbers: { ...f.numbers, [k]: t } })}
                    />
                  </Field>
                ))}
              </div>
              <h3 className="mb-2 mt-4 font-bold">جدول مالیات حقوق (ماهانه)</h3>
              <div className="space-y-2">
                {brackets.map((b, i) => {
                  const label = b.upTo === null ? "مازاد بر پله قبل" : `پله ${toPersianDigits(i + 1)}: تا مبلغ`;
                  return (
                    <div key={i} className="flex flex-wrap items-end gap-2" data-testid="bracket">
                      <Field label={label}>
                        {b.upTo === null ? (
                          <Input aria-label={label} disabled value="بدون سقف" readOnly />
                        ) : (
                          <MoneyInput aria-label={label} value={b.upTo} onValueChange={(v) => setBracket(i, { upTo: v ?? 0n })} />
                        )}
                      </Field>
                      <Field label="نرخ (٪)">
                        <NumberInput aria-label={`نرخ ${label}`} rule="percent" text={b.rateText} onTextChange={(t) => setBracket(i, { rateText: t })} />
                      </Field>
                      {manage && b.upTo !== null && bracketsRemovable(brackets) && (
                        <Button variant="ghost" size="sm" onClick={() => removeBracket(i)}>
                          حذف
                        </Button>
                      )}
                    </div>
                  );
                })}
              </div>
              {manage && (
                <div className="mt-3 flex flex-wrap gap-2">
                  <Button variant="outline" size="sm" onClick={insertBracket}>
                    + پله جدید
                  </Button>
                  <ScopeAction loading={busy !== null} disabled={!!reading && "error" in reading} onClick={save}>
                    {`ذخیره پارامترهای ${toPersianDigits(year)}`}
                  </ScopeAction>
                </div>
              )}
            </fieldset>
          )
        }
      </RecordView>
    </Card>
  );
}

export type { Workshop };
const WORKSHOP_FIELDS = [
  ["workshopId", "کد کارگاه (۱۰ رقم)", true],
  ["workshopName", "نام کارگاه", false],
  ["employerName", "نام کارفرما", false],
  ["address", "نشانی کارگاه", false],
  ["contractRow", "ردیف پیمان", true],
] as const;

function WorkshopCard({ manage }: { manage: boolean }) {
  const { busy, run } = useBusyAction();
  const qc = useQueryClient();
  const q = useQuery(workshopQuery());
  const [form, setForm] = useState<Workshop | null>(null);
  useEffect(() => {
    if (q.data) {
      setForm({
        workshopId: q.data.workshopId ?? "",
        workshopName: q.data.workshopName ?? "",
        employerName: q.data.employerName ?? "",
        address: q.data.address ?? "",
        contractRow: q.data.contractRow ?? "",
      });
    }
  }, [q.data]);
  const save = () =>
    form &&
    void run("save", async () => {
      await saveWorkshop(qc, form);
      return "مشخصات کارگاه ذخیره شد";
    });
  return (
    <Card title="مشخصات کارگاه (لیست بیمه)">
      {/* A failed load offers no save: the defaults would overwrite the stored identity. */}
      <RecordView query={q}>
        {() =>
          // The edited copy is made from the read just after it arrives: no query's state.
          !form ? (
            <LoadingState />
          ) : (
            <fieldset disabled={!manage}>
              <div className="grid gap-3 sm:grid-cols-2">
                {WORKSHOP_FIELDS.map(([k, label, code]) => (
                  <Field key={k} label={label}>
                    {code ? (
                      <CodeInput aria-label={label} value={form[k]} onChange={(e) => setForm({ ...form, [k]: e.target.value })} />
                    ) : (
                      <Input aria-label={label} value={form[k]} onChange={(e) => setForm({ ...form, [k]: e.target.value })} />
                    )}
                  </Field>
                ))}
              </div>
              {manage && (
                <ScopeAction className="mt-3" loading={busy !== null} onClick={save}>
                  ذخیره
                </ScopeAction>
              )}
            </fieldset>
          )
        }
      </RecordView>
    </Card>
  );
}

export function PayrollSettingsPage() {
  const { can } = useSession();
  const manage = can("payroll.manage");
  return (
    <div>
      <PageHeader title="تنظیمات حقوق و دستمزد" description="پارامترهای سالانه قانون کار و جدول مالیات حقوق؛ مشخصات کارگاه برای لیست بیمه" />
      <ParamsCard manage={manage} />
      <WorkshopCard manage={manage} />
    </div>
  );
}
