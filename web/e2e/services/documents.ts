// A small documents service, kept in memory: one sale invoice to a registered
// customer, priced from the items' sale prices, finalised with its payments
// and paid later.
import { agencyContext } from "@/test/fixtures/answers";
import { pen } from "@/test/fixtures/items";
import { invoice as invoiceRecord, invoiceLine } from "@/test/fixtures/invoices";
import type { Invoice } from "@/shared/vocabulary";
import type { ServiceCall } from "../browser";
import { frameAnswers } from "../steps";
import { answerEach, type MoneyAnswer } from "./booking";

const notebook = { ...pen, id: "notebook", code: "N1", name: "دفتر", salePrice: "35000", stockQty: "12" };
const customer = { id: "c-1", displayName: "مریم کاظمی", mobile: "09120000001" };
const ITEMS = { pen, notebook } as Record<string, typeof pen>;

type DraftBody = { personId: string | null; lines: { itemId: string; qty: string; unitPrice: string | null }[] };

/** The service's answers around the invoice; `money` answers the finalising and the later payment. */
export function documentsService(money: MoneyAnswer = answerEach) {
  let doc: Invoice | null = null;
  const priced = (body: DraftBody) => {
    const lines = body.lines.map((l) => {
      const price = l.unitPrice ?? ITEMS[l.itemId].salePrice;
      return { unitPrice: price, taxAmount: "0", lineTotal: String(BigInt(price) * BigInt(Math.round(Number(l.qty)))) };
    });
    const total = lines.reduce((s, l) => s + BigInt(l.lineTotal), 0n).toString();
    return { lines, subtotal: total, lineDiscount: "0", taxTotal: "0", chargesTotal: "0", rounding: "0", total };
  };
  const save = (body: DraftBody) => {
    const p = priced(body);
    doc = invoiceRecord({
      id: "inv-1",
      number: 12,
      status: "draft",
      personId: body.personId,
      person: body.personId ? { ...customer, economicCode: null, nationalId: null, address: null, postalCode: null } : null,
      lines: body.lines.map((l, i) =>
        invoiceLine({ id: `l-${i}`, row: i + 1, description: ITEMS[l.itemId].name, qty: l.qty, unitPrice: p.lines[i].unitPrice, lineTotal: p.lines[i].lineTotal }),
      ),
      subtotal: p.subtotal,
      total: p.total,
      paidAmount: "0",
    });
    return { body: doc };
  };
  const paid = (payments: { amount: string }[] = []) => payments.reduce((s, p) => s + BigInt(p.amount), 0n);
  return {
    "GET /tenant": agencyContext(),
    ...frameAnswers(),
    "GET /invoices": () => ({
      body: {
        items: doc && doc.status !== "draft" ? [{ ...doc, personName: doc.person?.displayName ?? null }] : [],
        total: doc && doc.status !== "draft" ? 1 : 0,
        sumTotal: doc?.status === "final" ? doc.total : "0",
        sumPaid: doc?.status === "final" ? doc.paidAmount : "0",
      },
    }),
    "GET /persons": { items: [customer], total: 1 },
    "GET /items": { items: [pen, notebook], total: 2 },
    "GET /units": [{ id: "u-1", name: "عدد" }],
    "GET /inventory/warehouses": [],
    "GET /treasury/cashboxes": [{ id: "cb1", code: "1", name: "صندوق اصلی", kind: "cash", detailAccountId: null, isActive: true }],
    "GET /treasury/banks": [],
    "GET /treasury/pos": [],
    "POST /invoices/preview": ({ body }: ServiceCall) => ({ body: priced(body as DraftBody) }),
    "POST /invoices": ({ body }: ServiceCall) => save(body as DraftBody),
    "PATCH /invoices/inv-1": ({ body }: ServiceCall) => save(body as DraftBody),
    "POST /invoices/inv-1/finalize": money("finalize", ({ body }) => {
      doc = { ...doc!, status: "final", paidAmount: paid((body as { payments?: { amount: string }[] }).payments).toString() };
      return doc;
    }),
    "POST /invoices/inv-1/pay": money("pay", ({ body }) => {
      doc = { ...doc!, paidAmount: (BigInt(doc!.paidAmount) + paid((body as { payments: { amount: string }[] }).payments)).toString() };
      return doc;
    }),
    "GET /invoices/inv-1": () => ({ body: doc }),
    "GET /crm/invoices/inv-1/credits": [],
    "GET /print-templates": [],
  };
}
