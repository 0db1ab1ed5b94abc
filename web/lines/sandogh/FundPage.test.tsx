import { describe, expect, it } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { FundPage, type LoanFundMember, type LoanFundState } from "./FundPage";

const member = (over: Partial<LoanFundMember> & { id: string; name: string }): LoanFundMember => ({
  shares: 2,
  monthly: "10000000",
  paid: "60000000",
  months: 6,
  arrears: "0",
  loan: null,
  wonThisRound: false,
  ...over,
});

const LATE = member({ id: "m1", name: "علی رضایی", arrears: "30000000" });
const UP = member({ id: "m2", name: "سارا احمدی" });
const BORROWER = member({
  id: "m3",
  name: "حسن کریمی",
  loan: {
    id: "L1",
    remaining: "50000000",
    schedule: [
      { amount: "10000000", paid: "10000000" },
      { amount: "10000000", paid: "4000000" },
      { amount: "10000000", paid: "0" },
    ],
  },
});

function fund(over: Partial<LoanFundState> = {}): LoanFundState {
  return {
    round: 4,
    s: { perShare: "5000000", feeBp: 150, installments: 12 },
    totalDeposits: "900000000",
    outstanding: "50000000",
    available: "100000000",
    members: [LATE, UP, BORROWER],
    draws: [],
    ...over,
  };
}

function page(state: LoanFundState) {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  stubApi("get", "/sandogh/state", state);
  return renderWithProviders(
    <ToastProvider>
      <FundPage />
    </ToastProvider>,
  );
}

const settlementTotal = async () => {
  await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
  return screen.getByText("مبلغ قابل پرداخت").parentElement!.textContent;
};

describe("deposits and instalments", () => {
  it.each<[string, string, string]>([
    ["سپرده علی رضایی", "سپرده — علی رضایی", "۳۰٬۰۰۰٬۰۰۰"],
    ["سپرده سارا احمدی", "سپرده — سارا احمدی", "۱۰٬۰۰۰٬۰۰۰"],
    ["قسط حسن کریمی", "قسط وام — حسن کریمی", "۶٬۰۰۰٬۰۰۰"],
  ])("%s settles %s for %s", async (button, title, total) => {
    const { user } = page(fund());
    await user.click(await screen.findByRole("button", { name: button }));
    expect(await screen.findByText(title)).toBeInTheDocument();
    expect(await settlementTotal()).toContain(total);
  });

  it("posts a deposit's payments with a key", async () => {
    const { user } = page(fund());
    await user.click(await screen.findByRole("button", { name: "سپرده علی رضایی" }));
    await settlementTotal();
    const posted = stubApi("post", "/sandogh/members/m1/deposits", undefined);
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("سپرده ثبت شد");
    expect(posted[0].body).toEqual({
      payments: [expect.objectContaining({ method: "cash", amount: "30000000", cashBoxId: "box-1" })],
      opId: expect.any(String),
    });
  });
});

describe("loans", () => {
  it.each<[string, number, string, string]>([
    ["۱۲", 150, "قسط ماهانه حدود ۸٬۳۳۳٬۳۳۳، کارمزد ۱٬۵۰۰٬۰۰۰ (کسر از مبلغ پرداختی)", "۹۸٬۵۰۰٬۰۰۰"],
    ["7", 150, "قسط ماهانه حدود ۱۴٬۲۸۵٬۷۱۴، کارمزد ۱٬۵۰۰٬۰۰۰ (کسر از مبلغ پرداختی)", "۹۸٬۵۰۰٬۰۰۰"],
    ["7", 0, "قسط ماهانه حدود ۱۴٬۲۸۵٬۷۱۴", "۱۰۰٬۰۰۰٬۰۰۰"],
  ])("N %s with fee %i bp previews and pays out the rest", async (n, feeBp, preview, paidOut) => {
    const { user } = page(fund({ s: { perShare: "5000000", feeBp, installments: 12 } }));
    await user.click(await screen.findByRole("button", { name: "وام سارا احمدی" }));
    const count = await screen.findByLabelText("تعداد اقساط");
    await user.clear(count);
    await user.type(count, n);
    expect(screen.getByTestId("loan-preview").textContent).toBe(preview);
    await user.click(screen.getByRole("button", { name: "پرداخت" }));
    expect(await screen.findByText("پرداخت وام سارا احمدی")).toBeInTheDocument();
    expect(await settlementTotal()).toContain(paidOut);
  });

  it("keeps پرداخت disabled above the available sum, at 0 instalments or letters, and starts empty at 0", async () => {
    const { user, unmount } = page(fund());
    await user.click(await screen.findByRole("button", { name: "وام سارا احمدی" }));
    const pay = await screen.findByRole("button", { name: "پرداخت" });
    expect(pay).toBeEnabled();
    const count = screen.getByLabelText("تعداد اقساط");
    for (const bad of ["0", "ده"]) {
      await user.clear(count);
      await user.type(count, bad);
      expect(pay).toBeDisabled();
    }
    await user.clear(count);
    await user.type(count, "10");
    const amount = screen.getByLabelText(/مبلغ \(قابل وام/);
    await user.clear(amount);
    await user.type(amount, "100000001");
    expect(pay).toBeDisabled();
    unmount();

    const again = page(fund({ available: "0" }));
    await again.user.click(await screen.findByRole("button", { name: "وام سارا احمدی" }));
    expect(await screen.findByLabelText(/مبلغ \(قابل وام/)).toHaveValue("");
  });

  it("lets a pending winner block draws and direct loans, and pays the winner with the draw's id", async () => {
    const draw = { id: "d9", round: 4, winner: "سارا احمدی", winnerId: "m2", random: "4821", createdAt: "2025-03-05T08:30:00Z", loanId: null };
    const { user } = page(fund({ draws: [draw] }));
    expect(await screen.findByText("برنده قرعه — در انتظار پرداخت وام")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "قرعه‌کشی" })).toBeDisabled();
    expect(screen.queryByRole("button", { name: /^وام / })).not.toBeInTheDocument();

    await user.click(screen.getByRole("button", { name: "پرداخت وام" }));
    await user.click(await screen.findByRole("button", { name: "پرداخت" }));
    await settlementTotal();
    const failed = stubError("post", "/sandogh/loans", 409, { message: "موجودی کافی نیست" });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("موجودی کافی نیست");
    expect(await screen.findByText("وام قرض‌الحسنه — سارا احمدی")).toBeInTheDocument();

    const posted = stubApi("post", "/sandogh/loans", undefined);
    await user.click(screen.getByRole("button", { name: "پرداخت" }));
    await settlementTotal();
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("وام سارا احمدی پرداخت شد");
    expect(posted[0].body).toMatchObject({
      memberId: "m2",
      amount: "100000000",
      installments: 12,
      drawId: "d9",
      payments: [expect.objectContaining({ amount: "98500000" })],
    });
    expect((posted[0].body as { opId: string }).opId).toBe((failed[0].body as { opId: string }).opId);
  });

  it("holds a draw and shows its winner", async () => {
    const { user } = page(fund());
    const posted = stubApi("post", "/sandogh/draws", { winner: "علی رضایی", random: "77" });
    await user.click(await screen.findByRole("button", { name: "قرعه‌کشی" }));
    expect(await screen.findByText("برنده قرعه: علی رضایی (عدد تصادفی ۷۷)")).toBeInTheDocument();
    expect(posted).toHaveLength(1);
  });
});
