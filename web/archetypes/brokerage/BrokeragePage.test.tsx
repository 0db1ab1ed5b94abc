import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import type { UserEvent } from "@testing-library/user-event";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, stubNetworkError, testTenantContext } from "@/test";
import { BrokeragePage } from "./BrokeragePage";
import type { CommissionInvoice, Consignment, Deal } from "./model";

// ---- the stubbed service -------------------------------------------------

function invoice(overrides: Partial<CommissionInvoice> = {}): CommissionInvoice {
  return { id: "inv-1", number: "501", total: "3250000", paidAmount: "1000000", status: "final", ...overrides };
}

const DRAFT: Deal = {
  id: "d-1",
  number: "11",
  title: "آپارتمان ۸۵ متری",
  kind: "rent",
  trackingCode: "",
  seller: "احمد موجر",
  buyer: "بهرام مستأجر",
  value: "0",
  deposit: "100000000",
  rent: "10000000",
  status: "draft",
  sellerFee: "3250000",
  buyerFee: "3250000",
  sellerInvoice: null,
  buyerInvoice: null,
  agent: "",
  agentShare: "0",
};

const SIGNED: Deal = {
  ...DRAFT,
  id: "d-2",
  number: "12",
  title: "مغازه",
  kind: "sale",
  trackingCode: "TR-9",
  seller: "کاوه فروشنده",
  buyer: "نیما خریدار",
  value: "1000000000",
  status: "signed",
  sellerInvoice: invoice(),
  buyerInvoice: invoice({ id: "inv-2", number: "502", paidAmount: "3250000" }),
  agent: "مشاور نمونه",
  agentShare: "1000000",
};

const VOIDED: Deal = {
  ...SIGNED,
  id: "d-3",
  number: "13",
  title: "زمین",
  trackingCode: "",
  status: "cancelled",
  sellerInvoice: invoice({ id: "inv-3", number: "503", status: "void" }),
  buyerInvoice: null,
  agent: "",
};

const IN_STOCK: Consignment = {
  id: "k-1",
  number: "21",
  title: "پژو ۲۰۶",
  serial: "NAAP13FE0",
  consignor: "رضا مالک",
  askPrice: "500000000",
  minPrice: "450000000",
  status: "in-stock",
};

const SOLD: Consignment = {
  id: "k-2",
  number: "22",
  title: "دوچرخه",
  serial: "",
  consignor: "مینا مالک",
  askPrice: "20000000",
  minPrice: "0",
  status: "sold",
  soldPrice: "19000000",
  buyer: "علی خریدار",
  fee: "1900000",
  due: "17100000",
};

const PERSONS = [
  { id: "p-1", displayName: "احمد موجر", mobile: "09120000001" },
  { id: "p-2", displayName: "بهرام مستأجر", mobile: "09120000002" },
];

function stubService({ deals = [DRAFT, SIGNED, VOIDED], consignments = [IN_STOCK, SOLD] } = {}) {
  stubApi("get", "/treasury/cashboxes", [
    { id: "box-1", code: "1", name: "صندوق اصلی", kind: "cash", detailAccountId: null, isActive: true },
  ]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  stubApi("get", "/persons", { items: PERSONS, total: PERSONS.length });
  const items = stubApi("get", "/items", { items: [{ id: "it-1", code: "S1", name: "کمیسیون مشاور املاک", kind: "service" }], total: 1 });
  const dealList = stubApi("get", "/x/brokerage/deals", deals);
  const consignList = stubApi("get", "/x/brokerage/consignments", consignments);
  return { dealList, consignList, items };
}

function renderPage(permissions: string[] = ["*"]) {
  return renderWithProviders(
    <ToastProvider>
      <BrokeragePage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions, mode: "accountant", role: "کاربر" } }) },
  );
}

const rowOf = (number: string) => screen.getByRole("cell", { name: number }).closest("tr")!;

async function pickPerson(user: UserEvent, dialog: HTMLElement, label: string, name: string) {
  await user.click(within(dialog).getByRole("combobox", { name: label }));
  await user.click(await within(dialog).findByRole("option", { name: new RegExp(name) }));
}

