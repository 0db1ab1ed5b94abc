import { beforeEach, describe, expect, it, vi } from "vitest";
import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { stubHeld } from "@/test/held";
import { bankAccount, stubTreasury } from "@/test/fixtures/treasury";
import { ReconcilePage, type MatchSuggestion, type ReconcileView } from "./index";

const edition = vi.hoisted(() => ({ ai: true }));
vi.mock("@/framework/edition", async (importOriginal) => {
  const real = await importOriginal<typeof import("@/framework/edition")>();
  return {
    ...real,
    EDITION: {
      ...real.EDITION,
      get modules() {
        const rest = real.EDITION.modules.filter((m) => m !== "ai-assistant");
        return edition.ai ? [...rest, "ai-assistant"] : rest;
      },
    },
  };
});

beforeEach(() => {
  edition.ai = true;
});

function renderPage() {
  return renderWithProviders(
    <ToastProvider>
      <ReconcilePage />
    </ToastProvider>,
  );
}

const view: ReconcileView = {
  bookBalance: "-5000",
  statementBalance: "2500000",
  matchedCount: 3,
  unmatchedStatement: [{ id: "s1", date: "2026-04-21", description: "واریز ناشناس", amount: "2500000" }],
  unmatchedBook: [],
};

function suggestion(over: Partial<MatchSuggestion>): MatchSuggestion {
  return {
    statementId: "s1",
    statement: { date: "2026-04-21", amount: "2500000", description: "واریز" },
    book: [{ id: "vl1", number: 41, amount: "2500000" }],
    reasons: ["مبلغ برابر", "تاریخ نزدیک"],
    difference: "0",
    score: 92,
    ...over,
  };
}

const paste = (text: string) => fireEvent.change(screen.getByLabelText("ورود صورت‌حساب"), { target: { value: text } });

describe("bank reconciliation", () => {
  it("counts the lines that parse, imports them, and keeps the text after a refusal", async () => {
    stubTreasury([], [bankAccount("k1", "ملت", "جاری"), bankAccount("k2", "ملی", "قدیمی", { isActive: false })]);
    stubApi("get", "/treasury/reconcile/:id", view);
    stubApi("get", "/ai/bank-suggestions/:id", []);
    const { user } = renderPage();
    const empty = await screen.findByRole("button", { name: "ورود ردیف" });
    expect(empty.textContent).toBe("ورود  ردیف");
    expect(empty).toBeDisabled();

    paste("1405/02/01, 2,500,000, واریز\n1405/13/01, 5, x\n۱۴۰۵/۰۲/۰۳;-۱۲۰٬۰۰۰;کارمزد");
    const refused = stubError("post", "/treasury/reconcile/import", 400, { message: "حساب بسته است" });
    await user.click(screen.getByRole("button", { name: "ورود ۲ ردیف" }));
    await screen.findByText("حساب بسته است");
    expect(refused[0].body).toEqual({
      bankAccountId: "k1",
      lines: [
        { date: "2026-04-21", amount: "2500000", description: "واریز" },
        { date: "2026-04-23", amount: "-120000", description: "کارمزد" },
      ],
    });
    expect(screen.getByLabelText("ورود صورت‌حساب")).not.toHaveValue("");

    stubApi("post", "/treasury/reconcile/import", { imported: 2 });
    await user.click(screen.getByRole("button", { name: "ورود ۲ ردیف" }));
    await screen.findByText("۲ ردیف وارد شد");
    expect(screen.getByLabelText("ورود صورت‌حساب")).toHaveValue("");
  });

  it("shows the balances, the unmatched sides and the suggestions", async () => {
    stubTreasury([], [bankAccount("k1", "ملت", "جاری")]);
    stubApi("get", "/treasury/reconcile/:id", view);
    stubApi("get", "/ai/bank-suggestions/:id", [
      suggestion({}),
      suggestion({ statementId: "s2", book: [{ id: "a", number: 5, amount: "1" }, { id: "b", number: 6, amount: "2" }], difference: "-3000" }),
    ]);
    const matches = stubApi("post", "/treasury/reconcile/match", {});
    const { user } = renderPage();
    expect(await screen.findByText("-۵٬۰۰۰")).toHaveClass("text-red-600");
    expect(screen.getByText("مغایرتی نیست")).toBeInTheDocument();
    expect(screen.getByText("واریز ناشناس")).toBeInTheDocument();
    await screen.findByText("پیشنهادهای هوشمند تطبیق");
    const rows = screen.getAllByRole("row").filter((r) => r.textContent?.includes("مبلغ برابر"));
    expect(rows[0].textContent).toContain("۹۲٪");
    expect(rows[0].textContent).not.toContain("اختلاف");
    expect(within(rows[1]).queryByRole("button", { name: "تأیید" })).toBeNull();
    expect(rows[1].textContent).toContain("تطبیق گروهی: ردیف‌ها را در دفتر یکی کنید");
    expect(rows[1].textContent).toContain("را به‌عنوان کارمزد بانکی ثبت کنید");
    await user.click(within(rows[0]).getByRole("button", { name: "تأیید" }));
    await screen.findByText("تطبیق شد");
    expect(matches[0].body).toEqual({ statementLineId: "s1", voucherLineId: "vl1" });
  });

  it("keeps the first row busy while it is confirmed, when another row is pressed meanwhile", async () => {
    stubTreasury([], [bankAccount("k1", "ملت", "جاری")]);
    stubApi("get", "/treasury/reconcile/:id", view);
    stubApi("get", "/ai/bank-suggestions/:id", [suggestion({}), suggestion({ statementId: "s2", book: [{ id: "vl2", number: 8, amount: "1" }] })]);
    const matches = stubHeld("post", "/treasury/reconcile/match", () => ({}), () => "match");
    const { user } = renderPage();
    await screen.findByText("پیشنهادهای هوشمند تطبیق");
    const [first, second] = screen.getAllByRole("row").filter((r) => r.textContent?.includes("مبلغ برابر"));
    await user.click(within(first).getByRole("button", { name: "تأیید" }));
    await user.click(within(second).getByRole("button", { name: "تأیید" }));
    expect(within(first).getByRole("status")).toBeInTheDocument();
    expect(within(second).queryByRole("status")).toBeNull();
    await matches.release("match");
    await screen.findByText("تطبیق شد");
    expect(matches.calls.map((c) => c.body)).toEqual([{ statementLineId: "s1", voucherLineId: "vl1" }]);
  });

  it("asks no suggestions without the assistant module and none again after a failure", async () => {
    stubTreasury([], [bankAccount("k1", "ملت", "جاری")]);
    stubApi("get", "/treasury/reconcile/:id", view);
    const ai = stubError("get", "/ai/bank-suggestions/:id", 500);
    const first = renderPage();
    await screen.findByText("واریز ناشناس");
    await waitFor(() => expect(ai).toHaveLength(1));
    first.unmount();
    edition.ai = false;
    renderPage();
    await screen.findByText("واریز ناشناس");
    expect(ai).toHaveLength(1);
    expect(screen.queryByText("پیشنهادهای هوشمند تطبیق")).toBeNull();
  });

  it("asks nothing and disables both buttons without a bank account", async () => {
    stubTreasury([], []);
    renderPage();
    paste("1405/02/01, 100, x");
    await waitFor(() => expect(screen.getByRole("button", { name: "ورود ۱ ردیف" })).toBeDisabled());
    expect(screen.getByRole("button", { name: "تطبیق خودکار" })).toBeDisabled();
  });
});
