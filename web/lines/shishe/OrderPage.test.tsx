import { describe, expect, it } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { OrderPage } from "./OrderPage";

const PERSONS = {
  items: [
    { id: "p1", displayName: "علی رضایی", mobile: null },
    { id: "p2", displayName: "مریم احمدی", mobile: null },
  ],
  total: 2,
};
const QUOTE = { area: 1.2345, edge: 4.4, temper: 0, total: "12500000" };
const RATES = { minM2: 0.25, edgePerM: "150000", temperPerM2: "900000", note: "kept" };

function stubPage() {
  stubApi("get", "/items", { items: [{ id: "g4", name: "شیشه ساده ۴ میل" }, { id: "g6", name: "سکوریت ۶ میل" }], total: 2 });
  stubApi("get", "/persons", PERSONS);
  stubApi("get", "/shishe/settings", RATES);
  stubTreasury([cashBox("box-1", "صندوق")]);
}

const page = (tenant = testTenantContext()) =>
  renderWithProviders(
    <ToastProvider>
      <OrderPage />
    </ToastProvider>,
    { tenant },
  );

type User = ReturnType<typeof page>["user"];

async function pick(user: User, name: string) {
  await user.click(screen.getByLabelText("مشتری"));
  await user.click(await screen.findByRole("option", { name: new RegExp(name) }));
}

async function fillPane(user: User, n: string, item: string | null, width: string, height: string) {
  if (item) await user.selectOptions(screen.getByLabelText(`نوع ردیف ${n}`), item);
  await user.type(screen.getByLabelText(`عرض ردیف ${n}`), width);
  await user.type(screen.getByLabelText(`ارتفاع ردیف ${n}`), height);
}

const quoteShown = () => screen.queryByTestId("glass-quote");

describe("glass cutting order", () => {
  it("quotes only the valid panes and drops the quote on a customer or row change, not on an added row", async () => {
    stubPage();
    const quotes = stubApi("post", "/shishe/quote", QUOTE);
    const { user } = page();
    await screen.findByRole("option", { name: "شیشه ساده ۴ میل" });
    const calc = screen.getByRole("button", { name: "محاسبه" });
    await fillPane(user, "۱", "g4", "۱۲۰/۵", "80");
    await user.click(screen.getByLabelText("لبه ردیف ۱"));
    expect(calc).toBeDisabled();
    await pick(user, "علی رضایی");
    await user.click(screen.getByRole("button", { name: "قطعه" }));
    await fillPane(user, "۲", null, "50", "50");
    await user.click(calc);
    await waitFor(() => expect(quoteShown()).not.toBeNull());
    expect(quoteShown()!.textContent).toBe("متراژ ۱٫۲۳۵ متر مربع، لبه ۴٫۴ متر، سکوریت ۰، جمع ۱۲٬۵۰۰٬۰۰۰");
    expect(quotes[0].body).toEqual({
      personId: "p1",
      panes: [{ itemId: "g4", widthCm: 120.5, heightCm: 80, count: 1, edge: true, temper: false }],
    });

    await user.click(screen.getByRole("button", { name: "قطعه" }));
    expect(quoteShown()).not.toBeNull();
    await user.click(screen.getByRole("button", { name: "حذف ردیف ۳" }));
    expect(quoteShown()).toBeNull();

    await user.click(calc);
    await waitFor(() => expect(quoteShown()).not.toBeNull());
    await user.click(screen.getByLabelText("سکوریت ردیف ۱"));
    expect(quoteShown()).toBeNull();

    await user.click(calc);
    await waitFor(() => expect(quoteShown()).not.toBeNull());
    await pick(user, "مریم احمدی");
    await waitFor(() => expect(quoteShown()).toBeNull());
  });

  it("refuses a count or size that is no number", async () => {
    stubPage();
    const { user } = page();
    await screen.findByRole("option", { name: "شیشه ساده ۴ میل" });
    await pick(user, "علی رضایی");
    await fillPane(user, "۱", "g4", "100", "100");
    await user.clear(screen.getByLabelText("تعداد ردیف ۱"));
    await user.type(screen.getByLabelText("تعداد ردیف ۱"), "دو");
    expect(screen.getByText("عدد نامعتبر: دو")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "محاسبه" })).toBeDisabled();
  });

  it("keeps the key of a failed sale whose settlement closed, then starts over with the same customer", async () => {
    stubPage();
    stubApi("post", "/shishe/quote", QUOTE);
    const { user } = page();
    await screen.findByRole("option", { name: "شیشه ساده ۴ میل" });
    await pick(user, "علی رضایی");
    await fillPane(user, "۱", "g6", "100", "200");
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    await user.click(await screen.findByRole("button", { name: "فاکتور فروش" }));
    expect(await screen.findByText("فروش سفارش برش")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));

    const failed = stubError("post", "/shishe/orders", 500, { message: "خطای سرور" });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    await waitFor(() => expect(screen.queryByRole("button", { name: /ثبت نهایی/ })).not.toBeInTheDocument());
    expect(quoteShown()).not.toBeNull();
    expect(screen.getByLabelText("عرض ردیف ۱")).toHaveValue("100");

    const sold = stubApi("post", "/shishe/orders", { type: "sale", number: 5 });
    await user.click(screen.getByRole("button", { name: "فاکتور فروش" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("فاکتور ۵ صادر شد")).toBeInTheDocument();
    const first = failed[0].body as Record<string, unknown>;
    expect(first).toMatchObject({
      personId: "p1",
      panes: [{ itemId: "g6", widthCm: 100, heightCm: 200, count: 1, edge: false, temper: false }],
      mode: "sale",
      payments: [{ method: "cash", amount: "12500000" }],
    });
    expect(sold[0].body).toMatchObject({ opId: first.opId });

    await waitFor(() => expect(quoteShown()).toBeNull());
    expect(screen.getAllByLabelText(/^نوع ردیف/)).toHaveLength(1);
    expect(screen.getByLabelText("عرض ردیف ۱")).toHaveValue("");
    expect(screen.getByLabelText("مشتری")).toHaveValue("علی رضایی");
  });

  it("issues a quote document and says so", async () => {
    stubPage();
    stubApi("post", "/shishe/quote", QUOTE);
    const { user } = page();
    await screen.findByRole("option", { name: "شیشه ساده ۴ میل" });
    await pick(user, "علی رضایی");
    await fillPane(user, "۱", "g4", "60", "60");
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    const issued = stubApi("post", "/shishe/orders", { type: "quote", number: 9 });
    await user.click(await screen.findByRole("button", { name: "پیش‌فاکتور" }));
    expect(await screen.findByText("پیش‌فاکتور ۹ صادر شد")).toBeInTheDocument();
    expect(issued[0].body).toMatchObject({ personId: "p1", mode: "quote" });
    expect(quoteShown()).toBeNull();
  });
});

