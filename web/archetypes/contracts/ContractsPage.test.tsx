import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { ContractsPage } from "./ContractsPage";
import type { Contract, ContractSummary, ProgressStatement } from "./model";

afterEach(() => vi.restoreAllMocks());

const SUMMARY: ContractSummary = {
  id: "c1",
  number: "7",
  title: "ساختمان اداری",
  employer: "شرکت آلفا",
  amount: "1000000000",
  progress: 130,
  overCeiling: true,
  held: "0",
  margin: "-5000",
  status: "active",
};

function statement(over: Partial<ProgressStatement>): ProgressStatement {
  return {
    id: "s1",
    number: "1",
    date: "2025-03-01",
    title: "",
    cumulative: "600000000",
    previous: "0",
    gross: "600000000",
    vat: "60000000",
    retention: "60000000",
    insurance: "30000000",
    tax: "18000000",
    advanceRecovery: "0",
    otherDeductions: "0",
    otherNote: "",
    payable: "552000000",
    status: "approved",
    quantities: [
      { boqItemId: "b1", qty: "2.5" },
      { boqItemId: "b2", qty: "4" },
    ],
    ...over,
  };
}

function contract(over: Partial<Contract> = {}): Contract {
  return {
    ...SUMMARY,
    cumulative: "1300000000",
    retentionBp: 1000,
    insuranceBp: 500,
    taxBp: 300,
    advanceRecoveryBp: 2500,
    advance: "0",
    advanceRemaining: "0",
    revenue: "0",
    cost: "5000",
    statements: [statement({}), statement({ id: "s2", number: "2", status: "draft", cumulative: "900000000", quantities: [] })],
    boq: [
      { id: "b1", code: "A-1", description: "بتن‌ریزی", unit: "m3", qty: "10", unitPrice: "1001" },
      { id: "b2", code: "A-2", description: "آرماتوربندی", unit: "kg", qty: "100", unitPrice: "2000" },
    ],
    boqTotal: "2510010",
    ...over,
  };
}

const ACCOUNTS = [
  { id: "a1", code: "6101", name: "دستمزد", level: 3, type: "expense", isActive: true },
  { id: "a2", code: "6102", name: "قدیمی", level: 3, type: "expense", isActive: false },
  { id: "a3", code: "61", name: "هزینه‌ها", level: 2, type: "expense", isActive: true },
  { id: "a4", code: "5101", name: "بهای تمام‌شده", level: 3, type: "cogs", isActive: true },
  { id: "a5", code: "1101", name: "صندوق", level: 3, type: "asset", isActive: true },
];

function stubPage(detail: Contract = contract()) {
  stubApi("get", "/x/contracts", [SUMMARY]);
  stubApi("get", "/x/contracts/:id", detail);
  stubApi("get", "/accounting/accounts", ACCOUNTS);
  stubApi("get", "/persons", { items: [{ id: "p-1", displayName: "شرکت آلفا" }], total: 1 });
  const items = stubApi("get", "/items", { items: [{ id: "i-1", name: "صورت‌وضعیت پیمان" }], total: 1 });
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  return { items };
}

const renderPage = () =>
  renderWithProviders(
    <ToastProvider>
      <ContractsPage />
    </ToastProvider>,
  );

async function openDetail(user: ReturnType<typeof renderPage>["user"]) {
  await user.click(await screen.findByText("ساختمان اداری", { selector: "td" }));
  return screen.findByTestId("contract-facts");
}

