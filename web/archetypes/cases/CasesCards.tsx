"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import {
  Badge,
  Button,
  Card,
  CodeInput,
  Code,
  Field,
  FormDialog,
  Input,
  ListView,
  Money,
  Select,
  Table,
  Td,
  Th,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { SettleAndPost } from "@/shared/settlement";
import { formatJalali, formatMoney, toPersianDigits } from "@/framework/value";
import { caseFileEngine, type FieldType } from "@/framework/engines";
import type { EntityId } from "@/shared/vocabulary";
import {
  CASE_CLAIMS_KEY,
  CASE_FILES_KEY,
  FIELD_KEY,
  FIELD_TYPE_LABEL,
  splitOptions,
  type InsuranceClaim,
} from "./model";
import { caseClaimsQuery, caseKeys, caseTemplatesQuery } from "./queries";

interface ClaimGroup {
  insurerId: EntityId;
  insurer: string;
  claims: InsuranceClaim[];
  sum: bigint;
}

/** Pending claims grouped by insurer, in the order the insurers first occur. */
export function groupClaims(claims: readonly InsuranceClaim[]): ClaimGroup[] {
  const groups = new Map<string, ClaimGroup>();
  for (const c of claims) {
    const key = String(c.insurerId);
    let g = groups.get(key);
    if (!g) {
      g = { insurerId: c.insurerId, insurer: c.insurer, claims: [], sum: 0n };
      groups.set(key, g);
    }
    g.claims.push(c);
    g.sum += BigInt(c.share);
  }
  return [...groups.values()];
}

export function ClaimsCard() {
  const claims = useQuery(caseClaimsQuery());
  const [settling, setSettling] = useState<ClaimGroup | null>(null);
  return (
    <Card title="مطالبات بیمه">
      <ListView query={claims} items={claims.data} empty={{ title: "مطالبه بازی نیست" }}>
        {(rows) => (
          <div className="space-y-4">
            {groupClaims(rows).map((g) => (
              <section key={String(g.insurerId)} className="space-y-2">
                <div className="flex items-center gap-2">
                  <h3 className="font-medium">{g.insurer}</h3>
                  <span className="text-sm text-gray-500">
                    ({toPersianDigits(g.claims.length)} مورد، {formatMoney(g.sum)})
                  </span>
                  <Button size="sm" onClick={() => setSettling(g)}>
                    تسویه
                  </Button>
                </div>
                <Table>
                  <thead>
                    <tr>
                      <Th>تاریخ</Th>
                      <Th>پرونده</Th>
                      <Th>بیمار</Th>
                      <Th>کد</Th>
                      <Th>سهم بیمه</Th>
                    </tr>
                  </thead>
                  <tbody>
                    {g.claims.map((c) => (
                      <tr key={String(c.id)}>
                        <Td>{formatJalali(c.at)}</Td>
                        <Td>{toPersianDigits(c.fileNumber)}</Td>
                        <Td>{c.patient}</Td>
                        <Td>{c.approvalCode ? <Code>{c.approvalCode}</Code> : "—"}</Td>
                        <Td>
                          <Money value={c.share} />
                        </Td>
                      </tr>
                    ))}
                  </tbody>
                </Table>
              </section>
            ))}
          </div>
        )}
      </ListView>
      {settling && (
        <SettleAndPost
          key={String(settling.insurerId)}
          open
          onClose={() => setSettling(null)}
          total={settling.sum}
          allowCredit
          title={`دریافت از ${settling.insurer} (کمتر از مطالبه = کسورات بیمه)`}
          path="/x/cases/claims/settle"
          body={{ insurerId: settling.insurerId, entryIds: settling.claims.map((c) => c.id) }}
          member="payments"
          positiveOnly
          success={(answer) => {
            const deduction = (answer as { deduction?: string } | null)?.deduction;
            return deduction && deduction !== "0" ? "تسویه ثبت شد؛ کسورات بیمه به تخفیفات رفت" : "تسویه بیمه ثبت شد";
          }}
          invalidate={[CASE_CLAIMS_KEY, [CASE_FILES_KEY], ["case-file"]]}
        />
      )}
    </Card>
  );
}

interface DraftField {
  key: string;
  label: string;
  type: FieldType;
  unit: string;
  options: string;
}

const newField = (n: number): DraftField => ({ key: `f${n}`, label: "", type: "text", unit: "", options: "" });

