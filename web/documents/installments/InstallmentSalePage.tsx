"use client";

import { useMemo, useRef, useState } from "react";
import { useRouter } from "next/navigation";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { readTypedNumber, serviceRialOrZero, toPersianDigits } from "@/framework/value";
import {
  AsyncCombobox,
  Button,
  Check,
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
  RecordView,
  Select,
  Table,
  TableHead,
  Td,
  isoDaysFromToday,
  RefusalScope,
  useRefusalScope,
  type RecordQuery,
  type Refusals,
} from "@/frame/ui";
import { lookupItems, PersonPicker, type Item, type Person } from "@/shared/lookups";
import { useSettlementSubmit, type SerializedPayment } from "@/shared/settlement";
import { firstActive, useTreasuryAccounts } from "@/shared/treasury";
import type { Invoice } from "@/shared/vocabulary";
import { AmountRow } from "@/documents/invoice";
import { instalmentCount, rowAmount, type InstallmentPreview, type InstallmentSaleBody, type InstallmentSaleRequest } from "./terms";
import { installmentPreviewQuery, installmentSaleRequest, installmentsWritten } from "./queries";

interface SaleRow {
  key: number;
  item: Item;
  qty: string;
  price: bigint | null;
}

const fetchItems = (text: string) => lookupItems(text);
const readQty = (text: string) => readTypedNumber(text, "quantity");

/** The buyer and the items sold, each row's quantity and price editable. */
function BuyerCard({
  buyer,
  onBuyer,
  rows,
  onRows,
}: {
  buyer: Person | null;
  onBuyer: (p: Person | null) => void;
  rows: SaleRow[];
  onRows: (update: (rows: SaleRow[]) => SaleRow[]) => void;
}) {
  const keys = useRef(0);
  const update = (key: number, change: Partial<SaleRow>) => onRows((rs) => rs.map((x) => (x.key === key ? { ...x, ...change } : x)));
  return (
    <Card title="خریدار و کالا">
      <div className="grid gap-3 sm:grid-cols-2">
        <Field label="خریدار">
          <PersonPicker label="خریدار" placeholder="جستجوی مشتری…" value={buyer} onChange={onBuyer} />
        </Field>
        <Field label="کالا">
          <AsyncCombobox<Item>
            aria-label="افزودن کالا"
            placeholder="افزودن کالا…"
            fetcher={fetchItems}
            value={null}
            onChange={(item) => {
              if (item) onRows((rs) => [...rs, { key: ++keys.current, item, qty: "1", price: serviceRialOrZero(item.salePrice) }]);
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
                  <NumberInput aria-label="تعداد" rule="quantity" text={r.qty} onTextChange={(qty) => update(r.key, { qty })} />
                </Td>
                <Td className="w-40">
                  <MoneyInput aria-label="فی" value={r.price} onValueChange={(price) => update(r.key, { price })} />
                </Td>
                <Td data-cell="sum">
                  <Money value={rowAmount(r.qty, r.price)} />
                </Td>
                <Td>
                  <Button variant="ghost" size="sm" onClick={() => onRows((rs) => rs.filter((x) => x.key !== r.key))}>
                    {"حذف " + r.item.name}
                  </Button>
                </Td>
              </tr>
            ))}
          </tbody>
        </Table>
      )}
    </Card>
  );
}

/** The terms as typed: the down payment and how it is paid, the count, the first due date and the markup. */
interface Terms {
  down: bigint | null;
  downMethod: "cash" | "pos";
  countText: string;
  firstDue: string | null;
  markup: boolean;
}

function TermsCard({ terms, onChange }: { terms: Terms; onChange: (change: Partial<Terms>) => void }) {
  return (
    <Card title="شرایط اقساط">
      <div className="grid gap-3 sm:grid-cols-2">
        <Field label="پیش‌پرداخت">
          <MoneyInput value={terms.down} onValueChange={(down) => onChange({ down })} />
        </Field>
        <Field label="روش پیش‌پرداخت">
          <Select value={terms.downMethod} onChange={(e) => onChange({ downMethod: e.target.value as "cash" | "pos" })}>
            <option value="cash">نقد (صندوق)</option>
            <option value="pos">کارت‌خوان</option>
          </Select>
        </Field>
        <Field label="تعداد اقساط (ماهانه)">
          <NumberInput rule="measure" text={terms.countText} onTextChange={(countText) => onChange({ countText })} />
        </Field>
        <Field label="سررسید قسط اول">
          <DateInput value={terms.firstDue} onValueChange={(firstDue) => onChange({ firstDue })} />
        </Field>
      </div>
      <Check
        label="محاسبه کارمزد فروش اقساطی"
        className="mt-3 flex items-center gap-2 text-sm"
        checked={terms.markup}
        onCheckedChange={(markup) => onChange({ markup })}
      />
    </Card>
  );
}

