import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, testTenantContext } from "@/test";
import type { UserMode } from "@/frame/session";
import { PersonsPage, balanceView } from "./index";

vi.mock("next/navigation", async () => (await import("@/test/browser")).navigationMock);
afterEach(() => vi.restoreAllMocks());

const render = (permissions: string[], mode: UserMode = "accountant") =>
  renderWithProviders(
    <ToastProvider>
      <PersonsPage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions, mode, role: "حسابدار" } }) },
  );

const person = (over: Record<string, unknown>) => ({
  id: "p1",
  code: "12",
  kind: "individual",
  displayName: "علی",
  mobile: "09120000000",
  roles: ["customer", "vip"],
  balance: "-2500000",
  detailAccountId: "d1",
  ...over,
});

describe("persons", () => {
  it.each([
    ["-2500000", "accountant", { amount: 2500000n, tone: "green", word: "بستانکار" }],
    ["-2500000", "simple", { amount: 2500000n, tone: "green", word: "بدهی ما" }],
    ["700", "accountant", { amount: 700n, tone: "red", word: "بدهکار" }],
    ["700", "simple", { amount: 700n, tone: "red", word: "طلب ما" }],
    ["0", "simple", null],
    [undefined, "accountant", null],
  ] as const)("balance %s in %s mode", (balance, mode, view) => {
    expect(balanceView(balance, mode)).toEqual(view);
  });

  it("asks the balances of the fiscal year and shows row actions by rights and account", async () => {
    const calls = stubApi("get", "/persons", {
      items: [person({}), person({ id: "p2", displayName: "رضا", detailAccountId: null, balance: "0", mobile: null, roles: [] })],
      total: 2,
    });
    render(["reports.accounting", "persons.update"]);
    const row = (await screen.findByText("علی")).closest("tr")!;
    const q = calls[calls.length - 1].url.searchParams;
    expect([q.get("withBalance"), q.get("fiscalYearId"), q.get("take")]).toEqual(["true", "fy-1404", "50"]);
    expect(within(row).getByText("۲٬۵۰۰٬۰۰۰")).toBeInTheDocument();
    expect(within(row).getByText("بستانکار")).toBeInTheDocument();
    expect(within(row).getByText("vip")).toBeInTheDocument();
    expect(within(row).getByRole("link", { name: "صورت‌حساب" })).toHaveAttribute("href", "/accounting/ledger?detailId=d1");
    const other = screen.getByText("رضا").closest("tr")!;
    expect(within(other).queryByRole("link", { name: "صورت‌حساب" })).toBeNull();
    expect(within(other).getAllByText("—")).toHaveLength(2);
    expect(screen.queryByRole("button", { name: "شخص جدید" })).toBeNull();
  });

  it("offers the first person on an empty list with the right", async () => {
    stubApi("get", "/persons", { items: [], total: 0 });
    render(["persons.create"]);
    await screen.findByText("هنوز شخصی ثبت نشده است");
    expect(screen.getByRole("button", { name: "ثبت اولین شخص" })).toBeInTheDocument();
  });
});
