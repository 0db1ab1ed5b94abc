import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { inProgramWindow, renderWithProviders, stubApi, stubError, testTenantContext, wholeText } from "@/test";
import { RatesPage } from "./RatesPage";
import { buyBackTotal, changeText, type RateBoardRow, type RateRule } from "./model";

const GOLD: RateBoardRow = {
  code: "gold18",
  name: "طلای ۱۸ عیار",
  unit: "گرم",
  buy: "40000000",
  sell: "42000000",
  changePct: -1.5,
  at: "2025-03-20T09:30:00Z",
  stale: false,
};
const USD: RateBoardRow = { code: "usd", name: "دلار", unit: "دلار", buy: "", sell: "", changePct: null, at: "", stale: true };
const RING: RateRule = { itemId: "i-ring", name: "انگشتر", code: "gold18", wageBp: 1500, wagePerUnit: "0", profitBp: 700, buyDeductionBp: 250 };
const COIN: RateRule = { itemId: "i-coin", name: "سکه", code: "gold18", wageBp: 0, wagePerUnit: "500000", profitBp: 0, buyDeductionBp: 0 };
const NOTE: RateRule = { itemId: "i-usd", name: "اسکناس دلار", code: "usd", wageBp: 0, wagePerUnit: "0", profitBp: 0, buyDeductionBp: 0 };
const ITEMS = [
  { id: "i-ring", name: "انگشتر" },
  { id: "i-coin", name: "سکه" },
  { id: "i-usd", name: "اسکناس دلار" },
];

function stubPage(board: RateBoardRow[] = [GOLD, USD], rules: RateRule[] = [RING, COIN, NOTE]) {
  const boards = stubApi("get", "/x/rates", board);
  stubApi("get", "/x/rates/items", rules);
  stubApi("get", "/x/rates/valuation", { rows: [], market: "0", book: "0", diff: "0" });
  stubApi("get", "/items", { items: ITEMS, total: ITEMS.length });
  stubApi("get", "/persons", { items: [{ id: "p-1", displayName: "رضا کریمی" }], total: 1 });
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  return { boards };
}

function renderPage(permissions?: string[]) {
  return renderWithProviders(
    <ToastProvider>
      <RatesPage />
    </ToastProvider>,
    permissions ? { tenant: testTenantContext({ me: { permissions, mode: "accountant", role: "مالک" } }) } : {},
  );
}

type User = ReturnType<typeof renderPage>["user"];

async function addLine(user: User, picker: string, name: string, qty: string) {
  await user.click(screen.getByLabelText(picker));
  await user.click(await screen.findByRole("option", { name: new RegExp(name) }));
  const card = screen.getByLabelText(picker).closest("section, div.space-y-2") as HTMLElement;
  await user.click(within(card).getByRole("button", { name: "افزودن کالا" }));
  const boxes = screen.getAllByLabelText(`مقدار ${name}`);
  const box = boxes[boxes.length - 1];
  if (qty) {
    await user.click(box);
    await user.paste(qty);
  }
  return box;
}

