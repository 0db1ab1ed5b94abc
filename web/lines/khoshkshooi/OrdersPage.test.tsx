import { describe, expect, it } from "vitest";
import { HttpResponse } from "msw";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { cashBox, posTerminal, stubTreasury } from "@/test/fixtures/treasury";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { stubHeld } from "@/test/held";
import { OrdersPage, type LaundryOrder } from "./index";

const order = (over: Partial<LaundryOrder> & { id: string; number: number }): LaundryOrder => ({
  express: false,
  customer: "مریم احمدی",
  pieces: [{ id: `${over.id}-p1`, tag: `${over.number}-01`, name: "کت و شلوار", color: "", stain: false, damage: "0" }],
  dueAt: "2025-03-10T08:30:00Z",
  late: false,
  total: "900000",
  prepaid: "0",
  remaining: "900000",
  status: "received",
  ...over,
});

const page = (permissions = ["*"]) =>
  renderWithProviders(
    <ToastProvider>
      <OrdersPage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions, mode: "full", role: "مدیر" } as never }) },
  );

type User = ReturnType<typeof page>["user"];

const SERVICES = [
  { id: "s1", name: "کت و شلوار", kind: "service" },
  { id: "s2", name: "پالتو", kind: "service" },
];

async function pickService(user: User, n: string, name: string) {
  await user.click(screen.getByLabelText(`خدمت ${n}`));
  await user.click(await screen.findByRole("option", { name: new RegExp(name) }));
}

/** Opens the intake, picks the customer and fills two pieces, the second red and stained. */
async function fillIntake(user: User) {
  stubApi("get", "/persons", { items: [{ id: "c1", displayName: "مریم احمدی", mobile: null }], total: 1 });
  stubApi("get", "/items", { items: SERVICES, total: 2 });
  await user.click(await screen.findByRole("button", { name: "پذیرش" }));
  expect(await screen.findByRole("button", { name: "حذف قطعه ۱" })).toBeDisabled();
  await pickService(user, "۱", "کت و شلوار");
  // Without a customer nothing is priced.
  expect(screen.getByRole("button", { name: "محاسبه" })).toBeDisabled();
  await user.click(screen.getByLabelText("مشتری"));
  await user.click(await screen.findByRole("option", { name: /مریم احمدی/ }));
  await user.click(screen.getByRole("button", { name: "قطعه" }));
  await pickService(user, "۲", "پالتو");
  await user.type(screen.getByLabelText("رنگ ۲"), " قرمز ");
  await user.click(screen.getByLabelText("لکه‌بری ۲"));
  // A third row left without a service is not sent.
  await user.click(screen.getByRole("button", { name: "قطعه" }));
}

const INTAKE = {
  personId: "c1",
  express: false,
  pieces: [
    { itemId: "s1", stain: false },
    { itemId: "s2", color: "قرمز", stain: true },
  ],
};

