import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { renderWithProviders, stubApi } from "@/test";
import { CakesPage, depositAllowed, type CakeOrder } from "./index";

const order = (over: Partial<CakeOrder> & { id: string; number: number; status: CakeOrder["status"] }): CakeOrder => ({
  dueAt: "2025-03-05T14:30:00Z",
  customer: "نگار رضایی",
  mobile: "09120000032",
  item: "کیک شکلاتی",
  weightKg: 2.5,
  flavor: "شکلات",
  message: "تولدت مبارک",
  hasDesign: false,
  total: "45000000",
  deposit: "15000000",
  remaining: "30000000",
  statusLabel: "در انتظار",
  ...over,
});

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <CakesPage />
    </ToastProvider>,
  );

describe("cake orders", () => {
  it("lists open orders without a status, offers each status its actions and moves an order a step", async () => {
    const loads = stubApi("get", "/ghannadi/cakes", (call) =>
      call.url.searchParams.get("status") === "all"
        ? [order({ id: "d", number: 10, status: "delivered", statusLabel: "تحویل‌شده" })]
        : [order({ id: "p", number: 12, status: "pending" }), order({ id: "r", number: 13, status: "ready", statusLabel: "آماده", hasDesign: true })],
    );
    const { user } = page();
    const pendingRow = (await screen.findByText("سفارش ۱۲")).closest("tr") as HTMLElement;
    const readyRow = screen.getAllByText("سفارش ۱۳")[0].closest("tr") as HTMLElement;
    expect(loads[0].url.searchParams.has("status")).toBe(false);
    expect(within(pendingRow).getByText("کیک شکلاتی، ۲٫۵ کیلو")).toBeInTheDocument();
    expect(within(pendingRow).getByText("شکلات، «تولدت مبارک»")).toBeInTheDocument();
    expect(within(readyRow).queryByRole("button", { name: "آماده شد" })).not.toBeInTheDocument();
    expect(within(readyRow).getByRole("button", { name: "تحویل" })).toBeInTheDocument();
    expect(within(readyRow).getByRole("button", { name: "لغو" })).toBeInTheDocument();

    const design = stubApi("get", "/ghannadi/cakes/r/design", { mime: "image/png", base64: "iVBORw0K" });
    await user.click(within(readyRow).getByRole("button", { name: "عکس طرح سفارش ۱۳" }));
    expect(await screen.findByRole("img", { name: "طرح کیک نگار رضایی" })).toHaveAttribute("src", "data:image/png;base64,iVBORw0K");
    expect(design).toHaveLength(1);
    await user.click(screen.getByRole("button", { name: "بستن" }));

    const moved = stubApi("post", "/ghannadi/cakes/p/status", {});
    await user.click(within(pendingRow).getByRole("button", { name: "شروع پخت" }));
    expect(await screen.findByText("سفارش ۱۲: شروع پخت")).toBeInTheDocument();
    expect(moved[0].body).toEqual({ to: "baking" });

    await user.selectOptions(screen.getByLabelText("وضعیت سفارش"), "all");
    const deliveredRow = (await screen.findByText("سفارش ۱۰")).closest("tr") as HTMLElement;
    expect(loads.at(-1)?.url.searchParams.get("status")).toBe("all");
    expect(within(deliveredRow).queryAllByRole("button")).toHaveLength(0);
  });

  it.each([
    ["30000000", [{ amount: "10000000" }]],
    ["0", []],
  ])("delivers an order with %s remaining, any part of it left on credit", async (remaining, payments) => {
    stubApi("get", "/ghannadi/cakes", [order({ id: "r", number: 13, status: "ready", remaining })]);
    stubTreasury([cashBox("box-1", "صندوق")]);
    const delivered = stubApi("post", "/ghannadi/cakes/r/status", { invoice: { number: 901 } });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تحویل" }));
    // Nothing left to pay still opens the settlement (for 0): the delivery is confirmed there, not posted at once.
    const dialog = await screen.findByRole("dialog", { name: "تحویل کیک سفارش ۱۳ — مانده پس از بیعانه" });
    expect(delivered).toHaveLength(0);
    if (payments.length > 0) {
      await waitFor(() => expect((within(dialog).getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
      await user.clear(within(dialog).getByLabelText("مبلغ"));
      await user.type(within(dialog).getByLabelText("مبلغ"), "10000000");
    }
    await user.click(within(dialog).getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("تحویل شد — فاکتور ۹۰۱")).toBeInTheDocument();
    expect(delivered[0].body).toMatchObject({ to: "delivered", payments, opId: expect.any(String) });
  });

  it.each([
    [null, "0", false],
    [0n, "0", false],
    [9_999_999n, "10000000", false],
    [10_000_000n, "10000000", true],
    [45_000_000n, "10000000", true],
    [45_000_001n, "10000000", false],
  ])("takes a deposit of %s with a minimum of %s: %s", (deposit, minDeposit, allowed) => {
    expect(depositAllowed(deposit, { minDeposit, total: "45000000" })).toBe(allowed);
  });

  it("quotes an order, keeps the quote for a new design file, drops it for a new weight, and stores the deposit", async () => {
    stubApi("get", "/ghannadi/cakes", []);
    stubApi("get", "/persons", { items: [{ id: "c1", displayName: "نگار رضایی", mobile: null }], total: 1 });
    stubApi("get", "/items", {
      items: [
        { id: "choc", name: "کیک شکلاتی", salePrice: "18000000" },
        { id: "box", name: "جعبه کیک", salePrice: "0" },
      ],
      total: 2,
    });
    stubTreasury([cashBox("box-1", "صندوق")]);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "سفارش جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "سفارش کیک" });
    const type = within(dialog).getByLabelText("نوع کیک");
    await waitFor(() => expect(type).toHaveTextContent("کیک شکلاتی"));
    expect(type).not.toHaveTextContent("جعبه کیک");
    await user.click(within(dialog).getByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /نگار رضایی/ }));
    await user.selectOptions(type, "choc");
    await user.type(within(dialog).getByLabelText("وزن کیک"), "۲٫۵");
    await user.type(within(dialog).getByLabelText("روز تحویل"), "14031215");
    await user.type(within(dialog).getByLabelText("ساعت تحویل"), "۱۸۳۰");
    expect(within(dialog).getByLabelText("ساعت تحویل")).toHaveValue("۱۸:۳۰");

    const quote = { item: "کیک شکلاتی", pricePerKg: "18000000", extras: "0", total: "45000000", minDeposit: "15000000" };
    const quoted = stubApi("post", "/ghannadi/cakes/quote", quote);
    await user.click(within(dialog).getByRole("button", { name: "محاسبه مبلغ" }));
    expect(await within(dialog).findByTestId("cake-quote")).toHaveTextContent("کیک شکلاتی، هر کیلو ۱۸٬۰۰۰٬۰۰۰، مبلغ ۴۵٬۰۰۰٬۰۰۰");
    expect(quoted[0].body).toEqual({ personId: "c1", itemId: "choc", weightKg: 2.5, photoPrint: false });
    expect(within(dialog).getByLabelText("مبلغ بیعانه")).toHaveValue("15٬000٬000");
    expect(within(dialog).getByText("بیعانه (حداقل ۱۵٬۰۰۰٬۰۰۰)")).toBeInTheDocument();

    // A design above 3 MiB is refused; a fitting one is taken without dropping the quote.
    const file = within(dialog).getByLabelText("عکس طرح");
    await user.upload(file, new File([new Uint8Array(3145729)], "big.png", { type: "image/png" }));
    expect(await screen.findByText("حجم عکس باید کمتر از ۳ مگابایت باشد")).toBeInTheDocument();
    await user.upload(file, new File([new Uint8Array([1, 2, 3])], "cake.png", { type: "image/png" }));
    expect(within(dialog).getByTestId("cake-quote")).toBeInTheDocument();

    await user.type(within(dialog).getByLabelText("وزن کیک"), "5");
    expect(within(dialog).queryByTestId("cake-quote")).not.toBeInTheDocument();
    await user.clear(within(dialog).getByLabelText("وزن کیک"));
    await user.type(within(dialog).getByLabelText("وزن کیک"), "2.5");
    await user.click(within(dialog).getByRole("button", { name: "محاسبه مبلغ" }));
    await within(dialog).findByTestId("cake-quote");
    const deposit = within(dialog).getByLabelText("مبلغ بیعانه");
    await user.clear(deposit);
    await user.type(deposit, "46000000");
    expect(within(dialog).getByRole("button", { name: "دریافت بیعانه و ثبت" })).toBeDisabled();
    await user.clear(deposit);
    await user.type(deposit, "20000000");
    await user.click(within(dialog).getByRole("button", { name: "دریافت بیعانه و ثبت" }));

    const settle = await screen.findByRole("dialog", { name: "بیعانه سفارش کیک — نگار رضایی" });
    await waitFor(() => expect((within(settle).getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const stored = stubApi("post", "/ghannadi/cakes", { number: 77 });
    await user.click(within(settle).getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("سفارش کیک ۷۷ ثبت شد")).toBeInTheDocument();
    expect(stored[0].body).toMatchObject({
      personId: "c1",
      itemId: "choc",
      weightKg: 2.5,
      photoPrint: false,
      dueAt: new Date("2025-03-05T18:30").toISOString(),
      flavor: "",
      message: "",
      notes: "",
      design: { mime: "image/png", base64: "AQID" },
      deposit: [{ amount: "20000000" }],
    });
  });
});