describe("rate board", () => {
  it("shows the change with its arrow, the stale badge, the public link, and records a new rate", async () => {
    const { boards } = stubPage();
    const posts = stubApi("post", "/x/rates");
    const { user, queryClient } = renderPage();
    const row = (await screen.findByLabelText("نرخ خرید طلای ۱۸ عیار")).closest("tr")!;
    expect(queryClient.getQueryCache().find({ queryKey: ["rates"], exact: true })?.options).toMatchObject({ refetchInterval: 60_000 });
    expect(row.textContent).toContain("▼ ۱٫۵٪");
    const usd = screen.getByLabelText("نرخ خرید دلار").closest("tr")!;
    expect(usd.textContent).toContain("نیاز به به‌روزرسانی");
    expect(screen.getByText(/\/prices\?t=tenant-1$/)).toBeInTheDocument();

    const record = within(row).getByRole("button", { name: "ثبت" });
    await user.type(screen.getByLabelText("نرخ خرید طلای ۱۸ عیار"), "41000000");
    expect(record).toBeDisabled();
    await user.type(screen.getByLabelText("نرخ فروش طلای ۱۸ عیار"), "۴۳۰۰۰۰۰۰");
    await user.click(record);
    await screen.findByText("نرخ ثبت شد");
    expect(posts[0].body).toEqual({ code: "gold18", buy: "41000000", sell: "43000000" });
    await waitFor(() => expect(boards).toHaveLength(2));
    expect(screen.getByLabelText("نرخ خرید طلای ۱۸ عیار")).toHaveValue("");
  });

  it.each<[number | null, string]>([
    [-1.5, "▼ ۱٫۵٪"],
    [2, "▲ ۲٪"],
    [0, "۰٪"],
    [null, "—"],
  ])("a change of %o reads %o", (pct, text) => {
    expect(changeText(pct).text).toBe(text);
  });

  it("shows the failed board as an error with a retry, and hides rate inputs without pricing.manage", async () => {
    stubError("get", "/x/rates", 500, { message: "سرویس در دسترس نیست" });
    stubApi("get", "/x/rates/items", []);
    stubApi("get", "/x/rates/valuation", { rows: [], market: "0", book: "0", diff: "0" });
    renderPage(["reports.read"]);
    await screen.findByText("سرویس در دسترس نیست");
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "کالای پایه جدید" })).not.toBeInTheDocument();
  });
});

describe("new commodity", () => {
  it.each<[string, string | null]>([
    ["GOLD18", "gold18"],
    ["usd_free-1", "usd_free-1"],
    ["G", null],
    ["gold 18", null],
    ["طلا", null],
  ])("code typed %o saves %o", async (typed, saved) => {
    stubPage();
    const posts = stubApi("post", "/x/rates/commodities");
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "کالای پایه جدید" }));
    await user.type(await screen.findByLabelText("نام کالای پایه"), "طلای ۱۸");
    await user.type(screen.getByLabelText("کد کالای پایه"), typed);
    const save = screen.getByRole("button", { name: "ذخیره" });
    if (saved === null) {
      expect(save).toBeDisabled();
      return;
    }
    await user.click(save);
    await screen.findByText("کالای پایه ذخیره شد");
    expect(posts[0].body).toEqual({ code: saved, name: "طلای ۱۸", unit: "گرم", maxAgeMin: 60, isPublic: true });
  });

  it("shows the code's examples as they are typed, in Latin digits", async () => {
    stubPage();
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "کالای پایه جدید" }));
    const box = await screen.findByLabelText("کد کالای پایه");
    expect(box).toHaveAttribute("dir", "ltr");
    for (const example of ["gold18", "usd"]) {
      expect(within(screen.getByRole("dialog")).getByText(example)).toHaveAttribute("data-kind", "code");
    }
  });

  it("refuses a validity that is no number instead of sending 60, and reads Persian digits", async () => {
    stubPage();
    const posts = stubApi("post", "/x/rates/commodities");
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "کالای پایه جدید" }));
    await user.type(screen.getByLabelText("نام کالای پایه"), "دلار");
    await user.type(screen.getByLabelText("کد کالای پایه"), "usd");
    const age = screen.getByLabelText("اعتبار نرخ");
    await user.clear(age);
    await user.type(age, "نیم");
    expect(screen.getByText("عدد نامعتبر: نیم")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "ذخیره" })).toBeDisabled();
    await user.clear(age);
    await user.type(age, "۳۰");
    await user.click(screen.getByLabelText("نمایش در تابلوی عمومی"));
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("کالای پایه ذخیره شد");
    expect(posts[0].body).toEqual({ code: "usd", name: "دلار", unit: "گرم", maxAgeMin: 30, isPublic: false });
  });
});

