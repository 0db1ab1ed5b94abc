import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { renderWithProviders, stubApi } from "@/test";
import { MOBL_LINE, OrdersPage, type FurnitureOrder } from "./index";

const order = (over: Partial<FurnitureOrder> & { id: string; number: number }): FurnitureOrder => ({
  model: "مبل راحتی چستر",
  qty: 1,
  customer: "سارا محمدی",
  address: "سعادت‌آباد",
  fabric: "مخمل ترک",
  color: "سبز یشمی",
  status: "ordered",
  statusLabel: "ثبت سفارش",
  late: false,
  progress: 0,
  dueAt: "2025-03-10T08:30:00Z",
  estimate: null,
  total: "995000000",
  deposit: "300000000",
  remaining: "695000000",
  ...over,
});

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <OrdersPage />
    </ToastProvider>,
  );

const stubCash = () => stubTreasury([cashBox("box-1", "صندوق")]);

const buttonsOf = (number: number) =>
  within(screen.getByTestId(`order-${number}`))
    .queryAllByRole("button")
    .map((b) => b.textContent);

describe("made-to-order furniture", () => {
  it("passes its own configuration check", () => {
    expect(MOBL_LINE).toMatchObject({ ok: true });
  });

  it("offers the next stage, and cancel only before ready", async () => {
    stubApi("get", "/mobl/orders", [
      order({ id: "a", number: 1, status: "finishing", statusLabel: "رنگ و تکمیل", qty: 2, late: true }),
      order({ id: "b", number: 2, status: "ready", statusLabel: "آماده تحویل" }),
      order({ id: "c", number: 3, status: "delivered", statusLabel: "تحویل و نصب" }),
      order({ id: "d", number: 4, status: "cancelled", statusLabel: "لغو" }),
    ]);
    page();
    await screen.findByTestId("order-1");
    expect(screen.getByText("۱ — مبل راحتی چستر × ۲")).toBeInTheDocument();
    expect(screen.getByText("دیرکرد")).toBeInTheDocument();
    expect(screen.getByRole("progressbar", { name: "پیشرفت سفارش ۱" })).toBeInTheDocument();
    expect(buttonsOf(1)).toEqual(["آماده تحویل", "لغو"]);
    expect(buttonsOf(2)).toEqual(["تحویل و نصب"]);
    expect(buttonsOf(3)).toEqual([]);
    expect(buttonsOf(4)).toEqual([]);
  });

  it.each([
    ["a plain stage", order({ id: "a", number: 1, status: "frame" }), "رویه‌کوبی سفارش ۱", { to: "upholstery" }, "رویه‌کوبی"],
    ["a cancel", order({ id: "a", number: 1, status: "frame" }), "لغو سفارش ۱", { to: "cancelled" }, "لغو"],
    [
      "a delivery with nothing left",
      order({ id: "a", number: 1, status: "ready", remaining: "0" }),
      "تحویل و نصب سفارش ۱",
      { to: "delivered" },
      "تحویل و نصب ثبت شد — فاکتور ۸۸",
    ],
  ])("posts %s at once", async (_name, o, button, body, notice) => {
    stubApi("get", "/mobl/orders", [o]);
    const posted = stubApi("post", "/mobl/orders/a/advance", body.to === "delivered" ? { invoice: { number: 88 } } : {});
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: button }));
    expect(await screen.findByText(notice)).toBeInTheDocument();
    expect(posted[0].body).toEqual({ ...body, opId: expect.any(String) });
  });

  it("settles the remainder at delivery", async () => {
    stubApi("get", "/mobl/orders", [order({ id: "a", number: 1, status: "ready" })]);
    stubCash();
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تحویل و نصب سفارش ۱" }));
    expect(await screen.findByText("تحویل سفارش ۱")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const posted = stubApi("post", "/mobl/orders/a/advance", { invoice: { number: 89 } });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("تحویل و نصب ثبت شد — فاکتور ۸۹");
    expect(posted[0].body).toMatchObject({ to: "delivered", payments: [{ amount: "695000000" }] });
  });

  it("quotes a count of ۰ as 1 without an empty agreed price, and takes the deposit", async () => {
    stubApi("get", "/mobl/orders", []);
    stubApi("get", "/persons", { items: [{ id: "c1", displayName: "سارا محمدی", mobile: null }], total: 1 });
    stubApi("get", "/items", { items: [{ id: "m1", code: "SF01", name: "مبل راحتی چستر ۷ نفره" }], total: 1 });
    stubCash();
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "سفارش ساخت" }));
    const quote = await screen.findByRole("button", { name: "محاسبه" });
    expect(quote).toBeDisabled();
    await user.click(screen.getByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /سارا محمدی/ }));
    await user.click(screen.getByLabelText("مدل"));
    await user.click(await screen.findByRole("option", { name: /مبل راحتی چستر/ }));
    await user.clear(screen.getByLabelText("تعداد"));
    await user.type(screen.getByLabelText("تعداد"), "۰");
    const quoted = stubApi("post", "/mobl/orders/quote", { total: "995000000", minDeposit: "298500000", readyBy: "2025-03-20T08:30:00Z" });
    await user.click(quote);
    expect(await screen.findByTestId("furniture-quote")).toHaveTextContent("مبلغ کل ۹۹۵٬۰۰۰٬۰۰۰، حداقل بیعانه ۲۹۸٬۵۰۰٬۰۰۰");
    expect(quoted[0].body).toEqual({ personId: "c1", itemId: "m1", qty: 1, installFee: "10000000" });

    await user.type(screen.getByLabelText("پارچه"), "مخمل");
    expect(screen.getByTestId("furniture-quote")).toBeInTheDocument();
    await user.type(screen.getByLabelText("قیمت توافقی هر دست (خالی = قیمت مدل)"), "900000000");
    expect(screen.queryByTestId("furniture-quote")).toBeNull();
    const again = stubApi("post", "/mobl/orders/quote", { total: "910000000", minDeposit: "273000000", readyBy: "2025-03-20T08:30:00Z" });
    await user.click(quote);
    await screen.findByTestId("furniture-quote");
    expect(again[0].body).toMatchObject({ qty: 1, unitPrice: "900000000" });

    await user.click(screen.getByRole("button", { name: "دریافت بیعانه و ثبت" }));
    expect(await screen.findByText("بیعانه سفارش ساخت (حداقل)")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const posted = stubApi("post", "/mobl/orders", { number: 17 });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("سفارش ساخت ۱۷ ثبت شد");
    expect(posted[0].body).toMatchObject({
      personId: "c1",
      itemId: "m1",
      qty: 1,
      unitPrice: "900000000",
      installFee: "10000000",
      fabric: "مخمل",
      dueAt: expect.any(String),
      deposit: [{ method: "cash", amount: "273000000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
    expect(posted[0].body).not.toHaveProperty("mode");
    expect(posted[0].body).not.toHaveProperty("address");
  });

  it.each([
    ["1.5", null],
    ["۲٫۵", null],
    ["دو", null],
    ["", 1],
    ["۳", 3],
  ])("sends a count of %j as %s sets (null: the box refuses it and the quote is shut)", async (typed, sent) => {
    stubApi("get", "/mobl/orders", []);
    stubApi("get", "/persons", { items: [{ id: "c1", displayName: "سارا محمدی", mobile: null }], total: 1 });
    stubApi("get", "/items", { items: [{ id: "m1", code: "SF01", name: "مبل راحتی چستر ۷ نفره" }], total: 1 });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "سفارش ساخت" }));
    await user.click(await screen.findByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /سارا محمدی/ }));
    await user.click(screen.getByLabelText("مدل"));
    await user.click(await screen.findByRole("option", { name: /مبل راحتی چستر/ }));
    await user.clear(screen.getByLabelText("تعداد"));
    if (typed) await user.type(screen.getByLabelText("تعداد"), typed);
    const quote = screen.getByRole("button", { name: "محاسبه" });
    if (sent === null) {
      expect(screen.getByLabelText("تعداد")).toHaveAttribute("aria-invalid", "true");
      expect(quote).toBeDisabled();
      return;
    }
    const quoted = stubApi("post", "/mobl/orders/quote", { total: "995000000", minDeposit: "298500000", readyBy: "2025-03-20T08:30:00Z" });
    await user.click(quote);
    await screen.findByTestId("furniture-quote");
    expect(quoted[0].body).toMatchObject({ qty: sent });
  });
});
