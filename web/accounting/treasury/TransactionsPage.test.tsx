import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import type { UserEvent } from "@testing-library/user-event";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext, type StubCall } from "@/test";
import { bankAccount, cashBox, chartAccount, stubTreasury } from "@/test/fixtures/treasury";
import { TransactionsPage, methodColumn, readAmountField, transferLine, type TreasuryTxnRow } from "./index";

afterEach(() => vi.restoreAllMocks());

function renderPage(permissions = ["*"]) {
  return renderWithProviders(
    <ToastProvider>
      <TransactionsPage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions, mode: "accountant", role: "حسابدار" } }) },
  );
}

function row(over: Partial<TreasuryTxnRow> & { id: string }): TreasuryTxnRow {
  return { number: 1, type: "receipt", date: "2026-04-21", personName: "علی کریمی", description: null, lines: [], total: "1000", status: "final", ...over };
}

function stubLookups() {
  stubTreasury([cashBox("c1", "صندوق اصلی"), cashBox("c2", "صندوق بسته", { isActive: false })], [bankAccount("k1", "ملت", "جاری")]);
  stubApi("get", "/accounting/accounts", [
    chartAccount({ id: "a1", code: "7101", name: "درآمد متفرقه", type: "revenue" }),
    chartAccount({ id: "a2", code: "1103", name: "اشخاص", requiresDetail: true }),
  ]);
  stubApi("get", "/persons", { items: [{ id: "p1", code: "1", kind: "real", displayName: "علی کریمی", mobile: null }], total: 1 });
}

async function openEntry(user: UserEvent, button: string) {
  await user.click(screen.getByRole("button", { name: button }));
  return screen.findByRole("dialog");
}

describe("treasury documents helpers", () => {
  it.each<[string, string, bigint | null, string | null]>([
    ["12a3", "123", 123n, null],
    ["۱۲۳", "123", 123n, null],
    ["١٢٣", "123", 123n, null],
    ["abc", "0", 0n, null],
    ["", "", null, null],
    ["12.000", "12.000", 12000n, null],
    ["۱٫۲۵۰٫۰۰۰", "1٫250٫000", 1250000n, null],
    ["12.5", "12.5", null, "مبلغ به ریال است و اعشار ندارد"],
    ["٫5", "٫5", null, "مبلغ به ریال است و اعشار ندارد"],
    ["1234567890123456789", "1234567890123456789", null, "مبلغ بیش از ۱۸ رقم است"],
  ])("reads the amount %j: shows %j, amount %s", (typed, text, value, error) => {
    expect(readAmountField(typed)).toEqual({ text, value, error });
  });

  it("builds a transfer line from one source and one destination only", () => {
    expect(transferLine(500n, "c:c1", "b:k1")).toEqual({ method: "transfer", amount: "500", cashBoxId: "c1", toBankAccountId: "k1" });
    expect(transferLine(500n, "b:k1", "c:c1")).toEqual({ method: "transfer", amount: "500", bankAccountId: "k1", toCashBoxId: "c1" });
    expect([transferLine(500n, "c:c1", "c:c1"), transferLine(500n, "", "b:k1")]).toEqual([null, null]);
  });

  it("joins each method label once in order of appearance", () => {
    expect(methodColumn([{ method: "cash" }, { method: "cheque" }, { method: "cash" }])).toBe("نقد، چک");
    expect(methodColumn([])).toBe("");
  });
});