describe("laundry orders", () => {
  it("lists the orders with their pieces, badges and next step", async () => {
    stubApi("get", "/khoshkshooi/orders", [
      order({
        id: "a",
        number: 7,
        express: true,
        late: true,
        prepaid: "400000",
        pieces: [
          { id: "p1", tag: "7-01", name: "پالتو", color: "مشکی", stain: true, damage: "0" },
          { id: "p2", tag: "7-02", name: "پیراهن", color: "", stain: false, damage: "250000" },
        ],
      }),
      order({ id: "b", number: 9, status: "delivered" }),
    ]);
    const { user } = page();
    const row = await screen.findByTestId("laundry-7");
    expect(within(row).getByText("فوری")).toBeInTheDocument();
    expect(within(row).getByText("دیرکرد")).toBeInTheDocument();
    expect(within(row).getByText("پالتو (مشکی)، لکه‌بری")).toBeInTheDocument();
    expect(within(row).getByRole("button", { name: "خسارت 7-01" })).toBeInTheDocument();
    expect(within(row).queryByRole("button", { name: "خسارت 7-02" })).toBeNull();
    expect(within(row).getByText("خسارت", { selector: "span" })).toBeInTheDocument();
    expect(row).toHaveTextContent("پیش‌پرداخت ۴۰۰٬۰۰۰");
    expect(within(row).getByRole("button", { name: "شروع شستشو ۷" })).toBeInTheDocument();
    await user.click(within(row).getByRole("button", { name: "برچسب‌ها ۷" }));
    const tags = within(await screen.findByRole("dialog", { name: "برچسب‌های پذیرش ۷" })).getAllByTestId("laundry-tag");
    expect(tags.map((t) => t.textContent)).toEqual(["7-01پالتو، مشکیمریم احمدی", "7-02پیراهنمریم احمدی"]);
    await user.click(screen.getByRole("button", { name: "انصراف" }));
    const done = screen.getByTestId("laundry-9");
    expect(within(done).getByText("تحویل شد")).toBeInTheDocument();
    expect(within(done).queryByRole("button", { name: /تحویل/ })).toBeNull();
  });

  it("shows no damage link without the right to void", async () => {
    stubApi("get", "/khoshkshooi/orders", [order({ id: "a", number: 7 })]);
    page(["sales.invoice.create"]);
    await screen.findByTestId("laundry-7");
    expect(screen.queryByRole("button", { name: "خسارت 7-01" })).toBeNull();
  });

  it("shows a failed list as an error with a retry", async () => {
    stubError("get", "/khoshkshooi/orders", 500, { message: "سرویس در دسترس نیست" });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تلاش دوباره" }));
    expect(screen.queryByText("پذیرشی نیست")).toBeNull();
  });

  it("finds an order by a tag typed in Persian digits and goes back to all", async () => {
    const asked = stubApi("get", "/khoshkshooi/orders", ({ url }) => (url.searchParams.get("tag") ? [order({ id: "a", number: 1023 })] : []));
    const { user } = page();
    await screen.findByText("پذیرشی نیست");
    expect(screen.queryByRole("button", { name: "همه" })).toBeNull();
    await user.type(screen.getByLabelText("جستجو با برچسب"), "  ۱۰۲۳-۰۲ {Enter}");
    await screen.findByTestId("laundry-1023");
    expect(asked[0].url.searchParams.has("tag")).toBe(false);
    expect(asked[1].url.searchParams.get("tag")).toBe("1023-02");
    await user.click(screen.getByRole("button", { name: "همه" }));
    await screen.findByText("پذیرشی نیست");
    expect(screen.getByLabelText("جستجو با برچسب")).toHaveValue("");
  });

  it("a burst of scanned tags searches the last tag alone, its answer shown whatever order the answers come in", async () => {
    const asked = stubHeld("get", "/khoshkshooi/orders", ({ url }) => {
      const tag = url.searchParams.get("tag");
      return tag ? [order({ id: tag, number: Number(tag.split("-")[0]) })] : [];
    }, ({ url }) => url.searchParams.get("tag") ?? "");
    const { user } = page();
    await asked.release("");
    await screen.findByText("پذیرشی نیست");
    const box = screen.getByLabelText("جستجو با برچسب");
    await user.click(box);
    await user.keyboard("1023-02{Enter}1024-01{Enter}1025-03{Enter}");
    expect(box).toHaveValue("1025-03");
    expect(box).toHaveFocus();
    await asked.releaseAll();
    expect(asked.keys()).toEqual(["", "1023-02", "1024-01", "1025-03"]);
    expect(await screen.findByTestId("laundry-1025")).toBeInTheDocument();
    expect(screen.queryByTestId("laundry-1023")).toBeNull();
    expect(screen.queryByTestId("laundry-1024")).toBeNull();
  });

  it("posts a plain step and shows the status reached", async () => {
    stubApi("get", "/khoshkshooi/orders", [order({ id: "a", number: 7 })]);
    const posted = stubApi("post", "/khoshkshooi/orders/a/status", {});
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "شروع شستشو ۷" }));
    await screen.findByText("در حال شستشو");
    expect(posted[0].body).toEqual({ to: "cleaning" });
  });

  it("delivers a ready order by settling what is left", async () => {
    stubApi("get", "/khoshkshooi/orders", [order({ id: "b", number: 8, status: "ready", prepaid: "400000", remaining: "500000" })]);
    stubTreasury([cashBox("box-1", "صندوق")]);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تحویل ۸" }));
    expect(await screen.findByText("تحویل پذیرش ۸")).toBeInTheDocument();
    expect(await screen.findByRole("button", { name: "همه نسیه" })).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const posted = stubApi("post", "/khoshkshooi/orders/b/status", { invoice: { number: 5021 } });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("تحویل شد — فاکتور ۵۰۲۱");
    expect(posted).toHaveLength(1);
    expect(posted[0].body).toEqual({
      to: "delivered",
      payments: [{ method: "cash", amount: "500000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
  });

  it("delivers a fully prepaid order at once with an empty payment list", async () => {
    stubApi("get", "/khoshkshooi/orders", [order({ id: "b", number: 8, status: "ready", prepaid: "900000", remaining: "0" })]);
    const posted = stubApi("post", "/khoshkshooi/orders/b/status", { invoice: { number: 5022 } });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تحویل ۸" }));
    await screen.findByText("تحویل شد — فاکتور ۵۰۲۲");
    expect(screen.queryByText("تحویل پذیرش ۸")).toBeNull();
    expect(posted[0].body).toEqual({ to: "delivered", payments: [], opId: expect.any(String) });
  });

  it("quotes an intake, drops the quote on the express box, and prepays it without credit", async () => {
    stubApi("get", "/khoshkshooi/orders", []);
    stubTreasury([cashBox("box-1", "صندوق")], [], [posTerminal("pos-1", "کارت‌خوان ملت", null)]);
    const { user } = page();
    await fillIntake(user);
    const quoted = stubApi("post", "/khoshkshooi/orders/quote", { total: "1200000", dueAt: "2025-03-12T12:00:00Z" });
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    expect(await screen.findByTestId("laundry-quote")).toHaveTextContent("مبلغ ۱٬۲۰۰٬۰۰۰، تحویل");
    expect(quoted[0].body).toEqual(INTAKE);

    await user.click(screen.getByLabelText("فوری"));
    expect(screen.queryByTestId("laundry-quote")).toBeNull();
    expect(screen.getByRole("button", { name: "پیش‌پرداخت و ثبت" })).toBeDisabled();
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    await screen.findByTestId("laundry-quote");
    expect(quoted[1].body).toEqual({ ...INTAKE, express: true });

    await user.click(screen.getByRole("button", { name: "پیش‌پرداخت و ثبت" }));
    expect(await screen.findByText("پیش‌پرداخت خشکشویی")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "همه نسیه" })).toBeNull();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const posted = stubApi("post", "/khoshkshooi/orders", { number: 1023, tags: ["1023-01", "1023-02"] });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("پذیرش ۱۰۲۳ ثبت شد — برچسب‌ها: 1023-01، 1023-02");
    expect(posted[0].body).toEqual({
      ...INTAKE,
      express: true,
      prepay: [{ method: "cash", amount: "1200000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
  });

  it("registers an intake to be paid on delivery, dropping the quote on a row edit first", async () => {
    stubApi("get", "/khoshkshooi/orders", []);
    const { user } = page();
    await fillIntake(user);
    stubApi("post", "/khoshkshooi/orders/quote", { total: "1200000", dueAt: "2025-03-12T12:00:00Z" });
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    await screen.findByTestId("laundry-quote");
    // A note typed in the row without a service still drops the quote.
    await user.type(screen.getByLabelText("یادداشت ۳"), "x");
    expect(screen.queryByTestId("laundry-quote")).toBeNull();
    expect(screen.getByRole("button", { name: "ثبت (پرداخت در تحویل)" })).toBeDisabled();
    await user.clear(screen.getByLabelText("یادداشت ۳"));
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    await screen.findByTestId("laundry-quote");
    const posted = stubApi("post", "/khoshkshooi/orders", { number: 1024, tags: ["1024-01", "1024-02"] });
    await user.click(screen.getByRole("button", { name: "ثبت (پرداخت در تحویل)" }));
    await screen.findByText("پذیرش ۱۰۲۴ ثبت شد — برچسب‌ها: 1024-01، 1024-02");
    expect(posted[0].body).toEqual(INTAKE);
  });

  it("returns a refused prepayment to the intake and sends it again with the same key", async () => {
    stubApi("get", "/khoshkshooi/orders", []);
    stubTreasury([cashBox("box-1", "صندوق")]);
    const { user } = page();
    await fillIntake(user);
    stubApi("post", "/khoshkshooi/orders/quote", { total: "1200000", dueAt: "2025-03-12T12:00:00Z" });
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    await screen.findByTestId("laundry-quote");
    let tries = 0;
    const posted = stubApi("post", "/khoshkshooi/orders", () =>
      ++tries === 1 ? HttpResponse.json({ message: "صندوق بسته است" }, { status: 409 }) : { number: 1025, tags: ["1025-01"] },
    );
    const settle = async () => {
      await user.click(screen.getByRole("button", { name: "پیش‌پرداخت و ثبت" }));
      await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
      await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    };
    await settle();
    await screen.findByText("صندوق بسته است");
    expect(await screen.findByText("پذیرش لباس")).toBeInTheDocument();
    expect(screen.getByTestId("laundry-quote")).toBeInTheDocument();
    await settle();
    await screen.findByText("پذیرش ۱۰۲۵ ثبت شد — برچسب‌ها: 1025-01");
    expect(posted).toHaveLength(2);
    expect((posted[1].body as { opId: string }).opId).toBe((posted[0].body as { opId: string }).opId);
  });

  it("records a damage with an amount and a note of two letters, once", async () => {
    stubApi("get", "/khoshkshooi/orders", [order({ id: "a", number: 7 })]);
    const posted = stubApi("post", "/khoshkshooi/pieces/a-p1/damage", undefined);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "خسارت 7-01" }));
    const dialog = await screen.findByRole("dialog");
    expect(dialog).toHaveTextContent("خسارت قطعه 7-01 — کت و شلوار");
    const save = within(dialog).getByRole("button", { name: "ثبت خسارت" });
    await user.type(within(dialog).getByLabelText("مبلغ خسارت"), "۲۵۰۰۰۰");
    await user.type(within(dialog).getByLabelText("شرح"), " س ");
    expect(save).toBeDisabled();
    await user.type(within(dialog).getByLabelText("شرح"), "وختگی");
    await user.click(save);
    await screen.findByText("خسارت به حساب مشتری منظور شد");
    expect(posted).toHaveLength(1);
    expect(posted[0].body).toEqual({ amount: "250000", note: "س وختگی", opId: expect.any(String) });
  });
});
