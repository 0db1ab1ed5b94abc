import { describe, expect, it } from "vitest";
import { agencyContext } from "@/test/fixtures/answers";
import { stubService, useSiteAndBrowser, type ServiceCall } from "./browser";
import { FIRST_LOAD_MS, frameAnswers, loginAnswers, logInByCode, pickBusiness, sent } from "./steps";

const shared = useSiteAndBrowser();

const BURGER = { id: "i-burger", name: "همبرگر", salePrice: "1500000" };
const COLA = { id: "i-cola", name: "نوشابه", salePrice: "300000" };

/**
 * The counter of the stubbed service: an order is created open and unpaid;
 * paid first, it takes queue number 101; then ready, then picked.
 */
function counter() {
  let order: { id: string; no: number; type: string; stage: string; status: string; prepaid: boolean; lines: { name: string; qty: number }[] } | null = null;
  return {
    "GET /fastfood/queue": () => ({ body: order ? [order] : [] }),
    "GET /items": { items: [BURGER, COLA, { id: "i-salt", name: "نمک", salePrice: "0" }], total: 3 },
    "POST /x/table/orders": ({ body }: ServiceCall) => {
      const lines = (body as { lines: { itemId: string; qty: string }[] }).lines;
      order = {
        id: "o1",
        no: 0,
        type: "takeaway",
        stage: "preparing",
        status: "open",
        prepaid: false,
        lines: lines.map((l) => ({ name: l.itemId === BURGER.id ? BURGER.name : COLA.name, qty: Number(l.qty) })),
      };
      return { body: { id: "o1" } };
    },
    "POST /x/table/orders/o1/checkout/preview": { total: "3300000" },
    "POST /x/table/orders/o1/checkout": () => {
      if (order) order = { ...order, no: 101, status: "closed", prepaid: true };
      return { body: { invoice: { number: "5001" }, closed: true } };
    },
    "POST /fastfood/orders/o1/ready": () => {
      if (order) order = { ...order, stage: "ready" };
      return { body: undefined };
    },
    "POST /fastfood/orders/o1/pickup": () => {
      if (order) order = { ...order, stage: "picked" };
      return { body: undefined };
    },
    "GET /fastfood/settings": { startNumber: 101, showPickedMinutes: 5, displayToken: "k+1/2 3" },
    "GET /display/v1/t-safar-1": { name: "فست‌فود نمونه", preparing: [], ready: [], picked: [101], announce: null },
    "GET /treasury/cashboxes": [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }],
    "GET /treasury/banks": [],
    "GET /treasury/pos": [],
  };
}

describe("fast-food road", () => {
  it("orders two items, leaves it unpaid, pays it on the board, hands it over and opens the hall display", async () => {
    const page = await shared.browser.context.newPage();
    const service = await stubService(page, {
      ...loginAnswers,
      ...frameAnswers(),
      "GET /tenant": agencyContext(),
      "GET /treasury/shifts/current": null,
      "GET /tax/rates": [],
      "GET /promotions/active": [],
      ...counter(),
    });

    await logInByCode(page, shared.site.url);
    await pickBusiness(page, "آژانس سفرهای آبی");
    await page.goto(`${shared.site.url}/fastfood/queue/`);
    await page.getByText("امروز سفارشی ثبت نشده").waitFor({ timeout: FIRST_LOAD_MS });

    // Two items, then the settlement is closed unpaid.
    await page.getByRole("button", { name: "سفارش جدید" }).first().click();
    const dialog = page.getByRole("dialog", { name: "سفارش جدید" });
    await dialog.getByRole("button", { name: new RegExp(BURGER.name) }).click();
    await dialog.getByRole("button", { name: new RegExp(COLA.name) }).click();
    await dialog.getByRole("button", { name: "پرداخت" }).click();
    const settle = page.getByRole("dialog", { name: "دریافت وجه سفارش" });
    await settle.waitFor();
    await page.keyboard.press("Escape");
    await settle.waitFor({ state: "detached" });
    expect(sent(service.calls, "POST /x/table/orders")[0].body).toStrictEqual({
      type: "takeaway",
      lines: [
        { itemId: BURGER.id, qty: "1" },
        { itemId: COLA.id, qty: "1" },
      ],
    });
    await page.getByText("پرداخت‌نشده").waitFor();

    // Paid on the board in cash, first.
    await page.getByRole("button", { name: "پرداخت", exact: true }).click();
    await settle.waitFor();
    await expect.poll(() => settle.getByRole("textbox", { name: "مبلغ" }).inputValue()).toBe("3٬300٬000");
    await settle.getByRole("button", { name: /ثبت نهایی/ }).click();
    await page.getByText("سفارش شماره ۱۰۱ ثبت و به آشپزخانه رفت").waitFor();
    const [checkout] = sent(service.calls, "POST /x/table/orders/o1/checkout");
    expect(checkout.body).toMatchObject({ payFirst: true, payments: [{ method: "cash", amount: "3300000", cashBoxId: "box-1" }] });
    expect(await page.getByText("پرداخت‌نشده").count()).toBe(0);

    await page.getByRole("button", { name: "آماده", exact: true }).click();
    await page.getByText("آماده تحویل (۱)").waitFor();
    await page.getByRole("button", { name: "تحویل", exact: true }).click();
    await page.getByText("تحویل شده (۱)").waitFor();

    // The hall display link carries the business and the encoded key.
    await page.getByRole("button", { name: "صف و نمایشگر سالن" }).click();
    const link = page.getByRole("textbox", { name: /پیوند نمایشگر سالن/ });
    await expect.poll(() => link.inputValue()).toContain("/display?");
    const url = new URL(await link.inputValue());
    expect(url.searchParams.get("t")).toBe("t-safar-1");
    expect(url.searchParams.get("k")).toBe("k+1/2 3");
    const display = await shared.browser.context.newPage();
    const displayService = await stubService(display, { "GET /display/v1/t-safar-1": counter()["GET /display/v1/t-safar-1"] });
    await display.goto(url.toString());
    await display.getByText("تحویل شده: ۱۰۱").waitFor({ timeout: FIRST_LOAD_MS });
    expect(displayService.calls[0].url.searchParams.get("k")).toBe("k+1/2 3");
    expect(service.unexpected).toEqual([]);
    await display.close();
    await page.close();
  });
});
