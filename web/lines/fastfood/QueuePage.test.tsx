import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { inProgramWindow, renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { QueuePage, type QueueOrder } from "./QueuePage";

const order = (id: string, over: Partial<QueueOrder> = {}): QueueOrder => ({
  id,
  no: Number(id.replace(/\D/g, "")) || 1,
  type: "takeaway",
  stage: "preparing",
  status: "closed",
  prepaid: true,
  lines: [{ name: "همبرگر", qty: 2 }],
  ...over,
});

function page(queue: QueueOrder[] | ((call: unknown) => unknown), tenant = testTenantContext()) {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  stubApi("get", "/fastfood/queue", queue);
  return renderWithProviders(
    <ToastProvider>
      <QueuePage />
    </ToastProvider>,
    { tenant },
  );
}

const confirmSettlement = async (user: ReturnType<typeof page>["user"]) => {
  await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
  await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
};

describe("the board", () => {
  it("caps the handed-over column at 12 and counts them all in its title", async () => {
    const picked = Array.from({ length: 20 }, (_, i) => order(`p${i + 1}`, { stage: "picked" }));
    const preparing = Array.from({ length: 30 }, (_, i) => order(`a${i + 100}`));
    page([...preparing, ...picked]);
    const done = (await screen.findByText("تحویل شده (۲۰)")).closest("section, div")!.parentElement!;
    expect(within(done).getAllByTestId(/^order-p/)).toHaveLength(12);
    expect(screen.getByText("در حال آماده‌سازی (۳۰)")).toBeInTheDocument();
    expect(screen.getAllByTestId(/^order-a/)).toHaveLength(30);
    expect(within(screen.getByTestId("order-a100")).getByRole("button", { name: "آماده" })).toBeInTheDocument();
    expect(screen.getByText("آماده تحویل (۰)")).toBeInTheDocument();
  });

  it("offers ready to an unpaid order but never the hand-over", async () => {
    const view = page([
      order("o1", { status: "open", prepaid: false, lines: [{ name: "پیتزا", qty: 1 }, { name: "نوشابه", qty: 2 }] }),
      order("o2", { status: "open", prepaid: false, stage: "ready" }),
      order("o3", { stage: "ready" }),
    ]);
    const first = await screen.findByTestId("order-o1");
    expect(within(first).getByText("پرداخت‌نشده")).toBeInTheDocument();
    expect(within(first).getByText("پیتزا × ۱، نوشابه × ۲")).toBeInTheDocument();
    expect(within(first).getByRole("button", { name: "آماده" })).toBeInTheDocument();
    expect(within(screen.getByTestId("order-o2")).queryByRole("button", { name: "تحویل" })).toBeNull();
    expect(within(screen.getByTestId("order-o2")).getByRole("button", { name: "پرداخت" })).toBeInTheDocument();
    const pickup = stubApi("post", "/fastfood/orders/:id/pickup");
    await view.user.click(within(screen.getByTestId("order-o3")).getByRole("button", { name: "تحویل" }));
    await waitFor(() => expect(pickup).toHaveLength(1));
    expect(pickup[0].url.pathname).toMatch(/\/fastfood\/orders\/o3\/pickup$/);
  });

  it("pays an open order from the board first, then tells its queue number", async () => {
    let paid = false;
    const view = page(() => [order("o7", { no: 7, status: paid ? "closed" : "open", prepaid: paid })]);
    const preview = stubApi("post", "/x/table/orders/:id/checkout/preview", { total: "450000" });
    const checkout = stubApi("post", "/x/table/orders/:id/checkout", () => {
      paid = true;
      return { invoice: { number: 12 }, closed: true };
    });
    await view.user.click(await screen.findByRole("button", { name: "پرداخت" }));
    expect(await screen.findByText("دریافت وجه سفارش")).toBeInTheDocument();
    await confirmSettlement(view.user);
    expect(await screen.findByText("سفارش شماره ۷ ثبت و به آشپزخانه رفت")).toBeInTheDocument();
    expect(preview[0].url.pathname).toMatch(/\/o7\/checkout\/preview$/);
    expect(checkout[0].body).toMatchObject({ payFirst: true, payments: [{ method: "cash", amount: "450000" }] });
    expect(typeof (checkout[0].body as { opId?: string }).opId).toBe("string");
  });

  it("shows the empty day with its new-order button", async () => {
    page([]);
    expect(await screen.findByText("امروز سفارشی ثبت نشده")).toBeInTheDocument();
    expect(screen.getAllByRole("button", { name: "سفارش جدید" }).length).toBeGreaterThan(0);
  });

  it("hides the order buttons without the sales right", async () => {
    page([order("o1", { status: "open", prepaid: false })], testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "ناظر" } }));
    await screen.findByTestId("order-o1");
    expect(screen.queryByRole("button", { name: "آماده" })).toBeNull();
    expect(screen.queryByRole("button", { name: "سفارش جدید" })).toBeNull();
  });
});

