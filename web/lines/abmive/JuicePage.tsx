"use client";

import { useState, type FormEvent } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, DASHBOARD_KEY, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Field,
  ListView,
  Money,
  NumberInput,
  PageHeader,
  Select,
  Table,
  Td,
  Th,
  useBusyAction,
  useToast,
  Form,
} from "@/frame/ui";
import { groupedNumber, readTypedNumber } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";
import { fruitsQuery } from "./queries";

export interface JuiceFruit {
  id: EntityId;
  name: string;
  juice: string;
  fruitKg: number;
  juiceLiters: number;
  yield30: number | null;
  standard: number;
  costPerLiter30: string | null;
}

export const FRUITS_KEY = ["abmive-fruits"] as const;

/** A measure as an exact scaled integer, so that comparisons never meet a float's error. */
function exact(value: number): bigint | null {
  const read = readTypedNumber(String(value), { decimals: 12, allowNegative: true });
  return read.ok ? read.value : null;
}

/** Whether a yield falls under 95 percent of its standard, compared in exact decimals. */
export function belowStandard(yieldValue: number, standard: number): boolean {
  const y = exact(yieldValue);
  const s = exact(standard);
  if (y === null || s === null) return yieldValue * 100 < standard * 95;
  return y * 100n < s * 95n;
}

/** A typed amount above zero as the number sent, or the reason it cannot be. */
function readAmount(text: string): { value: number | null; error: string | null } {
  const read = readTypedNumber(text, "lineQuantity");
  if (!read.ok) return { value: null, error: read.error };
  if (read.value === null || read.value <= 0n) return { value: null, error: null };
  return { value: Number(read.text), error: null };
}

export function JuicePage() {
  const { can } = useSession();
  const fruits = useQuery(fruitsQuery());
  return (
    <div className="space-y-4">
      <PageHeader title="آبگیری و بازده" description="ثبت آبگیری میوه و بازده ۳۰ روز در برابر استاندارد" />
      <ListView
        query={fruits}
        items={fruits.data}
        empty={{
          title: "میوه آبگیری تعریف نشده",
          description: "در فیلدهای سفارشی میوه، کالای آب خروجی و لیتر استاندارد هر کیلو را تعیین کنید.",
          action: { label: "کالاها", href: "/inventory/items" },
        }}
      >
        {(rows) => (
          <>
            {can("inventory.docs.create") && <Pressing fruits={rows} />}
            <Card>
              <Table>
                <thead>
                  <tr>
                    <Th>میوه</Th>
                    <Th>آب</Th>
                    <Th>موجودی میوه</Th>
                    <Th>موجودی آب</Th>
                    <Th>بازده ۳۰ روز</Th>
                    <Th>بهای هر لیتر</Th>
                  </tr>
                </thead>
                <tbody>
                  {rows.map((f) => (
                    <tr key={String(f.id)}>
                      <Td className="font-medium">{f.name}</Td>
                      <Td>{f.juice}</Td>
                      <Td>{`${groupedNumber(f.fruitKg)} کیلو`}</Td>
                      <Td>{`${groupedNumber(f.juiceLiters)} لیتر`}</Td>
                      <Td>
                        {f.yield30 === null || f.yield30 === undefined ? (
                          "—"
                        ) : (
                          <Badge tone={belowStandard(f.yield30, f.standard) ? "red" : "green"}>
                            {`${groupedNumber(f.yield30)} از ${groupedNumber(f.standard)}`}
                          </Badge>
                        )}
                      </Td>
                      <Td>
                        <Money value={f.costPerLiter30} />
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
            </Card>
          </>
        )}
      </ListView>
    </div>
  );
}

function Pressing({ fruits }: { fruits: readonly JuiceFruit[] }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [picked, setPicked] = useState<string | null>(null);
  const [kgText, setKgText] = useState("");
  const [litersText, setLitersText] = useState("");
  const fruitItemId = picked ?? String(fruits[0].id);
  const kg = readAmount(kgText);
  const liters = readAmount(litersText);
  const ready = kg.value !== null && liters.value !== null;

  const save = (e: FormEvent) => {
    e.preventDefault();
    if (!ready) return;
    void run("press", async () => {
      const answer = await apiRequest<{ perKg: number }>("/abmive/juice", {
        method: "POST",
        body: { fruitItemId, kg: kg.value, liters: liters.value },
      });
      toast(`آبگیری ثبت شد — ${groupedNumber(answer.perKg)} لیتر در کیلو`, "success");
      setKgText("");
      setLitersText("");
      await invalidateAfterWrite(qc, FRUITS_KEY, DASHBOARD_KEY);
    });
  };

  return (
    <Card title="ثبت آبگیری">
      <Form className="grid items-end gap-3 sm:grid-cols-4" onSubmit={save}>
        <Field label="میوه">
          <Select value={fruitItemId} onChange={(e) => setPicked(e.target.value)}>
            {fruits.map((f) => (
              <option key={String(f.id)} value={String(f.id)}>
                {f.name}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="میوه (کیلو)">
          <NumberInput rule="lineQuantity" text={kgText} onTextChange={(t) => setKgText(t)} />
        </Field>
        <Field label="آب (لیتر)">
          <NumberInput rule="lineQuantity" text={litersText} onTextChange={(t) => setLitersText(t)} />
        </Field>
        <Button type="submit" disabled={!ready} loading={busy === "press"}>
          ثبت
        </Button>
      </Form>
    </Card>
  );
}
