"use client";

import { useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Button,
  Card,
  Code,
  Field,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  Select,
  Table,
  TableHead,
  Td,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { readPercent } from "@/framework/value";
import { ItemPicker, type Item } from "@/shared/lookups";
import { bpText, type RateBoardRow } from "./model";
import { saveRateRule, type RateRuleBody } from "./queries";
import { type Typed, typed, useRateRules } from "./typedRates";

const pctTyped = (text: string): Typed => typed(text, "ratio");

export function RulesCard({ board }: { board: RateBoardRow[] }) {
  const { can } = useSession();
  const toast = useToast();
  const qc = useQueryClient();
  const { busy, run } = useBusyAction();
  const rules = useRateRules();
  const [item, setItem] = useState<Item | null>(null);
  const [code, setCode] = useState<string | null>(null);
  const [wage, setWage] = useState(pctTyped("0"));
  const [profit, setProfit] = useState(pctTyped("0"));
  const [deduction, setDeduction] = useState(pctTyped("0"));
  const [perUnit, setPerUnit] = useState<bigint | null>(null);
  const chosenCode = code ?? board[0]?.code ?? "";
  const bps = [wage, profit, deduction].map((t) => readPercent(t.text));
  const ready = item !== null && chosenCode !== "" && bps.every((b) => b.ok);
  const nameOf = (c: string) => board.find((b) => b.code === c)?.name ?? <Code>{c}</Code>;

  const save = () =>
    run("rule", async () => {
      const [w, p, d] = bps;
      if (!item || !w.ok || !p.ok || !d.ok) return;
      const body: RateRuleBody = { code: chosenCode, wageBp: w.bp, profitBp: p.bp, buyDeductionBp: d.bp };
      if (perUnit !== null) body.wagePerUnit = perUnit.toString();
      await saveRateRule(qc, item.id, body);
      toast("قاعده قیمت ذخیره شد", "success");
      setItem(null);
    });

  const pct = (label: string, aria: string, value: Typed, set: (t: Typed) => void) => (
    <Field label={label}>
      <NumberInput aria-label={aria} rule="ratio" text={value.text} onTextChange={(text, reading) => set({ text, reading })} />
    </Field>
  );

  return (
    <Card title="کالاهای نرخ‌دار">
      {can("pricing.manage") && board.length > 0 && (
        <div className="mb-4 grid items-end gap-3 md:grid-cols-4">
          <Field label="کالا">
            <ItemPicker label="کالای نرخ‌دار" value={item} onChange={setItem} />
          </Field>
          <Field label="نرخ پایه">
            <Select aria-label="نرخ پایه کالا" value={chosenCode} onChange={(e) => setCode(e.target.value)}>
              {board.map((b) => (
                <option key={b.code} value={b.code}>
                  {b.name}
                </option>
              ))}
            </Select>
          </Field>
          {pct("اجرت ٪", "اجرت درصد", wage, setWage)}
          {pct("سود ٪", "سود درصد", profit, setProfit)}
          {pct("کسر خرید ٪", "کسر خرید درصد", deduction, setDeduction)}
          <Field label="یا اجرت ثابت هر واحد">
            <MoneyInput aria-label="اجرت ثابت هر واحد" value={perUnit} onValueChange={setPerUnit} />
          </Field>
          <Button disabled={!ready} loading={busy === "rule"} onClick={() => void save()}>
            ذخیره قاعده
          </Button>
        </div>
      )}
      <ListView query={rules} items={rules.data} empty={{ title: "کالای نرخ‌داری تعریف نشده", description: "کالا و قاعده اجرت و سود آن را در همین بخش ذخیره کنید." }}>
        {(rows) => (
          <Table>
            <TableHead columns={["کالا", "نرخ پایه", "اجرت", "سود", "کسر خرید"]} />
            <tbody>
              {rows.map((r) => (
                <tr key={String(r.itemId)}>
                  <Td>{r.name}</Td>
                  <Td>{nameOf(r.code)}</Td>
                  <Td>
                    {r.wagePerUnit && r.wagePerUnit !== "0" ? (
                      <>
                        <Money value={r.wagePerUnit} /> در واحد
                      </>
                    ) : (
                      bpText(r.wageBp)
                    )}
                  </Td>
                  <Td>{bpText(r.profitBp)}</Td>
                  <Td>{bpText(r.buyDeductionBp)}</Td>
                </tr>
              ))}
            </tbody>
          </Table>
        )}
      </ListView>
    </Card>
  );
}
