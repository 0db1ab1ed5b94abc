import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { inProgramWindow, renderWithProviders, stubApi, testTenantContext } from "@/test";
import { invoice } from "@/test/fixtures/invoices";
import type { Invoice } from "@/shared/vocabulary";
import { InvoicePage } from "./index";

const nav = vi.hoisted(() => ({ search: "id=inv-1", replace: vi.fn(), push: vi.fn() }));
vi.mock("next/navigation", () => ({
  useRouter: () => ({ replace: nav.replace, push: nav.push, back: vi.fn(), prefetch: vi.fn() }),
  useSearchParams: () => new URLSearchParams(nav.search),
  usePathname: () => "/invoice",
}));

// The edition's modules as these tests need them: the customer's credit and messaging buttons.
vi.mock("@/framework/edition", async (importOriginal) => {
  const real = await importOriginal<typeof import("@/framework/edition")>();
  return { ...real, EDITION: { ...real.EDITION, modules: [...real.EDITION.modules, "loyalty", "bots", "crm"] } };
});

function stubAround(inv: Invoice) {
  stubApi("get", `/invoices/${inv.id}`, inv);
  stubApi("get", `/crm/invoices/${inv.id}/credits`, []);
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

function renderView(inv: Invoice, permissions = ["*"]) {
  stubAround(inv);
  nav.search = `id=${inv.id}`;
  return renderWithProviders(
    <ToastProvider>
      <InvoicePage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions, mode: "accountant", role: "مدیر" } }) },
  );
}

const HEADER_BUTTONS = ["ارسال به مودیان", "ابطال در مودیان", "چاپ", "لینک", "تبدیل به فاکتور فروش", "تبدیل به فاکتور خرید", "برگشت از فروش", "برگشت از خرید", "تسویه مانده", "ابطال"];

async function headerButtons() {
  const header = (await screen.findByRole("heading", { level: 1 }, { timeout: 5000 })).closest("header")!;
  return within(header)
    .queryAllByRole("button")
    .map((b) => b.textContent)
    .filter((t) => HEADER_BUTTONS.includes(t!));
}

describe("registered document view: header actions", () => {
  it.each<[string, Partial<Invoice>, string[], string[]]>([
    ["unpaid sale, not yet sent", { paidAmount: "400", total: "1000" }, ["*"], ["ارسال به مودیان", "چاپ", "برگشت از فروش", "تسویه مانده", "ابطال"]],
    ["accepted sale with a public link", { taxStatus: "accepted", publicToken: "k" }, ["*"], ["ابطال در مودیان", "چاپ", "لینک", "برگشت از فروش", "ابطال"]],
    ["rejected sale return", { type: "sale-return", taxStatus: "rejected" }, ["*"], ["ارسال به مودیان", "چاپ", "ابطال"]],
    ["queued sale", { taxStatus: "queued" }, ["*"], ["چاپ", "برگشت از فروش", "ابطال"]],
    ["final quote", { type: "quote" }, ["*"], ["چاپ", "تبدیل به فاکتور فروش", "ابطال"]],
    ["purchase order", { type: "purchase-order" }, ["*"], ["چاپ", "تبدیل به فاکتور خرید", "ابطال"]],
    ["purchase, void right only", { type: "purchase", paidAmount: "0" }, ["sales.void"], ["چاپ", "ابطال"]],
    ["purchase, purchase rights", { type: "purchase", paidAmount: "0" }, ["purchase.invoice.create"], ["چاپ", "برگشت از خرید", "تسویه مانده"]],
    ["void sale with a link", { status: "void", publicToken: "k", paidAmount: "0" }, ["*"], ["چاپ", "لینک"]],
    ["converted order", { type: "sales-order", status: "converted" }, ["*"], ["چاپ"]],
  ])("%s", async (_, overrides, permissions, buttons) => {
    renderView(invoice(overrides), permissions);
    await waitFor(async () => expect(await headerButtons()).toEqual(buttons), { timeout: 5000 });
  });

  it("shows an unknown tax state raw", async () => {
    renderView(invoice({ taxStatus: "archived" as never }));
    expect(await screen.findByText("archived")).toBeInTheDocument();
  });
});

