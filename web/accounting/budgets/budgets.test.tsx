import { describe, expect, it } from "vitest";
import { configure, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi } from "@/test";
import { account, ACCOUNTS, contextWith, COST_CENTERS, PROJECTS } from "@/test/fixtures/ledger";
import { BudgetsPage } from "./BudgetsPage";
import { budgetAccounts, emptyMonths, evenSplit, usedIsOver, usedText, varianceIsBad, type BudgetReport } from "./model";

// The first render of a page can take over a second on a loaded machine.
configure({ asyncUtilTimeout: 5000 });

const CHART = [
  ...ACCOUNTS,
  account({ id: "x-rent", code: "8101", name: "اجاره", type: "expense" }),
  account({ id: "x-old", code: "8102", name: "قدیمی", type: "expense", isActive: false }),
  account({ id: "x-grp", code: "8", name: "هزینه‌ها", type: "expense", level: 1 }),
];

describe("budget arithmetic", () => {
  it.each<[bigint, bigint, bigint]>([
    [1000000n, 83333n, 83337n],
    [11n, 0n, 11n],
  ])("splits %s evenly", (yearly, share, esfand) => {
    const months = evenSplit(emptyMonths(), yearly);
    expect(months.slice(0, 11).every((m) => m === share)).toBe(true);
    expect(months[11]).toBe(esfand);
  });

  it("leaves the months for an empty or zero amount", () => {
    const months = evenSplit(emptyMonths(), 120n);
    expect(evenSplit(months, null)).toBe(months);
    expect(evenSplit(months, 0n)).toBe(months);
  });

  it.each<[string, bigint, boolean]>([
    ["expense", 100n, true],
    ["revenue", -100n, true],
    ["revenue", 100n, false],
    ["cogs", -5n, false],
  ])("%s variance %s unfavourable: %s", (type, variance, bad) => {
    expect(varianceIsBad(type, variance)).toBe(bad);
  });

  it.each<[string, number, string, boolean]>([
    ["expense", 10050, "۱۰۱٪", true],
    ["expense", 10000, "۱۰۰٪", false],
    ["revenue", 20000, "۲۰۰٪", false],
    ["expense", 4949, "۴۹٪", false],
  ])("%s used %i reads %s (red %s)", (type, bp, text, red) => {
    expect(usedText(bp)).toBe(text);
    expect(usedIsOver(type, bp)).toBe(red);
  });

  it("offers active income and expense accounts of levels 2 and 3", () => {
    expect(budgetAccounts(CHART).map((a) => a.code)).toEqual(["61", "6101", "8101"]);
  });
});

const REPORT: BudgetReport = {
  budget: { id: "b1", name: "بودجه شعبه", costCenterId: "cc1", projectId: null, notes: "یادداشت قبلی", fiscalYearId: "fy-1403" },
  fiscalYear: "۱۴۰۳",
  lines: [
    {
      accountId: "x-rent",
      code: "8101",
      name: "اجاره",
      type: "expense",
      budget: "1200",
      toDateBudget: "100",
      actual: "200",
      variance: "100",
      usedBp: 10050,
      months: Array.from({ length: 12 }, (_, i) => ({ budget: "100", actual: i === 0 ? "200" : "0" })),
    },
  ],
};

function open() {
  stubApi("get", "/accounting/accounts", CHART);
  stubApi("get", "/accounting/cost-centers", COST_CENTERS);
  stubApi("get", "/accounting/projects", PROJECTS);
  return renderWithProviders(
    <ToastProvider>
      <BudgetsPage />
    </ToastProvider>,
    { tenant: contextWith(["budget.manage"]) },
  );
}

describe("budgets page", () => {
  it("creates a budget from a yearly amount and selects it", async () => {
    stubApi("get", "/finance/budgets", []);
    const posts = stubApi("post", "/finance/budgets", { id: "b9" });
    const reports = stubApi("get", "/finance/budgets/b9/report", { ...REPORT, budget: { ...REPORT.budget, id: "b9" } });
    const { user } = open();
    expect(await screen.findByText("بودجه‌ای برای سال جاری تعریف نشده")).toBeInTheDocument();
    await user.click(screen.getAllByRole("button", { name: "بودجه جدید" })[0]);
    const dialog = await screen.findByRole("dialog");
    await user.type(within(dialog).getByLabelText("عنوان"), "بودجه ۱۴۰۴");
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();
    const picker = within(dialog).getByLabelText("حساب بودجه");
    await user.click(picker);
    await user.type(picker, "8101");
    await user.click(await screen.findByRole("option", { name: "8101 اجاره" }));
    await user.click(within(dialog).getByRole("button", { name: "افزودن" }));
    await user.click(picker);
    await user.type(picker, "8101");
    expect(screen.queryByRole("option", { name: "8101 اجاره" })).toBeNull();
    await user.type(within(dialog).getByLabelText("سالانه (تقسیم مساوی)"), "1000000");
    expect(within(dialog).getByLabelText("اسفند \u20668101\u2069 اجاره")).toHaveValue("83٬337");
    await user.clear(within(dialog).getByLabelText("اسفند \u20668101\u2069 اجاره"));
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    expect(await screen.findByText("بودجه ذخیره شد")).toBeInTheDocument();
    expect(posts[0].body).toEqual({
      name: "بودجه ۱۴۰۴",
      costCenterId: null,
      projectId: null,
      notes: "",
      fiscalYearId: "fy-1404",
      lines: [{ accountId: "x-rent", amounts: [...Array(11).fill("83333"), "0"] }],
    });
    await waitFor(() => expect(reports).toHaveLength(1));
  });

  it("shows the report's colours and edits with the budget's own year and notes", async () => {
    stubApi("get", "/finance/budgets", [{ id: "b1", name: "بودجه شعبه", _count: { lines: 1 } }]);
    stubApi("get", "/finance/budgets/b1/report", REPORT);
    const puts = stubApi("put", "/finance/budgets/b1", { id: "b1" });
    const { user } = open();
    await user.click(await screen.findByRole("button", { name: "بودجه شعبه (۱ حساب)" }));
    expect(await screen.findByText("بودجه شعبه — سال ۱۴۰۳")).toBeInTheDocument();
    expect(screen.getByTestId("variance")).toHaveClass("text-red-600");
    expect(screen.getByText("۱۰۱٪")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "ویرایش" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByLabelText("سالانه (تقسیم مساوی)")).toHaveValue("1٬200");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(puts).toHaveLength(1));
    expect(puts[0].body).toMatchObject({ costCenterId: "cc1", notes: "یادداشت قبلی", fiscalYearId: "fy-1403" });
  });
});
