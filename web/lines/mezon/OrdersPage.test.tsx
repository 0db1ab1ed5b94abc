import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { stubHeld } from "@/test/held";
import { OrdersPage, type TailoringOrder } from "./index";

const order = (over: Partial<TailoringOrder> & { id: string; number: number }): TailoringOrder => ({
  customer: "سارا کاظمی",
  dueOn: "2026-12-20",
  garment: "مانتو",
  measures: { chest: 92, waist: 76.5 },
  fabric: "کتان مشکی ۲٫۴ متر",
  price: "25000000",
  deposit: "10000000",
  stage: "measured",
  stageLabel: "اندازه‌گیری",
  fittings: 0,
  next: ["cut", "cancelled"],
  remaining: "15000000",
  ...over,
});

const page = (orders: TailoringOrder[] = []) => {
  stubApi("get", "/mezon/orders", orders);
  stubTreasury([cashBox("box-1", "صندوق")]);
  return renderWithProviders(
    <ToastProvider>
      <OrdersPage />
    </ToastProvider>,
  );
};
type User = ReturnType<typeof page>["user"];

describe("tailoring orders", () => {
  it("lists an order with its measurements and moves it", async () => {
    const moved = stubApi("post", "/mezon/orders/a/stage", {});
    const { user } = page([order({ id: "a", number: 31 })]);
    const row = await screen.findByTestId("order-31");
    expect(within(row).getByText("دور سینه ۹۲، دور کمر ۷۶٫۵")).toBeInTheDocument();
    expect(within(row).getByText(/^سارا کاظمی، موعد /)).toBeInTheDocument();
    await user.click(within(row).getByRole("button", { name: "برش ۳۱" }));
    await screen.findByText("سفارش ۳۱: برش");
    expect(moved[0].body).toEqual({ to: "cut" });
  });

  it("offers another fitting to an order at fitting", async () => {
    page([
      order({ id: "a", number: 31, stage: "fitting", stageLabel: "پرو", fittings: 2, next: ["fitting", "sewing", "cancelled"] }),
    ]);
    const row = await screen.findByTestId("order-31");
    expect(within(row).getAllByRole("button").map((b) => b.textContent)).toEqual(["پرو دوباره", "دوخت", "لغو"]);
    expect(within(row).getByText("۲ پرو")).toBeInTheDocument();
  });

  it.each<[string, string, unknown[]]>([
    ["-200000", "nothing", []],
    ["15000000", "the remaining amount", [{ method: "cash", amount: "15000000" }]],
  ])("delivers an order with %s remaining, settling %s", async (remaining, _what, payments) => {
    const posted = stubApi("post", "/mezon/orders/a/stage", { invoice: { number: 4401 } });
    const { user } = page([order({ id: "a", number: 31, stage: "ready", stageLabel: "آماده تحویل", next: ["delivered"], remaining })]);
    await user.click(await screen.findByRole("button", { name: "تحویل ۳۱" }));
    // Nothing left to pay still opens the settlement (for 0): the delivery is confirmed there, not posted at once.
    expect(await screen.findByText("تحویل مانتو — مانده پس از بیعانه")).toBeInTheDocument();
    expect(posted).toHaveLength(0);
    if (payments.length > 0) await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("تحویل شد — فاکتور ۴۴۰۱");
    expect(posted[0].body).toMatchObject({ to: "delivered", payments, opId: expect.any(String) });
  });
});

