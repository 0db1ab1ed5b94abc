"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import {
  Code,
  Button,
  Card,
  EmptyState,
  QueryError,
  Field,
  Input,
  NumberInput,
  RecordView,
  Money,
  PageHeader,
  Table,
  TableHead,
  Td,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { formatJalali, groupByFour, joinParts, readTypedNumber, toLatinDigits, toPersianDigits } from "@/framework/value";
import { exchangeForVoucher, exchangeInvoiceQuery, foundInvoicesQuery, type GiftVoucher } from "./queries";

/** A voucher code as read aloud: groups of four digits, Persian, left to right. */
export const voucherCodeText = (code: string) => groupByFour(code, " ");

export function ExchangePage() {
  const toast = useToast();
  const qc = useQueryClient();
  const [text, setText] = useState("");
  const [invoiceId, setInvoiceId] = useState<string | null>(null);
  const [qty, setQty] = useState<Record<string, string>>({});
  const [voucher, setVoucher] = useState<GiftVoucher | null>(null);
  const { busy, run } = useBusyAction();

  const searchable = /^\d+$/.test(text);
  const found = useQuery({ ...foundInvoicesQuery(text), enabled: searchable });
  const invoice = useQuery({ ...exchangeInvoiceQuery(invoiceId ?? ""), enabled: invoiceId !== null });
  const lines = (invoice.data?.lines ?? []).filter((l) => l.itemId);
  const readings = lines.map((l) => ({ line: l, read: readTypedNumber(qty[l.id] ?? "", "quantity") }));
  const refused = readings.some((r) => !r.read.ok);
  const returned = readings.filter((r) => r.read.ok && r.read.value !== null && r.read.value > 0n);

  const choose = (id: string) => {
    setInvoiceId(id);
    setQty({});
  };

  const submit = () =>
    run("exchange", async () => {
      if (refused || returned.length === 0 || !invoiceId) return;
      const answer = await exchangeForVoucher(qc, {
        invoiceId,
        lines: returned.map((r) => ({ lineId: r.line.id, qty: r.read.ok ? r.read.text : "" })),
      });
      setQty({});
      setVoucher(answer.card);
      toast("برگشت ثبت و بن خرید صادر شد", "success");
    });

  return (
    <div className="space-y-4">
      <PageHeader title="تعویض با بن خرید" description="برگشت کالا از فاکتور فروش در برابر بن خرید هم‌مبلغ" />
      {voucher && (
        <div className="print-area rounded-lg border-2 border-dashed p-4 text-center" data-testid="voucher">
          <p className="text-lg font-bold">بن خرید</p>
          <p className="my-2 text-2xl font-bold" dir="ltr">
            <Code>{voucherCodeText(voucher.code)}</Code>
          </p>
          <p>
            <Money value={voucher.amount} />
          </p>
          <div className="mt-3 flex justify-center gap-2 print:hidden">
            <Button onClick={() => window.print()}>چاپ بن</Button>
            <Button variant="outline" onClick={() => setVoucher(null)}>
              تعویض دیگر
            </Button>
          </div>
        </div>
      )}
      <Card title="فاکتور فروش">
        <Field label="شماره فاکتور">
          <Input data-autofocus inputMode="numeric" dir="ltr" value={text} onChange={(e) => setText(toLatinDigits(e.target.value).trim())} />
        </Field>
        {searchable && <QueryError query={found} />}
        {/* A failed search hides its buttons, which would say no invoice matched. */}
        {searchable && found.data?.items.length === 0 && (
          <EmptyState title="فاکتوری با این شماره یافت نشد" description="شماره فاکتور فروش را بررسی کنید." />
        )}
        {searchable && !found.isError && (
          <div className="mt-2 flex flex-wrap gap-2">
            {(found.data?.items ?? []).map((inv) => (
              <Button key={inv.id} variant={inv.id === invoiceId ? "primary" : "outline"} onClick={() => choose(inv.id)}>
                {joinParts([toPersianDigits(inv.number), formatJalali(inv.date)])}
                {inv.personName ? ` — ${inv.personName}` : ""}
              </Button>
            ))}
          </div>
        )}
      </Card>
      <Card title="اقلام برگشتی">
        {invoiceId === null ? (
          <EmptyState title="فاکتوری انتخاب نشده" description="شماره فاکتور فروش را وارد و انتخاب کنید." />
        ) : (
          <RecordView query={invoice}>
            {(chosen) =>
              !chosen.personId ? (
                <EmptyState title="فاکتور مشتری ندارد" description="بن خرید فقط برای فاکتور دارای مشتری صادر می‌شود." />
              ) : readings.length === 0 ? (
                <EmptyState title="این فاکتور کالایی برای برگشت ندارد" description="فاکتور فروش دیگری را انتخاب کنید." />
              ) : (
                <div className="space-y-3">
                  <Table>
                    <TableHead columns={["قلم", "تعداد", "مبلغ", "برگشتی"]} />
                    <tbody>
                      {readings.map(({ line, read }) => (
                        <tr key={line.id}>
                          <Td>{line.description}</Td>
                          <Td>{toPersianDigits(line.qty)}</Td>
                          <Td>
                            <Money value={line.lineTotal} />
                          </Td>
                          <Td>
                            <NumberInput
                              aria-label={`برگشتی ${line.description}`}
                              rule="quantity"
                              text={qty[line.id] ?? ""}
                              onTextChange={(text) => setQty((q) => ({ ...q, [line.id]: text }))}
                            />
                          </Td>
                        </tr>
                      ))}
                    </tbody>
                  </Table>
                  <Button loading={busy === "exchange"} disabled={busy !== null || refused || returned.length === 0} onClick={() => void submit()}>
                    ثبت برگشت و صدور بن خرید
                  </Button>
                </div>
              )
            }
          </RecordView>
        )}
      </Card>
    </div>
  );
}
