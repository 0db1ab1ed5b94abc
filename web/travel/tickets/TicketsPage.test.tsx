import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import type { UserEvent } from "@testing-library/user-event";
import { HttpResponse, delay } from "msw";
import { ToastProvider } from "@/frame/ui";
import {
  wholeText,
  renderWithProviders,
  stubApi,
  stubError,
  stubNetworkError,
  testTenantContext,
  type StubCall,
} from "@/test";
import { TicketsPage } from "./TicketsPage";
import type { Ticket } from "./types";

// ---- the stubbed service -------------------------------------------------

const noonOf = (y: number, m: number, d: number) => new Date(y, m - 1, d, 12).toISOString();

const TICKETS: Ticket[] = [
  {
    id: "t-1",
    number: "1001",
    kind: "flight",
    kindLabel: "بلیت هواپیما",
    route: "تهران ← مشهد",
    pnr: "XK7Q",
    travelDate: noonOf(2024, 8, 4),
    passengers: [
      { name: "علی رضایی", nationalId: "0012345678" },
      { name: "مینا رضایی", passportNo: "P123456" },
    ],
    customer: "شرکت سفرگستر",
    supplier: "کانتر ایرلاین",
    fare: "42000000",
    price: "44500000",
    margin: "2500000",
    penalty: "0",
    status: "issued",
  },
  {
    id: "t-2",
    number: "1002",
    kind: "train",
    kindLabel: "بلیت قطار",
    route: "",
    pnr: "",
    travelDate: null,
    passengers: [{ name: "رضا کریمی", nationalId: "0099999999" }],
    customer: "رضا کریمی",
    supplier: "رجا",
    fare: "1000000",
    price: "1200000",
    margin: "200000",
    penalty: "0",
    status: "issued",
  },
  {
    id: "t-3",
    number: "1003",
    kind: "bus",
    kindLabel: "بلیت اتوبوس",
    route: "تهران ← تبریز",
    pnr: "",
    travelDate: null,
    passengers: [{ name: "نگار امینی", nationalId: "0011111111" }],
    customer: "نگار امینی",
    supplier: "سیر و سفر",
    fare: "900000",
    price: "1200000",
    margin: "300000",
    penalty: "300000",
    status: "refunded",
  },
];

const PERSONS = {
  customer: [{ id: "p-c1", displayName: "شرکت سفرگستر", mobile: "09121111111", roles: ["customer"] }],
  supplier: [{ id: "p-s1", displayName: "کانتر ایرلاین", mobile: "02188888888", roles: ["supplier"] }],
};

function stubService(tickets: Ticket[] = TICKETS) {
  stubApi("get", "/treasury/cashboxes", [
    { id: "box-1", code: "1", name: "صندوق اصلی", kind: "cash", detailAccountId: null, isActive: true },
  ]);
  stubApi("get", "/treasury/banks", [
    { id: "bank-1", bankName: "ملت", title: "جاری", accountNo: null, sheba: null, cardNo: null, detailAccountId: null, isActive: true },
  ]);
  stubApi("get", "/treasury/pos", [{ id: "pos-1", name: "کارت‌خوان ملت", bankAccountId: "bank-1", isActive: true }]);
  const persons = stubApi("get", "/persons", ({ url }) => {
    const items = PERSONS[url.searchParams.get("role") as keyof typeof PERSONS] ?? [];
    return { items, total: items.length };
  });
  const list = stubApi("get", "/safar/tickets", tickets);
  return { list, persons };
}

function renderPage(permissions: string[] = ["*"]) {
  return renderWithProviders(
    <ToastProvider>
      <TicketsPage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions, mode: "accountant", role: "کاربر" } }) },
  );
}

// ---- acting as the user ----------------------------------------------------

async function openIssue(user: UserEvent) {
  await screen.findByText("۱۰۰۱");
  await user.click(screen.getByRole("button", { name: /^صدور بلیت/ }));
  return await screen.findByRole("dialog", { name: "صدور بلیت" });
}

async function pickPerson(user: UserEvent, dialog: HTMLElement, label: string, name: string) {
  await user.click(within(dialog).getByRole("combobox", { name: label }));
  await user.click(await within(dialog).findByRole("option", { name: new RegExp(name) }));
}

async function typeInto(user: UserEvent, field: HTMLElement, text: string) {
  await user.clear(field);
  if (text !== "") await user.type(field, text);
}

