import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, testTenantContext } from "@/test";
import { EmployeesPage } from "./index";

afterEach(() => vi.restoreAllMocks());

describe("employees", () => {
  it("asks active employees first, shows missing orders and asks again on a status change", async () => {
    const calls = stubApi("get", "/payroll/employees", (c) =>
      c.url.searchParams.get("status") === "active"
        ? [
            { id: "e1", code: "7", firstName: "سارا", lastName: "احمدی", jobTitle: "کارشناس", nationalId: null, contract: null, insured: true, status: "active" },
            { id: "e2", code: "8", firstName: "رضا", lastName: "کریمی", jobTitle: null, nationalId: "0012345678", contract: { dailyWage: "3463656" }, insured: false, status: "active" },
          ]
        : [],
    );
    const { user } = renderWithProviders(<ToastProvider><EmployeesPage /></ToastProvider>, { tenant: testTenantContext() });
    const row = (await screen.findByRole("link", { name: "سارا احمدی" })).closest("tr")!;
    expect(within(row).getByText("بدون حکم")).toBeInTheDocument();
    expect(within(row).getByText("مشمول")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "سارا احمدی" })).toHaveAttribute("href", "/payroll/employee?id=e1");
    expect(screen.getByText("۳٬۴۶۳٬۶۵۶")).toBeInTheDocument();
    await user.selectOptions(screen.getByLabelText("وضعیت"), "left");
    await screen.findByText("کارمندی ثبت نشده");
    expect(calls.at(-1)!.url.searchParams.get("status")).toBe("left");
    await user.click(screen.getByRole("button", { name: "ثبت اولین کارمند" }));
    await waitFor(() => expect(screen.getByRole("dialog", { name: "کارمند جدید" })).toBeInTheDocument());
  });
});
