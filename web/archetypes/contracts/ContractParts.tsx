"use client";

import { useEffect, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import {
  CodeOption,
  Button,
  ScopeAction,
  Card,
  Field,
  Input,
  ListView,
  MoneyInput,
  NumberInput,
  Select,
  Table,
  TableHead,
  Td,
  useBusyAction,
  useToast,
  usePreloadWhenIdle,
  RefusalScope,
} from "@/frame/ui";
import { formatMoney, type TypedNumber } from "@/framework/value";
import { LazySettleAndPost as SettleAndPost } from "@/shared/settlement";
import { ItemPicker, type Item } from "@/shared/lookups";
import { filterAccounts, useAccounts } from "@/shared/account-lookups";
import { amountOf, boqChanged, qtyText, rowsOf, type BoqRow, type Contract } from "./model";
import { issueMaterials, saveBoq, projectCostSettlement } from "./queries";

const EMPTY_ROW: BoqRow = { code: "", description: "", unit: "", qty: "", unitPrice: null };

export function BoqCard({ contract }: { contract: Contract }) {
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const stored = contract.boq ?? [];
  const [rows, setRows] = useState<BoqRow[]>(() => rowsOf(stored));
  // Every fetch of the contract reloads the rows.
  useEffect(() => setRows(rowsOf(contract.boq ?? [])), [contract]);
  const set = (i: number, patch: Partial<BoqRow>) => setRows((rs) => rs.map((r, j) => (j === i ? { ...r, ...patch } : r)));
  const readable = rows.every((r) => qtyText(r.qty) !== null);
  const ready = readable && boqChanged(rows, stored);

  const save = () =>
    run("boq", async () => {
      const items = rows
        .filter((r) => r.description.trim() !== "")
        .map((r) => ({
          code: r.code.trim(),
          description: r.description.trim(),
          unit: r.unit.trim(),
          qty: qtyText(r.qty) || "0",
          unitPrice: (r.unitPrice ?? 0n).toString(),
        }));
      await saveBoq(qc, contract.id, items);
      toast("فهرست‌بها ذخیره شد", "success");
    });

  return (
    <Card
      title={`فهرست‌بها (جمع: ${formatMoney(amountOf(contract.boqTotal))} ریال)`}
      actions={
        <div className="flex gap-2">
          <Button variant="outline" size="sm" onClick={() => setRows((rs) => [...rs, { ...EMPTY_ROW }])}>
            ردیف جدید
          </Button>
          <ScopeAction size="sm" disabled={!ready} loading={busy === "boq"} onClick={() => void save()}>
            ذخیره فهرست‌بها
          </ScopeAction>
        </div>
      }
    >
      {rows.length === 0 ? (
        <p className="py-4 text-center text-sm text-gray-600 dark:text-gray-400">
          بدون فهرست‌بها، صورت‌وضعیت با مبلغ تجمعی کارکرد ثبت می‌شود.
        </p>
      ) : (
        <Table>
          <TableHead columns={["کد", "شرح کار", "واحد", "مقدار", "بهای واحد"]} />
          <tbody>
            {rows.map((r, i) => {
              const n = i + 1;
              return (
                <tr key={i}>
                  <Td>
                    <Input aria-label={`کد ردیف ${n}`} kind="code" value={r.code} onChange={(e) => set(i, { code: e.target.value })} />
                  </Td>
                  <Td>
                    <Input aria-label={`شرح ردیف ${n}`} value={r.description} onChange={(e) => set(i, { description: e.target.value })} />
                  </Td>
                  <Td>
                    <Input aria-label={`واحد ردیف ${n}`} value={r.unit} onChange={(e) => set(i, { unit: e.target.value })} />
                  </Td>
                  <Td>
                    <NumberInput aria-label={`مقدار ردیف ${n}`} rule="plainQuantity" text={r.qty} onTextChange={(qty) => set(i, { qty })} />
                  </Td>
                  <Td>
                    <MoneyInput aria-label={`بهای واحد ردیف ${n}`} value={r.unitPrice} onValueChange={(unitPrice) => set(i, { unitPrice })} />
                  </Td>
                </tr>
              );
            })}
          </tbody>
        </Table>
      )}
    </Card>
  );
}

const NO_NUMBER: TypedNumber = { ok: true, value: null, text: "" };

function MaterialForm({ contract }: { contract: Contract }) {
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const [item, setItem] = useState<Item | null>(null);
  const [qty, setQty] = useState<{ text: string; reading: TypedNumber }>({ text: "", reading: NO_NUMBER });
  const ready = !!item && qty.reading.ok && qty.reading.value !== null && qty.reading.value > 0n;

  const issue = () =>
    run("material", async () => {
      if (!item || !qty.reading.ok || qty.reading.value === null) return;
      await issueMaterials(qc, contract.id, [{ itemId: item.id, qty: qty.reading.text }]);
      toast("مصرف مصالح ثبت شد", "success");
      setItem(null);
      setQty({ text: "", reading: NO_NUMBER });
    });

  return (
    <section>
      <h3 className="mb-2 font-medium">مصرف مصالح از انبار</h3>
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="کالا">
          <ItemPicker label="مصالح" kind="goods" value={item} onChange={setItem} />
        </Field>
        <Field label="مقدار">
          <NumberInput aria-label="مقدار مصالح" rule="plainQuantity" text={qty.text} onTextChange={(text, reading) => setQty({ text, reading })} />
        </Field>
      </div>
      <ScopeAction className="mt-2" disabled={!ready} loading={busy === "material"} onClick={() => void issue()}>
        ثبت حواله مصرف
      </ScopeAction>
    </section>
  );
}

function ExpenseForm({ contract }: { contract: Contract }) {
  usePreloadWhenIdle(SettleAndPost);
  const accounts = useAccounts();
  const choices = filterAccounts(accounts.data, { levels: [3], types: ["expense", "cogs"] });
  const [accountId, setAccountId] = useState<string | null>(null);
  const [description, setDescription] = useState("");
  const [amount, setAmount] = useState<bigint | null>(null);
  const [settling, setSettling] = useState(false);
  const account = choices.find((c) => c.id === accountId) ?? choices[0];
  const ready = amount !== null && amount > 0n && description.trim().length >= 2 && !!account;

  return (
    <section>
      <h3 className="mb-2 font-medium">هزینه مستقیم (پرداخت از صندوق/بانک)</h3>
      {/* A failed list of accounts shows its error and a retry, not an empty choice. */}
      <ListView query={accounts} items={accounts.data === undefined ? undefined : [accounts.data]} empty={{ title: "" }}>
        {() => (
          <>
            <div className="grid gap-3 md:grid-cols-3">
              <Field label="حساب هزینه">
                <Select aria-label="حساب هزینه" value={account?.id ?? ""} onChange={(e) => setAccountId(e.target.value)}>
                  {choices.map((c) => (
                    <CodeOption key={c.id} value={c.id} code={c.code} label={c.label} />
                  ))}
                </Select>
              </Field>
              <Field label="شرح">
                <Input
                  aria-label="شرح هزینه"
                  placeholder="اجاره ماشین‌آلات، دستمزد روزمزد، …"
                  value={description}
                  onChange={(e) => setDescription(e.target.value)}
                />
              </Field>
              <Field label="مبلغ">
                <MoneyInput aria-label="مبلغ هزینه" value={amount} onValueChange={setAmount} />
              </Field>
            </div>
            <ScopeAction className="mt-2" disabled={!ready} onClick={() => setSettling(true)}>
              پرداخت و ثبت هزینه
            </ScopeAction>
          </>
        )}
      </ListView>
      {ready && (
        <SettleAndPost
          open={settling}
          onClose={() => setSettling(false)}
          total={amount}
          allowCredit={false}
          title="پرداخت هزینه پروژه"
          write={projectCostSettlement(contract.id, account.id, description.trim())}
          success="هزینه پروژه ثبت شد"
          onDone={() => {
            setDescription("");
            setAmount(null);
          }}
        />
      )}
    </section>
  );
}

export function CostsCard({ contract }: { contract: Contract }) {
  return (
    <Card title="هزینه‌های پروژه">
      <div className="flex flex-col gap-6">
        {/* Two forms of their own: a refused box of one leaves the other open. */}
        <RefusalScope>
          <MaterialForm contract={contract} />
        </RefusalScope>
        <RefusalScope>
          <ExpenseForm contract={contract} />
        </RefusalScope>
        <p className="text-xs text-gray-600 dark:text-gray-400">
          هزینه‌هایی که از جای دیگر ثبت می‌شوند (فاکتور خرید، تنخواه، سند دستی) هم با انتخاب این پروژه در ردیف سند، در سود پروژه حساب می‌شوند.
        </p>
      </div>
    </Card>
  );
}

