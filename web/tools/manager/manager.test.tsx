import { afterEach, describe, expect, it, vi } from "vitest";
import { act, screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi } from "@/test";
import { APPROVALS_KEY, changeText, ManagerPage } from "./index";

const overview = (changeBp: number | null) => ({
  today: { amount: "1000", count: 2 }, changeBp, cash: "-5", receivables: "7", chequesToday: { count: 1, amount: "9" },
  branches: [], openShifts: 1, payables: "3",
});
const req = (id: string, kind = "discount", payload: object = { discountBp: 1250, subtotal: "200000" }) =>
  ({ id, kind, requesterName: `صندوق‌دار ${id}`, createdAt: "2025-01-01T08:00:00Z", payload });

afterEach(() => vi.unstubAllGlobals());

describe("change percent", () => {
  it.each([
    [-1250, "-۱۳٪", false],
    [0, "+۰٪", true],
    [-40, "-۰٪", false],
    [1249, "+۱۲٪", true],
  ])("%i bp → %s", (bp, text, up) => expect(changeText(bp)).toEqual({ text, up }));
});

describe("manager page", () => {
  it("shows the requests, notifies only for new ones after the first reply, and re-reads after a decision", async () => {
    const shown: unknown[] = [];
    class FakeNotification {
      static permission = "granted";
      constructor(title: string, options: { body: string }) { shown.push([title, options.body]); }
    }
    vi.stubGlobal("Notification", FakeNotification);
    stubApi("get", "/manager/overview", overview(-40));
    let reply = [req("a"), { ...req("b", "credit", { note: "مشتری ثابت" }), personName: "رضا" }];
    const reads = stubApi("get", "/approvals", () => reply);
    const decide = stubApi("post", "/approvals/:id/decide", {});
    const { user, queryClient } = renderWithProviders(<ToastProvider><ManagerPage /></ToastProvider>);

    expect(await screen.findByText("تخفیف ۱۲٫۵٪ روی ۲۰۰٬۰۰۰ ریال")).toBeInTheDocument();
    expect(screen.getByText("نسیه ۰ ریال برای رضا — مشتری ثابت")).toBeInTheDocument();
    expect(screen.getByText("-۰٪")).toHaveClass("text-red-700");
    expect(shown).toEqual([]);

    reply = [req("a"), req("c", "credit", { amount: "5" })];
    await act(() => queryClient.refetchQueries({ queryKey: APPROVALS_KEY }));
    await waitFor(() => expect(shown).toEqual([["درخواست تأیید جدید", "صندوق‌دار c: فروش اعتباری"]]));

    const before = reads.length;
    await user.click(screen.getAllByRole("button", { name: "تأیید" })[0]);
    expect(await screen.findByText("تأیید شد")).toBeInTheDocument();
    expect(decide[0].body).toEqual({ approve: true });
    await waitFor(() => expect(reads.length).toBeGreaterThan(before));
  });

  it("asks for no approvals without approvals.decide", async () => {
    stubApi("get", "/manager/overview", overview(0));
    const reads = stubApi("get", "/approvals", []);
    const { testTenantContext } = await import("@/test");
    renderWithProviders(<ToastProvider><ManagerPage /></ToastProvider>, {
      tenant: testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "x" } } as never),
    });
    expect(await screen.findByText("+۰٪")).toHaveClass("text-green-700");
    expect(screen.queryByText(/درخواست‌های تأیید/)).toBeNull();
    expect(reads).toHaveLength(0);
  });
});