async function fillParties(user: UserEvent, dialog: HTMLElement) {
  await pickPerson(user, dialog, "مشتری", "شرکت سفرگستر");
  await pickPerson(user, dialog, "تأمین‌کننده (ایرلاین/کانتر)", "کانتر ایرلاین");
}

const continueButton = (dialog: HTMLElement) => within(dialog).getByRole("button", { name: "ادامه و دریافت" });
const money = (dialog: HTMLElement, label: string) => within(dialog).getByRole("textbox", { name: label });

// ---- the list ----------------------------------------------------------------

describe("ticket list", () => {
  it("shows every ticket and counts the fee of issued tickets only", async () => {
    stubService();
    renderPage();

    expect(await screen.findByText("۱۰۰۱")).toBeInTheDocument();
    expect(screen.getByText(/کارمزد ۲ بلیت فعال:/)).toHaveTextContent("کارمزد ۲ بلیت فعال: ۲٬۷۰۰٬۰۰۰");

    const first = screen.getByText("۱۰۰۱").closest("tr")!;
    expect(within(first).getByText("تهران ← مشهد")).toBeInTheDocument();
    expect(within(first).getByText("XK7Q")).toBeInTheDocument();
    expect(within(first).getByText("۱۴ مرداد")).toBeInTheDocument();
    expect(within(first).getByText("علی رضایی، مینا رضایی")).toBeInTheDocument();
    expect(within(first).getByText("۲٬۵۰۰٬۰۰۰")).toBeInTheDocument();
    expect(within(first).getByRole("button", { name: "استرداد بلیت ۱۰۰۱" })).toBeInTheDocument();

    expect(within(screen.getByText("۱۰۰۲").closest("tr")!).getByText("—")).toBeInTheDocument();

    const refunded = screen.getByText("۱۰۰۳").closest("tr")!;
    expect(within(refunded).getByText(wholeText("استرداد (جریمه ۳۰۰٬۰۰۰)"))).toBeInTheDocument();
    expect(within(refunded).queryByRole("button")).toBeNull();
  });

  it("says so when no ticket was issued", async () => {
    stubService([]);
    renderPage();
    expect(await screen.findByText("بلیتی صادر نشده")).toBeInTheDocument();
  });

  it.each([
    ["refused", () => stubError("get", "/safar/tickets", 500, { message: "خطای داخلی سرور" }), "خطای داخلی سرور"],
    ["unreachable", () => stubNetworkError("get", "/safar/tickets"), "ارتباط با سرور برقرار نشد. اتصال اینترنت را بررسی کنید."],
  ])("a %s list shows the error with a retry, not the empty state", async (_case, fail, text) => {
    stubService();
    fail();
    const { user } = renderPage();

    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent(text);
    expect(screen.queryByText("بلیتی صادر نشده")).toBeNull();
    expect(screen.queryByText(/بلیت فعال/)).toBeNull();

    const list = stubApi("get", "/safar/tickets", TICKETS);
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("۱۰۰۱")).toBeInTheDocument();
    expect(list).toHaveLength(1);
  });

  it("offers issuing and refunds only with their permissions", async () => {
    stubService();
    renderPage(["sales.read"]);
    await screen.findByText("۱۰۰۱");
    expect(screen.queryByRole("button", { name: /^صدور بلیت/ })).toBeNull();
    expect(screen.queryByRole("button", { name: /استرداد بلیت/ })).toBeNull();
  });
});

// ---- issuing -----------------------------------------------------------------

