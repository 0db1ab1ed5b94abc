import { describe, expect, it } from "vitest";
import { configure, screen, waitFor } from "@testing-library/react";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { contextWith } from "@/test/fixtures/ledger";
import { CashFlowPage } from "./CashFlowPage";
import { GroupPage } from "./GroupPage";
import { StatementsPage } from "./StatementsPage";
import type { FinancialStatements, GroupOverview, StatementSection } from "./queries";

// The first render of a page can take over a second on a loaded machine.
configure({ asyncUtilTimeout: 5000 });

const section = (key: string, title: string, rows: [string, string][], total: string): StatementSection => ({
  key,
  title,
  rows: rows.map(([name, amount], i) => ({ accountId: `${key}${i}`, name, amount })),
  total,
});

const STATEMENTS = (balanced: boolean): FinancialStatements => ({
  incomeStatement: {
    sections: [
      section("sales", "درآمد فروش", [], "0"),
      section("cogs", "بهای تمام‌شده", [["بهای کالا", "-400"]], "-400"),
      section("opex", "هزینه‌های عملیاتی", [["اجاره", "-900"]], "-900"),
      section("other", "سایر درآمدها", [["سود بانکی", "50"]], "50"),
    ],
    grossProfit: "-400",
    operatingProfit: "-1300",
    netProfit: "-1250",
  },
  balanceSheet: {
    assets: [section("ca", "دارایی‌های جاری", [["صندوق", "1000"]], "1000")],
    liabilities: [section("cl", "بدهی‌های جاری", [], "0")],
    equity: section("eq", "حقوق مالکانه", [["سرمایه", "1000"]], "1000"),
    totalAssets: "1000",
    totalLiabilitiesEquity: "1000",
    balanced,
  },
});

const redOf = (text: string) => screen.getAllByText(text).some((el) => el.closest(".text-red-600") !== null);

describe("statements", () => {
  it.each([true, false])("lays out the income statement and the balance sheet (balanced %s)", async (balanced) => {
    const calls = stubApi("get", "/reports/statements", STATEMENTS(balanced));
    renderWithProviders(<StatementsPage />, { tenant: contextWith([]) });
    expect(await screen.findByText("سود ناخالص")).toBeInTheDocument();
    expect(calls[0].url.searchParams.get("fiscalYearId")).toBe("fy-1404");
    expect(screen.queryByText("درآمد فروش")).toBeNull();
    expect(screen.queryByText("جمع درآمد فروش")).toBeNull();
    expect(screen.getByText("جمع هزینه‌های عملیاتی")).toBeInTheDocument();
    expect(screen.queryByText("بدهی‌های جاری")).toBeNull();
    const order = [...document.body.querySelectorAll("span")].map((s) => s.textContent);
    expect(order.indexOf("سود ناخالص")).toBeLessThan(order.indexOf("اجاره"));
    expect(order.indexOf("اجاره")).toBeLessThan(order.indexOf("سود عملیاتی"));
    expect(order.indexOf("سود عملیاتی")).toBeLessThan(order.indexOf("سود بانکی"));
    expect(redOf("-۱٬۲۵۰")).toBe(true);
    expect(screen.queryByText("ترازنامه تراز نیست؛ اسناد را بررسی کنید.") !== null).toBe(!balanced);
  });

  it("waits for a fiscal year, and shows a failure with a retry", async () => {
    const none = stubApi("get", "/reports/statements", STATEMENTS(true));
    const { unmount } = renderWithProviders(<StatementsPage />, { tenant: contextWith([], null) });
    await screen.findByText("ترازنامه و صورت سود و زیان");
    expect(none).toHaveLength(0);
    unmount();
    stubError("get", "/reports/statements", 500, { message: "خطای گزارش" });
    renderWithProviders(<StatementsPage />, { tenant: contextWith([]) });
    expect(await screen.findByText("خطای گزارش")).toBeInTheDocument();
  });
});

describe("cash flow", () => {
  it("shows every section, even an empty one, and the closing cash", async () => {
    stubApi("get", "/reports/cash-flow", {
      openingCash: "5000",
      sections: [
        { key: "op", title: "فعالیت‌های عملیاتی", rows: [{ name: "دریافت از مشتریان", amount: "2000" }], net: "2000" },
        { key: "inv", title: "فعالیت‌های سرمایه‌گذاری", rows: [], net: "-3000" },
      ],
      netChange: "-1000",
      closingCash: "4000",
    });
    renderWithProviders(<CashFlowPage />, { tenant: contextWith([]) });
    expect(await screen.findByText("جریان خالص فعالیت‌های سرمایه‌گذاری")).toBeInTheDocument();
    expect(screen.getByText("موجودی نقد پایان دوره")).toBeInTheDocument();
    expect(redOf("-۱٬۰۰۰")).toBe(true);
  });
});

const GROUP = (over: Partial<GroupOverview> = {}): GroupOverview => ({
  companies: [
    { tenantId: "t1", name: "آژانس آبی", fiscalYear: "۱۴۰۴", revenue: "100", netProfit: "-70", cash: "5", receivables: "0", payables: "0", totalAssets: "5" },
  ],
  missingFiscalYear: [],
  consolidated: null,
  eliminations: [],
  intercompanySales: [],
  ...over,
});

describe("group overview", () => {
  it("asks for a second business with one, and asks again only for a new date", async () => {
    const calls = stubApi("get", "/group/overview", GROUP());
    const { user } = renderWithProviders(<GroupPage />, { tenant: contextWith([]) });
    expect(await screen.findByText("برای نمای تجمیعی حداقل دو کسب‌وکار لازم است")).toBeInTheDocument();
    expect(screen.getAllByRole("row")).toHaveLength(2);
    expect(redOf("-۷۰")).toBe(true);
    expect(calls[0].url.searchParams.get("to")).toMatch(/^\d{4}-\d{2}-\d{2}$/);
    const date = screen.getByLabelText("تا تاریخ");
    await user.clear(date);
    expect(calls).toHaveLength(1);
    await user.type(date, "1404/02/01");
    await waitFor(() => expect(calls.at(-1)!.url.searchParams.get("to")).toBe("2025-04-21"));
  });

  it("shows the consolidation, eliminations and missing fiscal years", async () => {
    stubApi("get", "/group/overview", GROUP({
      missingFiscalYear: ["شرکت ب", "شرکت ج"],
      consolidated: {
        income: { sections: [section("s", "درآمد", [], "0")], netProfit: "900" },
        balance: { assets: [section("a", "دارایی", [["صندوق", "10"]], "10")], liabilities: [], equity: section("e", "سرمایه", [], "10"), totalAssets: "10", totalLiabilitiesEquity: "10" },
      },
      eliminations: [{ aName: "الف", bName: "ب", receivable: "100", payable: "90", eliminated: "90", difference: "10" }],
      intercompanySales: [{ fromName: "الف", toName: "ب", amount: "500" }],
    }));
    renderWithProviders(<GroupPage />, { tenant: contextWith([]) });
    expect(await screen.findByText("سال مالی تاریخ انتخابی در شرکت ب، شرکت ج تعریف نشده است.")).toBeInTheDocument();
    expect(screen.getByText("درآمد", { selector: "td" })).toBeInTheDocument();
    expect(screen.getByText("فروش الف به ب:", { exact: false })).toBeInTheDocument();
    const cells = screen.getByText("الف", { selector: "td" }).closest("tr")!.querySelectorAll("td");
    expect(cells[5]).toHaveClass("text-red-600");
    expect(cells[4]).not.toHaveClass("text-red-600");
  });
});
