import { describe, expect, it } from "vitest";
import { screen, within } from "@testing-library/react";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { MarginPage } from "./MarginPage";
import type { ContractMargin } from "./queries";

const row = (over: Partial<ContractMargin> & { id: string }): ContractMargin => ({
  title: "ساختمان اداری",
  employer: "شهرداری منطقه ۲",
  number: 1403,
  amount: "50000000000",
  progressPct: 42.5,
  revenue: "21000000000",
  cost: "18000000000",
  profit: "3000000000",
  marginPct: 14.3,
  forecastProfit: "6500000000",
  atRisk: false,
  retentionHeld: "1050000000",
  insuranceWithheld: "350000000",
  advanceOpen: "0",
  ...over,
});

describe("contract profit and loss", () => {
  it("lays out each contract with its loss, risk and held amounts", async () => {
    stubApi("get", "/peymankari/margin", [
      row({ id: "a" }),
      row({ id: "b", title: "پل عابر", profit: "-1200000000", marginPct: -8, forecastProfit: "-2000000000", atRisk: true, advanceOpen: "4000000000" }),
      row({ id: "c", title: "مدرسه", forecastProfit: null }),
    ]);
    renderWithProviders(<MarginPage />);
    const good = await screen.findByTestId("contract-a");
    expect(within(good).getByText("۱۴۰۳، شهرداری منطقه ۲")).toBeInTheDocument();
    expect(within(good).getByText("۴۲٫۵٪")).toBeInTheDocument();
    expect(within(good).getByText("۱۴٫۳٪").closest("td")).not.toHaveClass("text-red-700");
    expect(within(good).queryByText("در خطر زیان")).toBeNull();
    expect(within(good).queryByText(/پیش‌پرداخت باز/)).toBeNull();
    expect(within(good).getByText(/حسن انجام کار/).textContent).toBe("حسن انجام کار ۱٬۰۵۰٬۰۰۰٬۰۰۰");

    const loss = screen.getByTestId("contract-b");
    expect(within(loss).getByText("-۸٪").closest("td")).toHaveClass("text-red-700");
    expect(within(loss).getByText("در خطر زیان")).toBeInTheDocument();
    expect(within(loss).getByText(/پیش‌پرداخت باز/).textContent).toBe("پیش‌پرداخت باز ۴٬۰۰۰٬۰۰۰٬۰۰۰");

    expect(within(screen.getByTestId("contract-c")).getByText("—")).toBeInTheDocument();
  });

  it("shows a failed load with a retry, then no contracts", async () => {
    stubError("get", "/peymankari/margin", 500, { message: "خطای سرور" });
    const { user } = renderWithProviders(<MarginPage />);
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    stubApi("get", "/peymankari/margin", []);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("قراردادی ثبت نشده")).toBeInTheDocument();
  });
});
