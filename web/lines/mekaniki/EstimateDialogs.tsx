"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import {
  Button,
  Field,
  FormDialog,
  Input,
  Money,
  MoneyInput,
  NumberInput,
  QueryError,
  RecordView,
  Select,
  Table,
  TableHead,
  Td,
} from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { ItemPicker } from "@/shared/lookups";
import { jobCustomerName, jobListQuery } from "@/archetypes/jobs";
import {
  BODY_ACTIONS,
  BODY_PANELS,
  PART_QTY_RULE,
  bodyLineLabel,
  estimateLineAmount,
  estimateLineBody,
  type BodyAction,
  type BodyPanel,
  type BodyRates,
  type EstimateLine,
} from "./model";
import { bodyRatesQuery, createEstimate, saveBodyRates } from "./queries";

export function NewEstimateDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const jobs = useQuery(jobListQuery("open"));
  const rates = useQuery(bodyRatesQuery());
  const [jobId, setJobId] = useState("");
  const [panel, setPanel] = useState<BodyPanel>("front-bumper");
  const [action, setAction] = useState<BodyAction>("repair-paint");
  const [lines, setLines] = useState<EstimateLine[]>([]);

  const add = (line: EstimateLine) => setLines((ls) => [...ls, line]);
  const update = (index: number, line: EstimateLine) => setLines((ls) => ls.map((l, i) => (i === index ? line : l)));
  const amounts = lines.map((l) => estimateLineAmount(l, rates.data));
  const total = amounts.reduce<bigint>((sum, a) => sum + (a ?? 0n), 0n);

  const submit = async () => {
    await createEstimate(qc, jobId, lines.map(estimateLineBody));
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="برآورد جدید"
      submitLabel="ثبت و پیامک به مشتری"
      submitDisabled={!jobId || lines.length === 0}
      missing={[!jobId && "کارت کار", lines.length === 0 && { label: "ردیف برآورد", field: "قطعه بدنه" }]}
      successMessage="برآورد ثبت و برای مشتری پیامک شد"
      onSubmit={submit}
    >
      <div className="grid gap-3">
        <Field label="کارت کار">
          <QueryError query={jobs} />
          {/* A failed list stands in for the select, which would offer no card. */}
          {!jobs.isError && (
            <Select value={jobId} onChange={(e) => setJobId(e.target.value)}>
              <option value="">انتخاب کارت باز…</option>
              {(jobs.data ?? []).map((job) => (
                <option key={String(job.id)} value={String(job.id)}>
                  {`${toPersianDigits(job.number)} — ${job.subject} ${jobCustomerName(job)}`.trim()}
                </option>
              ))}
            </Select>
          )}
        </Field>
        <div className="flex flex-wrap items-end gap-2 rounded-lg border border-gray-200 p-3 dark:border-gray-700">
          <Field label="قطعه بدنه">
            <Select value={panel} onChange={(e) => setPanel(e.target.value as BodyPanel)}>
              {BODY_PANELS.map(([key, text]) => (
                <option key={key} value={key}>
                  {text}
                </option>
              ))}
            </Select>
          </Field>
          <Field label="نوع کار">
            <Select value={action} onChange={(e) => setAction(e.target.value as BodyAction)}>
              {BODY_ACTIONS.map(([key, text]) => (
                <option key={key} value={key}>
                  {text}
                </option>
              ))}
            </Select>
          </Field>
          <Button variant="secondary" onClick={() => add({ kind: "body", panel, action })}>
            افزودن کار بدنه
          </Button>
        </div>
        <div className="flex flex-wrap items-end gap-2">
          <div className="min-w-64 flex-1">
            <ItemPicker
              label="افزودن قطعه"
              placeholder="افزودن قطعه…"
              value={null}
              onChange={(item) => {
                if (item) add({ kind: "part", item, qtyText: "1" });
              }}
            />
          </div>
          <Button variant="secondary" onClick={() => add({ kind: "labor", description: "", amount: null })}>
            افزودن اجرت
          </Button>
        </div>
        {lines.length > 0 && (
          <EstimateLinesTable lines={lines} amounts={amounts} onUpdate={update} onRemove={(i) => setLines((ls) => ls.filter((_, j) => j !== i))} />
        )}
        <div className="font-bold" data-testid="estimate-total">
          جمع <Money value={total} />
        </div>
      </div>
    </FormDialog>
  );
}