async function confirmSettlement(user: UserEvent, title: string) {
  const settlement = await screen.findByRole("dialog", { name: title });
  const confirm = within(settlement).getByRole("button", { name: /ثبت نهایی/ });
  await waitFor(() => expect(confirm).toBeEnabled());
  await user.click(confirm);
  return settlement;
}

afterEach(() => {
  vi.restoreAllMocks();
});

// ---- the deals table ---------------------------------------------------------

describe("deals table", () => {
  it("shows parties, amounts and each side's commission or invoice", async () => {
    const { dealList } = stubService();
    renderPage();
    await screen.findByRole("cell", { name: "۱۱" });
    expect(dealList[0].url.searchParams.has("status")).toBe(false);

    const draft = rowOf("۱۱");
    expect(draft).toHaveTextContent("آپارتمان ۸۵ متریرهن و اجاره");
    expect(draft).toHaveTextContent("موجر: احمد موجرمستأجر: بهرام مستأجر");
    expect(draft).toHaveTextContent("رهن ۱۰۰٬۰۰۰٬۰۰۰اجاره ۱۰٬۰۰۰٬۰۰۰");
    expect(within(draft).getAllByText("۳٬۲۵۰٬۰۰۰")).toHaveLength(2);
    expect(within(draft).getByText("در حال مذاکره")).toBeInTheDocument();
    expect(within(draft).getByRole("button", { name: "ثبت قرارداد" })).toBeInTheDocument();

    const signed = rowOf("۱۲");
    expect(signed).toHaveTextContent("خرید و فروش، کد رهگیری TR-9");
    expect(signed).toHaveTextContent("فروشنده: کاوه فروشندهخریدار: نیما خریدار");
    expect(signed).toHaveTextContent("فاکتور ۵۰۱، ۳٬۲۵۰٬۰۰۰دریافت");
    expect(signed).toHaveTextContent("فاکتور ۵۰۲، ۳٬۲۵۰٬۰۰۰تسویه");
    expect(signed).toHaveTextContent("مشاور نمونه۱٬۰۰۰٬۰۰۰");
    expect(within(signed).queryByRole("button", { name: "ثبت قرارداد" })).toBeNull();
    expect(within(signed).getByRole("button", { name: "لغو" })).toBeInTheDocument();

    const cancelled = rowOf("۱۳");
    expect(cancelled).toHaveTextContent("فاکتور ۵۰۳، ۳٬۲۵۰٬۰۰۰باطل");
    expect(within(cancelled).queryByRole("button")).toBeNull();
  });

  it("asks the service for the chosen status and hides cancelling without sales.void", async () => {
    const { dealList } = stubService();
    const { user } = renderPage(["sales.invoice.create"]);
    await screen.findByRole("cell", { name: "۱۱" });
    expect(screen.queryByRole("button", { name: "لغو" })).toBeNull();
    await user.selectOptions(screen.getByRole("combobox", { name: "وضعیت معامله" }), "قرارداد شد");
    await waitFor(() => expect(dealList.at(-1)!.url.searchParams.get("status")).toBe("signed"));
  });

  it.each([
    ["refused", () => stubError("get", "/x/brokerage/deals", 500, { message: "خطای داخلی سرور" }), "خطای داخلی سرور"],
    ["unreachable", () => stubNetworkError("get", "/x/brokerage/deals"), "ارتباط با سرور برقرار نشد. اتصال اینترنت را بررسی کنید."],
  ])("a %s deal list shows the error with a retry, not the empty state", async (_case, fail, text) => {
    stubService();
    fail();
    const { user } = renderPage();
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent(text);
    expect(screen.queryByText("معامله‌ای ثبت نشده")).toBeNull();

    stubApi("get", "/x/brokerage/deals", [DRAFT]);
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByRole("cell", { name: "۱۱" })).toBeInTheDocument();
  });

  it("says so when there is no deal", async () => {
    stubService({ deals: [] });
    renderPage();
    expect(await screen.findByText("معامله‌ای ثبت نشده")).toBeInTheDocument();
  });
});

// ---- signing and cancelling -------------------------------------------------------