describe("sale at the day's rate", () => {
  it.each<[string, boolean]>([
    ["2.5", true],
    ["۲٫۵", true],
    ["2.5555", false],
    ["0", false],
    ["-1", false],
  ])("quantity %o asks a quote: %o", async (qty, asked) => {
    stubPage();
    const quotes = stubApi("post", "/x/rates/quote", { total: "1", lines: [] });
    const { user } = renderPage();
    await screen.findByLabelText("نرخ خرید طلای ۱۸ عیار");
    await addLine(user, "کالای فروش", "انگشتر", qty);
    if (asked) {
      await waitFor(() => expect(quotes).toHaveLength(1));
      expect(quotes[0].body).toEqual({ lines: [{ itemId: "i-ring", qty: "2.5" }] });
    } else {
      await new Promise((r) => setTimeout(r, 50));
      expect(quotes).toHaveLength(0);
      expect(screen.getByRole("button", { name: "تسویه و فاکتور" })).toBeDisabled();
    }
  });

  it("shows the quote, settles its total with one key, and clears the lines; a refused quote shows under the lines", async () => {
    stubPage();
    stubApi("post", "/x/rates/quote", (call) => {
      const lines = (call.body as { lines: { qty: string }[] }).lines;
      if (lines[0].qty === "9") return new Response(JSON.stringify({ message: "نرخ روز منقضی شده است" }), { status: 422 });
      return {
        total: "107500000",
        lines: [{ itemId: "i-ring", name: "انگشتر", qty: "2.5", unit: "گرم", rate: "42000000", base: "105000000", wage: "2000000", profit: "400000", vat: "100000", total: "107500000" }],
      };
    });
    const sales = stubApi("post", "/x/rates/sell", { number: "1088" });
    const { user } = renderPage();
    await screen.findByLabelText("نرخ خرید طلای ۱۸ عیار");
    const box = await addLine(user, "کالای فروش", "انگشتر", "9");
    await screen.findByText("نرخ روز منقضی شده است");
    expect(screen.getByRole("button", { name: "تسویه و فاکتور" })).toBeDisabled();
    await user.clear(box);
    await user.paste("2.5");
    await screen.findByText("۱۰۷٬۵۰۰٬۰۰۰", { selector: "td span" });
    expect(screen.queryByText("نرخ روز منقضی شده است")).not.toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "تسویه و فاکتور" }));
    expect(await screen.findByText("دریافت از مشتری")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("فاکتور فروش ۱۰۸۸ ثبت شد");
    expect(sales[0].body).toEqual({
      personId: null,
      lines: [{ itemId: "i-ring", qty: "2.5" }],
      payments: [expect.objectContaining({ method: "cash", amount: "107500000" })],
      opId: expect.any(String),
    });
    await waitFor(() => expect(screen.queryByLabelText("مقدار انگشتر")).not.toBeInTheDocument());
  });
});

