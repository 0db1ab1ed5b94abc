"use client";

import { useState } from "react";
import { Trash2 } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import { GOL_LINE } from "./config";
import {
  Button,
  Card,
  Code,
  Field,
  Input,
  LineGate,
  ListView,
  Money,
  MoneyInput,
  PageHeader,
  StatusBadge,
  Table,
  Td,
  Th,
  useBusyAction,
  useRowEditor,
  useToast,
} from "@/frame/ui";
import { digitsOnly, toPersianDigits } from "@/framework/value";
import { SettleAndPost, SettleFormDialog } from "@/shared/settlement";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { FRESHNESS_STATES, wiltedCount, type FreshBatch } from "./model";
import { GOL_FRESH_KEY } from "./shared";
import { golFreshQuery } from "./queries";

export function FreshPage() {
  return (
    <LineGate line={GOL_LINE}>
      <Fresh />
    </LineGate>
  );
}

function Fresh() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const list = useQuery(golFreshQuery());
  const [receiving, setReceiving] = useState(false);
  const wilted = wiltedCount(list.data ?? []);

  const writeOff = () =>
    run("waste", async () => {
      const answer = await apiRequest<{ stems?: number }>("/gol/fresh/waste", { method: "POST" });
      toast(`ضایعات ${toPersianDigits(answer?.stems ?? 0)} شاخه ثبت شد`, "success");
      await invalidateAfterWrite(qc, GOL_FRESH_KEY);
    });

  return (
    <div className="space-y-4">
      <PageHeader
        title="تازگی و ضایعات"
        description="بچ روزانه گل شاخه‌ای با ماندگاری؛ گل پژمرده را روزانه ضایعات بزنید"
        actions={
          <>
            {can("inventory.docs.create") && (
              <Button variant="danger" disabled={wilted === 0} loading={busy === "waste"} onClick={() => void writeOff()}>
                {"ثبت ضایعات پژمرده" + (wilted > 0 ? ` (${toPersianDigits(wilted)})` : "")}
              </Button>
            )}
            {can("purchase.invoice.create") && <Button onClick={() => setReceiving(true)}>دریافت گل</Button>}
          </>
        }
      />
      <Card>
        <ListView query={list} items={list.data} empty={{ title: "گل شاخه‌ای موجود نیست" }}>
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>گل</Th>
                  <Th>بچ</Th>
                  <Th>موجودی</Th>
                  <Th>قیمت شاخه</Th>
                  <Th>ماندگاری</Th>
                </tr>
              </thead>
              <tbody>
                {rows.map((r) => (
                  <tr key={`${r.itemId}/${r.batchNo}`}>
                    <Td>{r.name}</Td>
                    <Td>
                      <Code>{r.batchNo}</Code>
                    </Td>
                    <Td>{toPersianDigits(r.qty)}</Td>
                    <Td>
                      <Money value={r.salePrice} />
                    </Td>
                    <Td>
                      <StatusBadge map={FRESHNESS_STATES} value={r.state} />
                      {r.state === "fresh" && ` ${toPersianDigits(r.daysLeft)} روز`}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>
      {receiving && <ReceiveDialog onClose={() => setReceiving(false)} />}
    </div>
  );
}

interface ReceiveRow {
  item: Item | null;
  qty: string;
  price: bigint | null;
}

const receiveRow = (): ReceiveRow => ({ item: null, qty: "50", price: null });
/** A row is complete with an item, stems above 0 and a price (0 counts as entered). */
export const receiveRowComplete = (r: ReceiveRow) => r.item !== null && digitsOnly(r.qty) > 0 && r.price !== null;

function ReceiveDialog({ onClose }: { onClose: () => void }) {
  const [supplier, setSupplier] = useState<Person | null>(null);
  const rows = useRowEditor<ReceiveRow>({ empty: receiveRow, isValid: receiveRowComplete });
  const total = rows.valid.reduce((sum, r) => sum + (r.price ?? 0n) * BigInt(digitsOnly(r.qty)), 0n);
  const ready = supplier !== null && rows.valid.length > 0 && rows.valid.length === rows.rows.length;

  return (
    <>
      <SettleFormDialog
        wide
        onClose={onClose}
        title="دریافت گل شاخه‌ای"
        submitLabel={
          <>
            {"پرداخت و ثبت ("}
            <Money value={total} />
            {")"}
          </>
        }
        submitDisabled={!ready}
        settle={{
            total,
            allowCredit: true,
            title: "پرداخت خرید گل",
            path: "/gol/fresh/receive",
            body: {
          supplierId: supplier?.id ?? "",
          lines: rows.valid.map((r) => ({ itemId: r.item?.id ?? "", qty: digitsOnly(r.qty), unitPrice: (r.price ?? 0n).toString() })),
        },
            member: "payments",
            success: (answer) => "دریافت ثبت شد — بچ " + String((answer as { batchNo?: unknown } | null)?.batchNo ?? ""),
            invalidate: [GOL_FRESH_KEY],
          }}
      >
        <Field label="بار گل / گلخانه">
          <PersonPicker label="بار گل / گلخانه" value={supplier} onChange={setSupplier} />
        </Field>
        <div className="mt-3 space-y-2">
          {rows.rows.map((row, i) => {
            const n = toPersianDigits(i + 1);
            return (
              <div key={rows.keys[i]} className="flex flex-wrap items-end gap-2">
                <Field label="گل" className="min-w-56 flex-1">
                  <ItemPicker label={`گل ردیف ${n}`} value={row.item} onChange={(item) => rows.update(i, { item })} />
                </Field>
                <Field label="شاخه">
                  <Input
                    aria-label={`شاخه ردیف ${n}`}
                    inputMode="numeric"
                    value={row.qty}
                    onChange={(e) => rows.update(i, { qty: e.target.value })}
                  />
                </Field>
                <Field label="قیمت خرید هر شاخه">
                  <MoneyInput aria-label={`قیمت ردیف ${n}`} value={row.price} onValueChange={(price) => rows.update(i, { price })} />
                </Field>
                <Button variant="ghost" aria-label={`حذف ردیف ${n}`} onClick={() => rows.remove(i)}>
                  <Trash2 className="size-4" aria-hidden />
                </Button>
              </div>
            );
          })}
          <Button variant="secondary" size="sm" onClick={rows.add}>
            ردیف
          </Button>
        </div>
      </SettleFormDialog>
    </>
  );
}