/** The guarantees: a guarantor with a note, and a cheque for each instalment. */
interface Guarantees {
  guarantor: Person | null;
  note: string;
  withCheques: boolean;
  bankName: string;
  cheques: string[];
}

function GuaranteesCard({
  guarantees: g,
  chequeList,
  onChange,
}: {
  guarantees: Guarantees;
  chequeList: string[];
  onChange: (change: Partial<Guarantees>) => void;
}) {
  return (
    <Card title="تضامین">
      <div className="grid gap-3 sm:grid-cols-2">
        <Field label="ضامن (اختیاری)">
          <PersonPicker label="ضامن (اختیاری)" placeholder="جستجوی ضامن…" value={g.guarantor} onChange={(guarantor) => onChange({ guarantor })} />
        </Field>
        <Field label="توضیح ضمانت">
          <Input placeholder="سفته ۵۰۰ میلیون ریالی، فیش حقوقی" value={g.note} onChange={(e) => onChange({ note: e.target.value })} />
        </Field>
      </div>
      <Check
        label="دریافت چک برای هر قسط (سررسید چک = سررسید قسط)"
        className="mt-3 flex items-center gap-2 text-sm"
        checked={g.withCheques}
        onCheckedChange={(withCheques) => onChange({ withCheques })}
      />
      {g.withCheques && (
        <div className="mt-3 grid gap-2 sm:grid-cols-3">
          <Field label="بانک چک‌ها">
            <Input value={g.bankName} onChange={(e) => onChange({ bankName: e.target.value })} />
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
                onChange({ cheques: next });
              }}
            />
          ))}
        </div>
      )}
    </Card>
  );
}

/** The service's reckoning of the terms, and the sale's button. */
function SummaryCard({
  request,
  preview,
  count,
  busy,
  disabled,
  onRegister,
  sends,
}: {
  request: InstallmentSaleRequest | null;
  preview: RecordQuery<InstallmentPreview>;
  count: number | null;
  busy: boolean;
  disabled: boolean;
  onRegister: () => void;
  /** The cards whose boxes the sale sends. */
  sends: Refusals;
}) {
  return (
    <Card title="خلاصه">
      {!request ? (
        <EmptyState title="خریدار، کالا و سررسید را وارد کنید" />
      ) : (
        <RecordView query={preview}>
          {(p) => (
            <dl className="space-y-2 text-sm">
              <AmountRow label="جمع فاکتور با کارمزد" value={p.total} />
              <AmountRow label="کارمزد اقساط" value={p.markup} />
              <AmountRow label="پیش‌پرداخت" value={p.down} />
              <AmountRow label="مانده اقساطی" value={p.credit} />
              <AmountRow label={`${toPersianDigits(count ?? 1)} قسط ماهانه هر کدام`} value={p.perInstallment} strong />
            </dl>
          )}
        </RecordView>
      )}
      <ScopeAction className="mt-4 w-full" loading={busy} disabled={disabled} sends={sends} onClick={onRegister}>
        ثبت فروش اقساطی
      </ScopeAction>
    </Card>
  );
}

/** The down payment as the service takes it: in cash to the first open cash box, or by the first card reader. */
function downPaymentsOf(down: bigint | null, method: "cash" | "pos", treasury: Pick<ReturnType<typeof useTreasuryAccounts>, "boxes" | "pos">): SerializedPayment[] {
  if (down === null || down <= 0n) return [];
  if (method === "cash") {
    const box = firstActive(treasury.boxes);
    return [{ method: "cash", amount: down.toString(), ...(box ? { cashBoxId: box.id } : {}) }];
  }
  const pos = firstActive(treasury.pos);
  return [{ method: "pos", amount: down.toString(), ...(pos ? { posTerminalId: pos.id } : {}) }];
}

