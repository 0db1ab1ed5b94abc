"use client";

import { useEffect, useMemo, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import { Button, ScopeAction, Card, Input, NumberInput, Select, useBusyAction, useToast } from "@/frame/ui";
import { matrixEngine } from "@/framework/engines";
import { bpToPercentText, formatMoney, serviceRialOrZero, toPersianDigits } from "@/framework/value";
import { MAX_DIMS, PERCENT_RULE, parseRows, rowsOf, withPercent, withPreset, type DimRow, type MatrixSetup, type StoredPriceRule } from "./model";
import { applyMatrixPrices, saveMatrix } from "./queries";

const PRESET_BUTTONS: [string, keyof typeof matrixEngine.PRESETS][] = [
  ["سایز لباس", "clothes"],
  ["سایز کفش", "shoes"],
  ["سن کودک", "kids"],
  ["رنگ‌ها", "colors"],
];

interface RuleRow {
  rule: StoredPriceRule;
  /** The percentage as typed. */
  text: string;
}

const ruleRows = (rules: readonly StoredPriceRule[]): RuleRow[] =>
  rules.map((rule) => ({ rule: { ...rule }, text: bpToPercentText(rule.bp) }));

/** Dimensions, their values and the price rules; storing them makes the combinations. */
export function DimsCard({ itemId, setup }: { itemId: string; setup: MatrixSetup }) {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [rows, setRows] = useState<DimRow[]>(() => rowsOf(setup.dims));
  const [rules, setRules] = useState<RuleRow[]>(() => ruleRows(setup.priceRules));

  useEffect(() => {
    setRows(rowsOf(setup.dims));
    setRules(ruleRows(setup.priceRules));
  }, [setup]);

  const parsed = useMemo(() => parseRows(rows), [rows]);
  const error = matrixEngine.validateDimensions(parsed);
  const count = error ? 0 : matrixEngine.combinations(parsed).length;
  const rulesReady = rules.every((r) => r.rule.value !== "" && withPercent(r.rule, r.text) !== null);

  const setRow = (index: number, patch: Partial<DimRow>) => setRows(rows.map((r, i) => (i === index ? { ...r, ...patch } : r)));
  const setRule = (index: number, next: RuleRow) => setRules(rules.map((r, i) => (i === index ? next : r)));

  const save = () =>
    run("save", async () => {
      const priceRules = rules.map((r) => withPercent(r.rule, r.text) ?? r.rule);
      const answer = await saveMatrix(qc, itemId, { dims: parsed, priceRules });
      toast(`${toPersianDigits(answer.created)} ترکیب جدید ساخته شد (جمع ${toPersianDigits(answer.total)})`, "success");
    });

  const applyPrices = () =>
    run("prices", async () => {
      const answer = await applyMatrixPrices(qc, itemId);
      toast(`قیمت ${toPersianDigits(answer.changed)} ترکیب به‌روز شد`, "success");
    });

  return (
    <Card title="ابعاد و قیمت">
      <div className="flex flex-col gap-3">
        {rows.map((row, index) => {
          const n = toPersianDigits(index + 1);
          return (
            <div key={index} className="grid items-end gap-2 md:grid-cols-[12rem_1fr_auto]">
              <Input aria-label={`نام بعد ${n}`} value={row.name} onChange={(e) => setRow(index, { name: e.target.value })} />
              <Input
                aria-label={`مقادیر بعد ${n}`}
                placeholder="S، M، L یا قرمز:RD، آبی:BL"
                value={row.text}
                onChange={(e) => setRow(index, { text: e.target.value })}
              />
              <Button variant="ghost" onClick={() => setRows(rows.filter((_, i) => i !== index))}>
                حذف
              </Button>
            </div>
          );
        })}
        {error && rows.some((r) => r.text.trim() !== "") && (
          <p className="text-sm text-amber-700 dark:text-amber-400" data-testid="dims-error">
            {error}
          </p>
        )}
        <div className="flex flex-wrap gap-2">
          {rows.length < MAX_DIMS && (
            <Button variant="outline" onClick={() => setRows([...rows, { name: "", text: "" }])}>
              بعد جدید
            </Button>
          )}
          {PRESET_BUTTONS.map(([label, key]) => (
            <Button key={key} variant="outline" onClick={() => setRows(withPreset(rows, matrixEngine.PRESETS[key]))}>
              {label}
            </Button>
          ))}
        </div>

        <h3 className="mt-2 font-bold">
          {`قواعد قیمت (نسبت به قیمت کالای مادر: ${formatMoney(serviceRialOrZero(setup.parent.salePrice))} ریال)`}
        </h3>
        {rules.map((row, index) => {
          const dim = parsed.find((d) => d.name === row.rule.dim);
          return (
            <div key={index} className="grid items-start gap-2 md:grid-cols-4" data-testid="price-rule">
              <Select
                aria-label="بعد قاعده"
                value={row.rule.dim}
                onChange={(e) => setRule(index, { ...row, rule: { ...row.rule, dim: e.target.value, value: "" } })}
              >
                {!dim && <option value={row.rule.dim}>{row.rule.dim}</option>}
                {parsed.map((d) => (
                  <option key={d.name} value={d.name}>
                    {d.name}
                  </option>
                ))}
              </Select>
              <Select
                aria-label="مقدار قاعده"
                value={row.rule.value}
                onChange={(e) => setRule(index, { ...row, rule: { ...row.rule, value: e.target.value } })}
              >
                <option value="">انتخاب</option>
                {(dim?.values ?? []).map((v) => (
                  <option key={v.label} value={v.label}>
                    {v.label}
                  </option>
                ))}
              </Select>
              <NumberInput
                aria-label="درصد تغییر"
                placeholder="درصد (مثلاً ۱۰)"
                rule={PERCENT_RULE}
                text={row.text}
                onTextChange={(text) => setRule(index, { rule: withPercent(row.rule, text) ?? row.rule, text })}
              />
              <Button variant="ghost" onClick={() => setRules(rules.filter((_, i) => i !== index))}>
                حذف قاعده
              </Button>
            </div>
          );
        })}
        <div className="flex flex-wrap gap-2">
          {parsed.length > 0 && (
            <Button
              variant="outline"
              onClick={() => setRules([...rules, { rule: { dim: parsed[0].name, value: "", bp: 1000 }, text: "10" }])}
            >
              قاعده قیمت
            </Button>
          )}
          {can("inventory.items.manage") && (
            <ScopeAction onClick={() => void save()} disabled={!!error || !rulesReady} loading={busy === "save"}>
              {`ذخیره و ساخت ترکیب‌ها (${toPersianDigits(count)})`}
            </ScopeAction>
          )}
          {can("pricing.manage") && setup.variants.length > 0 && (
            <ScopeAction notice={false} variant="outline" onClick={() => void applyPrices()} loading={busy === "prices"}>
              اعمال قیمت روی ترکیب‌ها
            </ScopeAction>
          )}
        </div>
      </div>
    </Card>
  );
}