describe("new tailoring order", () => {
  function stubLookups(measures: "found" | "failed") {
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "سارا کاظمی", mobile: null }], total: 1 });
    stubApi("get", "/items", { items: [{ id: "i1", name: "کتان مشکی" }], total: 1 });
    if (measures === "found") stubApi("get", "/mezon/measures/p1", { measures: { chest: 92, waist: 76.5 } });
    else stubError("get", "/mezon/measures/p1", 500);
  }

  async function fill(user: User) {
    await user.click(await screen.findByRole("button", { name: /سفارش جدید/ }));
    await user.click(await screen.findByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /سارا کاظمی/ }));
    await user.type(screen.getByLabelText("نوع لباس"), " مانتو ");
    await user.type(screen.getByLabelText("مبلغ دوخت"), "25000000");
  }

  it("fills the last measurements, sends only the filled ones and the customer's own fabric, with no deposit at once", async () => {
    stubLookups("found");
    const posted = stubApi("post", "/mezon/orders", { number: 88 });
    const { user } = page();
    await fill(user);
    await waitFor(() => expect(screen.getByLabelText("دور سینه (سانتی‌متر)")).toHaveValue("92"));
    await user.type(screen.getByLabelText("قد آستین (سانتی‌متر)"), "۵۸٫۵");
    await user.selectOptions(await screen.findByLabelText("پارچه فروشگاه"), "i1");
    await user.type(screen.getByLabelText("متراژ"), "2.4");
    await user.click(screen.getByLabelText("پارچه از مشتری"));
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    await screen.findByText("سفارش ۸۸ ثبت شد");
    expect(posted[0].body).toEqual({
      personId: "p1",
      garment: "مانتو",
      measures: { chest: 92, waist: 76.5, sleeve: 58.5 },
      fabricItemId: null,
      fabricMeters: null,
      ownFabric: true,
      price: "25000000",
      dueOn: null,
      deposit: [],
    });
  });

  it("keeps the fields when the last measurements fail, refuses letters and takes the deposit through the settlement", async () => {
    stubLookups("failed");
    const posted = stubApi("post", "/mezon/orders", { number: 89 });
    const { user } = page();
    await fill(user);
    await user.type(screen.getByLabelText("دور گردن (سانتی‌متر)"), "۳۸");
    await user.type(screen.getByLabelText("بیعانه"), "5000000");
    const waist = screen.getByLabelText("دور کمر (سانتی‌متر)");
    await user.type(waist, "abc");
    expect(screen.getByRole("button", { name: "دریافت بیعانه و ثبت" })).toBeDisabled();
    await user.clear(waist);
    await user.selectOptions(await screen.findByLabelText("پارچه فروشگاه"), "i1");
    await user.type(screen.getByLabelText("متراژ"), "۲/۵");
    await user.click(screen.getByRole("button", { name: "دریافت بیعانه و ثبت" }));
    expect(await screen.findByText("بیعانه سفارش دوخت")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("سفارش ۸۹ ثبت شد");
    expect(posted[0].body).toMatchObject({
      measures: { neck: 38 },
      fabricItemId: "i1",
      fabricMeters: 2.5,
      ownFabric: false,
      deposit: [{ method: "cash", amount: "5000000" }],
      opId: expect.any(String),
    });
  });

  it("fills the measurements of the customer chosen last, whatever answer comes last", async () => {
    stubApi("get", "/persons", {
      items: [
        { id: "p1", displayName: "سارا کاظمی", mobile: null },
        { id: "p2", displayName: "مینا رضایی", mobile: null },
      ],
      total: 2,
    });
    stubApi("get", "/items", { items: [], total: 0 });
    const measures = stubHeld(
      "get",
      "/mezon/measures/:id",
      (call) => ({ measures: call.url.pathname.endsWith("/p1") ? { chest: 92, waist: 76.5 } : { chest: 100 } }),
      (call) => call.url.pathname.split("/").pop() ?? "",
    );
    const posted = stubApi("post", "/mezon/orders", { number: 90 });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: /سفارش جدید/ }));
    await user.click(await screen.findByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /سارا کاظمی/ }));
    await user.clear(screen.getByLabelText("مشتری"));
    await user.type(screen.getByLabelText("مشتری"), "مینا");
    await user.click(await screen.findByRole("option", { name: /مینا رضایی/ }));
    await measures.release("p2");
    await waitFor(() => expect(screen.getByLabelText("دور سینه (سانتی‌متر)")).toHaveValue("100"));
    // The first customer's answer comes last: it belongs to nobody on screen now.
    await measures.release("p1");
    expect(screen.getByLabelText("دور سینه (سانتی‌متر)")).toHaveValue("100");
    expect(screen.getByLabelText("دور کمر (سانتی‌متر)")).toHaveValue("");
    await user.type(screen.getByLabelText("نوع لباس"), "کت");
    await user.type(screen.getByLabelText("مبلغ دوخت"), "25000000");
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    await screen.findByText("سفارش ۹۰ ثبت شد");
    expect(posted[0].body).toMatchObject({ personId: "p2", measures: { chest: 100 } });
  });
});