/** /sales/installment-sale: a sale with a down payment, monthly instalments, a guarantor and cheques. */
export function InstallmentSalePage() {
  const router = useRouter();
  const queryClient = useQueryClient();
  const treasury = useTreasuryAccounts();
  const [buyer, setBuyer] = useState<Person | null>(null);
  const [rows, setRows] = useState<SaleRow[]>([]);
  const [terms, setTerms] = useState<Terms>(() => ({ down: null, downMethod: "cash", countText: "6", firstDue: isoDaysFromToday(30), markup: true }));
  const [guarantees, setGuarantees] = useState<Guarantees>({ guarantor: null, note: "", withCheques: false, bankName: "", cheques: [] });
  const { down, downMethod, countText, firstDue, markup } = terms;

  const counted = instalmentCount(countText);
  const count = "count" in counted ? counted.count : null;
  // The cheque list follows the count, keeping what was typed.
  const chequeList = count === null ? guarantees.cheques : Array.from({ length: count }, (_, i) => guarantees.cheques[i] ?? "");

  const rowsReadable = rows.every((r) => {
    const q = readQty(r.qty);
    return q.ok && q.value !== null && q.value > 0n && r.price !== null;
  });
  const complete = buyer !== null && firstDue !== null && rows.length > 0 && rowsReadable && count !== null;

  const request = useMemo<InstallmentSaleRequest | null>(() => {
    if (!complete || !buyer || !firstDue || count === null) return null;
    return {
      personId: buyer.id,
      count,
      firstDueDate: firstDue,
      markup,
      lines: rows.map((r) => ({ itemId: r.item.id, qty: (readQty(r.qty) as { text: string }).text, unitPrice: r.price!.toString() })),
      downPayments: downPaymentsOf(down, downMethod, { boxes: treasury.boxes, pos: treasury.pos }),
    };
  }, [complete, buyer, firstDue, count, down, downMethod, treasury.boxes, treasury.pos, markup, rows]);
  const requestJson = request ? JSON.stringify(request) : null;

  const preview = useQuery({ ...installmentPreviewQuery(requestJson), enabled: requestJson !== null, retry: false });

  const chequesOk = !guarantees.withCheques || chequeList.every((c) => c.trim() !== "");
  const body = (): Omit<InstallmentSaleBody, "opId"> => {
    const { guarantor, note, withCheques, bankName } = guarantees;
    return {
      ...request!,
      guarantors: guarantor ? [{ personId: guarantor.id, ...(note.trim() ? { note: note.trim() } : {}) }] : [],
      cheques: withCheques ? chequeList.map((c) => ({ number: c.trim(), bankName: bankName.trim() || null })) : [],
    };
  };

  // One key per set of terms until the service accepts it: a lost answer then a press sells once.
  const sale = useSettlementSubmit({
    request: () => installmentSaleRequest(body()),
    success: (inv: Invoice) => `فاکتور اقساطی ${toPersianDigits(inv.number)} ثبت شد`,
    onDone: async (inv) => {
      await installmentsWritten(queryClient);
      router.push(`/invoice?id=${inv.id}`);
    },
  });

  // The sale waits for terms the service has priced; the summary says why it is not there.
  const canRegister = request !== null && preview.data !== undefined && !preview.isError && chequesOk;
  // The buyer, the terms and the guarantees are one sale: a box of any of them that refuses holds it back.
  const refusals = useRefusalScope();

  return (
    <div>
      <PageHeader title="فروش اقساطی" description="مانده بعد از پیش‌پرداخت به‌همراه کارمزد ماهانه در اقساط مساوی تقسیم می‌شود" />
      <div className="grid gap-4 lg:grid-cols-3">
        <div className="space-y-4 lg:col-span-2">
          <RefusalScope scope={refusals}>
            <BuyerCard buyer={buyer} onBuyer={setBuyer} rows={rows} onRows={setRows} />
            <TermsCard terms={terms} onChange={(change) => setTerms((t) => ({ ...t, ...change }))} />
            <GuaranteesCard guarantees={guarantees} chequeList={chequeList} onChange={(change) => setGuarantees((g) => ({ ...g, ...change }))} />
          </RefusalScope>
        </div>
        <SummaryCard
          request={request}
          preview={preview}
          count={count}
          busy={sale.busy}
          disabled={!canRegister}
          onRegister={() => void sale.submit()}
          sends={refusals}
        />
      </div>
    </div>
  );
}
