import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { GOL_LINE, OrdersPage, type FlowerOrder } from "./index";

const order = (over: Partial<FlowerOrder> & { id: string; number: number }): FlowerOrder => ({
  type: "bouquet",
  status: "pending",
  recipientName: "مینا رضایی",
  recipientPhone: "09120000034",
  address: "ونک",
  deliverAt: "2025-03-10T14:30:00Z",
  cardMessage: "تولدت مبارک",
  stems: [{ qty: 21, name: "رز هلندی قرمز" }],
  customer: "نگار رضایی",
  courier: null,
  total: "11750000",
  remaining: "5875000",
  ...over,
});

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <OrdersPage />
    </ToastProvider>,
  );

const stubCash = () => stubTreasury([cashBox("box-1", "صندوق")]);

describe("flower orders", () => {
  it("passes its own configuration check", () => {
    expect(GOL_LINE).toMatchObject({ ok: true });
  });

  it("shows a card and asks the courier before sending; a blank name keeps ارسال disabled", async () => {
    stubApi("get", "/gol/orders", [order({ id: "a", number: 5, status: "arranging", courier: null })]);
    const { user } = page();
    const card = await screen.findByTestId("flower-order-5");
    expect(screen.getByText("دسته‌گل ۵ — مینا رضایی")).toBeInTheDocument();
    expect(within(card).getByText("۲۱ رز هلندی قرمز")).toBeInTheDocument();
    expect(within(card).getByText("کارت: «تولدت مبارک»")).toBeInTheDocument();
    await user.click(within(card).getByRole("button", { name: "ارسال سفارش ۵" }));
    const dialog = await screen.findByRole("dialog", { name: "ارسال سفارش ۵" });
    const send = within(dialog).getByRole("button", { name: "ارسال" });
    await user.type(within(dialog).getByLabelText("پیک"), "   ");
    expect(send).toBeDisabled();
    stubError("post", "/gol/orders/a/status", 409, { message: "سفارش چیده نشده است" });
    await user.type(within(dialog).getByLabelText("پیک"), "حسن");
    await user.click(send);
    expect(await screen.findByText("سفارش چیده نشده است")).toBeInTheDocument();
    expect(screen.getByRole("dialog", { name: "ارسال سفارش ۵" })).toBeInTheDocument();
    const posted = stubApi("post", "/gol/orders/a/status", {});
    await user.click(send);
    await screen.findByText("در مسیر ارسال");
    expect(posted[0].body).toMatchObject({ to: "out", courier: "حسن" });
    await waitFor(() => expect(screen.queryByRole("dialog", { name: "ارسال سفارش ۵" })).toBeNull());
  });

  it.each([
    ["with nothing left, at once", "0", false],
    ["with a remainder, through the settlement", "5875000", true],
  ])("delivers %s", async (_name, remaining, settles) => {
    stubApi("get", "/gol/orders", [order({ id: "a", number: 5, status: "out", remaining })]);
    stubCash();
    const posted = stubApi("post", "/gol/orders/a/status", { invoice: { number: 310 } });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تحویل شد سفارش ۵" }));
    if (settles) {
      expect(await screen.findByText("تسویه سفارش ۵")).toBeInTheDocument();
      await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
      await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    }
    await screen.findByText("تحویل شد — فاکتور ۳۱۰");
    expect(posted[0].body).toMatchObject({ to: "delivered", opId: expect.any(String) });
    expect("payments" in (posted[0].body as object)).toBe(settles);
  });

  it("quotes with an arranging fee and no stems, not with neither, and takes the prepayment", async () => {
    stubApi("get", "/gol/orders", []);
    stubApi("get", "/persons", { items: [{ id: "c1", displayName: "نگار رضایی", mobile: null }], total: 1 });
    stubCash();
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "سفارش" }));
    expect(await screen.findByLabelText("تعداد ردیف ۱")).toHaveValue("12");
    expect(screen.getByLabelText("ساعت")).toHaveValue("۱۸:۰۰");
    expect(screen.getByLabelText("تلفن گیرنده")).toHaveAttribute("dir", "ltr");
    await user.click(screen.getByLabelText("سفارش‌دهنده"));
    await user.click(await screen.findByRole("option", { name: /نگار رضایی/ }));
    const quote = screen.getByRole("button", { name: "محاسبه مبلغ" });
    expect(quote).toBeEnabled();
    await user.clear(screen.getByLabelText("دستمزد چیدمان"));
    expect(quote).toBeDisabled();
    await user.type(screen.getByLabelText("دستمزد چیدمان"), "2000000");

    const quoted = stubApi("post", "/gol/orders/quote", { total: "2800000", minPrepay: "1400000" });
    await user.click(quote);
    expect(await screen.findByTestId("flower-quote")).toHaveTextContent("مبلغ کل ۲٬۸۰۰٬۰۰۰، حداقل پیش‌پرداخت ۱٬۴۰۰٬۰۰۰");
    expect(quoted[0].body).toEqual({ personId: "c1", type: "bouquet", stems: [], arrangeFee: "2000000", deliveryFee: "800000" });

    const pay = screen.getByRole("button", { name: "پیش‌پرداخت و ثبت" });
    expect(pay).toBeDisabled();
    await user.type(screen.getByLabelText("گیرنده"), "مینا");
    await user.clear(screen.getByLabelText("ساعت"));
    await user.type(screen.getByLabelText("ساعت"), "20:30");
    expect(screen.getByTestId("flower-quote")).toBeInTheDocument();
    await user.click(pay);
    expect(await screen.findByText("پیش‌پرداخت (حداقل ۱٬۴۰۰٬۰۰۰ ریال)")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const posted = stubApi("post", "/gol/orders", { number: 12 });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("سفارش ۱۲ ثبت شد");
    const body = posted[0].body as Record<string, unknown>;
    expect(body).toMatchObject({
      personId: "c1",
      recipientName: "مینا",
      prepay: [{ method: "cash", amount: "1400000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
    expect(new Date(body.deliverAt as string).getHours()).toBe(20);
    expect(new Date(body.deliverAt as string).getMinutes()).toBe(30);
    expect(body).not.toHaveProperty("address");
  });

  it.each(["1.5", "۲٫۵", "12 شاخه"])("refuses a stem count of %j and asks for no quote until it is whole", async (typed) => {
    stubApi("get", "/gol/orders", []);
    stubApi("get", "/persons", { items: [{ id: "c1", displayName: "نگار رضایی", mobile: null }], total: 1 });
    stubApi("get", "/items", { items: [{ id: "rose", code: "F01", name: "رز هلندی قرمز" }], total: 1 });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "سفارش" }));
    await user.click(await screen.findByLabelText("سفارش‌دهنده"));
    await user.click(await screen.findByRole("option", { name: /نگار رضایی/ }));
    await user.click(screen.getByLabelText("گل ردیف ۱"));
    await user.click(await screen.findByRole("option", { name: /رز هلندی/ }));
    const count = screen.getByLabelText("تعداد ردیف ۱");
    await user.clear(count);
    await user.type(count, typed);
    expect(count).toHaveAttribute("aria-invalid", "true");
    const quote = screen.getByRole("button", { name: "محاسبه مبلغ" });
    expect(quote).toBeDisabled();

    await user.clear(count);
    await user.type(count, "۲۴");
    const quoted = stubApi("post", "/gol/orders/quote", { total: "12300000", minPrepay: "6150000" });
    await user.click(quote);
    await screen.findByTestId("flower-quote");
    expect(quoted[0].body).toMatchObject({ stems: [{ itemId: "rose", qty: 24 }] });
  });

  it("offers no remove on the only stem row", async () => {
    stubApi("get", "/gol/orders", []);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "سفارش" }));
    expect(await screen.findByRole("button", { name: "حذف ردیف ۱" })).toBeDisabled();
    await user.click(screen.getByRole("button", { name: "ردیف" }));
    expect(screen.getByRole("button", { name: "حذف ردیف ۱" })).toBeEnabled();
    await user.click(screen.getByRole("button", { name: "حذف ردیف ۱" }));
    expect(screen.getByLabelText("تعداد ردیف ۱")).toHaveValue("1");
    expect(screen.getByRole("button", { name: "حذف ردیف ۱" })).toBeDisabled();
  });
});
