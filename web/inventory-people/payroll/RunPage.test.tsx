import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { nav } from "@/test/browser";
import { RunPage, runExports, unpaidRemainder, type PayrollRun, type RunSlip } from "./index";

vi.mock("next/navigation", async () => (await import("@/test/browser")).navigationMock);
afterEach(() => vi.restoreAllMocks());

const slip = (over: Partial<RunSlip> & { id: string }): RunSlip => ({
  employee: { code: "1", firstName: "سارا", lastName: "احمدی" },
  workDays: 30,
  gross: "100000000",
  insEmployee: "7000000",
  tax: "3000000",
  deductions: "10000000",
  net: "90000000",
  paid: "0",
  ...over,
});
const run = (over: Partial<PayrollRun> = {}): PayrollRun => ({
  id: "r1",
  number: 12,
  kind: "monthly",
  year: 1405,
  month: 3,
  status: "final",
  voucherId: "v1",
  gross: "200000000",
  insEmployee: "14000000",
  tax: "6000000",
  net: "180000000",
  insEmployer: "46000000",
  slips: [slip({ id: "s1", paid: "90000000" }), slip({ id: "s2", employee: { code: "2", firstName: "رضا", lastName: "کریمی" } })],
  ...over,
});

function renderRun(r: PayrollRun) {
  nav.set(`/payroll/run?id=${r.id}`);
  stubApi("get", `/payroll/runs/${r.id}`, r);
  return renderWithProviders(
    <ToastProvider>
      <RunPage />
    </ToastProvider>,
    { tenant: testTenantContext() },
  );
}

describe("payroll run", () => {
  it("exports: Latin unpadded year and month; the bank file only while unpaid", () => {
    const names = (unpaid: bigint) => runExports({ id: "r1", number: 12, year: 1405, month: 3 }, unpaid).map((x) => `${x.path} ${x.name}`);
    expect(names(1n)).toEqual([
      "/payroll/exports/insurance.dbf?year=1405&month=3&file=kar DSKKAR00.DBF",
      "/payroll/exports/insurance.dbf?year=1405&month=3&file=wor DSKWOR00.DBF",
      "/payroll/exports/insurance.xlsx?year=1405&month=3 insurance-1405-3.xlsx",
      "/payroll/exports/tax.xlsx?year=1405&month=3 payroll-tax-1405-3.xlsx",
      "/payroll/runs/r1/bank.csv payroll-bank-12.csv",
    ]);
    expect(names(0n)).toHaveLength(4);
    expect(unpaidRemainder([{ net: "9007199254740993", paid: "1" }, { net: "5", paid: "5" }])).toBe(9007199254740992n);
  });

  it.each([
    ["one paid and one unpaid", run(), ["پرداخت خالص حقوق", "ابطال پرداخت‌ها"], ["برگشت لیست"]],
    ["nothing paid", run({ slips: [slip({ id: "s1" })] }), ["پرداخت خالص حقوق", "برگشت لیست"], ["ابطال پرداخت‌ها"]],
    ["all paid", run({ slips: [slip({ id: "s1", paid: "90000000" })] }), ["ابطال پرداخت‌ها"], ["پرداخت خالص حقوق", "برگشت لیست"]],
    ["reversed", run({ status: "reversed" }), [], ["پرداخت خالص حقوق", "ابطال پرداخت‌ها", "برگشت لیست"]],
  ])("%s", async (_, r, shown, hidden) => {
    renderRun(r);
    await screen.findByText("حقوق خرداد ۱۴۰۵");
    for (const name of shown) expect(screen.getByRole("button", { name })).toBeInTheDocument();
    for (const name of hidden) expect(screen.queryByRole("button", { name })).toBeNull();
  });

  it("the eidi run has no export card", async () => {
    renderRun(run({ kind: "eidi" }));
    await screen.findByText("عیدی سال ۱۴۰۵");
    expect(screen.queryByText("خروجی‌ها")).toBeNull();
  });

  it("pays the remainder with one key kept across a retry", async () => {
    stubTreasury([cashBox("c1", "صندوق اصلی")]);
    let fail = true;
    const pays = stubApi("post", "/payroll/runs/r1/pay", () => {
      if (fail) {
        fail = false;
        return new Response(JSON.stringify({ message: "قطع ارتباط" }), { status: 503 });
      }
      return { count: 1 };
    });
    const { user } = renderRun(run());
    await user.click(await screen.findByRole("button", { name: "پرداخت خالص حقوق" }));
    expect(await screen.findByText("۹۰٬۰۰۰٬۰۰۰", { selector: "p *" })).toBeInTheDocument();
    await waitFor(() => expect(screen.getByRole("option", { name: /صندوق اصلی/ })).toBeInTheDocument());
    await user.selectOptions(screen.getByLabelText("صندوق"), "c1");
    await user.click(screen.getByRole("button", { name: "پرداخت" }));
    await screen.findByText("قطع ارتباط");
    await user.click(screen.getByRole("button", { name: "پرداخت" }));
    await screen.findByText("حقوق ۱ نفر پرداخت شد");
    expect(pays).toHaveLength(2);
    const [a, b] = pays.map((p) => p.body as Record<string, unknown>);
    expect(a.opId).toBeTruthy();
    expect(b.opId).toBe(a.opId);
    expect(b).toMatchObject({ method: "cash", cashBoxId: "c1", bankAccountId: null });
  });

  it("shows a failed load with a retry", async () => {
    nav.set("/payroll/run?id=r9");
    stubError("get", "/payroll/runs/r9", 500, { message: "خطای سرور" });
    renderWithProviders(<ToastProvider><RunPage /></ToastProvider>, { tenant: testTenantContext() });
    await screen.findByText("خطای سرور");
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});
