import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { REFUSAL_NOTICE, ToastProvider, todayIso } from "@/frame/ui";
import { renderWithProviders, stubApi, testTenantContext } from "@/test";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { nav } from "@/test/browser";
import { EmployeePage, type EmployeeFile } from "./index";

vi.mock("next/navigation", async () => (await import("@/test/browser")).navigationMock);
afterEach(() => vi.restoreAllMocks());

const file = (over: Partial<EmployeeFile> = {}): EmployeeFile => ({
  id: "e1",
  code: "7",
  firstName: "سارا",
  lastName: "احمدی",
  fatherName: null,
  gender: "female",
  nationalId: "0012345678",
  idNumber: null,
  birthDate: null,
  hireDate: "2025-03-21",
  birthPlace: null,
  mobile: null,
  jobTitle: "کارشناس",
  jobCode: null,
  insuranceNo: null,
  bankName: null,
  sheba: null,
  cardNo: null,
  married: true,
  children: 2,
  insured: true,
  taxExempt: false,
  commissionBp: 0,
  missionDaily: "0",
  priorServiceDays: 0,
  leaveBalance: 12,
  notes: null,
  status: "active",
  endDate: null,
  payable: "5000000",
  contracts: [
    {
      id: "c1",
      number: 2,
      kind: "permanent",
      startsAt: "2026-03-21",
      dailyWage: "4000000",
      housing: "9000000",
      bon: "14000000",
      allowances: [{ title: "ایاب و ذهاب", amount: "2000000", insurable: false, taxable: true }],
    },
    { id: "c0", number: 1, kind: "fixed-term", startsAt: "2025-03-21", dailyWage: "3000000", housing: "0", bon: "0", allowances: [] },
  ],
  loans: [],
  slips: [{ id: "s1", run: { year: 1405, month: 2, kind: "monthly" }, workDays: 31, gross: "150000000", deductions: "20000000", net: "130000000" }],
  ...over,
});

function render(f: EmployeeFile) {
  nav.set(`/payroll/employee?id=${f.id}`);
  stubApi("get", `/payroll/employees/${f.id}`, f);
  return renderWithProviders(
    <ToastProvider>
      <EmployeePage />
    </ToastProvider>,
    { tenant: testTenantContext() },
  );
}

