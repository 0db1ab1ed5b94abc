import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, type StubCall } from "@/test";
import { InstallmentSalePage, InstallmentsPage, instalmentCount, type InstallmentRow } from "./index";

const nav = vi.hoisted(() => ({ push: vi.fn() }));
vi.mock("next/navigation", () => ({
  useRouter: () => ({ push: nav.push, replace: vi.fn(), back: vi.fn(), prefetch: vi.fn() }),
  useSearchParams: () => new URLSearchParams(),
  usePathname: () => "/sales/installments",
}));

const box = (id: string, isActive: boolean) => ({ id, code: id, name: id, kind: "cash", detailAccountId: null, isActive });
function stubTreasury() {
  stubApi("get", "/treasury/cashboxes", [box("box-0", false), box("box-1", true)]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", [{ id: "pos-1", name: "کارت‌خوان", bankAccountId: null, isActive: true }]);
}

describe("instalment count", () => {
  it.each<[string, number | string]>([
    ["0", 1],
    ["", 1],
    ["75", 60],
    ["2.5", 3],
    ["۱۲", 12],
    ["abc", "عدد نامعتبر: abc"],
    ["1.2.3", "عدد نامعتبر: 1.2.3"],
  ])("%j gives %s", (text, out) => {
    expect(instalmentCount(text)).toEqual(typeof out === "number" ? { count: out } : { error: out });
  });
});

describe("instalment sale page", () => {
  const tv = { id: "tv", code: "T1", name: "تلویزیون", salePrice: "50000000", units: [], tracking: "none" };
  const preview = { total: "60000000", markup: "10000000", down: "10000000", credit: "50000000", perInstallment: "8333334" };

  async function fillTerms() {
    stubTreasury();
    stubApi("get", "/persons", { items: [{ id: "c-1", displayName: "مریم کاظمی", mobile: null }], total: 1 });
    stubApi("get", "/items", { items: [tv], total: 1 });
    const previews = stubApi("post", "/installments/sale/preview", preview);
    const view = renderWithProviders(
      <ToastProvider>
        <InstallmentSalePage />
      </ToastProvider>,
    );
    const { user } = view;
    await user.click(screen.getByRole("combobox", { name: "خریدار" }));
    await user.click(await screen.findByRole("option", { name: /مریم کاظمی/ }));
    await user.click(screen.getByRole("combobox", { name: "افزودن کالا" }));
    await user.click(await screen.findByRole("option", { name: /تلویزیون/ }));
    await user.type(screen.getByLabelText("پیش‌پرداخت"), "10000000");
    return { ...view, previews };
  }

  it("previews the terms with amounts as text and the first active cash box, and refuses an unreadable count", async () => {
    const { user, previews } = await fillTerms();
    await waitFor(() => expect(screen.getByText("۸٬۳۳۳٬۳۳۴")).toBeInTheDocument());
    expect(previews.at(-1)!.body).toEqual({
      personId: "c-1",
      count: 6,
      firstDueDate: expect.any(String),
      markup: true,
      lines: [{ itemId: "tv", qty: "1", unitPrice: "50000000" }],
      downPayments: [{ method: "cash", amount: "10000000", cashBoxId: "box-1" }],
    });
    const count = screen.getByLabelText("تعداد اقساط (ماهانه)");
    await user.clear(count);
    await user.type(count, "abc");
    expect(screen.getByText("عدد نامعتبر: abc")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "ثبت فروش اقساطی" })).toBeDisabled();
  });

  it("wants a cheque for every instalment, also after the count grows from 6 to 8", async () => {
    const { user } = await fillTerms();
    await user.click(screen.getByLabelText("دریافت چک برای هر قسط (سررسید چک = سررسید قسط)"));
    const register = screen.getByRole("button", { name: "ثبت فروش اقساطی" });
    for (let i = 1; i <= 6; i++) await user.type(screen.getByLabelText(`چک قسط ${"۰۱۲۳۴۵۶۷۸۹"[i]}`), `C${i}`);
    await waitFor(() => expect(register).toBeEnabled());
    const count = screen.getByLabelText("تعداد اقساط (ماهانه)");
    await user.clear(count);
    await user.type(count, "8");
    expect(screen.getByLabelText("چک قسط ۸")).toHaveValue("");
    expect(screen.getByLabelText("چک قسط ۱")).toHaveValue("C1");
    await waitFor(() => expect(register).toBeDisabled());
  });

  it("keeps the key after a lost answer, so the second press does not sell twice", async () => {
    let n = 0;
    const sales = stubApi("post", "/installments/sale", () =>
      ++n === 1 ? new Response(null, { status: 504 }) : { id: "inv-5", number: 5 },
    );
    const { user } = await fillTerms();
    const register = screen.getByRole("button", { name: "ثبت فروش اقساطی" });
    await waitFor(() => expect(register).toBeEnabled());
    await user.click(register);
    await waitFor(() => expect(sales).toHaveLength(1));
    await waitFor(() => expect(register).toBeEnabled());
    await user.click(register);
    expect(await screen.findByText("فاکتور اقساطی ۵ ثبت شد")).toBeInTheDocument();
    const [first, second] = sales.map((c) => c.body as { opId: string; guarantors: unknown[]; cheques: unknown[] });
    expect(second.opId).toBe(first.opId);
    expect(second).toMatchObject({ guarantors: [], cheques: [] });
    expect(nav.push).toHaveBeenCalledWith("/invoice?id=inv-5");
  });
});

