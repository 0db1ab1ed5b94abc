// The ticket desk of the service, and the plane ticket the travel roads issue
// through it: two travellers, paid half in cash and half by card reader.
import type { Ticket } from "@/travel/tickets/types";
import type { ServiceCall } from "../browser";
import { answerEach, type MoneyAnswer } from "./booking";

const PERSONS = {
  customer: [{ id: "p-c1", displayName: "شرکت سفرگستر", mobile: "09121111111", roles: ["customer"] }],
  supplier: [{ id: "p-s1", displayName: "کانتر ایرلاین", mobile: "02188888888", roles: ["supplier"] }],
};

/**
 * The ticket desk of the service, starting with `earlier` tickets: issuing
 * adds the ticket with its fee (price − fare), a refund marks it refunded
 * with the supplier's penalty; `money` answers the issue and the refund.
 */
export function ticketDesk(earlier: readonly Ticket[] = [], money: MoneyAnswer = answerEach) {
  const tickets: Ticket[] = [...earlier];
  const name = (role: "customer" | "supplier", id: unknown) => PERSONS[role].find((p) => p.id === id)?.displayName ?? "";
  return {
    "GET /safar/tickets": () => ({ body: tickets }),
    "GET /persons": ({ url }: ServiceCall) => {
      const items = PERSONS[url.searchParams.get("role") as keyof typeof PERSONS] ?? [];
      return { body: { items, total: items.length } };
    },
    "GET /treasury/cashboxes": [{ id: "box-1", code: "1", name: "صندوق اصلی", kind: "cash", detailAccountId: null, isActive: true }],
    "GET /treasury/banks": [
      { id: "bank-1", bankName: "ملت", title: "جاری", accountNo: null, sheba: null, cardNo: null, detailAccountId: null, isActive: true },
    ],
    "GET /treasury/pos": [{ id: "pos-1", name: "کارت‌خوان ملت", bankAccountId: "bank-1", isActive: true }],
    "POST /safar/tickets": money("issue", ({ body }) => {
      const b = body as Record<string, string> & { passengers: Ticket["passengers"] };
      tickets.push({
        id: "t-9",
        number: "1009",
        kind: "flight",
        kindLabel: "بلیت هواپیما",
        route: b.route ?? null,
        pnr: b.pnr ?? null,
        travelDate: b.travelDate,
        passengers: b.passengers,
        customer: name("customer", b.customerId),
        supplier: name("supplier", b.supplierId),
        fare: b.fare,
        price: b.price,
        margin: (BigInt(b.price) - BigInt(b.fare)).toString(),
        penalty: null,
        status: "issued",
      });
      return { id: "t-9", number: "1009" };
    }),
    "POST /safar/tickets/t-9/refund": money("refund", ({ body }) => {
      const ticket = tickets.find((t) => t.id === "t-9")!;
      Object.assign(ticket, { status: "refunded", penalty: (body as { penalty: string }).penalty });
      return { ok: true };
    }),
  };
}

/** What the service is sent for the plane ticket (without its key), travelling on the day whose noon is `noon`. */
export function issuedTicket(noon: unknown) {
  return {
    kind: "flight",
    supplierId: "p-s1",
    customerId: "p-c1",
    route: "تهران ← مشهد",
    pnr: "XK7Q",
    travelDate: noon,
    passengers: [
      { name: "علی رضایی", nationalId: "0012345678" },
      { name: "Sara Rezaei", passportNo: "P7654321" },
    ],
    fare: "42000000",
    price: "44500000",
    payments: [
      { method: "cash", amount: "22250000", cashBoxId: "box-1" },
      { method: "pos", amount: "22250000", posTerminalId: "pos-1" },
    ],
  };
}
