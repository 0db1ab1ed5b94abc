"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  TableHead,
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
  useAnswerFor,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { errorText } from "@/frame/api";
import { divRound, formatJalali, readTypedNumber, toPersianDigits } from "@/framework/value";
import { applyReprice, previewReprice, purchasesQuery, type PurchaseForPricing, type RepriceRow } from "./queries";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.ZIVAR_LINE);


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
  const invoiceId = picked ?? (purchases.data?.[0] ? String(purchases.data[0].id) : null);
  const multiplier = readTypedNumber(multiplierText, "lineMeasure");
  const request =
    invoiceId && multiplier.ok && multiplier.value !== null
      ? { invoiceId, multiplier: Number(multiplier.text), roundTo: (roundTo ?? 0n).toString() }
      : null;
  // The preview is kept only for the invoice, multiplier and step it was asked with: a change drops it,
  // a late answer for earlier boxes is never shown, and applying sends what was previewed.
  const previewed = useAnswerFor<typeof request, RepriceRow[]>(request);
  const preview = previewed.answer;

  const showPreview = () => {
    if (!request) return;
    previewed.ask(request, () => previewReprice(request)).catch((e: unknown) => toast(errorText(e), "error"));
  };
  const apply = () =>
    run("apply", async () => {
      const sent = previewed.asked;
      if (!sent) return;
      const answer = await applyReprice(qc, sent);
      toast(`قیمت ${toPersianDigits(answer.changed)} قلم ثبت شد`, "success");
      previewed.drop();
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
                    onChange={(e) => setPicked(e.target.value)}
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
                    onTextChange={setMultiplierText}
                  />
                </Field>
                <Field label="گرد به">
                  <MoneyInput value={roundTo} onValueChange={setRoundTo} />
                </Field>
              </div>
              <div className="flex gap-2">
                <ScopeAction notice={false} variant="secondary" disabled={!request} loading={previewed.waiting} onClick={() => void showPreview()}>
                  پیش‌نمایش
                </ScopeAction>
                {preview && can("pricing.manage") && (
                  <ScopeAction disabled={!previewed.asked} loading={busy === "apply"} onClick={() => void apply()}>
                    اعمال قیمت‌ها
                  </ScopeAction>
                )}
              </div>
              {preview && (
                <Table>
                  <TableHead columns={["کالا", "بهای هر عدد", "قیمت فعلی", "قیمت جدید"]} />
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
