import { describe, expect, it } from "vitest";
import { agencyContext } from "@/test/fixtures/answers";
import { stubService, useSiteAndBrowser, type ServiceCall } from "./browser";
import { FIRST_LOAD_MS, frameAnswers, loginAnswers, logInByCode, pickBusiness, sent } from "./steps";

const shared = useSiteAndBrowser();

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/;

const KEBAB = { id: "i-kebab", name: "کباب برگ", salePrice: "2000000" };
const BREAD = {
  id: "g-bread",
  name: "نان",
  minSelect: 1,
  maxSelect: 1,
  options: [
    { name: "لواش", price: "0" },
    { name: "سنگک", price: "20000" },
  ],
};

interface Line {
  id: string;
  name: string;
  qty: string;
  unitPrice: string;
  modifierPrice: string;
  modifiers: unknown;
  note: string;
  kitchenStatus: string;
  invoiceId: string | null;
}

/**
 * The hall of the stubbed service: one free table; an order sent for it holds
 * its lines until a checkout of the whole order closes it. The kitchen lists
 * every line sent.
 */
function hall() {
  let order: { id: string; number: string; type: string; tableName: string; prepaid: boolean; channel: string; deliveryFee: string; lines: Line[] } | null =
    null;
  const kitchen: Line[] = [];
  const subtotal = () =>
    (order?.lines ?? []).reduce((sum, l) => sum + BigInt(l.unitPrice) + BigInt(l.modifierPrice), 0n);
  const total = () => subtotal() + (subtotal() * 1000n + 5000n) / 10000n;
  return {
    "GET /x/table/tables": () => ({
      body: [{ id: "t1", name: "میز ۱", area: "سالن", seats: 4, order: order ? { id: order.id, total: String(total()), ready: 0 } : null }],
    }),
    "GET /x/table/orders": () => ({ body: order ? [order] : [] }),
    "GET /x/table/settings": { serviceBp: 1000, zones: [], menu: { enabled: false, categoryIds: [] } },
    "GET /items": { items: [KEBAB], total: 1 },
    [`GET /x/table/modifiers/item/${KEBAB.id}`]: [BREAD],
    "POST /x/table/orders": ({ body }: ServiceCall) => {
      const sentLines = (body as { lines: { itemId: string; qty: string; modifiers?: { options: string[] }[] }[] }).lines;
      const lines = sentLines.map((l, i) => {
        const chosen = l.modifiers?.flatMap((m) => m.options) ?? [];
        const extra = chosen.reduce((s, name) => s + BigInt(BREAD.options.find((o) => o.name === name)?.price ?? "0"), 0n);
        return {
          id: `l${i + 1}`,
          name: KEBAB.name,
          qty: l.qty,
          unitPrice: KEBAB.salePrice,
          modifierPrice: String(extra),
          modifiers: chosen.length ? { label: chosen.join("، ") } : [],
          note: "",
          kitchenStatus: "new",
          invoiceId: null,
        };
      });
      order = { id: "o1", number: "31", type: "dine-in", tableName: "میز ۱", prepaid: false, channel: "", deliveryFee: "0", lines };
      kitchen.push(...lines);
      return { body: { id: "o1" } };
    },
    "POST /x/table/orders/o1/checkout/preview": () => ({ body: { total: String(total()) } }),
    "POST /x/table/orders/o1/checkout": () => {
      order = null;
      return { body: { invoice: { number: "4001" }, closed: true } };
    },
    "GET /x/table/kitchen": () => ({
      body: kitchen.map((l) => ({
        id: l.id,
        orderNumber: "31",
        table: "میز ۱",
        type: "dine-in",
        qty: l.qty,
        name: l.name,
        note: "",
        status: l.kitchenStatus,
        minutes: 2,
        next: ["preparing", "ready", "cancelled"],
      })),
    }),
    "GET /treasury/cashboxes": [{ id: "box-1", code: "1", name: "صندوق سالن", kind: "cash", detailAccountId: null, isActive: true }],
    "GET /treasury/banks": [
      { id: "bank-1", bankName: "ملت", title: "جاری", accountNo: null, sheba: null, cardNo: null, detailAccountId: null, isActive: true },
    ],
    "GET /treasury/pos": [{ id: "pos-1", name: "کارت‌خوان ملت", bankAccountId: "bank-1", isActive: true }],
  };
}

