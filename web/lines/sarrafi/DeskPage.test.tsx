import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { DeskPage } from "./DeskPage";
import type { FxDeskRow, FxDeskState, FxTrade } from "./model";

const row = (over: Partial<FxDeskRow> & { code: string; name: string }): FxDeskRow => ({
  buy: "163500",
  sell: "167000",
  spreadPct: 2.1,
  at: "2025-03-05T08:30:00Z",
  own: 1200.5,
  avgCost: "162000",
  custody: 300,
  vault: 1500.5,
  market: "200000000",
  book: "210000000",
  today: { bought: 100, sold: 50, profit: "175000" },
  ...over,
});

const AED = row({ code: "AED", name: "درهم امارات" });
const USD = row({ code: "USD", name: "دلار آمریکا", buy: "600000", sell: "612000" });
const BIG = row({ code: "EUR", name: "یورو", buy: "1000", sell: "1000" });
const DRY = row({ code: "GBP", name: "پوند انگلیس", own: 0, sell: "800000" });
const NO_RATES = row({ code: "TRY", name: "لیر ترکیه", buy: null, sell: null, at: null });

function desk(rows: FxDeskRow[], threshold = "500000000"): FxDeskState {
  return { profitToday: "175000", threshold, rows };
}

function stubTreasury() {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

const persons = [
  { id: "p1", displayName: "مجید صالحی", mobile: "09120000011", nationalId: null },
  { id: "p2", displayName: "نرگس امینی", mobile: "09120000012", nationalId: "0012345678" },
];

function page(state: FxDeskState, trades: FxTrade[] = []) {
  stubTreasury();
  stubApi("get", "/sarrafi/desk", state);
  stubApi("get", "/sarrafi/trades", trades);
  stubApi("get", "/persons", { items: persons, total: persons.length });
  return renderWithProviders(
    <ToastProvider>
      <DeskPage />
    </ToastProvider>,
  );
}

const amountLine = () => screen.getByText(/^مبلغ:/).textContent;

describe("exchange desk cards", () => {
  it("shows the figures with «، » between them and guards the buttons", async () => {
    page(desk([AED, DRY, NO_RATES]));
    const card = (await screen.findByText("درهم امارات (AED)")).closest("section")!;
    expect(within(card).getByText("اسپرد ۲٫۱٪")).toBeInTheDocument();
    expect(within(card).getByText("امانت مشتریان ۳۰۰، صندوق ۱٬۵۰۰٫۵")).toBeInTheDocument();
    expect(within(card).getByText("-۱۰٬۰۰۰٬۰۰۰")).toHaveClass("text-red-700");
    expect(screen.getByText(/سود فروش امروز: ۱۷۵٬۰۰۰ ریال، سقف شناسایی مشتری ۵۰۰٬۰۰۰٬۰۰۰ ریال/)).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "فروش به مشتری GBP" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "فروش به مشتری TRY" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "خرید از مشتری TRY" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "خرید از مشتری GBP" })).toBeEnabled();
    expect(screen.getByText("نرخ ثبت نشده")).toBeInTheDocument();
  });

  it("shows a failed ledger as an error with a retry", async () => {
    stubTreasury();
    stubApi("get", "/sarrafi/desk", desk([AED]));
    stubError("get", "/sarrafi/trades", 500, { message: "دفتر در دسترس نیست" });
    const { user } = renderWithProviders(
      <ToastProvider>
        <DeskPage />
      </ToastProvider>,
    );
    expect(await screen.findByText("دفتر در دسترس نیست")).toBeInTheDocument();
    expect(screen.queryByText("معامله‌ای ثبت نشده")).not.toBeInTheDocument();
    stubApi("get", "/sarrafi/trades", []);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("معامله‌ای ثبت نشده")).toBeInTheDocument();
  });
});