describe("receipts, payments and transfers page", () => {
  it("lists documents, dims a void one, and shows a failed list as an error with retry", async () => {
    const failed = stubError("get", "/treasury/txns", 500, { message: "سرویس در دسترس نیست" });
    const { user } = renderPage();
    await screen.findByText("سرویس در دسترس نیست");
    expect(screen.queryByText("سندی ثبت نشده است")).toBeNull();
    expect(failed[0].url.searchParams.get("take")).toBe("200");
    expect(failed[0].url.searchParams.has("type")).toBe(false);

    stubApi("get", "/treasury/txns", {
      items: [
        row({ id: "t1", number: 7, lines: [{ method: "cash" }, { method: "cash" }, { method: "cheque" }], total: "2000000" }),
        row({ id: "t2", number: 8, status: "void", personName: null, description: "اجاره" }),
      ],
    });
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    const first = (await screen.findByText("نقد، چک")).closest("tr")!;
    expect(within(first).getByText("۲٬۰۰۰٬۰۰۰")).toBeInTheDocument();
    expect(within(first).getByRole("button", { name: "ابطال" })).toBeInTheDocument();
    const voided = screen.getByText("اجاره").closest("tr")!;
    expect(voided).toHaveClass("opacity-50");
    expect(within(voided).getByText("باطل")).toBeInTheDocument();
    expect(within(voided).queryByRole("button", { name: "ابطال" })).toBeNull();
  });

  it("voids after the confirmation and filters by type", async () => {
    const lists = stubApi("get", "/treasury/txns", { items: [row({ id: "t1" })] });
    const voids = stubApi("post", "/treasury/txns/:id/void");
    vi.spyOn(window, "confirm").mockReturnValue(true);
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "ابطال" }));
    await screen.findByText("باطل شد");
    expect(window.confirm).toHaveBeenCalledWith("سند باطل شود؟");
    expect(voids[0].url.pathname).toMatch(/\/treasury\/txns\/t1\/void$/);
    await user.selectOptions(screen.getByRole("combobox", { name: "نوع" }), "transfer");
    await waitFor(() => expect(lists.at(-1)!.url.searchParams.get("type")).toBe("transfer"));
  });

  it("sends a transfer with one source and one destination, the source never offered as destination", async () => {
    stubApi("get", "/treasury/txns", { items: [] });
    stubLookups();
    const posts = stubApi("post", "/treasury/txns", { id: "t9" });
    const { user } = renderPage();
    const dialog = await openEntry(user, "انتقال وجه");
    const from = within(dialog).getByLabelText("از");
    await waitFor(() => expect(within(from).getByRole("option", { name: "صندوق: صندوق اصلی" })).toBeInTheDocument());
    expect(within(from).queryByRole("option", { name: "صندوق: صندوق بسته" })).toBeNull();
    await user.selectOptions(from, "c:c1");
    const to = within(dialog).getByLabelText("به");
    expect(within(to).queryByRole("option", { name: "صندوق: صندوق اصلی" })).toBeNull();
    await user.selectOptions(to, "b:k1");
    const save = within(dialog).getByRole("button", { name: "ثبت" });
    const amount = within(dialog).getByLabelText("مبلغ");
    await user.type(amount, "abc");
    expect(amount).toHaveValue("0");
    expect(save).toBeDisabled();
    await user.clear(amount);
    await user.type(amount, "۵۰۰۰");
    expect(amount).toHaveValue("5000");
    await user.click(save);
    await screen.findByText("ثبت شد");
    expect(posts[0].body).toMatchObject({
      type: "transfer",
      personId: null,
      counterAccountId: null,
      description: "",
      lines: [{ method: "transfer", amount: "5000", cashBoxId: "c1", toBankAccountId: "k1" }],
    });
    expect(Object.keys((posts[0].body as { lines: object[] }).lines[0]).sort()).toEqual(["amount", "cashBoxId", "method", "toBankAccountId"]);
    expect(typeof (posts[0].body as { opId: string }).opId).toBe("string");
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
  });

  it("refuses a fractional amount instead of sending its digits run together", async () => {
    stubApi("get", "/treasury/txns", { items: [] });
    stubLookups();
    const posts = stubApi("post", "/treasury/txns", { id: "t9" });
    const { user } = renderPage();
    const dialog = await openEntry(user, "انتقال وجه");
    await waitFor(() => expect(within(within(dialog).getByLabelText("از")).getByRole("option", { name: "صندوق: صندوق اصلی" })).toBeInTheDocument());
    await user.selectOptions(within(dialog).getByLabelText("از"), "c:c1");
    await user.selectOptions(within(dialog).getByLabelText("به"), "b:k1");
    const save = within(dialog).getByRole("button", { name: "ثبت" });
    const amount = within(dialog).getByLabelText("مبلغ");
    await user.type(amount, "12.5");
    expect(amount).toHaveValue("12.5");
    expect(amount).toHaveAttribute("aria-invalid", "true");
    expect(within(dialog).getByText("مبلغ به ریال است و اعشار ندارد")).toBeInTheDocument();
    expect(save).toBeDisabled();
    await user.clear(amount);
    await user.type(amount, "1.250.000");
    expect(within(dialog).queryByText("مبلغ به ریال است و اعشار ندارد")).toBeNull();
    await user.click(save);
    await screen.findByText("ثبت شد");
    expect(posts[0].body).toMatchObject({ lines: [{ method: "transfer", amount: "1250000" }] });
  });

  it("refuses an amount of more digits than a rial amount holds and keeps the form", async () => {
    stubApi("get", "/treasury/txns", { items: [] });
    stubLookups();
    const { user } = renderPage();
    const dialog = await openEntry(user, "پرداخت");
    await user.click(within(dialog).getByRole("combobox", { name: "حساب مقابل" }));
    await user.click(within(dialog).getByRole("option", { name: /درآمد متفرقه/ }));
    await user.type(within(dialog).getByLabelText("شرح"), "اجاره");
    await user.type(within(dialog).getByLabelText("مبلغ"), "123456789012345678901234567890");
    expect(within(dialog).getByText("مبلغ بیش از ۱۸ رقم است")).toBeInTheDocument();
    expect(within(dialog).getByRole("button", { name: "ادامه" })).toBeDisabled();
    expect(within(dialog).getByLabelText("شرح")).toHaveValue("اجاره");
  });

  it("opens a receipt on its person box with no list over the amount and date; Enter says what is missing", async () => {
    stubApi("get", "/treasury/txns", { items: [] });
    stubLookups();
    const { user } = renderPage();
    const dialog = await openEntry(user, "دریافت");
    const person = within(dialog).getByRole("combobox", { name: "شخص" });
    expect(person).toHaveFocus();
    expect(person).toHaveAttribute("aria-expanded", "false");
    expect(within(dialog).queryByRole("listbox")).toBeNull();
    await user.keyboard("{Enter}");
    expect(within(dialog).getByRole("alert")).toHaveTextContent("برای ادامه، «شخص یا حساب مقابل» و «مبلغ» را پر کنید");
    expect(person).toHaveFocus();
  });

  it("takes a receipt from a person through the settlement, retrying a refusal under the same key", async () => {
    stubApi("get", "/treasury/txns", { items: [] });
    stubLookups();
    let answers = 0;
    const posts: StubCall[] = stubApi("post", "/treasury/txns", () => {
      answers++;
      return answers === 1 ? new Response(JSON.stringify({ message: "خطای موقت" }), { status: 503, headers: { "content-type": "application/json" } }) : { id: "t9" };
    });
    const { user } = renderPage();
    const dialog = await openEntry(user, "دریافت");
    const next = within(dialog).getByRole("button", { name: "ادامه" });
    // An account first, then a person: the person wins and the account is not sent.
    await user.click(within(dialog).getByRole("combobox", { name: "حساب مقابل" }));
    expect(within(dialog).queryByRole("option", { name: /اشخاص/ })).toBeNull();
    await user.click(within(dialog).getByRole("option", { name: /درآمد متفرقه/ }));
    expect(within(dialog).getByRole("combobox", { name: "شخص" })).toHaveAttribute("placeholder", "جستجوی شخص");
    await user.click(within(dialog).getByRole("combobox", { name: "شخص" }));
    await user.click(await within(dialog).findByRole("option", { name: /علی کریمی/ }));
    expect(within(dialog).queryByRole("combobox", { name: "حساب مقابل" })).toBeNull();
    expect(next).toBeDisabled();
    await user.type(within(dialog).getByLabelText("مبلغ"), "2000000");
    await user.click(next);

    const settle = await screen.findByRole("dialog", { name: "روش دریافت" });
    await user.click(within(settle).getByRole("button", { name: "انصراف" }));
    await waitFor(() => expect(screen.queryByRole("dialog", { name: "روش دریافت" })).toBeNull());
    expect(within(dialog).getByLabelText("مبلغ")).toHaveValue("2000000");

    await user.click(next);
    const again = await screen.findByRole("dialog", { name: "روش دریافت" });
    await user.click(within(again).getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("خطای موقت");
    await user.click(within(again).getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("ثبت شد");
    expect(posts).toHaveLength(2);
    const [firstBody, secondBody] = posts.map((c) => c.body as Record<string, unknown>);
    expect(firstBody.opId).toBe(secondBody.opId);
    expect(secondBody).toMatchObject({ type: "receipt", personId: "p1", counterAccountId: null, lines: [{ method: "cash", amount: "2000000", cashBoxId: "c1" }] });
  });

  it("sends a payment against an expense account with no person", async () => {
    stubApi("get", "/treasury/txns", { items: [] });
    stubLookups();
    const posts = stubApi("post", "/treasury/txns", { id: "t9" });
    const { user } = renderPage();
    const dialog = await openEntry(user, "پرداخت");
    await user.click(within(dialog).getByRole("combobox", { name: "حساب مقابل" }));
    await user.click(within(dialog).getByRole("option", { name: /درآمد متفرقه/ }));
    await user.type(within(dialog).getByLabelText("مبلغ"), "1000");
    await user.click(within(dialog).getByRole("button", { name: "ادامه" }));
    const settle = await screen.findByRole("dialog", { name: "روش پرداخت" });
    await user.click(within(settle).getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("ثبت شد");
    expect(posts[0].body).toMatchObject({ type: "payment", personId: null, counterAccountId: "a1" });
  });

  it("offers no entry without the right to receive", async () => {
    stubApi("get", "/treasury/txns", { items: [] });
    renderPage(["treasury.read"]);
    await screen.findByText("سندی ثبت نشده است");
    expect(screen.queryByRole("button", { name: "دریافت" })).toBeNull();
  });
});
