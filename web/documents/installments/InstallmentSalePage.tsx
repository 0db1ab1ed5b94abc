"use client";

import { useMemo, useRef, useState } from "react";
import { useRouter } from "next/navigation";
import { useQuery } from "@tanstack/react-query";
import { readTypedNumber, toPersianDigits } from "@/framework/value";
import { errorText } from "@/frame/api";
import {
  AsyncCombobox,
  Button,
  ScopeAction,
  Card,
  CodeInput,
  DateInput,
  EmptyState,
  Field,
  Input,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  Select,
  Table,
  TableHead,
  Td,
  isoDaysFromToday,
} from "@/frame/ui";
import { lookupItems, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { useSettlementSubmit, type SerializedPayment } from "@/shared/settlement";
import { firstActive, useTreasuryAccounts } from "@/shared/treasury";
import type { Invoice } from "@/shared/vocabulary";
import { AmountRow } from "@/documents/invoice";
import { instalmentCount, rowAmount, type InstallmentSaleBody, type InstallmentSaleRequest } from "./terms";
import { installmentPreviewQuery } from "./queries";

interface SaleRow {
  key: number;
  item: Item;
  qty: string;
  price: bigint | null;
}

const fetchItems = (text: string) => lookupItems(text);
const readQty = (text: string) => readTypedNumber(text, "quantity");

/** /sales/installment-sale: a sale with a down payment, monthly instalments, a guarantor and cheques. */
export function InstallmentSalePage() {
  const router = useRouter();
  const treasury = useTreasuryAccounts();
  const keys = useRef(0);
  const [buyer, setBuyer] = useState<Person | null>(null);
  const [rows, setRows] = useState<SaleRow[]>([]);
  const [down, setDown] = useState<bigint | null>(null);
  const [downMethod, setDownMethod] = useState<"cash" | "pos">("cash");
  const [countText, setCountText] = useState("6");
  const [firstDue, setFirstDue] = useState<string | null>(() => isoDaysFromToday(30));
  const [markup, setMarkup] = useState(true);
  const [guarantor, setGuarantor] = useState<Person | null>(null);
  const [note, setNote] = useState("");
  const [withCheques, setWithCheques] = useState(false);
  const [bankName, setBankName] = useState("");
  const [cheques, setCheques] = useState<string[]>([]);

  const counted = instalmentCount(countText);
  const count = "count" in counted ? counted.count : null;
  // The cheque list follows the count, keeping what was typed.
  const chequeList = count === null ? cheques : Array.from({ length: count }, (_, i) => cheques[i] ?? "");

  const rowsReadable = rows.every((r) => {
    const q = readQty(r.qty);
    return q.ok && q.value !== null && q.value > 0n && r.price !== null;
  });
  const complete = buyer !== null && firstDue !== null && rows.length > 0 && rowsReadable && count !== null;

  const request = useMemo<InstallmentSaleRequest | null>(() => {
    if (!complete || !buyer || !firstDue || count === null) return null;
    const downPayments: SerializedPayment[] = [];
    if (down !== null && down > 0n) {
      if (downMethod === "cash") {
        const box = firstActive(treasury.boxes);
        downPayments.push({ method: "cash", amount: down.toString(), ...(box ? { cashBoxId: box.id } : {}) });
      } else {
        const pos = firstActive(treasury.pos);
        downPayments.push({ method: "pos", amount: down.toString(), ...(pos ? { posTerminalId: pos.id } : {}) });
      }
    }
    return {
      personId: buyer.id,
      count,
      firstDueDate: firstDue,
      markup,
      lines: rows.map((r) => ({ itemId: r.item.id, qty: (readQty(r.qty) as { text: string }).text, unitPrice: r.price!.toString() })),
      downPayments,
    };
  }, [complete, buyer, firstDue, count, down, downMethod, treasury.boxes, treasury.pos, markup, rows]);
  const requestJson = request ? JSON.stringify(request) : null;

  const preview = useQuery({ ...installmentPreviewQuery(requestJson), enabled: requestJson !== null, retry: false });

  const chequesOk = !withCheques || chequeList.every((c) => c.trim() !== "");
  const body = (): Omit<InstallmentSaleBody, "opId"> => ({
    ...request!,
    guarantors: guarantor ? [{ personId: guarantor.id, ...(note.trim() ? { note: note.trim() } : {}) }] : [],
    cheques: withCheques ? chequeList.map((c) => ({ number: c.trim(), bankName: bankName.trim() || null })) : [],
  });

  // One key per set of terms until the service accepts it: a lost answer then a press sells once.
  const sale = useSettlementSubmit({
    request: () => ({ path: "/installments/sale", body: { ...body() } }),
    success: (inv: Invoice) => `فاکتور اقساطی ${toPersianDigits(inv.number)} ثبت شد`,
    onDone: (inv) => router.push(`/invoice?id=${inv.id}`),
  });

  const canRegister = request !== null && preview.data !== undefined && !preview.isError && chequesOk;
  const p = preview.data;

  return (
    <div>
      <PageHeader title="فروش اقساطی" description="مانده بعد از پیش‌پرداخت به‌همراه کارمزد ماهانه در اقساط مساوی تقسیم می‌شود" />
      <div className="grid gap-4 lg:grid-cols-3">
        <div className="space-y-4 lg:col-span-2">
          <Card title="خریدار و کالا">
            <div className="grid gap-3 sm:grid-cols-2">
              <Field label="خریدار">
                <PersonPicker label="خریدار" placeholder="جستجوی مشتری…" value={buyer} onChange={setBuyer} />
              </Field>
              <Field label="کالا">
                <AsyncCombobox<Item>
                  aria-label="افزودن کالا"
                  placeholder="افزودن کالا…"
                  fetcher={fetchItems}
                  value={null}
                  onChange={(item) => {
                    if (item) setRows((rs) => [...rs, { key: ++keys.current, item, qty: "1", price: BigInt(item.salePrice || "0") }]);
                  }}
                  getKey={(i) => String(i.id)}
                  getLabel={(i) => i.name}
                />
              </Field>
            </div>
            {rows.length === 0 ? (
              <EmptyState title="کالایی انتخاب نشده" />
            ) : (
              <Table className="mt-3">
                <TableHead columns={["کالا", "تعداد", "فی", "جمع", ""]} />
                <tbody>
                  {rows.map((r) => (
                    <tr key={r.key}>
                      <Td>{r.item.name}</Td>
                      <Td className="w-28">
                        <NumberInput
                          aria-label="تعداد"
                          rule="quantity"
                          text={r.qty}
                          onTextChange={(qty) => setRows((rs) => rs.map((x) => (x.key === r.key ? { ...x, qty } : x)))}
                        />
                      </Td>
                      <Td className="w-40">
                        <MoneyInput
                          aria-label="فی"
                          value={r.price}
                          onValueChange={(price) => setRows((rs) => rs.map((x) => (x.key === r.key ? { ...x, price } : x)))}
                        />
                      </Td>
                      <Td data-cell="sum">
                        <Money value={rowAmount(r.qty, r.price)} />
                      </Td>
                      <Td>
                        <Button variant="ghost" size="sm" onClick={() => setRows((rs) => rs.filter((x) => x.key !== r.key))}>
                          {"حذف " + r.item.name}
                        </Button>
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
            )}
          </Card>

          <Card title="شرایط اقساط">
            <div className="grid gap-3 sm:grid-cols-2">
              <Field label="پیش‌پرداخت">
                <MoneyInput value={down} onValueChange={setDown} />
              </Field>
              <Field label="روش پیش‌پرداخت">
                <Select value={downMethod} onChange={(e) => setDownMethod(e.target.value as "cash" | "pos")}>
                  <option value="cash">نقد (صندوق)</option>
                  <option value="pos">کارت‌خوان</option>
                </Select>
              </Field>
              <Field label="تعداد اقساط (ماهانه)">
                <NumberInput rule="measure" text={countText} onTextChange={setCountText} />
              </Field>
              <Field label="سررسید قسط اول">
                <DateInput value={firstDue} onValueChange={setFirstDue} />
              </Field>
            </div>
            <label className="mt-3 flex items-center gap-2 text-sm">
              <input type="checkbox" checked={markup} onChange={(e) => setMarkup(e.target.checked)} />
              محاسبه کارمزد فروش اقساطی
            </label>
          </Card>

          <Card title="تضامین">
            <div className="grid gap-3 sm:grid-cols-2">
              <Field label="ضامن (اختیاری)">
                <PersonPicker label="ضامن (اختیاری)" placeholder="جستجوی ضامن…" value={guarantor} onChange={setGuarantor} />
              </Field>
              <Field label="توضیح ضمانت">
                <Input placeholder="سفته ۵۰۰ میلیون ریالی، فیش حقوقی" value={note} onChange={(e) => setNote(e.target.value)} />
              </Field>
            </div>
            <label className="mt-3 flex items-center gap-2 text-sm">
              <input type="checkbox" checked={withCheques} onChange={(e) => setWithCheques(e.target.checked)} />
              دریافت چک برای هر قسط (سررسید چک = سررسید قسط)
            </label>
            {withCheques && (
              <div className="mt-3 grid gap-2 sm:grid-cols-3">
                <Field label="بانک چک‌ها">
                  <Input value={bankName} onChange={(e) => setBankName(e.target.value)} />
                </Field>
                {chequeList.map((c, i) => (
                  <CodeInput
                    key={i}
                    aria-label={`چک قسط ${toPersianDigits(i + 1)}`}
                    placeholder={`چک قسط ${toPersianDigits(i + 1)}`}
                    value={c}
                    onChange={(e) => {
                      const next = [...chequeList];
                      next[i] = e.target.value;
                      setCheques(next);
                    }}
                  />
                ))}
              </div>
            )}
          </Card>
        </div>

        <Card title="خلاصه">
          {!request ? (
            <EmptyState title="خریدار، کالا و سررسید را وارد کنید" />
          ) : preview.isError ? (
            <p role="alert" className="text-sm text-red-600 dark:text-red-400">
              {errorText(preview.error)}
            </p>
          ) : (
            <dl className="space-y-2 text-sm">
              <AmountRow label="جمع فاکتور با کارمزد" value={p?.total} />
              <AmountRow label="کارمزد اقساط" value={p?.markup} />
              <AmountRow label="پیش‌پرداخت" value={p?.down} />
              <AmountRow label="مانده اقساطی" value={p?.credit} />
              <AmountRow label={`${toPersianDigits(count ?? 1)} قسط ماهانه هر کدام`} value={p?.perInstallment} strong />
            </dl>
          )}
          <ScopeAction className="mt-4 w-full" loading={sale.busy} disabled={!canRegister} onClick={() => void sale.submit()}>
            ثبت فروش اقساطی
          </ScopeAction>
        </Card>
      </div>
    </div>
  );
}