/** Whether a custom form can be saved: a name, and every field with a label and a valid key. */
export function customFormReady(name: string, fields: readonly DraftField[]): boolean {
  return name.trim() !== "" && fields.length > 0 && fields.every((f) => f.label.trim() !== "" && FIELD_KEY.test(f.key));
}

function CustomFormDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  const qc = useQueryClient();
  const [name, setName] = useState("");
  const [fields, setFields] = useState<DraftField[]>([newField(1)]);
  const change = (i: number, patch: Partial<DraftField>) => setFields(fields.map((f, j) => (j === i ? { ...f, ...patch } : f)));

  const submit = async () => {
    await apiRequest("/x/cases/templates", {
      method: "POST",
      body: {
        name: name.trim(),
        fields: fields.map((f) => {
          const out: Record<string, unknown> = { key: f.key, label: f.label.trim(), type: f.type };
          if (f.unit.trim()) out.unit = f.unit.trim();
          if (f.type === "select") out.options = splitOptions(f.options);
          return out;
        }),
      },
    });
    await invalidateAfterWrite(qc, caseKeys.templates);
    setName("");
    setFields([newField(1)]);
  };

  return (
    <FormDialog
      open={open}
      onClose={onClose}
      wide
      title="فرم دلخواه"
      submitLabel="ذخیره فرم"
      submitDisabled={!customFormReady(name, fields)}
      onSubmit={submit}
      successMessage="فرم ذخیره شد"
    >
      <div className="space-y-3">
        <Field label="نام فرم">
          <Input data-autofocus value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        {fields.map((f, i) => {
          const n = toPersianDigits(i + 1);
          return (
            <div key={i} className="grid gap-2 md:grid-cols-5">
              <CodeInput aria-label={`کلید فیلد ${n}`} value={f.key} onChange={(e) => change(i, { key: e.target.value })} />
              <Input aria-label={`عنوان فیلد ${n}`} placeholder="عنوان" value={f.label} onChange={(e) => change(i, { label: e.target.value })} />
              <Select aria-label={`نوع فیلد ${n}`} value={f.type} onChange={(e) => change(i, { type: e.target.value as FieldType })}>
                {caseFileEngine.FIELD_TYPES.map((t) => (
                  <option key={t} value={t}>
                    {FIELD_TYPE_LABEL[t]}
                  </option>
                ))}
              </Select>
              <Input aria-label={`واحد فیلد ${n}`} placeholder="واحد" value={f.unit} onChange={(e) => change(i, { unit: e.target.value })} />
              <Input
                aria-label={`گزینه‌های فیلد ${n}`}
                placeholder="گزینه‌ها (با ویرگول)"
                disabled={f.type !== "select"}
                value={f.options}
                onChange={(e) => change(i, { options: e.target.value })}
              />
            </div>
          );
        })}
        <Button size="sm" variant="outline" onClick={() => setFields([...fields, newField(fields.length + 1)])}>
          فیلد جدید
        </Button>
      </div>
    </FormDialog>
  );
}

export function FormsCard() {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const templates = useQuery(caseTemplatesQuery());
  const [custom, setCustom] = useState(false);

  const addPreset = (key: string) =>
    run("preset-" + key, async () => {
      await apiRequest("/x/cases/templates", { method: "POST", body: { preset: key } });
      toast("فرم ذخیره شد", "success");
      await invalidateAfterWrite(qc, caseKeys.templates);
    });

  const forms = templates.data?.templates;
  return (
    <Card title="فرم‌های پرونده" actions={<Button variant="secondary" onClick={() => setCustom(true)}>فرم دلخواه</Button>}>
      <ListView query={templates} items={forms === undefined ? undefined : [templates.data!]} empty={{ title: "" }}>
        {([data]) => {
          const names = new Set(data.templates.map((t) => t.name));
          return (
            <div className="flex flex-wrap items-center gap-2">
              {data.templates.map((t) => (
                <Badge key={String(t.id)} tone="green">
                  {t.name} ({toPersianDigits(t.fields.length)} فیلد)
                </Badge>
              ))}
              {data.presets
                .filter((p) => !names.has(p.name))
                .map((p) => (
                  <Button key={p.key} size="sm" variant="outline" loading={busy === "preset-" + p.key} onClick={() => void addPreset(p.key)}>
                    + {p.name}
                  </Button>
                ))}
            </div>
          );
        }}
      </ListView>
      <CustomFormDialog open={custom} onClose={() => setCustom(false)} />
    </Card>
  );
}
