"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  ScopeAction,
  Card,
  Field,
  NumberInput,
  LineGate,
  ListView,
  Money,
  MoneyInput,
  PageHeader,
  Select,
  Table,
  Td,
  Th,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { divRound, formatJalali, readTypedNumber, toPersianDigits } from "@/framework/value";
import type { EntityId } from "@/shared/vocabulary";
import { PURCHASES_KEY, purchasesQuery } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.ZIVAR_LINE);

export interface PurchaseForPricing {
  id: EntityId;
  number: string;
  supplier: string;
  date: string;
  lines: number;
}

export interface RepriceRow {
  itemId: EntityId;
  name: string;
  cost: string;
  oldPrice: string;
  newPrice: string;
}


/** The price of one piece of a dozen, rounded up to the rial. */
export function piecePrice(dozen: bigint): bigint {
  return divRound(dozen, 12n, "up");
}

export function MarkupPage() {
  return (
    <LineGate line={loadLine}>
      <Markup />
      <DozenCalculator />
    </LineGate>
  );
}

const purchaseLabel = (p: PurchaseForPricing) =>
  `${toPersianDigits(p.number)} — ${p.supplier} — ${formatJalali(new Date(p.date), "MM/dd")} (${toPersianDigits(p.lines)} قلم)`;

function Markup() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const purchases = useQuery(purchasesQuery());
  const [picked, setPicked] = useState<string | null>(null);
  const [multiplierText, setMultiplierText] = useState("2.5");
  const [roundTo, setRoundTo] = useState<bigint | null>(50_000n);
  const [preview, setPreview] = useState<RepriceRow[] | null>(null);

  const invoiceId = picked ?? (purchases.data?.[0] ? String(purchases.data[0].id) : null);
  const multiplier = readTypedNumber(multiplierText, "lineMeasure");
  const request =
    invoiceId && multiplier.ok && multiplier.value !== null
      ? { invoiceId, multiplier: Number(multiplier.text), roundTo: (roundTo ?? 0n).toString() }
      : null;

  const showPreview = () =>
    run("preview", async () => {
      if (!request) return;
      setPreview(await apiRequest<RepriceRow[]>("/zivar/reprice/preview", { method: "POST", body: request }));
    });
  const apply = () =>
    run("apply", async () => {
      if (!request) return;
      const answer = await apiRequest<{ changed: number }>("/zivar/reprice", { method: "POST", body: request });
      toast(`قیمت ${toPersianDigits(answer.changed)} قلم ثبت شد`, "success");
      setPreview(null);
      await invalidateAfterWrite(qc, PURCHASES_KEY);
    });

  return (
    <div className="space-y-4">
      <PageHeader title="قیمت‌گذاری سریع" description="قیمت فروش همه اقلام یک فاکتور خرید با ضریب روی بهای هر عدد" />
      <Card>
        <ListView query={purchases} items={purchases.data} empty={{ title: "فاکتور خریدی نیست", action: { label: "فاکتور خرید", href: "/invoice?type=purchase" } }}>
          {(rows) => (
            <div className="space-y-4">
              <div className="grid gap-3 sm:grid-cols-3">
                <Field label="فاکتور خرید">
                  <Select
                    value={invoiceId ?? ""}
                    onChange={(e) => {
                      setPicked(e.target.value);
                      setPreview(null);
                    }}
                  >
                    {rows.map((p) => (
                      <option key={String(p.id)} value={String(p.id)}>
                        {purchaseLabel(p)}
                      </option>
                    ))}
                  </Select>
                </Field>
                <Field label="ضریب">
                  <NumberInput
                    dir="ltr"
                    rule="lineMeasure"
                    text={multiplierText}
                    onTextChange={(text) => {
                      setMultiplierText(text);
                      setPreview(null);
                    }}
                  />
                </Field>
                <Field label="گرد به">
                  <MoneyInput
                    value={roundTo}
                    onValueChange={(v) => {
                      setRoundTo(v);
                      setPreview(null);
                    }}
                  />
                </Field>
              </div>
              <div className="flex gap-2">
                <ScopeAction notice={false} variant="secondary" disabled={!request} loading={busy === "preview"} onClick={() => void showPreview()}>
                  پیش‌نمایش
                </ScopeAction>
                {preview && can("pricing.manage") && (
                  <ScopeAction disabled={!request} loading={busy === "apply"} onClick={() => void apply()}>
                    اعمال قیمت‌ها
                  </ScopeAction>
                )}
              </div>
              {preview && (
                <Table>
                  <thead>
                    <tr>
                      <Th>کالا</Th>
                      <Th>بهای هر عدد</Th>
                      <Th>قیمت فعلی</Th>
                      <Th>قیمت جدید</Th>
                    </tr>
                  </thead>
                  <tbody>
                    {preview.map((r) => (
                      <tr key={String(r.itemId)}>
                        <Td>{r.name}</Td>
                        <Td>
                          <Money value={r.cost} />
                        </Td>
                        <Td>
                          <Money value={r.oldPrice} />
                        </Td>
                        <Td className="font-bold">
                          <Money value={r.newPrice} />
                        </Td>
                      </tr>
                    ))}
                  </tbody>
                </Table>
              )}
            </div>
          )}
        </ListView>
      </Card>
    </div>
  );
}

function DozenCalculator() {
  const [dozen, setDozen] = useState<bigint | null>(null);
  return (
    <Card title="قیمت جین به عدد" className="mt-4 max-w-sm space-y-2">
      <Field label="قیمت هر جین (۱۲ عدد)">
        <MoneyInput value={dozen} onValueChange={setDozen} />
      </Field>
      {dozen !== null && (
        <p>
          هر عدد: <Money value={piecePrice(dozen)} />
        </p>
      )}
    </Card>
  );
}
