import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, testTenantContext } from "@/test";
import { LoansPage, type Loan } from "./index";

afterEach(() => vi.restoreAllMocks());

const loan = (over: Partial<Loan> & { id: string }): Loan => ({
  employee: { firstName: "سارا", lastName: "احمدی" },
  kind: "loan",
  date: "2026-03-21T00:00:00Z",
  amount: "12000000",
  installments: 6,
  installment: "2000000",
  startYear: 1405,
  startMonth: 1,
  repaid: "0",
  status: "open",
  ...over,
});

describe("loans page", () => {
  it("with no loan says where loans are made, with a link to the employees", async () => {
    stubApi("get", "/payroll/loans", []);
    renderWithProviders(<LoansPage />, { tenant: testTenantContext() });
    expect(await screen.findByText("موردی نیست")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "فهرست کارکنان" })).toHaveAttribute("href", "/payroll");
  });

  it("asks open loans first, shows the exact remainder and cancels only an unrepaid loan", async () => {
    vi.spyOn(window, "confirm").mockReturnValue(true);
    const lists = stubApi("get", "/payroll/loans", [loan({ id: "l1" }), loan({ id: "l2", kind: "advance", repaid: "4000000", employee: { firstName: "رضا", lastName: "کریمی" } })]);
    const voids = stubApi("post", "/payroll/loans/:id/void", {});
    const { user } = renderWithProviders(
      <ToastProvider>
        <LoansPage />
      </ToastProvider>,
      { tenant: testTenantContext() },
    );
    const paid = (await screen.findByText("رضا کریمی")).closest("tr")!;
    expect(lists[0].url.searchParams.get("status")).toBe("open");
    expect(within(paid).getByText("۸٬۰۰۰٬۰۰۰")).toBeInTheDocument();
    expect(within(paid).queryByRole("button", { name: "ابطال" })).toBeNull();
    await user.click(screen.getByRole("button", { name: "ابطال" }));
    await screen.findByText("ابطال شد");
    expect(voids[0].url.pathname).toMatch(/\/payroll\/loans\/l1\/void$/);
    await waitFor(() => expect(lists.length).toBeGreaterThan(1));
  });
});