describe("contract list", () => {
  it("caps the bar of 130 % at 100 % and colours it red over the ceiling", async () => {
    stubPage();
    renderPage();
    const fill = await screen.findByTestId("progress-fill");
    expect(fill.style.width).toBe("100%");
    expect(fill.className).toContain("bg-red-600");
    expect(fill.closest("td")!.textContent).toBe("۱۳۰٪");
  });

  it("shows a failed list as an error with a retry", async () => {
    stubPage();
    stubError("get", "/x/contracts", 500, { message: "سرویس در دسترس نیست" });
    renderPage();
    expect(await screen.findByText("سرویس در دسترس نیست")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    expect(screen.queryByText("قراردادی ثبت نشده")).not.toBeInTheDocument();
  });
});

describe("new contract", () => {
  it.each<[string, number | null]>([
    ["2٫5", 250],
    ["۲٫۵", 250],
    ["2,5", 250],
    ["", 0],
    ["abc", null],
  ])("retention typed %o gives %o basis points", async (typed, bp) => {
    const { items } = stubPage();
    const posts = stubApi("post", "/x/contracts", { id: "c9" });
    const { user } = renderPage();
    await user.click(screen.getByRole("button", { name: "قرارداد جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "قرارداد جدید" });
    await user.type(within(dialog).getByLabelText("عنوان قرارداد"), "پل عابر");
    await user.click(within(dialog).getByLabelText("کارفرما"));
    await user.click(await screen.findByRole("option", { name: /شرکت آلفا/ }));
    await user.click(within(dialog).getByLabelText("خدمت صورت‌وضعیت"));
    await user.click(await screen.findByRole("option", { name: /صورت‌وضعیت پیمان/ }));
    expect(items.at(-1)!.url.searchParams.get("kind")).toBe("service");
    await user.type(within(dialog).getByLabelText("مبلغ پیمان"), "500000000");
    const retention = within(dialog).getByLabelText("درصد حسن انجام کار");
    await user.clear(retention);
    if (typed) await user.type(retention, typed);
    const create = within(dialog).getByRole("button", { name: "ثبت قرارداد" });
    if (bp === null) {
      expect(within(dialog).getByText("عدد نامعتبر: abc")).toBeInTheDocument();
      expect(create).toBeDisabled();
      return;
    }
    await user.click(create);
    await screen.findByText("قرارداد ثبت شد");
    expect(posts[0].body).toMatchObject({
      title: "پل عابر",
      personId: "p-1",
      itemId: "i-1",
      amount: "500000000",
      endsAt: null,
      retentionBp: bp,
      insuranceBp: 500,
      taxBp: 300,
      advanceRecoveryBp: 2500,
    });
  });
});

describe("contract detail", () => {
  it("shows the facts, keeps the release off without deposits, and posts a chosen state", async () => {
    stubPage();
    const states = stubApi("post", "/x/contracts/:id/status");
    const { user } = renderPage();
    const facts = await openDetail(user);
    expect(facts.textContent).toContain("(۱۳۰٪) — بیش از سقف ۲۵٪");
    expect(facts.textContent).toContain("کسور: حسن انجام کار ۱۰٪، بیمه ۵٪، مالیات ۳٪");
    expect(screen.getByRole("button", { name: "آزادسازی سپرده" })).toBeDisabled();
    await user.selectOptions(screen.getByLabelText("وضعیت قرارداد"), "finished");
    await waitFor(() => expect(states[0]?.body).toEqual({ status: "finished" }));
  });

  it.each<[string | null, string | null]>([
    [null, null],
    ["abc", null],
    ["۱۲۰۰۰۰۰۰۰۰", "1200000000"],
  ])("a corrected approval answered %o sends %o", async (answer, sent) => {
    stubPage();
    const approvals = stubApi("post", "/x/contracts/statements/:sid/approve", { invoice: { number: "88" } });
    vi.spyOn(window, "prompt").mockReturnValue(answer);
    const alert = vi.spyOn(window, "alert").mockImplementation(() => undefined);
    const { user } = renderPage();
    await openDetail(user);
    await user.click(screen.getByRole("button", { name: "تأیید با اصلاح" }));
    if (sent === null) {
      expect(approvals).toHaveLength(0);
      if (answer === "abc") expect(alert).toHaveBeenCalledWith("عدد نامعتبر: abc");
      return;
    }
    await screen.findByText("صورت‌وضعیت تأیید شد — فاکتور ۸۸");
    expect(approvals[0].body).toEqual({ approvedCumulative: sent, opId: expect.any(String) });
  });

  it("approves as stated with one key kept across a retry", async () => {
    stubPage();
    stubError("post", "/x/contracts/statements/:sid/approve", 500, { message: "خطای سرور" });
    const { user } = renderPage();
    await openDetail(user);
    await user.click(screen.getByRole("button", { name: "تأیید کارفرما" }));
    await screen.findByText("خطای سرور");
    const first = stubApi("post", "/x/contracts/statements/:sid/approve", { invoice: { number: "89" } });
    await user.click(screen.getByRole("button", { name: "تأیید کارفرما" }));
    await screen.findByText("صورت‌وضعیت تأیید شد — فاکتور ۸۹");
    expect(first[0].body).toEqual({ opId: expect.any(String) });
  });

  it("prints the rows by their value and the summary with the contract's rates", async () => {
    stubPage();
    const print = vi.spyOn(window, "print").mockImplementation(() => undefined);
    const { user } = renderPage();
    await openDetail(user);
    await user.click(screen.getAllByRole("button", { name: "چاپ" })[0]);
    const area = await screen.findByTestId("statement-print");
    expect(area.className).toContain("print-area");
    const row = within(area).getByText("بتن‌ریزی").closest("tr")!;
    expect(row.textContent).toContain("۲٫۵");
    expect(row.lastElementChild!.textContent).toBe("۲٬۵۰۳");
    expect(area.textContent).toContain("کسر حسن انجام کار (۱۰٪)");
    expect(area.textContent).toContain("پروژه: ساختمان اداری، کارفرما: شرکت آلفا، قرارداد ۷ به مبلغ ۱٬۰۰۰٬۰۰۰٬۰۰۰");
    await user.click(screen.getByRole("button", { name: "چاپ / PDF" }));
    expect(print).toHaveBeenCalled();
  });
});

describe("statements", () => {
  it("starts from the last approved quantities and sends only quantities above 0", async () => {
    stubPage();
    const posts = stubApi("post", "/x/contracts/:id/statements");
    const { user } = renderPage();
    await openDetail(user);
    await user.click(screen.getByRole("button", { name: "صورت‌وضعیت جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "صورت‌وضعیت شماره ۳" });
    const first = within(dialog).getByLabelText("تجمعی بتن‌ریزی");
    expect(first).toHaveValue("2٫5");
    await user.clear(first);
    await user.type(first, "۶٫۵");
    await user.clear(within(dialog).getByLabelText("تجمعی آرماتوربندی"));
    await user.type(within(dialog).getByLabelText("تجمعی آرماتوربندی"), "0");
    await user.click(within(dialog).getByRole("button", { name: "ثبت پیش‌نویس" }));
    await screen.findByText("پیش‌نویس صورت‌وضعیت ثبت شد");
    expect(posts[0].body).toEqual({ date: expect.any(String), quantities: [{ boqItemId: "b1", qty: "6.5" }] });
  });

  it("without a bill and approvals starts empty and sends the cumulative amount", async () => {
    stubPage(contract({ boq: [], boqTotal: "0", statements: [] }));
    const posts = stubApi("post", "/x/contracts/:id/statements");
    const { user } = renderPage();
    await openDetail(user);
    expect(screen.getByText("بدون فهرست‌بها، صورت‌وضعیت با مبلغ تجمعی کارکرد ثبت می‌شود.")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "صورت‌وضعیت جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "صورت‌وضعیت شماره ۱" });
    const cumulative = within(dialog).getByLabelText("مبلغ تجمعی کارکرد");
    expect(cumulative).toHaveValue("");
    await user.type(cumulative, "250000000");
    await user.type(within(dialog).getByLabelText("شرح سایر کسورات"), "جریمه");
    await user.click(within(dialog).getByRole("button", { name: "ثبت پیش‌نویس" }));
    await screen.findByText("پیش‌نویس صورت‌وضعیت ثبت شد");
    expect(posts[0].body).toEqual({ date: expect.any(String), cumulative: "250000000", otherNote: "جریمه" });
  });
});

describe("bill of quantities", () => {
  it("groups the total with commas, saves on a code-only edit, and leaves an empty row out", async () => {
    stubPage();
    const saves = stubApi("post", "/x/contracts/:id/boq");
    const { user } = renderPage();
    await openDetail(user);
    expect(screen.getByText("فهرست‌بها (جمع: ۲٬۵۱۰٬۰۱۰ ریال)")).toBeInTheDocument();
    const save = screen.getByRole("button", { name: "ذخیره فهرست‌بها" });
    expect(save).toBeDisabled();
    await user.type(screen.getByLabelText("واحد ردیف 2"), "g");
    expect(save).toBeEnabled();
    await user.type(screen.getByLabelText("واحد ردیف 2"), "{Backspace}");
    expect(save).toBeDisabled();
    await user.type(screen.getByLabelText("کد ردیف 1"), "b");
    expect(save).toBeEnabled();
    await user.click(screen.getByRole("button", { name: "ردیف جدید" }));
    await user.click(save);
    await screen.findByText("فهرست‌بها ذخیره شد");
    expect(saves[0].body).toEqual({
      items: [
        { code: "A-1b", description: "بتن‌ریزی", unit: "m3", qty: "10", unitPrice: "1001" },
        { code: "A-2", description: "آرماتوربندی", unit: "kg", qty: "100", unitPrice: "2000" },
      ],
    });
  });
});

describe("costs", () => {
  it("lists only active level-3 expense and cost-of-sales accounts, and pays a cost through the settlement", async () => {
    stubPage();
    const costs = stubApi("post", "/x/contracts/:id/costs");
    const { user } = renderPage();
    await openDetail(user);
    const select = await screen.findByLabelText("حساب هزینه");
    await waitFor(() => expect(within(select).getAllByRole("option")).toHaveLength(2));
    expect(within(select).getAllByRole("option").map((o) => o.textContent)).toEqual(["\u20666101\u2069 دستمزد", "\u20665101\u2069 بهای تمام‌شده"]);
    await user.selectOptions(select, "a4");
    await user.type(screen.getByLabelText("شرح هزینه"), "اجاره جرثقیل");
    await user.type(screen.getByLabelText("مبلغ هزینه"), "3000000");
    await user.click(screen.getByRole("button", { name: "پرداخت و ثبت هزینه" }));
    expect(await screen.findByText("پرداخت هزینه پروژه")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("هزینه پروژه ثبت شد");
    expect(costs[0].body).toEqual({
      kind: "expense",
      accountId: "a4",
      description: "اجاره جرثقیل",
      payments: [{ method: "cash", amount: "3000000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
  });

  it("shows a failed account list with a retry", async () => {
    stubPage();
    stubError("get", "/accounting/accounts", 500, { message: "حساب‌ها در دسترس نیست" });
    const { user } = renderPage();
    await openDetail(user);
    expect(await screen.findByText("حساب‌ها در دسترس نیست")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "پرداخت و ثبت هزینه" })).not.toBeInTheDocument();
  });
});