describe("a new order", () => {
  const menu = {
    items: [
      { id: "i1", name: "همبرگر", salePrice: "200000" },
      { id: "i2", name: "سس", salePrice: "0" },
      { id: "i3", name: "نوشابه", salePrice: "50000" },
    ],
    total: 3,
  };

  it.each<[string, QueueOrder[], string]>([
    ["found in the queue", [order("n1", { id: "n1", no: 41 })], "سفارش شماره ۴۱ ثبت و به آشپزخانه رفت"],
    ["not found in the queue", [], "سفارش ثبت و به آشپزخانه رفت"],
  ])("is created without a table, previewed and paid first (%s)", async (_, after, notice) => {
    let settled = false;
    const view = page(() => (settled ? after : [order("x9", { stage: "picked" })]));
    const items = stubApi("get", "/items", menu);
    const created = stubApi("post", "/x/table/orders", { id: "n1" });
    stubApi("post", "/x/table/orders/:id/checkout/preview", { total: "460000" });
    const checkout = stubApi("post", "/x/table/orders/:id/checkout", () => {
      settled = true;
      return { invoice: { number: 1 }, closed: true };
    });
    await view.user.click(await screen.findByRole("button", { name: "سفارش جدید" }));
    await view.user.click(await screen.findByRole("button", { name: /همبرگر/ }));
    await view.user.click(screen.getByRole("button", { name: "افزودن همبرگر" }));
    await view.user.click(screen.getByRole("button", { name: /نوشابه/ }));
    expect(screen.queryByText("سس")).toBeNull();
    await view.user.click(screen.getByRole("button", { name: "سالن" }));
    await view.user.click(screen.getByRole("button", { name: "پرداخت" }));
    expect(await screen.findByText("دریافت وجه سفارش")).toBeInTheDocument();
    await confirmSettlement(view.user);
    expect(await screen.findByText(notice)).toBeInTheDocument();
    expect(items[0].url.searchParams.get("take")).toBe("200");
    expect(created[0].body).toEqual({
      type: "dine-in",
      lines: [
        { itemId: "i1", qty: "2" },
        { itemId: "i3", qty: "1" },
      ],
    });
    expect(checkout[0].url.pathname).toMatch(/\/n1\/checkout$/);
    expect(checkout[0].body).toMatchObject({ payFirst: true, payments: [{ amount: "460000" }] });
    // Paid: the new-order dialog has closed with its cart, so the cart cannot be sent again.
    await waitFor(() => expect(screen.queryByRole("dialog", { name: "سفارش جدید" })).toBeNull());
    expect(created).toHaveLength(1);
  });

  it("never makes a second order of the same cart when its payment cannot open", async () => {
    const view = page([]);
    stubApi("get", "/items", menu);
    const created = stubApi("post", "/x/table/orders", { id: "n2" });
    stubError("post", "/x/table/orders/:id/checkout/preview", 409, { message: "سفارش بسته است" });
    await view.user.click((await screen.findAllByRole("button", { name: "سفارش جدید" }))[0]);
    await view.user.click(await screen.findByRole("button", { name: /همبرگر/ }));
    await view.user.click(screen.getByRole("button", { name: "پرداخت" }));
    await waitFor(() => expect(screen.queryByRole("dialog", { name: "سفارش جدید" })).toBeNull());
    expect(screen.queryByText("دریافت وجه سفارش")).toBeNull();
    expect(created).toHaveLength(1);
  });
});