describe("signing and cancelling", () => {
  it.each([
    ["OK with a code", "TR-123", { trackingCode: "TR-123" }],
    ["OK with nothing typed", "", { trackingCode: "" }],
    ["Cancel", null, null],
  ])("the tracking-code prompt answered %s", async (_case, answer, sent) => {
    const { dealList } = stubService();
    const signs = stubApi("post", "/x/brokerage/deals/:id/sign", {});
    const prompt = vi.spyOn(window, "prompt").mockReturnValue(answer);
    const { user } = renderPage();
    await screen.findByRole("cell", { name: "۱۱" });

    await user.click(within(rowOf("۱۱")).getByRole("button", { name: "ثبت قرارداد" }));
    expect(prompt).toHaveBeenCalledWith("کد رهگیری قرارداد (اختیاری)");
    if (sent === null) {
      // Give a request the chance to go out before asserting that none did.
      await new Promise((r) => setTimeout(r, 50));
      expect(signs).toHaveLength(0);
      expect(screen.queryByText("قرارداد ثبت و فاکتور کمیسیون صادر شد")).toBeNull();
      return;
    }
    await waitFor(() => expect(signs).toHaveLength(1));
    expect(signs[0].url.pathname).toMatch(/\/x\/brokerage\/deals\/d-1\/sign$/);
    expect(signs[0].body).toEqual(sent);
    expect(await screen.findByText("قرارداد ثبت و فاکتور کمیسیون صادر شد")).toBeInTheDocument();
    await waitFor(() => expect(dealList.length).toBeGreaterThanOrEqual(2));
  });

  it.each([
    ["x", null],
    [null, null],
    ["  مستأجر منصرف شد  ", { reason: "مستأجر منصرف شد" }],
  ])("cancelling with the reason %j sends %j", async (answer, sent) => {
    stubService();
    const cancels = stubApi("post", "/x/brokerage/deals/:id/cancel", {});
    const prompt = vi.spyOn(window, "prompt").mockReturnValue(answer);
    const { user } = renderPage();
    await screen.findByRole("cell", { name: "۱۲" });

    await user.click(within(rowOf("۱۲")).getByRole("button", { name: "لغو" }));
    expect(prompt).toHaveBeenCalledWith("علت لغو/فسخ");
    if (sent === null) {
      await new Promise((r) => setTimeout(r, 50));
      expect(cancels).toHaveLength(0);
      return;
    }
    await waitFor(() => expect(cancels).toHaveLength(1));
    expect(cancels[0].body).toEqual(sent);
    expect(await screen.findByText("معامله لغو شد")).toBeInTheDocument();
  });

  it("shows a refused signing as an error notice", async () => {
    stubService();
    stubError("post", "/x/brokerage/deals/:id/sign", 422, { message: "خدمت کمیسیون انتخاب نشده" });
    vi.spyOn(window, "prompt").mockReturnValue("");
    const { user } = renderPage();
    await screen.findByRole("cell", { name: "۱۱" });
    await user.click(within(rowOf("۱۱")).getByRole("button", { name: "ثبت قرارداد" }));
    expect(await screen.findByText("خدمت کمیسیون انتخاب نشده")).toBeInTheDocument();
  });
});

// ---- collecting a commission --------------------------------------------------------

