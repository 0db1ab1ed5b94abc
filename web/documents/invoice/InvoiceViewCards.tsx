"use client";

import { toPersianDigits, serviceRialOrZero } from "@/framework/value";
import { Badge, Card, Code, Money, Table, TableHead, Td, jalaliText } from "@/frame/ui";
import { formatQty } from "@/shared/lookups";
import { PAYMENT_METHOD_LABELS, type Invoice } from "@/shared/vocabulary";
import { AmountRow } from "./AmountRow";

/** The document's lines and its notes. */
export function LinesCard({ inv }: { inv: Invoice }) {
  return (
    <Card className="lg:col-span-2">
      <Table>
        <TableHead columns={["#", "شرح", "مقدار", "فی", "تخفیف", "مالیات", "جمع"]} />
        <tbody>
          {inv.lines.map((l) => (
            <tr key={l.id}>
              <Td>{toPersianDigits(l.row)}</Td>
              <Td>
                {l.description}
                {l.serials.length > 0 && (
                  <div className="text-xs">
                    <Code>{l.serials.join(", ")}</Code>
                  </div>
                )}
              </Td>
              <Td>{`${formatQty(l.qty)} ${l.unitName}`}</Td>
              <Td>
                <Money value={l.unitPrice} />
              </Td>
              <Td>{l.discount === "0" ? "—" : <Money value={l.discount} />}</Td>
              <Td>{l.taxAmount === "0" ? "—" : <Money value={l.taxAmount} />}</Td>
              <Td>
                <Money value={l.lineTotal} />
              </Td>
            </tr>
          ))}
        </tbody>
      </Table>
      {inv.notes && <p className="mt-3 text-sm text-gray-600 dark:text-gray-300">{inv.notes}</p>}
    </Card>
  );
}

/** The document's totals, what was paid, the balance and the gross profit where it is shown. */
export function TotalsCard({ inv, remaining }: { inv: Invoice; remaining: bigint }) {
  const discount = serviceRialOrZero(inv.lineDiscount) + serviceRialOrZero(inv.discount);
  return (
    <Card>
      <dl className="space-y-2 text-sm">
        <AmountRow label="جمع" value={inv.subtotal} />
        <AmountRow label="تخفیف" value={discount} />
        <AmountRow label="مالیات" value={inv.taxTotal} />
        {inv.chargesTotal !== "0" && <AmountRow label="هزینه‌های جانبی" value={inv.chargesTotal} />}
        <AmountRow label="مبلغ نهایی" value={inv.total} strong />
        <AmountRow label="پرداخت‌شده" value={inv.paidAmount} />
        <div className="flex justify-between" data-total="remaining">
          <dt>مانده</dt>
          <dd className={remaining > 0n ? "font-bold text-red-600 dark:text-red-400" : undefined}>
            <Money value={remaining} />
          </dd>
        </div>
        {inv.profit !== undefined && inv.profit !== null && (
          <div className="flex justify-between">
            <dt>سود ناخالص</dt>
            <dd>
              <Money value={inv.profit} colored />
            </dd>
          </div>
        )}
      </dl>
    </Card>
  );
}

/** The settlements of the document, a voided one struck through. */
export function PaymentsCard({ inv }: { inv: Invoice }) {
  return (
    <>
      {(inv.payments ?? []).length > 0 && (
        <Card title="تسویه‌ها">
          {inv.payments!.map((p) => (
            <div key={p.id} className={p.status === "void" ? "mb-2 line-through opacity-50" : "mb-2"}>
              {p.lines.map((l, i) => (
                <div key={i} className="flex justify-between text-sm">
                  <span>{PAYMENT_METHOD_LABELS[l.method] ?? l.method}</span>
                  <Money value={l.amount} />
                </div>
              ))}
            </div>
          ))}
        </Card>
      )}
    </>
  );
}

/** The instalments of a sale on credit, each with what is paid of it. */
export function InstallmentsCard({ inv }: { inv: Invoice }) {
  if (inv.installments.length === 0) return null;
  return (
    <Card title="اقساط">
      {inv.installments.map((i) => (
        <div key={i.id} className="flex items-center justify-between gap-2 text-sm">
          <span>{jalaliText(i.dueDate)}</span>
          <Money value={i.amount} />
          {i.status === "paid" ? <Badge tone="green">پرداخت</Badge> : i.paidAmount !== "0" ? <Badge tone="amber">ناقص</Badge> : <span />}
        </div>
      ))}
    </Card>
  );
}
