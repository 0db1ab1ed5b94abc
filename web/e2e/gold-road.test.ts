import { describe, expect, it } from "vitest";
import { agencyContext } from "@/test/fixtures/answers";
import { stubService, useSiteAndBrowser, type ServiceCall } from "./browser";
import { counterAnswers, FIRST_LOAD_MS, frameAnswers, sent, storeSession } from "./steps";

const shared = useSiteAndBrowser();

interface Basket {
  tags: string[];
  coins: { code: string; qty: string }[];
  old: { weight: string; karat: number }[];
}

/** The gold shop's quote: 10,000,000 a piece, 1,000,000 a coin, 3,000,000 for each old-gold entry. */
function quote({ body }: ServiceCall) {
  const basket = body as Basket;
  const pieces = basket.tags.map((tag) => ({
    tag, kind: "انگشتر", title: "رینگ", source: "new", weight: "2.5", karat: 750,
    gold: "9000000", wage: "500000", profit: "300000", stone: "0", vat: "200000", total: "10000000",
  }));
  const coins = basket.coins.map((c) => ({ ...c, total: String(1_000_000 * Number(c.qty)) }));
  const old = basket.old.map((o) => ({ weight750: o.weight, deduction: "100000", total: "3000000" }));
  const sale = 10_000_000 * pieces.length + coins.reduce((s, c) => s + Number(c.total), 0);
  const buy = 3_000_000 * old.length;
  return {
    body: {
      rate: { sell: "41000000", buy: "40000000", at: new Date().toISOString() },
      pieces, coins, old, saleTotal: String(sale), buyTotal: String(buy), net: String(sale - buy),
    },
  };
}

function goldService() {
  let tries = 0;
  return {
    "GET /tenant": agencyContext(),
    ...frameAnswers(),
    ...counterAnswers,
    "GET /persons": { items: [{ id: "c1", displayName: "مریم احمدی", mobile: "09120000011" }], total: 1 },
    "POST /gold/quote": quote,
    "POST /gold/sell": () => {
      tries += 1;
      return tries === 1
        ? { status: 503, body: { message: "سرویس موقتاً در دسترس نیست" } }
        : { body: { sale: { id: "s1", number: 4001 }, purchase: { id: "b1", number: 77 } } };
    },
  };
}

describe("gold road", () => {
  it("sells two tags and a coin against old gold, and a failed sale is sent again under the same key", async () => {
    const page = await shared.browser.context.newPage();
    const service = await stubService(page, goldService());
    await storeSession(page, shared.site.url, "t-safar-1");

    await page.goto(`${shared.site.url}/gold/sell/`);
    const tag = page.getByLabel("اتیکت", { exact: true });
    await tag.waitFor({ timeout: FIRST_LOAD_MS });
    await tag.fill("g-۱۰۱");
    await tag.press("Enter");
    await tag.fill("G-102");
    await tag.press("Enter");
    await page.getByLabel("سکه", { exact: true }).selectOption("coin-half");
    await page.getByRole("button", { name: "افزودن سکه" }).click();
    await page.getByRole("button", { name: "افزودن طلای کهنه" }).click();
    await page.getByLabel("وزن طلای کهنه").fill("۴٫۲");
    await page.getByText("معادل ۴٫۲ گرم ۱۸، کسر ۱۰۰٬۰۰۰، ۳٬۰۰۰٬۰۰۰").waitFor();
    await page.getByText("برای خرید طلای کهنه مشتری را انتخاب کنید.").waitFor();

    await page.getByRole("combobox", { name: "مشتری" }).click();
    await page.getByRole("option", { name: /مریم احمدی/ }).click();
    await page.getByTestId("gold-net").getByText("۱۸٬۰۰۰٬۰۰۰").waitFor();
    await page.keyboard.press("F9");

    const settle = page.getByRole("dialog", { name: "دریافت وجه" });
    const confirm = settle.getByRole("button", { name: /ثبت نهایی/ });
    await expect.poll(() => confirm.isEnabled()).toBe(true);
    await confirm.click();
    await page.getByText("سرویس موقتاً در دسترس نیست").waitFor();
    await expect.poll(() => confirm.isEnabled()).toBe(true);
    await confirm.click();
    await page.getByText("فاکتور فروش ۴۰۰۱ ثبت شد و خرید طلای کهنه ۷۷").waitFor();
    await page.getByText("آخرین فروش: ۴۰۰۱").waitFor();

    const sales = sent(service.calls, "POST /gold/sell").map((c) => c.body as Record<string, unknown>);
    expect(sales).toHaveLength(2);
    expect(sales[1]).toMatchObject({
      tags: ["G-101", "G-102"],
      coins: [{ code: "coin-half", qty: "1" }],
      old: [{ weight: "4.2", karat: 750 }],
      personId: "c1",
      payments: [{ method: "cash", amount: "18000000", cashBoxId: "cb1" }],
      opId: expect.any(String),
    });
    expect(sales[1].opId).toBe(sales[0].opId);
    expect(service.unexpected).toEqual([]);
    await page.close();
  });
});