describe("instalments page", () => {
  const row = (id: string, overrides: Partial<InstallmentRow> = {}): InstallmentRow => ({
    id,
    person: { displayName: "علی", mobile: "0912" },
    invoice: { id: "inv-1", number: 12 },
    row: 1,
    dueDate: "2024-03-20",
    amount: "1000",
    outstanding: "1000",
    penaltyDue: "0",
    state: "open",
    daysLate: 0,
    cheque: null,
    ...overrides,
  });

  const renderPage = () =>
    renderWithProviders(
      <ToastProvider>
        <InstallmentsPage />
      </ToastProvider>,
    );

  it("offers collection only for open rows without a cheque, and sums the late rows", async () => {
    stubTreasury();
    const calls = stubApi("get", "/installments", [
      row("a"),
      row("b", { state: "paid", outstanding: "0" }),
      row("c", { cheque: { number: "123" } }),
      row("d", { state: "late", outstanding: "700", penaltyDue: "50", daysLate: 4 }),
    ]);
    renderPage();
    await screen.findByText("۴ روز دیرکرد");
    expect(calls[0].url.searchParams.get("status")).toBe("unpaid");
    expect(screen.getAllByRole("button", { name: "دریافت قسط" })).toHaveLength(2);
    expect(screen.getByText("معوق (۱ قسط)").closest("section")).toHaveTextContent("۷۰۰");
    expect(screen.getByText("جریمه دیرکرد قابل صدور").closest("section")).toHaveTextContent("۵۰");
  });

  it("shows a failed list as an error with retry", async () => {
    stubTreasury();
    stubError("get", "/installments", 500, { message: "خطای سرویس" });
    renderPage();
    expect(await screen.findByRole("alert")).toHaveTextContent("خطای سرویس");
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });

  it("saves the settings by the number reader and refuses letters", async () => {
    stubTreasury();
    stubApi("get", "/installments", []);
    stubApi("get", "/installments/settings", { markupBpPerMonth: 350, penaltyBpPerMonth: 10, graceDays: 3 });
    const puts = stubApi("put", "/installments/settings", (c: StubCall) => c.body);
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "تنظیمات اقساط" }));
    const dialog = await screen.findByRole("dialog", { name: "تنظیمات اقساط" });
    const markup = await within(dialog).findByLabelText(/کارمزد فروش اقساطی/);
    expect(markup).toHaveValue("۳٫۵");
    await user.clear(markup);
    await user.type(markup, "abc");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    expect(puts).toHaveLength(0);
    await user.clear(markup);
    await user.type(markup, "۲٫۵");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(puts).toHaveLength(1));
    expect(puts[0].body).toEqual({ markupBpPerMonth: 250, penaltyBpPerMonth: 10, graceDays: 3 });
  });
});