describe("registered document view: actions", () => {
  afterEach(() => vi.restoreAllMocks());

  it.each([
    ["ابطال", "/invoices/inv-1/void", {}],
    ["ابطال در مودیان", "/moadian/invoices/inv-1/send", { taxStatus: "accepted" as const }],
  ])("%s asks first and sends nothing when declined", async (label, path, overrides) => {
    const confirm = vi.spyOn(window, "confirm").mockReturnValue(false);
    const calls = stubApi("post", path, {});
    const { user } = renderView(invoice(overrides));
    await user.click(await screen.findByRole("button", { name: label }));
    expect(confirm).toHaveBeenCalledTimes(1);
    expect(calls).toHaveLength(0);
  });

  it("settles the remaining 600 of 1,000 paid 400, without an instalment plan, keeping the key on a second press", async () => {
    let n = 0;
    const pays = stubApi("post", "/invoices/inv-1/pay", () =>
      ++n === 1 ? new Response(JSON.stringify({ message: "قطع ارتباط" }), { status: 503 }) : {},
    );
    const { user } = renderView(invoice({ total: "1000", paidAmount: "400" }));
    expect(within(await screen.findByText("مانده", { selector: "dt" }).then((d) => d.parentElement!)).getByText("۶۰۰")).toBeInTheDocument();
    await user.click(await screen.findByRole("button", { name: "تسویه مانده" }));
    const dialog = await screen.findByRole("dialog", { name: "تسویه مانده" });
    expect(within(dialog).queryByLabelText("تقسیط مانده نسیه")).toBeNull();
    await waitFor(() => expect((within(dialog).getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const amount = within(dialog).getAllByLabelText("مبلغ")[0] as HTMLInputElement;
    expect(amount.value).toBe("600");
    await user.click(within(dialog).getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText(/قطع ارتباط/)).toBeInTheDocument();
    await user.click(within(dialog).getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("تسویه ثبت شد")).toBeInTheDocument();
    expect(pays[1].body).toEqual({ payments: [{ method: "cash", amount: "600", cashBoxId: "box-1" }], opId: (pays[0].body as { opId: string }).opId });
  });

  it("says the link was copied only when it was, else offers it to copy by hand", async () => {
    const { user } = renderView(invoice({ publicToken: "tok" }));
    // After the render: the test's user would put its own clipboard in place.
    const write = vi.fn().mockRejectedValue(new Error("denied"));
    Object.defineProperty(navigator, "clipboard", { value: { writeText: write }, configurable: true });
    await user.click(await screen.findByRole("button", { name: "لینک" }));
    expect(await screen.findByLabelText("لینک")).toHaveValue(`${window.location.origin}/i?t=tenant-1&k=tok`);
    expect(screen.queryByText("لینک فاکتور کپی شد")).toBeNull();

    write.mockResolvedValue(undefined);
    await user.click(screen.getByRole("button", { name: "لینک" }));
    expect(await screen.findByText("لینک فاکتور کپی شد")).toBeInTheDocument();
  });

  it.each<[string, string | undefined, string | null]>([
    ["copies the link at the set public address", "https://shop.example", "https://shop.example/i?t=tenant-1&k=tok"],
    ["says the public address is not set, and copies nothing", undefined, null],
  ])("in the program's window %s", async (_, base, link) => {
    inProgramWindow(base);
    const { user } = renderView(invoice({ publicToken: "tok" }));
    const write = vi.fn().mockResolvedValue(undefined);
    Object.defineProperty(navigator, "clipboard", { value: { writeText: write }, configurable: true });
    await user.click(await screen.findByRole("button", { name: "لینک" }));
    if (link === null) {
      expect(await screen.findByText("نشانی عمومی صفحه‌ها تنظیم نشده است")).toBeInTheDocument();
      expect(write).not.toHaveBeenCalled();
    } else {
      expect(await screen.findByText("لینک فاکتور کپی شد")).toBeInTheDocument();
      expect(write).toHaveBeenCalledWith(link);
    }
  });

  it("asks a payment link for the invoice's remaining amount", async () => {
    const links = stubApi("post", "/payment-links", { url: "https://pay.example/x" });
    const { user } = renderView(invoice({ total: "1000", paidAmount: "0" }));
    const write = vi.fn().mockResolvedValue(undefined);
    Object.defineProperty(navigator, "clipboard", { value: { writeText: write }, configurable: true });
    await user.click(await screen.findByRole("button", { name: "لینک پرداخت آنلاین" }));
    expect(await screen.findByText("لینک پرداخت پیامک و کپی شد")).toBeInTheDocument();
    expect(links[0].body).toEqual({ personId: "c-1", invoiceId: "inv-1", sendSms: true });
    expect(write).toHaveBeenCalledWith("https://pay.example/x");
  });
});

describe("registered document view: customer credit and online orders", () => {
  it("settles from a gift card: digits only, at most 16, one key for the second press", async () => {
    stubApi("get", "/crm/customers/c-1", { wallet: "300", points: 0, pointsValue: "0" });
    let n = 0;
    const crm = stubApi("post", "/crm/invoices/inv-1/credits", () =>
      ++n === 1 ? new Response(JSON.stringify({ message: "کارت نامعتبر" }), { status: 422 }) : { id: "cr-1" },
    );
    const { user } = renderView(invoice({ total: "1000", paidAmount: "0" }));
    await user.click(await screen.findByRole("button", { name: "کیف پول / کارت هدیه / امتیاز" }));
    const dialog = await screen.findByRole("dialog", { name: "تسویه با اعتبار مشتری" });
    await user.selectOptions(within(dialog).getByLabelText("روش"), "gift");
    const code = within(dialog).getByLabelText("کد ۱۶ رقمی کارت");
    await user.type(code, "6037-9911 2233 4455 77");
    expect(code).toHaveValue("6037991122334455");
    await user.click(within(dialog).getByRole("button", { name: "ثبت" }));
    expect(await screen.findByText(/کارت نامعتبر/)).toBeInTheDocument();
    await user.click(within(dialog).getByRole("button", { name: "ثبت" }));
    expect(await screen.findByText("تسویه ثبت شد")).toBeInTheDocument();
    expect(crm.map((c) => c.body)).toEqual([
      { method: "gift", giftCode: "6037991122334455", opId: expect.any(String) },
      { method: "gift", giftCode: "6037991122334455", opId: (crm[0].body as { opId: string }).opId },
    ]);
  });

  it("reads a gift card code typed on the Persian layout as its Latin digits", async () => {
    stubApi("get", "/crm/customers/c-1", { wallet: "0", points: 0, pointsValue: "0" });
    const crm = stubApi("post", "/crm/invoices/inv-1/credits", { id: "cr-1" });
    const { user } = renderView(invoice({ total: "1000", paidAmount: "0" }));
    await user.click(await screen.findByRole("button", { name: "کیف پول / کارت هدیه / امتیاز" }));
    const dialog = await screen.findByRole("dialog", { name: "تسویه با اعتبار مشتری" });
    await user.selectOptions(within(dialog).getByLabelText("روش"), "gift");
    const code = within(dialog).getByLabelText("کد ۱۶ رقمی کارت");
    // Persian digits, then Arabic-Indic ones, as the two layouts type them.
    await user.type(code, "۶۰۳۷ ۹۹۱۱-١١٢٢ ٣٣٤٤");
    expect(code).toHaveValue("6037991111223344");
    await user.click(within(dialog).getByRole("button", { name: "ثبت" }));
    expect(await screen.findByText("تسویه ثبت شد")).toBeInTheDocument();
    expect(crm[0].body).toEqual({ method: "gift", giftCode: "6037991111223344", opId: expect.any(String) });
  });

  it("keeps the online-order block on a void document, its controls off and no save", async () => {
    renderView(invoice({ status: "void", channel: "digikala", externalRef: "DK-77", fulfillment: "shipped", paidAmount: "0" }));
    expect(await screen.findByText(/سفارش آنلاین، دیجی‌کالا/)).toBeInTheDocument();
    expect(screen.getByLabelText("وضعیت ارسال")).toBeDisabled();
    expect(screen.getByLabelText("وضعیت ارسال")).toHaveValue("shipped");
    expect(screen.getByLabelText("کد رهگیری مرسوله")).toBeDisabled();
    expect(screen.queryByRole("button", { name: "ثبت وضعیت" })).toBeNull();
  });
});