describe("glass rates", () => {
  it("saves only after an edit, with the whole object and a cleared amount as 0", async () => {
    stubPage();
    const { user } = page();
    const min = await screen.findByLabelText("حداقل متراژ هر قطعه");
    const save = screen.getByRole("button", { name: "ذخیره" });
    expect(save).toBeDisabled();
    await user.clear(min);
    await user.type(min, "x");
    expect(screen.getByText("عدد نامعتبر: x")).toBeInTheDocument();
    expect(save).toBeDisabled();
    await user.clear(min);
    await user.type(min, "۰٫۵");
    await user.clear(screen.getByLabelText("لبه‌کاری هر متر"));
    const put = stubApi("put", "/shishe/settings", undefined);
    await user.click(save);
    expect(await screen.findByText("تنظیمات ذخیره شد")).toBeInTheDocument();
    expect(put[0].body).toEqual({ minM2: 0.5, edgePerM: "0", temperPerM2: "900000", note: "kept" });
  });

  it("prices an order without the invoice right, and issues nothing", async () => {
    stubPage();
    const quotes = stubApi("post", "/shishe/quote", QUOTE);
    const { user } = page(testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "برآوردگر" } }));
    await screen.findByRole("option", { name: "شیشه ساده ۴ میل" });
    await pick(user, "علی رضایی");
    await fillPane(user, "۱", "g4", "100", "100");
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    await waitFor(() => expect(quoteShown()).not.toBeNull());
    expect(quotes).toHaveLength(1);
    expect(screen.queryByRole("button", { name: "پیش‌فاکتور" })).toBeNull();
    expect(screen.queryByRole("button", { name: "فاکتور فروش" })).toBeNull();
  });

  it("is hidden without the settings right", async () => {
    stubPage();
    page(testTenantContext({ me: { permissions: ["sales.invoice.create"], mode: "accountant", role: "فروشنده" } }));
    await screen.findByRole("button", { name: "محاسبه" });
    expect(screen.queryByText("تنظیمات نرخ‌ها")).not.toBeInTheDocument();
  });
});
