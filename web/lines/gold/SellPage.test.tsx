import { afterEach, describe, expect, it, vi } from "vitest";
import { act, screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, type StubCall } from "@/test";
import { SellPage } from "./SellPage";
import type { GoldBasket, GoldQuote } from "./sale";

const persons = [{ id: "p1", displayName: "مینا رستمی", mobile: "09121111111" }];

/** A quote that prices what it is asked: each piece 10,000,000, each coin 1,000,000 a unit, old gold 3,000,000 a row. */
function quoteOf(basket: GoldBasket): GoldQuote {
  const pieces = basket.tags.map((tag) => ({
    tag, kind: "انگشتر", title: "رینگ", source: tag.startsWith("C") ? "consignment" : "new", weight: "2.5", karat: 750,
    gold: "9000000", wage: "500000", profit: "300000", stone: "0", vat: "200000", total: "10000000",
  }));
  const coins = basket.coins.map((c) => ({ ...c, total: String(1_000_000 * Number(c.qty)) }));
  const old = basket.old.map((o) => ({ weight750: o.weight, deduction: "100000", total: "3000000" }));
  const sale = 10_000_000 * pieces.length + coins.reduce((s, c) => s + Number(c.total), 0);
  const buy = 3_000_000 * old.length;
  return {
    rate: { sell: "41000000", buy: "40000000", at: "2025-03-05T08:30:00Z" },
    pieces, coins, old, saleTotal: String(sale), buyTotal: String(buy), net: String(sale - buy),
  };
}

function page() {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  stubApi("get", "/persons", { items: persons, total: 1 });
  const quotes = stubApi("post", "/gold/quote", (call: StubCall) => quoteOf(call.body as GoldBasket));
  const r = renderWithProviders(
    <ToastProvider>
      <SellPage />
    </ToastProvider>,
  );
  return { ...r, quotes };
}

type User = ReturnType<typeof page>["user"];

async function scan(user: User, tag: string) {
  await user.type(screen.getByLabelText("اتیکت"), `${tag}{Enter}`);
}

async function addCoin(user: User, code: string, qty: string) {
  await user.selectOptions(screen.getByLabelText("سکه"), code);
  await user.clear(screen.getByLabelText("تعداد سکه"));
  await user.type(screen.getByLabelText("تعداد سکه"), qty);
  await user.click(screen.getByRole("button", { name: "افزودن سکه" }));
}

async function addOld(user: User, weight: string) {
  await user.click(screen.getByRole("button", { name: "افزودن طلای کهنه" }));
  const boxes = screen.getAllByLabelText("وزن طلای کهنه");
  if (weight) await user.type(boxes[boxes.length - 1], weight);
}

const lastBasket = (quotes: StubCall[]) => quotes[quotes.length - 1].body as GoldBasket;

afterEach(() => vi.useRealTimers());