/** The estimate's lines: a part's count, a labour's description and amount, a bodywork line as its label; each line's amount. */
function EstimateLinesTable({
  lines,
  amounts,
  onUpdate: update,
  onRemove,
}: {
  lines: EstimateLine[];
  amounts: ReadonlyArray<bigint | null>;
  onUpdate: (index: number, line: EstimateLine) => void;
  onRemove: (index: number) => void;
}) {
  return (
    <Table>
      <TableHead columns={["شرح", "تعداد/مبلغ", "جمع", null]} />
      <tbody>
        {lines.map((line, i) => (
          <tr key={i}>
            <Td>
              {line.kind === "part" && line.item.name}
              {line.kind === "body" && bodyLineLabel(line)}
              {line.kind === "labor" && (
                <Input
                  aria-label={`شرح اجرت ردیف ${toPersianDigits(i + 1)}`}
                  value={line.description}
                  onChange={(e) => update(i, { ...line, description: e.target.value })}
                />
              )}
            </Td>
            <Td>
              {line.kind === "part" && (
                <NumberInput
                  aria-label={`تعداد ردیف ${toPersianDigits(i + 1)}`}
                  rule={PART_QTY_RULE}
                  text={line.qtyText}
                  onTextChange={(qtyText) => update(i, { ...line, qtyText })}
                />
              )}
              {line.kind === "labor" && (
                <MoneyInput
                  aria-label={`مبلغ اجرت ردیف ${toPersianDigits(i + 1)}`}
                  value={line.amount}
                  onValueChange={(amount) => update(i, { ...line, amount })}
                />
              )}
              {line.kind === "body" && "—"}
            </Td>
            <Td data-testid={`line-amount-${i + 1}`}>
              <Money value={amounts[i]} />
            </Td>
            <Td>
              <Button
                size="sm"
                variant="ghost"
                aria-label={`حذف ردیف ${toPersianDigits(i + 1)}`}
                onClick={() => onRemove(i)}
              >
                ×
              </Button>
            </Td>
          </tr>
        ))}
      </tbody>
    </Table>
  );
}

export function RatesDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const rates = useQuery(bodyRatesQuery());
  const [edits, setEdits] = useState<Partial<Record<keyof BodyRates, bigint | null>>>({});
  const value = (key: keyof BodyRates): bigint | null => {
    if (key in edits) return edits[key] ?? null;
    const text = rates.data?.[key];
    return text !== undefined && /^\d+$/.test(text) ? BigInt(text) : null;
  };
  const save = async () => {
    const body: BodyRates = {
      repair: (value("repair") ?? 0n).toString(),
      paint: (value("paint") ?? 0n).toString(),
      replace: (value("replace") ?? 0n).toString(),
    };
    await saveBodyRates(qc, body);
  };
  const fields: ReadonlyArray<readonly [keyof BodyRates, string]> = [
    ["repair", "صافکاری"],
    ["paint", "نقاشی"],
    ["replace", "تعویض (اجرت)"],
  ];

  return (
    <FormDialog
      open
      onClose={onClose}
      title="نرخ اجرت بدنه (هر قطعه)"
      submitDisabled={!rates.data}
      successMessage="نرخ‌ها ذخیره شد"
      onSubmit={save}
    >
      <RecordView query={rates}>
        {() => (
          <div className="grid gap-3">
            {fields.map(([key, text]) => (
              <Field key={key} label={text}>
                <MoneyInput value={value(key)} onValueChange={(v) => setEdits((e) => ({ ...e, [key]: v }))} />
              </Field>
            ))}
          </div>
        )}
      </RecordView>
    </FormDialog>
  );
}