describe("purchase from a customer", () => {
  it("totals the buy-back at today's buying rate less the deduction and pays the seller", async () => {
    stubPage();
    const buys = stubApi("post", "/x/rates/buy", { number: "205" });
    const { user } = renderPage();
    await screen.findByLabelText("نرخ خرید طلای ۱۸ عیار");
    await user.click(screen.getByLabelText("فروشنده خرید"));
    await user.click(await screen.findByRole("option", { name: /رضا کریمی/ }));
    await addLine(user, "کالای خرید", "انگشتر", "2");
    // 2 × 40,000,000 = 80,000,000, less 2.5% = 78,000,000
    expect((await screen.findByTestId("buy-total")).textContent).toContain("۷۸٬۰۰۰٬۰۰۰");
    await user.click(screen.getByRole("button", { name: "پرداخت و فاکتور خرید" }));
    expect(await screen.findByText("پرداخت به فروشنده")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("فاکتور خرید ۲۰۵ ثبت شد");
    expect(buys[0].body).toMatchObject({ personId: "p-1", lines: [{ itemId: "i-ring", qty: "2" }], opId: expect.any(String) });
  });

  it("shows the red text and no total for a line on a stale rate", async () => {
    stubPage();
    const { user } = renderPage();
    await screen.findByLabelText("نرخ خرید طلای ۱۸ عیار");
    await user.click(screen.getByLabelText("فروشنده خرید"));
    await user.click(await screen.findByRole("option", { name: /رضا کریمی/ }));
    await addLine(user, "کالای خرید", "اسکناس دلار", "100");
    expect(await screen.findByText("برای این کالا نرخ پایه تعریف نشده یا نرخ خرید روز ثبت/به‌روز نشده است.")).toBeInTheDocument();
    expect(screen.queryByTestId("buy-total")).not.toBeInTheDocument();
    expect(screen.getByRole("button", { name: "پرداخت و فاکتور خرید" })).toBeDisabled();
  });

  it.each<[string, RateBoardRow[], RateRule[], bigint | null]>([
    ["a fresh rate", [GOLD], [RING], 78_000_000n],
    ["no rule", [GOLD], [], null],
    ["no buying rate", [{ ...GOLD, buy: "" }], [RING], null],
    ["a stale rate", [{ ...GOLD, stale: true }], [RING], null],
  ])("buy-back with %s", (_case, board, rules, total) => {
    expect(buyBackTotal([{ itemId: "i-ring", qty: "2" }], rules, board)).toBe(total);
  });
});

describe("item rules", () => {
  it("shows a fixed wage per unit, else the percentage, and saves a rule read from Persian digits", async () => {
    stubPage();
    const puts = stubApi("put", "/x/rates/items/:id");
    const { user } = renderPage();
    const ring = (await screen.findByText("انگشتر", { selector: "td" })).closest("tr")!;
    expect(ring.textContent).toContain("۱۵٪");
    expect(ring.textContent).toContain("۲٫۵٪");
    const coin = screen.getByText("سکه", { selector: "td" }).closest("tr")!;
    expect(coin.textContent).toContain("۵۰۰٬۰۰۰ در واحد");
    const usd = screen.getByText("اسکناس دلار", { selector: "td" }).closest("tr")!;
    expect(usd.textContent).toContain("دلار");

    const save = screen.getByRole("button", { name: "ذخیره قاعده" });
    expect(save).toBeDisabled();
    await user.click(screen.getByLabelText("کالای نرخ‌دار"));
    await user.click(await screen.findByRole("option", { name: /انگشتر/ }));
    const wage = screen.getByLabelText("اجرت درصد");
    await user.clear(wage);
    await user.type(wage, "1,5");
    expect(save).toBeDisabled();
    await user.clear(wage);
    await user.type(wage, "۱۲٫۵");
    await user.clear(screen.getByLabelText("کسر خرید درصد"));
    await user.type(screen.getByLabelText("کسر خرید درصد"), "3");
    await user.click(save);
    await screen.findByText("قاعده قیمت ذخیره شد");
    expect(puts[0].url.pathname).toMatch(/\/x\/rates\/items\/i-ring$/);
    expect(puts[0].body).toEqual({ code: "gold18", wageBp: 1250, profitBp: 0, buyDeductionBp: 300 });
    await waitFor(() => expect(screen.getByRole("button", { name: "ذخیره قاعده" })).toBeDisabled());
    expect(screen.getByLabelText("اجرت درصد")).toHaveValue("۱۲٫۵");
  });
});

describe("valuation", () => {
  it("shows the sums only for reports.read", async () => {
    stubPage();
    stubApi("get", "/x/rates/valuation", {
      rows: [{ itemId: "i-ring", name: "انگشتر", qty: "10", rate: "40000000", book: "390000000", market: "400000000", diff: "10000000" }],
      market: "400000000",
      book: "390000000",
      diff: "10000000",
    });
    renderPage();
    expect((await screen.findByTestId("valuation-sums")).textContent).toBe(
      "جمع ارزش روز ۴۰۰٬۰۰۰٬۰۰۰، بهای دفتری ۳۹۰٬۰۰۰٬۰۰۰، اختلاف ۱۰٬۰۰۰٬۰۰۰",
    );
  });
});

describe("the public price board's link", () => {
  it.each<[string, string | undefined, string]>([
    ["the set public address", "https://gold.example", "https://gold.example/prices?t=tenant-1"],
    ["no address where none is set", undefined, "نشانی عمومی صفحه‌ها تنظیم نشده است"],
  ])("in the program's window gives %s", async (_, base, link) => {
    inProgramWindow(base);
    stubPage();
    renderPage();
    expect(await screen.findByText(wholeText(`تابلوی عمومی قیمت برای سایت: ${link}`))).toBeInTheDocument();
    expect(document.body.textContent).not.toContain(window.location.origin);
  });
});
