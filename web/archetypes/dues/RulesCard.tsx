"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  DateInput,
  Field,
  Input,
  ListView,
  RecordView,
  Money,
  MoneyInput,
  Select,
  Table,
  TableHead,
  Td,
  isoDaysFromToday,
  useBusyAction,
  useToast,
  lazyDialog,
} from "@/frame/ui";
import { joinParts, toPersianDigits, type IsoDate } from "@/framework/value";
import { duesVocabulary, type DuesMethod } from "@/framework/engines";
import { addDuesRule, duesPreviewQuery, duesRulesQuery, issueDues } from "./queries";

// The share dialog comes once the page is idle (the page preloads it), or when first opened.
export const ShareDialog = lazyDialog(() => import("./DuesDialogs").then((m) => m.ShareDialog));

const { DUES_METHODS, DUES_METHOD_LABEL } = duesVocabulary;

function RuleForm() {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [name, setName] = useState("");
  const [method, setMethod] = useState<DuesMethod>(DUES_METHODS[0]);
  const [amount, setAmount] = useState<bigint | null>(null);
  const add = () =>
    run("rule", async () => {
      if (!name.trim() || amount === null) return;
      await addDuesRule(qc, { name: name.trim(), method, amount: amount.toString() });
      toast("قاعده ذخیره شد", "success");
      setName("");
      setAmount(null);
    });
  return (
    <div className="grid items-end gap-2 md:grid-cols-4">
      <Input aria-label="نام قاعده شارژ" placeholder="مثلاً نظافت" value={name} onChange={(e) => setName(e.target.value)} />
      <Select aria-label="روش تقسیم" value={method} onChange={(e) => setMethod(e.target.value as DuesMethod)}>
        {DUES_METHODS.map((m) => (
          <option key={m} value={m}>
            {DUES_METHOD_LABEL[m]}
          </option>
        ))}
      </Select>
      <MoneyInput
        aria-label="مبلغ قاعده"
        placeholder={method === "fixed" ? "مبلغ هر واحد" : "مبلغ کل"}
        value={amount}
        onValueChange={setAmount}
      />
      <Button disabled={!name.trim() || amount === null} loading={busy === "rule"} onClick={() => void add()}>
        افزودن قاعده
      </Button>
    </div>
  );
}

export function RulesCard() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const rules = useQuery(duesRulesQuery());
  const anyActive = (rules.data ?? []).some((r) => r.isActive);
  const preview = useQuery({ ...duesPreviewQuery(), enabled: anyActive });
  const [dueDate, setDueDate] = useState<IsoDate | null>(() => isoDaysFromToday(10));
  const [sharing, setSharing] = useState(false);
  const previewRows = anyActive ? preview.data : undefined;

  const issue = () =>
    run("issue", async () => {
      if (!dueDate) return;
      const { count } = await issueDues(qc, { dueDate });
      toast(`${toPersianDigits(count)} صورت‌حساب شارژ صادر شد`, "success");
    });

  return (
    <Card title="قواعد و صدور شارژ" actions={<Button variant="secondary" onClick={() => setSharing(true)}>تقسیم هزینه</Button>}>
      <div className="space-y-3">
        <ListView query={rules} items={rules.data} empty={{ title: "قاعده‌ای تعریف نشده", description: "قاعده شارژ را با «افزودن قاعده» تعریف کنید." }}>
          {(rows) => (
            <ul className="space-y-1 text-sm">
              {rows.map((r) => (
                <li key={String(r.id)} className={r.isActive ? undefined : "opacity-50"}>
                  {r.name}: <Money value={r.amount} /> — {DUES_METHOD_LABEL[r.method] ?? r.method}
                </li>
              ))}
            </ul>
          )}
        </ListView>
        {can("pricing.manage") && <RuleForm />}
        {anyActive && (
          <RecordView query={preview}>
            {(rows) => (
              <Table>
                <TableHead columns={["واحد", "ریز", "شارژ این ماه"]} />
                <tbody>
                  {rows.map((p) => (
                    <tr key={String(p.unitId)}>
                      <Td>{p.unit}</Td>
                      <Td>{joinParts(p.lines.map((l) => l.name))}</Td>
                      <Td>
                        <Money value={p.amount} />
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
            )}
          </RecordView>
        )}
        <div className="flex flex-wrap items-end gap-2">
          <Field label="مهلت پرداخت">
            <DateInput value={dueDate} onValueChange={setDueDate} />
          </Field>
          <Button
            disabled={!previewRows || previewRows.length === 0 || !dueDate}
            loading={busy === "issue"}
            onClick={() => void issue()}
          >
            صدور شارژ این ماه
          </Button>
        </div>
      </div>
      <ShareDialog open={sharing} onClose={() => setSharing(false)} dueDate={dueDate} />
    </Card>
  );
}