describe("issuing a ticket", () => {
  it("opens with Alt+N, shown on the button, on the dialog's first field", async () => {
    stubService();
    const { user } = renderPage();
    await screen.findByText("۱۰۰۱");
    expect(screen.getByRole("button", { name: /^صدور بلیت/ })).toHaveTextContent("Alt+N");
    await user.keyboard("{Alt>}n{/Alt}");
    const dialog = await screen.findByRole("dialog", { name: "صدور بلیت" });
    // The focus moves in once the dialog's body is drawn, which a loaded machine may leave for a moment.
    await waitFor(() => expect(within(dialog).getByRole("combobox", { name: "نوع" })).toHaveFocus());
    // The pick lists stay shut until asked.
    expect(within(dialog).queryByRole("listbox")).toBeNull();
  });

  it("says what is missing beside its shut action, and Enter takes the focus there", async () => {
    stubService();
    const { user } = renderPage();
    const dialog = await openIssue(user);
    expect(continueButton(dialog)).toHaveAccessibleDescription(
      "برای ادامه و دریافت، «مشتری»، «تأمین‌کننده»، «نرخ تأمین‌کننده»، «قیمت فروش» و «مسافران» را پر کنید",
    );
    await user.keyboard("{Enter}");
    expect(within(dialog).getByRole("alert")).toHaveTextContent(/^برای ادامه و دریافت، «مشتری»/);
    expect(within(dialog).getByRole("combobox", { name: "مشتری" })).toHaveFocus();

    await fillParties(user, dialog);
    await user.type(money(dialog, "نرخ تأمین‌کننده (کل)"), "42000000");
    await user.type(money(dialog, "قیمت فروش (کل)"), "41000000");
    await user.type(within(dialog).getByRole("textbox", { name: "نام مسافر 1" }), "علی رضایی{Enter}");
    expect(within(dialog).getByRole("alert")).toHaveTextContent("برای ادامه و دریافت، «مسافران» را پر کنید");
    expect(within(dialog).getByRole("textbox", { name: "مدرک مسافر 1" })).toHaveFocus();

    await user.type(within(dialog).getByRole("textbox", { name: "مدرک مسافر 1" }), "0012345678{Enter}");
    expect(within(dialog).getByRole("alert")).toHaveTextContent("قیمت فروش را اصلاح کنید");
    expect(money(dialog, "قیمت فروش (کل)")).toHaveFocus();
    expect(screen.queryByRole("dialog", { name: "دریافت بلیت" })).toBeNull();
  });

  it("shows the fee under the price and lets the user go on only with a complete form", async () => {
    stubService();
    const { user } = renderPage();
    const dialog = await openIssue(user);
    const fare = money(dialog, "نرخ تأمین‌کننده (کل)");
    const price = money(dialog, "قیمت فروش (کل)");

    await fillParties(user, dialog);
    await user.type(within(dialog).getByRole("textbox", { name: "نام مسافر 1" }), "علی رضایی");
    await user.type(fare, "42000000");
    expect(within(dialog).queryByText(/کارمزد آژانس/)).toBeNull();
    await user.type(price, "۴۴۵۰۰۰۰۰");
    expect(within(dialog).getByText("کارمزد آژانس: ۲٬۵۰۰٬۰۰۰ ریال")).toBeInTheDocument();
    // A traveller with a name but no document.
    expect(continueButton(dialog)).toBeDisabled();

    await user.type(within(dialog).getByRole("textbox", { name: "مدرک مسافر 1" }), "0012345678");
    expect(continueButton(dialog)).toBeEnabled();

    await typeInto(user, price, "41000000");
    expect(within(dialog).getByText("قیمت فروش کمتر از نرخ است")).toBeInTheDocument();
    expect(within(dialog).queryByText(/کارمزد آژانس/)).toBeNull();
    expect(continueButton(dialog)).toBeDisabled();

    await typeInto(user, price, "42000000");
    expect(within(dialog).getByText("کارمزد آژانس: ۰ ریال")).toBeInTheDocument();
    expect(continueButton(dialog)).toBeEnabled();

    // Nothing to receive and nothing to send: the button stays off rather than doing nothing.
    await typeInto(user, fare, "0");
    await typeInto(user, price, "0");
    expect(within(dialog).getByText("کارمزد آژانس: ۰ ریال")).toBeInTheDocument();
    expect(continueButton(dialog)).toBeDisabled();

    await typeInto(user, price, "");
    expect(within(dialog).queryByText(/کارمزد آژانس/)).toBeNull();
    expect(continueButton(dialog)).toBeDisabled();
  });

  it("issues a ticket for two travellers paid half in cash and half by card reader", async () => {
    const { list } = stubService();
    const issued = stubApi("post", "/safar/tickets", { id: "t-9", number: "1009" });
    const { user, queryClient } = renderPage();
    const dashboard = { invalidated: false };
    queryClient.getQueryCache().subscribe((e) => {
      if (e.type === "updated" && e.action.type === "invalidate" && e.query.queryKey[0] === "dashboard") dashboard.invalidated = true;
    });
    queryClient.setQueryData(["dashboard"], { widgets: [] });
    const dialog = await openIssue(user);

    await user.selectOptions(within(dialog).getByRole("combobox", { name: "نوع" }), "train");
    await user.type(within(dialog).getByRole("textbox", { name: "مسیر / شرح" }), "تهران ← مشهد");
    await fillParties(user, dialog);
    await user.type(within(dialog).getByRole("textbox", { name: "تاریخ سفر" }), "14030514");
    const pnr = within(dialog).getByRole("textbox", { name: "PNR / شماره رزرو" });
    await user.type(pnr, "xk7q");
    expect(pnr).toHaveValue("XK7Q");
    await user.type(money(dialog, "نرخ تأمین‌کننده (کل)"), "42000000");
    await user.type(money(dialog, "قیمت فروش (کل)"), "44500000");
    await user.type(within(dialog).getByRole("textbox", { name: "نام مسافر 1" }), " علی رضایی ");
    await user.type(within(dialog).getByRole("textbox", { name: "مدرک مسافر 1" }), "۰۰۱۲۳۴۵۶۷۸");
    await user.click(within(dialog).getByRole("button", { name: "+ مسافر" }));
    await user.type(within(dialog).getByRole("textbox", { name: "نام مسافر 2" }), "Sara Rezaei");
    await user.type(within(dialog).getByRole("textbox", { name: "مدرک مسافر 2" }), "p123 456");
    await user.click(continueButton(dialog));

    const settle = await screen.findByRole("dialog", { name: "دریافت بلیت" });
    // The travel pages send no instalment plan, so none is offered.
    expect(within(settle).queryByText("تقسیط مانده نسیه")).toBeNull();
    await typeInto(user, within(settle).getByRole("textbox", { name: "مبلغ" }), "22250000");
    await user.click(within(settle).getByRole("button", { name: "روش دیگر" }));
    await user.click(within(settle).getByRole("button", { name: /ثبت نهایی/ }));

    await waitFor(() => expect(issued).toHaveLength(1));
    const { opId, ...body } = issued[0].body as Record<string, unknown>;
    expect(typeof opId).toBe("string");
    expect(body).toStrictEqual({
      kind: "train",
      supplierId: "p-s1",
      customerId: "p-c1",
      route: "تهران ← مشهد",
      pnr: "XK7Q",
      travelDate: noonOf(2024, 8, 4),
      passengers: [
        { name: "علی رضایی", nationalId: "0012345678" },
        { name: "Sara Rezaei", passportNo: "P123 456" },
      ],
      fare: "42000000",
      price: "44500000",
      payments: [
        { method: "cash", amount: "22250000", cashBoxId: "box-1" },
        { method: "pos", amount: "22250000", posTerminalId: "pos-1" },
      ],
    });

    expect(await screen.findByText("بلیت ۱۰۰۹ صادر شد")).toBeInTheDocument();
    expect(screen.queryByRole("dialog", { name: "صدور بلیت" })).toBeNull();
    expect(screen.queryByRole("dialog", { name: "دریافت بلیت" })).toBeNull();
    await waitFor(() => expect(list).toHaveLength(2));
    expect(dashboard.invalidated).toBe(true);
  });

  it("closes the form with the settlement, not once the list is read again", async () => {
    stubService();
    stubApi("post", "/safar/tickets", { id: "t-9", number: "1009" });
    const { user } = renderPage();
    const dialog = await openIssue(user);
    // The list asked again after the issue answers slowly.
    stubApi("get", "/safar/tickets", async () => {
      await delay(500);
      return TICKETS;
    });

    await fillParties(user, dialog);
    await user.type(money(dialog, "نرخ تأمین‌کننده (کل)"), "1000000");
    await user.type(money(dialog, "قیمت فروش (کل)"), "1100000");
    await user.type(within(dialog).getByRole("textbox", { name: "نام مسافر 1" }), "رضا");
    await user.type(within(dialog).getByRole("textbox", { name: "مدرک مسافر 1" }), "12345");
    await user.click(continueButton(dialog));
    const settle = await screen.findByRole("dialog", { name: "دریافت بلیت" });
    await user.click(within(settle).getByRole("button", { name: /ثبت نهایی/ }));

    expect(await screen.findByText("بلیت ۱۰۰۹ صادر شد")).toBeInTheDocument();
    await new Promise((resolve) => setTimeout(resolve, 100));
    // The form does not come back while the list is read.
    expect(screen.queryByRole("dialog", { name: "صدور بلیت" })).toBeNull();
    expect(screen.queryByRole("dialog", { name: "دریافت بلیت" })).toBeNull();
  });

  it("returns to the filled form when the service refuses, and the retry carries the same key", async () => {
    stubService();
    const issued = stubApi("post", "/safar/tickets", { id: "t-9", number: "1009" });
    const refused = stubApi(
      "post",
      "/safar/tickets",
      () => HttpResponse.json({ message: "سقف اعتبار مشتری کافی نیست" }, { status: 422 }),
      { once: true },
    );
    const { user } = renderPage();
    const dialog = await openIssue(user);

    await fillParties(user, dialog);
    await user.type(money(dialog, "نرخ تأمین‌کننده (کل)"), "1000000");
    await user.type(money(dialog, "قیمت فروش (کل)"), "1100000");
    await user.type(within(dialog).getByRole("textbox", { name: "نام مسافر 1" }), "رضا");
    await user.type(within(dialog).getByRole("textbox", { name: "مدرک مسافر 1" }), "12345");

    await user.click(continueButton(dialog));
    let settle = await screen.findByRole("dialog", { name: "دریافت بلیت" });
    // Corporate customers may take the ticket on account.
    await user.click(within(settle).getByRole("button", { name: "همه نسیه" }));
    await user.click(within(settle).getByRole("button", { name: /ثبت نهایی/ }));

    expect(await screen.findByText("سقف اعتبار مشتری کافی نیست")).toBeInTheDocument();
    expect(screen.queryByRole("dialog", { name: "دریافت بلیت" })).toBeNull();
    expect(money(dialog, "قیمت فروش (کل)")).toHaveValue("1٬100٬000");
    expect(within(dialog).getByRole("textbox", { name: "نام مسافر 1" })).toHaveValue("رضا");

    await user.click(continueButton(dialog));
    settle = await screen.findByRole("dialog", { name: "دریافت بلیت" });
    await user.click(within(settle).getByRole("button", { name: "همه نسیه" }));
    await user.click(within(settle).getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("بلیت ۱۰۰۹ صادر شد")).toBeInTheDocument();

    expect(refused).toHaveLength(1);
    expect(issued).toHaveLength(1);
    const first = refused[0].body as Record<string, unknown>;
    const second = issued[0].body as Record<string, unknown>;
    expect(second.opId).toBe(first.opId);
    // No route, code or date typed: the first two are left out, the date is null.
    expect(second).not.toHaveProperty("route");
    expect(second).not.toHaveProperty("pnr");
    expect(second.travelDate).toBeNull();
    expect(second.payments).toEqual([]);
    expect(second.passengers).toEqual([{ name: "رضا", passportNo: "12345" }]);
  });
});