describe("queue settings", () => {
  it("opens on the start number once the settings have come, and saves on Enter", async () => {
    const view = page([]);
    stubApi("get", "/fastfood/settings", { startNumber: 5, showPickedMinutes: 3, displayToken: "k" });
    const saved = stubApi("put", "/fastfood/settings");
    await view.user.click(await screen.findByRole("button", { name: "صف و نمایشگر سالن" }));
    const start = await screen.findByLabelText("شماره شروع صف هر روز");
    await waitFor(() => expect(start).toHaveFocus());
    await view.user.keyboard("{Control>}a{/Control}7{Enter}");
    expect(await screen.findByText("تنظیمات ذخیره شد")).toBeInTheDocument();
    expect(saved.map((c) => c.body)).toEqual([{ startNumber: 7, showPickedMinutes: 3, regenerate: false }]);
  });

  it.each<[string, string | undefined, string]>([
    ["the set public address", "https://food.example", "https://food.example/display?t=tenant-1&k=tok"],
    ["no address where none is set", undefined, ""],
  ])("in the program's window the display link is %s", async (_, base, link) => {
    inProgramWindow(base);
    const view = page([]);
    stubApi("get", "/fastfood/settings", { startNumber: 5, showPickedMinutes: 3, displayToken: "tok" });
    await view.user.click(await screen.findByRole("button", { name: "صف و نمایشگر سالن" }));
    const box = (await screen.findByLabelText(/پیوند نمایشگر سالن/)) as HTMLInputElement;
    expect(box.value).toBe(link);
    const missing = screen.queryByText("نشانی عمومی صفحه‌ها تنظیم نشده است");
    if (base === undefined) expect(missing).toBeInTheDocument();
    else expect(missing).toBeNull();
    expect(screen.getByRole("button", { name: "باز کردن نمایشگر" })).toHaveProperty("disabled", base === undefined);
  });

  it("stores a start of 0 as 1 and renews the display link at once", async () => {
    let token = "a b&c";
    const view = page([]);
    stubApi("get", "/fastfood/settings", () => ({ startNumber: 5, showPickedMinutes: 3, displayToken: token }));
    const saved = stubApi("put", "/fastfood/settings", (call) => {
      if ((call.body as { regenerate: boolean }).regenerate) token = "new";
    });
    await view.user.click(await screen.findByRole("button", { name: "صف و نمایشگر سالن" }));
    const link = (await screen.findByLabelText(/پیوند نمایشگر سالن/)) as HTMLInputElement;
    const url = new URL(link.value);
    expect(url.pathname).toBe("/display");
    expect(url.searchParams.get("t")).toBe("tenant-1");
    expect(url.searchParams.get("k")).toBe("a b&c");
    await view.user.click(screen.getByRole("button", { name: "توکن جدید (پیوند قبلی باطل می‌شود)" }));
    expect(await screen.findByText("پیوند نمایشگر عوض شد")).toBeInTheDocument();
    await waitFor(() => expect(new URL((screen.getByLabelText(/پیوند نمایشگر سالن/) as HTMLInputElement).value).searchParams.get("k")).toBe("new"));
    const start = screen.getByLabelText("شماره شروع صف هر روز");
    await view.user.clear(start);
    await view.user.type(start, "0");
    await view.user.clear(screen.getByLabelText(/نمایش شماره‌های تحویل‌شده/));
    await view.user.type(screen.getByLabelText(/نمایش شماره‌های تحویل‌شده/), "۱۵");
    await view.user.click(screen.getByRole("button", { name: "ذخیره" }));
    expect(await screen.findByText("تنظیمات ذخیره شد")).toBeInTheDocument();
    expect(saved.map((c) => c.body)).toEqual([
      { startNumber: 5, showPickedMinutes: 3, regenerate: true },
      { startNumber: 1, showPickedMinutes: 15, regenerate: false },
    ]);
  });

  it("says why a new token is not made while a box cannot be read", async () => {
    const view = page([]);
    stubApi("get", "/fastfood/settings", { startNumber: 5, showPickedMinutes: 3, displayToken: "k" });
    const saved = stubApi("put", "/fastfood/settings");
    await view.user.click(await screen.findByRole("button", { name: "صف و نمایشگر سالن" }));
    const start = await screen.findByLabelText("شماره شروع صف هر روز");
    await view.user.clear(start);
    await view.user.type(start, "پنج");
    await view.user.click(screen.getByRole("button", { name: "توکن جدید (پیوند قبلی باطل می‌شود)" }));
    expect(await screen.findByText("مقدار نامعتبر را اصلاح کنید")).toBeInTheDocument();
    expect(saved).toHaveLength(0);
  });
});