describe("employee file", () => {
  it("without a person in the address asks nothing, says so and leads back to the staff list", async () => {
    nav.set("/payroll/employee");
    const asked = stubApi("get", "/payroll/employees/:id", file());
    renderWithProviders(
      <ToastProvider>
        <EmployeePage />
      </ToastProvider>,
      { tenant: testTenantContext() },
    );
    expect(await screen.findByText("کارمندی انتخاب نشده")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "فهرست کارکنان" })).toHaveAttribute("href", "/payroll");
    expect(screen.queryByRole("status", { name: "در حال بارگذاری" })).toBeNull();
    expect(asked).toHaveLength(0);
  });

  it("shows the file and starts a new order from the first contract", async () => {
    stubApi("get", "/payroll/contract-defaults/:year", { dailyWage: "3463656", housing: "9000000", bon: "14000000" });
    const posts = stubApi("post", "/payroll/employees/e1/contracts", {});
    const { user } = render(file());
    await screen.findByText("متأهل، ۲ فرزند");
    expect(screen.getByText("۱۲ روز")).toBeInTheDocument();
    expect(screen.getByText("ایاب و ذهاب")).toBeInTheDocument();
    expect(screen.getByText("اردیبهشت ۱۴۰۵")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "فیش" })).toHaveAttribute("href", "/print/payslip?id=s1");
    expect(screen.getByText("وامی ثبت نشده")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "حکم جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "حکم حقوقی جدید" });
    expect(within(dialog).getByLabelText("نوع قرارداد")).toHaveValue("permanent");
    expect(within(dialog).getByLabelText("مزد روزانه")).toHaveValue("4٬000٬000");
    await user.click(within(dialog).getByRole("button", { name: "+ مزایای جدید" }));
    await user.click(within(dialog).getByRole("button", { name: "ثبت حکم" }));
    await screen.findByText("حکم ثبت شد");
    expect(posts[0].body).toMatchObject({
      kind: "permanent",
      endsAt: null,
      dailyWage: "4000000",
      housing: "9000000",
      bon: "14000000",
      notes: "",
      allowances: [{ title: "ایاب و ذهاب", amount: "2000000", insurable: false, taxable: true }],
    });
  });

  it.each(["حق مسکن ماهانه", "بن خواربار ماهانه"])("a refused %s shuts the contract's save instead of sending 0", async (label) => {
    stubApi("get", "/payroll/contract-defaults/:year", { dailyWage: "3463656", housing: "9000000", bon: "14000000" });
    const posts = stubApi("post", "/payroll/employees/e1/contracts", {});
    const { user } = render(file());
    await screen.findByText("متأهل، ۲ فرزند");
    await user.click(screen.getByRole("button", { name: "حکم جدید" }));
    const dialog = screen.getByRole("dialog", { name: "حکم حقوقی جدید" });
    const box = within(dialog).getByLabelText(label);
    await user.clear(box);
    await user.type(box, "9.5");
    const save = within(dialog).getByRole("button", { name: "ثبت حکم" });
    expect(save).toBeDisabled();
    expect(within(dialog).getByText(REFUSAL_NOTICE)).toBeInTheDocument();
    await user.click(save);
    expect(posts).toHaveLength(0);

    await user.type(box, "{Backspace}{Backspace}");
    await user.click(save);
    await screen.findByText("حکم ثبت شد");
    expect(posts[0].body).toMatchObject(label === "حق مسکن ماهانه" ? { housing: "9" } : { bon: "9" });
  });

  it("a leaver's file shows no header actions", async () => {
    render(file({ status: "left", endDate: "2026-06-21" }));
    await screen.findByText(/^ترک کار از/);
    for (const name of ["ویرایش پرونده", "وام / مساعده", "تسویه حساب", "حکم جدید"]) expect(screen.queryByRole("button", { name })).toBeNull();
  });

  it("an advance goes out with one instalment and one key across a retry", async () => {
    stubTreasury([cashBox("c1", "صندوق اصلی")]);
    let fail = true;
    const posts = stubApi("post", "/payroll/loans", () => {
      if (fail) {
        fail = false;
        return new Response(JSON.stringify({ message: "قطع ارتباط" }), { status: 503 });
      }
      return { id: "l1" };
    });
    const { user } = render(file());
    await user.click(await screen.findByRole("button", { name: "وام / مساعده" }));
    const dialog = await screen.findByRole("dialog", { name: "وام / مساعده سارا احمدی" });
    await user.selectOptions(within(dialog).getByLabelText("نوع"), "loan");
    const count = within(dialog).getByLabelText("تعداد اقساط");
    await user.clear(count);
    await user.type(count, "6");
    await user.selectOptions(within(dialog).getByLabelText("نوع"), "advance");
    await user.type(within(dialog).getByLabelText("مبلغ"), "10000000");
    // a cleared date keeps today's
    await user.clear(within(dialog).getByLabelText("تاریخ"));
    expect(within(dialog).getByRole("button", { name: "ثبت" })).toBeDisabled();
    await waitFor(() => expect(screen.getByRole("option", { name: /صندوق اصلی/ })).toBeInTheDocument());
    await user.selectOptions(within(dialog).getByLabelText("صندوق"), "c1");
    await user.click(within(dialog).getByRole("button", { name: "ثبت" }));
    await screen.findByText("قطع ارتباط");
    await user.click(within(dialog).getByRole("button", { name: "ثبت" }));
    await screen.findByText("ثبت شد");
    const [a, b] = posts.map((p) => p.body as Record<string, unknown>);
    expect(a).toMatchObject({ employeeId: "e1", kind: "advance", date: todayIso(), amount: "10000000", installments: 1, notes: "", payment: { method: "cash", cashBoxId: "c1", bankAccountId: null } });
    expect(a.opId).toBeTruthy();
    expect(b.opId).toBe(a.opId);
  });

  it("settles and opens the settlement run", async () => {
    const posts = stubApi("post", "/payroll/employees/e1/settle", { id: "r7" });
    const { user } = render(file());
    await user.click(await screen.findByRole("button", { name: "تسویه حساب" }));
    expect(await screen.findByText(/بازخرید ۱۲ روز مرخصی/)).toBeInTheDocument();
    // clearing the last working day keeps today's
    await user.clear(screen.getByLabelText("آخرین روز کار"));
    await user.click(screen.getByRole("button", { name: "ثبت تسویه" }));
    await screen.findByText("تسویه حساب ثبت شد");
    expect(posts[0].body).toEqual({ endDate: todayIso() });
    expect(nav.history.at(-1)).toEqual({ how: "push", href: "/payroll/run?id=r7" });
  });
});