describe("gold sale basket", () => {
  it("keeps one upper-case Latin tag per piece and moves a re-added coin last", async () => {
    const { user, quotes } = page();
    expect(screen.getByLabelText("اتیکت")).toHaveFocus();
    expect(screen.getByText("سبد خالی است")).toBeInTheDocument();
    await scan(user, "ab۱۲");
    await scan(user, "AB12");
    await scan(user, "  ");
    await scan(user, "c٣");
    await addCoin(user, "coin-emami", "1");
    await addCoin(user, "coin-half", "۲");
    await addCoin(user, "coin-emami", "3");
    await waitFor(() => expect(lastBasket(quotes)).toEqual({
      tags: ["AB12", "C3"],
      coins: [{ code: "coin-half", qty: "2" }, { code: "coin-emami", qty: "3" }],
      old: [],
    }));
    expect(await screen.findByText("۳ عدد")).toBeInTheDocument();
    expect(screen.getByText("امانی")).toBeInTheDocument();
    expect(screen.getByText(/^نرخ ۱۸ عیار: فروش ۴۱٬۰۰۰٬۰۰۰، خرید ۴۰٬۰۰۰٬۰۰۰ ریال \([۰-۹]{2}:۳۰\)$/)).toBeInTheDocument();
    await user.clear(screen.getByLabelText("تعداد سکه"));
    await user.type(screen.getByLabelText("تعداد سکه"), "0");
    expect(screen.getByRole("button", { name: "افزودن سکه" })).toBeDisabled();
    await user.click(screen.getByRole("button", { name: "حذف AB12" }));
    await waitFor(() => expect(lastBasket(quotes).tags).toEqual(["C3"]));
  });

  it("asks no quote for old gold alone, sends only valid rows and evaluates each by its place", async () => {
    const { user, quotes } = page();
    await addOld(user, "12.0001");
    await addOld(user, "۳٫۵");
    expect(quotes).toHaveLength(0);
    expect(screen.getByRole("button", { name: /ثبت تعویض/ })).toBeDisabled();
    await scan(user, "A1");
    await waitFor(() => expect(lastBasket(quotes).old).toEqual([{ weight: "3.5", karat: 750 }]));
    const rows = screen.getAllByTestId("old-gold-row");
    expect(rows[0]).toHaveTextContent("—");
    await waitFor(() => expect(rows[1]).toHaveTextContent("معادل ۳٫۵ گرم ۱۸، کسر ۱۰۰٬۰۰۰، ۳٬۰۰۰٬۰۰۰"));
  });

  it("shows a refused quote in place of the table", async () => {
    const { user } = page();
    stubError("post", "/gold/quote", 404, { message: "اتیکت X9 پیدا نشد" });
    await scan(user, "x9");
    expect(await screen.findByText("اتیکت X9 پیدا نشد")).toBeInTheDocument();
  });
});

describe("gold sale payment", () => {
  it("pays the customer the difference, needs a customer for old gold and retries with one opId", async () => {
    const { user } = page();
    await scan(user, "A1");
    await addOld(user, "10");
    await addOld(user, "8");
    await addOld(user, "5");
    await addOld(user, "1");
    expect(await screen.findByText("قابل پرداخت به مشتری")).toBeInTheDocument();
    await waitFor(() => expect(screen.getByTestId("gold-net")).toHaveTextContent("۲٬۰۰۰٬۰۰۰"));
    expect(screen.getByText("برای خرید طلای کهنه مشتری را انتخاب کنید.")).toBeInTheDocument();
    await user.keyboard("{F9}");
    expect(screen.queryByText("پرداخت مابه‌التفاوت به مشتری")).not.toBeInTheDocument();

    await user.click(screen.getByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /مینا رستمی/ }));
    await user.keyboard("{F9}");
    expect(await screen.findByText("پرداخت مابه‌التفاوت به مشتری")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const failed = stubError("post", "/gold/sell", 500, { message: "خطای سرور" });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    const sold = stubApi("post", "/gold/sell", { sale: { id: 7, number: 1201 }, purchase: { id: 8, number: 55 } });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("فاکتور فروش ۱۲۰۱ ثبت شد و خرید طلای کهنه ۵۵")).toBeInTheDocument();
    const body = sold[0].body as Record<string, unknown>;
    expect(body).toMatchObject({
      tags: ["A1"],
      coins: [],
      old: [{ weight: "10", karat: 750 }, { weight: "8", karat: 750 }, { weight: "5", karat: 750 }, { weight: "1", karat: 750 }],
      personId: "p1",
      payments: [{ method: "cash", amount: "2000000" }],
    });
    expect(body.opId).toBe((failed[0].body as { opId: string }).opId);
    expect(screen.getByText("آخرین فروش: ۱۲۰۱")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "رسید خرید کهنه" })).toHaveAttribute("href", "/invoice?id=8");
    expect(screen.getByText("سبد خالی است")).toBeInTheDocument();
    expect(screen.getByLabelText("اتیکت")).toHaveFocus();
  });

  it("does not ask the quote again while the settlement is open", async () => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"], shouldAdvanceTime: true });
    const { user, quotes } = page();
    await addCoin(user, "coin-gram", "1");
    await screen.findByText("۱ عدد");
    act(() => vi.advanceTimersByTime(61_000));
    await waitFor(() => expect(quotes).toHaveLength(2));
    await user.click(screen.getByRole("button", { name: /پرداخت/ }));
    expect(await screen.findByText("دریافت وجه")).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(130_000));
    await new Promise((r) => setTimeout(r, 50));
    expect(quotes).toHaveLength(2);
  });
});