describe("collecting a commission", () => {
  it("settles the unpaid rest of the invoice through its payment call", async () => {
    stubService();
    const pays = stubApi("post", "/invoices/:id/pay", {});
    const { user } = renderPage();
    await screen.findByRole("cell", { name: "۱۲" });

    await user.click(within(rowOf("۱۲")).getByRole("button", { name: "دریافت" }));
    const settlement = await screen.findByRole("dialog", { name: "دریافت کمیسیون — فاکتور ۵۰۱" });
    expect(settlement).toHaveTextContent("مبلغ قابل پرداخت۲٬۲۵۰٬۰۰۰");
    // Nothing may stay unpaid, so no instalment plan is offered.
    expect(within(settlement).queryByText("تقسیط مانده نسیه")).toBeNull();
    await confirmSettlement(user, "دریافت کمیسیون — فاکتور ۵۰۱");

    await waitFor(() => expect(pays).toHaveLength(1));
    expect(pays[0].url.pathname).toMatch(/\/invoices\/inv-1\/pay$/);
    expect(pays[0].body).toEqual({
      payments: [{ method: "cash", amount: "2250000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
    expect(await screen.findByText("کمیسیون دریافت شد")).toBeInTheDocument();
    await waitFor(() => expect(screen.queryByRole("dialog", { name: /دریافت کمیسیون/ })).toBeNull());
  });

  it("keeps the dialog after a failure and sends the retry with the same key", async () => {
    stubService();
    const pays = stubApi("post", "/invoices/:id/pay", () =>
      pays.length === 1 ? Response.json({ message: "صندوق بسته است" }, { status: 409 }) : {},
    );
    const { user } = renderPage();
    await screen.findByRole("cell", { name: "۱۲" });
    await user.click(within(rowOf("۱۲")).getByRole("button", { name: "دریافت" }));

    await confirmSettlement(user, "دریافت کمیسیون — فاکتور ۵۰۱");
    expect(await screen.findByText("صندوق بسته است")).toBeInTheDocument();
    await confirmSettlement(user, "دریافت کمیسیون — فاکتور ۵۰۱");
    expect(await screen.findByText("کمیسیون دریافت شد")).toBeInTheDocument();

    expect(pays).toHaveLength(2);
    expect((pays[1].body as { opId: string }).opId).toBe((pays[0].body as { opId: string }).opId);
  });
});

// ---- new deal ---------------------------------------------------------------------

describe("new deal", () => {
  async function openNew(user: UserEvent) {
    await screen.findByRole("cell", { name: "۱۱" });
    await user.click(screen.getByRole("button", { name: /معامله جدید/ }));
    return await screen.findByRole("dialog", { name: "معامله جدید" });
  }
  const preview = (dialog: HTMLElement) => within(dialog).queryByTestId("deal-preview");

  it("previews a lease exactly as the engine computes it and sends the deal", async () => {
    stubService();
    const created = stubApi("post", "/x/brokerage/deals", {});
    const { user } = renderPage();
    const dialog = await openNew(user);
    const save = within(dialog).getByRole("button", { name: "ثبت معامله" });

    expect(within(dialog).getByRole("textbox", { name: "کمیسیون موجر ٪" })).toHaveValue("25");
    expect(preview(dialog)).toBeNull();
    await user.type(within(dialog).getByRole("textbox", { name: "مبلغ رهن (ودیعه)" }), "100000000");
    await user.type(within(dialog).getByRole("textbox", { name: "اجاره ماهانه" }), "10000000");
    expect(preview(dialog)).toHaveTextContent(
      "مبنا: ۱۳٬۰۰۰٬۰۰۰ (اجاره + ۳٪ رهن)، موجر: ۳٬۲۵۰٬۰۰۰، مستأجر: ۳٬۲۵۰٬۰۰۰، جمع: ۶٬۵۰۰٬۰۰۰ (بدون ارزش افزوده)",
    );

    const title = within(dialog).getByRole("textbox", { name: "موضوع معامله" });
    await user.type(title, "آ");
    await pickPerson(user, dialog, "موجر", "احمد موجر");
    await pickPerson(user, dialog, "مستأجر", "بهرام مستأجر");
    await pickPerson(user, dialog, "خدمت فاکتور کمیسیون", "کمیسیون مشاور املاک");
    // A one-character subject is not enough.
    expect(save).toBeDisabled();
    await user.type(title, "پارتمان");
    const agentPct = within(dialog).getByRole("textbox", { name: "سهم مشاور از کمیسیون ٪" });
    await user.clear(agentPct);
    await user.type(agentPct, "۱۲٫۵");
    expect(save).toBeEnabled();
    await user.click(save);

    await waitFor(() => expect(created).toHaveLength(1));
    expect(created[0].body).toEqual({
      kind: "rent",
      title: "آپارتمان",
      sellerId: "p-1",
      buyerId: "p-2",
      itemId: "it-1",
      value: "0",
      rent: "10000000",
      deposit: "100000000",
      sellerBp: 2500,
      buyerBp: 2500,
      agentId: null,
      agentShareBp: 1250,
    });
    expect(await screen.findByText("معامله ثبت شد")).toBeInTheDocument();
  });

  it("resets both sides to the default of a sale and drops the preview for a rate above 100 %", async () => {
    stubService();
    const { user } = renderPage();
    const dialog = await openNew(user);

    await user.selectOptions(within(dialog).getByRole("combobox", { name: "نوع معامله" }), "خرید و فروش");
    const sellerPct = within(dialog).getByRole("textbox", { name: "کمیسیون فروشنده ٪" });
    const buyerPct = within(dialog).getByRole("textbox", { name: "کمیسیون خریدار ٪" });
    expect(sellerPct).toHaveValue("0٫5");
    expect(buyerPct).toHaveValue("0٫5");

    await user.type(within(dialog).getByRole("textbox", { name: "مبلغ معامله" }), "1000000000");
    expect(preview(dialog)).toHaveTextContent(
      "مبنا: ۱٬۰۰۰٬۰۰۰٬۰۰۰، فروشنده: ۵٬۰۰۰٬۰۰۰، خریدار: ۵٬۰۰۰٬۰۰۰، جمع: ۱۰٬۰۰۰٬۰۰۰ (بدون ارزش افزوده)",
    );

    await user.clear(buyerPct);
    await user.type(buyerPct, "0");
    expect(preview(dialog)).toHaveTextContent("، خریدار: ۰، جمع: ۵٬۰۰۰٬۰۰۰");

    await user.clear(sellerPct);
    await user.type(sellerPct, "100.5");
    expect(preview(dialog)).toBeNull();
    expect(within(dialog).getByRole("button", { name: "ثبت معامله" })).toBeDisabled();
  });

  it("refuses a percentage that is no number instead of reading it as 0", async () => {
    stubService();
    const { user } = renderPage();
    const dialog = await openNew(user);
    await user.type(within(dialog).getByRole("textbox", { name: "مبلغ رهن (ودیعه)" }), "100000000");
    const sellerPct = within(dialog).getByRole("textbox", { name: "کمیسیون موجر ٪" });
    await user.clear(sellerPct);
    await user.type(sellerPct, "2x");
    expect(within(dialog).getByText("عدد نامعتبر: 2x")).toBeInTheDocument();
    expect(preview(dialog)).toBeNull();
  });
});

// ---- consignments -------------------------------------------------------------------

describe("consignments", () => {
  it("lists the items in stock first and shows sale, fee and what is owed", async () => {
    const { consignList } = stubService();
    renderPage();
    await screen.findByRole("cell", { name: "۲۱" });
    expect(consignList[0].url.searchParams.get("status")).toBe("in-stock");

    const stock = rowOf("۲۱");
    expect(stock).toHaveTextContent("پژو ۲۰۶NAAP13FE0");
    expect(stock).toHaveTextContent("۵۰۰٬۰۰۰٬۰۰۰حداقل ۴۵۰٬۰۰۰٬۰۰۰");
    expect(within(stock).getByRole("button", { name: "فروش" })).toBeInTheDocument();
    expect(within(stock).getByRole("button", { name: "مرجوع" })).toBeInTheDocument();

    const sold = rowOf("۲۲");
    expect(sold).not.toHaveTextContent("حداقل");
    expect(sold).toHaveTextContent("۱۹٬۰۰۰٬۰۰۰ به علی خریدارحق‌العمل ۱٬۹۰۰٬۰۰۰");
    expect(sold).toHaveTextContent("۱۷٬۱۰۰٬۰۰۰");
    expect(within(sold).getByRole("button", { name: "تسویه با صاحب کالا" })).toBeInTheDocument();
  });

  it("a failed list shows the error with a retry, not the empty state", async () => {
    stubService();
    stubError("get", "/x/brokerage/consignments", 500, { message: "خطای داخلی سرور" });
    renderPage();
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent("خطای داخلی سرور");
    expect(within(alert).getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    expect(screen.queryByText("کالای امانی نیست")).toBeNull();
  });

  it("sells below the minimum with a warning and sends the payment with the sale", async () => {
    stubService();
    const sells = stubApi("post", "/x/brokerage/consignments/:id/sell", {});
    const { user } = renderPage();
    await screen.findByRole("cell", { name: "۲۱" });
    await user.click(within(rowOf("۲۱")).getByRole("button", { name: "فروش" }));

    const dialog = await screen.findByRole("dialog", { name: "فروش امانی — پژو ۲۰۶" });
    const price = within(dialog).getByRole("textbox", { name: "مبلغ فروش" });
    expect(price).toHaveValue("500٬000٬000");
    await pickPerson(user, dialog, "خریدار", "بهرام مستأجر");
    await user.clear(price);
    await user.type(price, "400000000");
    expect(within(dialog).getByText("کمتر از حداقل قیمت صاحب کالا (۴۵۰٬۰۰۰٬۰۰۰)")).toBeInTheDocument();

    await user.click(within(dialog).getByRole("button", { name: "ادامه" }));
    await confirmSettlement(user, "دریافت از خریدار");

    await waitFor(() => expect(sells).toHaveLength(1));
    expect(sells[0].body).toEqual({
      buyerId: "p-2",
      price: "400000000",
      payments: [{ method: "cash", amount: "400000000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
    expect(await screen.findByText("فروش امانی ثبت شد")).toBeInTheDocument();
  });

  it("pays the owner what is due", async () => {
    stubService();
    const payouts = stubApi("post", "/x/brokerage/consignments/:id/payout", {});
    const { user } = renderPage();
    await screen.findByRole("cell", { name: "۲۲" });
    await user.click(within(rowOf("۲۲")).getByRole("button", { name: "تسویه با صاحب کالا" }));
    await confirmSettlement(user, "تسویه با مینا مالک");
    await waitFor(() => expect(payouts).toHaveLength(1));
    expect(payouts[0].body).toEqual({
      payments: [{ method: "cash", amount: "17100000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
    expect(await screen.findByText("تسویه با صاحب کالا ثبت شد")).toBeInTheDocument();
  });

  it.each([
    [true, 1],
    [false, 0],
  ])("returning to the owner after the confirmation answered %s sends %i request", async (answer, count) => {
    const { consignList } = stubService();
    const returns = stubApi("post", "/x/brokerage/consignments/:id/return", {});
    const confirm = vi.spyOn(window, "confirm").mockReturnValue(answer);
    const { user } = renderPage();
    await screen.findByRole("cell", { name: "۲۱" });
    await user.click(within(rowOf("۲۱")).getByRole("button", { name: "مرجوع" }));
    expect(confirm).toHaveBeenCalledWith("کالا به صاحبش برگردانده شود؟");
    if (count === 0) await new Promise((r) => setTimeout(r, 50));
    await waitFor(() => expect(returns).toHaveLength(count));
    if (count) {
      expect(returns[0].body).toEqual({ note: "مرجوع به صاحب کالا" });
      await waitFor(() => expect(consignList.length).toBeGreaterThanOrEqual(2));
    }
  });

  it("takes in an item with the commission in basis points", async () => {
    stubService();
    const created = stubApi("post", "/x/brokerage/consignments", {});
    const { user } = renderPage();
    await screen.findByRole("cell", { name: "۲۱" });
    await user.click(screen.getByRole("button", { name: "پذیرش امانی" }));
    const dialog = await screen.findByRole("dialog", { name: "پذیرش کالای امانی" });
    const save = within(dialog).getByRole("button", { name: "ثبت پذیرش" });

    await pickPerson(user, dialog, "صاحب کالا", "احمد موجر");
    await user.type(within(dialog).getByRole("textbox", { name: "شرح کالا" }), "ساعت مچی");
    expect(save).toBeDisabled();
    await user.type(within(dialog).getByRole("textbox", { name: "قیمت پیشنهادی فروش" }), "30000000");
    await user.type(within(dialog).getByRole("textbox", { name: "حداقل حق‌العمل (مبلغ ثابت)" }), "500000");
    await user.click(save);

    await waitFor(() => expect(created).toHaveLength(1));
    expect(created[0].body).toEqual({
      consignorId: "p-1",
      title: "ساعت مچی",
      serial: "",
      askPrice: "30000000",
      minPrice: "0",
      fixedFee: "500000",
      commissionBp: 100,
    });
    expect(await screen.findByText("کالای امانی پذیرش شد")).toBeInTheDocument();
  });
});