describe("hall road", () => {
  it("sends a dish with a required option to the kitchen, settles it half in cash and half by card, and the kitchen shows the ticket", async () => {
    const page = await shared.browser.context.newPage();
    const service = await stubService(page, {
      ...loginAnswers,
      ...frameAnswers(),
      "GET /tenant": agencyContext({ archetypes: ["N", "F"] }),
      // The start page leads on to the first page of the menu, the counter sale.
      "GET /treasury/shifts/current": null,
      "GET /tax/rates": [],
      "GET /promotions/active": [],
      ...hall(),
    });

    await logInByCode(page, shared.site.url);
    await pickBusiness(page, "آژانس سفرهای آبی");
    await page.goto(`${shared.site.url}/x/table/`);
    const table = page.getByRole("button", { name: /^میز ۱(?![۰-۹])/ });
    await table.waitFor({ timeout: FIRST_LOAD_MS });
    await table.click();
    await page.getByText("سفارش جدید میز ۱").waitFor();

    // The dish asks for its bread before it can go into the cart.
    await page.getByRole("combobox", { name: "افزودن آیتم منو" }).pressSequentially("کباب");
    await page.getByRole("option", { name: KEBAB.name }).click();
    const options = page.getByRole("dialog", { name: `افزودنی‌های ${KEBAB.name}` });
    await options.waitFor();
    await options.getByText("از «نان» حداقل 1 مورد انتخاب کنید").waitFor();
    expect(await options.getByRole("button", { name: "افزودن", exact: true }).isDisabled()).toBe(true);
    await options.getByRole("button", { name: /سنگک/ }).click();
    await options.getByRole("button", { name: "افزودن (+۲۰٬۰۰۰)" }).click();
    await options.waitFor({ state: "detached" });
    expect(await page.getByRole("textbox", { name: `تعداد ${KEBAB.name}` }).inputValue()).toBe("1");

    await page.getByRole("button", { name: "ارسال به آشپزخانه" }).click();
    await page.getByText("به آشپزخانه ارسال شد").waitFor();
    const [created] = sent(service.calls, "POST /x/table/orders");
    expect(created.body).toStrictEqual({
      type: "dine-in",
      tableId: "t1",
      lines: [{ itemId: KEBAB.id, qty: "1", modifiers: [{ groupId: "g-bread", options: ["سنگک"] }] }],
    });

    // The order shows its line and its figures: 2,020,000 and 10 % service.
    await page.getByText("سفارش ۳۱ — میز ۱").waitFor();
    await page.getByText(`۱× ${KEBAB.name} (سنگک)`).waitFor();
    const totals = page.getByTestId("order-totals");
    await expect.poll(() => totals.textContent()).toContain("حق سرویس۲۰۲٬۰۰۰");
    expect(await totals.textContent()).toContain("قابل پرداخت۲٬۲۲۲٬۰۰۰");

    // Half in cash on the default box, the rest on the card reader.
    await page.getByRole("button", { name: "تسویه و صدور فاکتور" }).click();
    const settle = page.getByRole("dialog", { name: "تسویه سفارش ۳۱" });
    await settle.waitFor();
    const cash = settle.getByRole("textbox", { name: "مبلغ" });
    await expect.poll(() => cash.inputValue()).toBe("2٬222٬000");
    await cash.fill("");
    await cash.pressSequentially("1111000");
    await settle.getByRole("button", { name: "روش دیگر" }).click();
    await expect.poll(() => settle.getByRole("textbox", { name: "مبلغ" }).nth(1).inputValue()).toBe("1٬111٬000");
    await settle.getByRole("button", { name: /ثبت نهایی/ }).click();

    await page.getByText("فاکتور ۴۰۰۱ صادر شد").waitFor();
    await settle.waitFor({ state: "detached" });
    await page.getByText("میز یا نوع سفارش را انتخاب کنید.").waitFor();
    const checkouts = sent(service.calls, "POST /x/table/orders/o1/checkout");
    expect(checkouts).toHaveLength(1);
    const { opId, ...checkout } = checkouts[0].body as Record<string, unknown>;
    expect(opId).toMatch(UUID);
    expect(checkout).toStrictEqual({
      payments: [
        { method: "cash", amount: "1111000", cashBoxId: "box-1" },
        { method: "pos", amount: "1111000", posTerminalId: "pos-1" },
      ],
    });
    expect(sent(service.calls, "POST /x/table/orders/o1/checkout/preview")[0].body).toStrictEqual({});

    // The kitchen display has the ticket of the order.
    await page.getByRole("main").getByRole("link", { name: "نمایشگر آشپزخانه" }).click();
    const ticket = page.getByRole("region", { name: "سفارش 31" });
    await ticket.waitFor({ timeout: FIRST_LOAD_MS });
    expect(await ticket.textContent()).toContain(`۱× ${KEBAB.name}`);
    expect(service.unexpected).toEqual([]);
    await page.close();
  });
});