// ---- refunds -------------------------------------------------------------------

async function openRefund(user: UserEvent, number = "۱۰۰۲") {
  await user.click(await screen.findByRole("button", { name: `استرداد بلیت ${number}` }));
  return await screen.findByRole("dialog", { name: `استرداد بلیت ${number} — رضا کریمی` });
}

describe("refunding a ticket", () => {
  it.each([
    // penalty, fee, shown, on account, pay out
    ["300000", "50000", "۶۵۰٬۰۰۰", true, true],
    ["", "", "۱٬۰۰۰٬۰۰۰", true, true],
    ["950000", "50000", "۰", true, false],
    ["1000000", "1", "نامعتبر", false, false],
    ["12.5", "0", "نامعتبر", false, false],
  ])("penalty %j and fee %j leave %s", async (penalty, fee, shown, onAccount, payOut) => {
    stubService();
    const { user } = renderPage();
    const dialog = await openRefund(user);
    expect(within(dialog).getByText(/نرخ تأمین‌کننده/)).toHaveTextContent("نرخ تأمین‌کننده ۱٬۰۰۰٬۰۰۰، قیمت فروش ۱٬۲۰۰٬۰۰۰");

    await typeInto(user, money(dialog, "جریمه استرداد تأمین‌کننده"), penalty);
    await typeInto(user, money(dialog, "کارمزد استرداد آژانس"), fee);

    expect(within(dialog).getByText(/قابل استرداد به مشتری:/)).toHaveTextContent(`قابل استرداد به مشتری: ${shown}`);
    const account = within(dialog).getByRole("button", { name: "ثبت (مانده در حساب مشتری)" });
    const payout = within(dialog).getByRole("button", { name: "ثبت و پرداخت" });
    expect(account.hasAttribute("disabled")).toBe(!onAccount);
    expect(payout.hasAttribute("disabled")).toBe(!payOut);
  });

  it("reads an amount again once its refused text is corrected", async () => {
    stubService();
    const { user } = renderPage();
    const dialog = await openRefund(user);
    const penalty = money(dialog, "جریمه استرداد تأمین‌کننده");
    const refundable = () => within(dialog).getByText(/قابل استرداد به مشتری:/);

    await typeInto(user, penalty, "12.5");
    expect(refundable()).toHaveTextContent("قابل استرداد به مشتری: نامعتبر");
    expect(within(dialog).getByRole("button", { name: "ثبت (مانده در حساب مشتری)" })).toBeDisabled();

    await typeInto(user, penalty, "200000");
    expect(refundable()).toHaveTextContent("قابل استرداد به مشتری: ۸۰۰٬۰۰۰");
    expect(within(dialog).getByRole("button", { name: "ثبت (مانده در حساب مشتری)" })).toBeEnabled();
    expect(within(dialog).getByRole("button", { name: "ثبت و پرداخت" })).toBeEnabled();
  });

  it("keeps the refundable amount on the customer's account", async () => {
    const { list } = stubService();
    const refunds = stubApi("post", "/safar/tickets/:id/refund", { ok: true });
    const { user } = renderPage();
    const dialog = await openRefund(user);

    await typeInto(user, money(dialog, "جریمه استرداد تأمین‌کننده"), "300000");
    await user.click(within(dialog).getByRole("button", { name: "ثبت (مانده در حساب مشتری)" }));

    expect(await screen.findByText("استرداد بلیت ۱۰۰۲ ثبت شد")).toBeInTheDocument();
    expect(refunds).toHaveLength(1);
    expect(refunds[0].url.pathname).toBe("/api/v1/safar/tickets/t-2/refund");
    const { opId, ...body } = refunds[0].body as Record<string, unknown>;
    expect(typeof opId).toBe("string");
    expect(body).toStrictEqual({ penalty: "300000", fee: "0" });
    expect(screen.queryByRole("dialog", { name: /استرداد بلیت/ })).toBeNull();
    await waitFor(() => expect(list).toHaveLength(2));
  });

  it("pays the refundable amount out, and a refused payout returns to the form with the same key", async () => {
    stubService();
    const refunds = stubApi("post", "/safar/tickets/:id/refund", { ok: true });
    const refused = stubApi("post", "/safar/tickets/:id/refund", () => HttpResponse.json({ message: "موجودی صندوق کافی نیست" }, { status: 422 }), {
      once: true,
    });
    const { user } = renderPage();
    const dialog = await openRefund(user);
    await typeInto(user, money(dialog, "جریمه استرداد تأمین‌کننده"), "300000");
    await typeInto(user, money(dialog, "کارمزد استرداد آژانس"), "50000");

    const payOut = async () => {
      await user.click(within(dialog).getByRole("button", { name: "ثبت و پرداخت" }));
      const settle = await screen.findByRole("dialog", { name: "پرداخت استرداد بلیت ۱۰۰۲" });
      // The whole refundable amount is paid out: nothing may stay unpaid.
      expect(within(settle).queryByRole("button", { name: "همه نسیه" })).toBeNull();
      await user.click(within(settle).getByRole("button", { name: /ثبت نهایی/ }));
    };

    await payOut();
    expect(await screen.findByText("موجودی صندوق کافی نیست")).toBeInTheDocument();
    expect(screen.queryByRole("dialog", { name: "پرداخت استرداد بلیت ۱۰۰۲" })).toBeNull();
    expect(money(dialog, "کارمزد استرداد آژانس")).toHaveValue("50٬000");

    await payOut();
    expect(await screen.findByText("استرداد بلیت ۱۰۰۲ ثبت شد")).toBeInTheDocument();

    const first = refused[0].body as Record<string, unknown>;
    const { opId, ...body } = refunds[0].body as Record<string, unknown>;
    expect(opId).toBe(first.opId);
    expect(body).toStrictEqual({
      penalty: "300000",
      fee: "50000",
      payout: [{ method: "cash", amount: "650000", cashBoxId: "box-1" }],
    });
  });
});