describe("trade amount", () => {
  it.each<[string, string, string, boolean]>([
    ["AED", "1.001", "۱۶۳٬۶۶۴", true],
    ["USD", "10", "۶٬۱۲۰٬۰۰۰", true],
    ["AED", "۱", "۱۶۳٬۵۰۰", true],
    ["AED", "۲٫۵", "۴۰۸٬۷۵۰", true],
    ["AED", "1.0001", "—", false],
    ["AED", "", "—", false],
    ["AED", "0", "۰", false],
  ])("%s %j costs %s", async (code, qty, shown, ready) => {
    const { user } = page(desk([AED, USD]));
    await user.click(await screen.findByRole("button", { name: `${code === "USD" ? "فروش به مشتری" : "خرید از مشتری"} ${code}` }));
    if (code === "AED") {
      await user.click(await screen.findByLabelText("فروشنده (الزامی)"));
      await user.click(await screen.findByRole("option", { name: /مجید صالحی/ }));
    }
    if (qty) await user.type(await screen.findByLabelText(`مقدار (${code})`), qty);
    expect(amountLine()).toContain(shown);
    expect(screen.getByRole("button", { name: code === "USD" ? "دریافت" : "پرداخت" })).toHaveProperty("disabled", !ready);
  });

  it("asks identification from the threshold up, never with a threshold of 0", async () => {
    const { user, unmount } = page(desk([BIG]));
    await user.click(await screen.findByRole("button", { name: "فروش به مشتری EUR" }));
    const qty = await screen.findByLabelText("مقدار (EUR)");
    await user.type(qty, "499999.999");
    expect(amountLine()).toContain("۴۹۹٬۹۹۹٬۹۹۹");
    expect(screen.queryByText("شناسایی مشتری الزامی")).not.toBeInTheDocument();
    expect(screen.getByRole("button", { name: "دریافت" })).toBeEnabled();
    await user.clear(qty);
    await user.type(qty, "500000");
    expect(screen.getByText("شناسایی مشتری الزامی")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "دریافت" })).toBeDisabled();
    unmount();

    const again = page(desk([BIG], "0"));
    await again.user.click(await screen.findByRole("button", { name: "فروش به مشتری EUR" }));
    await again.user.type(await screen.findByLabelText("مقدار (EUR)"), "900000");
    expect(screen.queryByText("شناسایی مشتری الزامی")).not.toBeInTheDocument();
    expect(screen.getByRole("button", { name: "دریافت" })).toBeEnabled();
  });

  it("takes a stored national id, or exactly 10 typed digits, and posts the trade once settled", async () => {
    const { user } = page(desk([BIG]));
    await user.click(await screen.findByRole("button", { name: "خرید از مشتری EUR" }));
    await user.type(await screen.findByLabelText("مقدار (EUR)"), "۶۰۰۰۰۰");
    await user.click(screen.getByLabelText("فروشنده (الزامی)"));
    await user.click(await screen.findByRole("option", { name: /نرگس امینی/ }));
    expect(screen.queryByLabelText("کد ملی مشتری (الزامی بالای سقف)")).not.toBeInTheDocument();
    expect(screen.getByRole("button", { name: "پرداخت" })).toBeEnabled();

    await user.clear(screen.getByLabelText("فروشنده (الزامی)"));
    await user.click(await screen.findByRole("option", { name: /مجید صالحی/ }));
    const id = screen.getByLabelText("کد ملی مشتری (الزامی بالای سقف)");
    await user.type(id, "۰۰۸۴۵۶۷۸۹");
    expect(screen.getByRole("button", { name: "پرداخت" })).toBeDisabled();
    await user.type(id, "12");
    expect(id).toHaveValue("0084567891");
    await user.click(screen.getByRole("button", { name: "پرداخت" }));

    expect(await screen.findByText("پرداخت به مشتری — ۶۰۰۰۰۰ EUR")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const failed = stubError("post", "/sarrafi/trades", 500, { message: "خطای سرور" });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("خطای سرور");
    expect(await screen.findByLabelText("مقدار (EUR)")).toHaveValue("۶۰۰۰۰۰");

    const posted = stubApi("post", "/sarrafi/trades", { invoiceNumber: 77 });
    await user.click(screen.getByRole("button", { name: "پرداخت" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("خرید EUR ثبت شد — فاکتور ۷۷");
    const body = posted[0].body as Record<string, unknown>;
    expect(body).toMatchObject({
      side: "buy",
      code: "EUR",
      qty: "600000",
      personId: "p1",
      nationalId: "0084567891",
      payments: [{ method: "cash", amount: "600000000", cashBoxId: "box-1" }],
    });
    expect(body.opId).toBe((failed[0].body as { opId: string }).opId);
  });

  it("sells below the threshold without a customer", async () => {
    const { user } = page(desk([AED]));
    await user.click(await screen.findByRole("button", { name: "فروش به مشتری AED" }));
    expect(await screen.findByText("موجودی ۱٬۲۰۰٫۵".replace(",", "٬"))).toBeInTheDocument();
    await user.type(screen.getByLabelText("مقدار (AED)"), "2");
    await user.click(screen.getByRole("button", { name: "دریافت" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const posted = stubApi("post", "/sarrafi/trades", { invoiceNumber: 5 });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("فروش AED ثبت شد — فاکتور ۵");
    expect(posted[0].body).toMatchObject({ side: "sell", qty: "2", personId: null, nationalId: null });
  });
});

describe("rates and custody", () => {
  it("saves equal rates under the lower-case code and refuses a sell rate below the buy rate", async () => {
    const { user } = page(desk([AED]));
    await user.click(await screen.findByRole("button", { name: "نرخ روز AED" }));
    const sell = await screen.findByLabelText("نرخ فروش");
    await user.clear(sell);
    await user.type(sell, "163000");
    expect(screen.getByRole("button", { name: "ثبت نرخ" })).toBeDisabled();
    await user.clear(sell);
    await user.type(sell, "163500");
    const posted = stubApi("post", "/x/rates", undefined);
    await user.click(screen.getByRole("button", { name: "ثبت نرخ" }));
    await screen.findByText("نرخ AED به‌روز شد");
    expect(posted[0].body).toEqual({ code: "aed", buy: "163500", sell: "163500" });
  });

  it("posts a withdrawal with a leading minus and refuses three fraction digits", async () => {
    const { user } = page(desk([AED]));
    await user.click(await screen.findByRole("button", { name: "امانت AED" }));
    await user.click(await screen.findByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /مجید صالحی/ }));
    await user.selectOptions(screen.getByLabelText("نوع"), "withdraw");
    const amount = screen.getByLabelText("مقدار (AED)");
    await user.type(amount, "12.555");
    expect(screen.getByRole("button", { name: "ثبت" })).toBeDisabled();
    await user.clear(amount);
    await user.type(amount, "12.5");
    const posted = stubApi("post", "/sarrafi/custody", undefined);
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    await screen.findByText("امانت ارزی ثبت شد");
    expect(posted[0].body).toEqual({ personId: "p1", code: "AED", amount: "-12.5" });
  });
});
