import { describe, expect, it, vi } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider, todayIso } from "@/frame/ui";
import { renderWithProviders, stubApi } from "@/test";
import type { Employee } from "@/shared/lookups";
import { employeeKeys } from "./queries";
import { EmployeeForm } from "./EmployeeForm";

const existing: Employee = {
  id: "e-1",
  code: "7",
  firstName: "حسن",
  lastName: "مرادی",
  fatherName: "علی",
  gender: "male",
  nationalId: "0499370899",
  idNumber: "12",
  birthDate: "1990-03-21T00:00:00.000Z",
  hireDate: "2020-06-01T00:00:00.000Z",
  birthPlace: "تهران",
  mobile: "09123334444",
  jobTitle: "فروشنده",
  jobCode: "1234",
  insuranceNo: "55",
  bankName: "ملت",
  sheba: null,
  cardNo: null,
  married: true,
  children: 2,
  insured: true,
  taxExempt: false,
  commissionBp: 250,
  missionDaily: "0",
  priorServiceDays: 30,
  leaveBalance: 2.5,
  notes: null,
};

function renderForm(employee: Employee | null) {
  const onSaved = vi.fn();
  const onClose = vi.fn();
  const view = renderWithProviders(
    <ToastProvider>
      <EmployeeForm employee={employee} onSaved={onSaved} onClose={onClose} />
    </ToastProvider>,
  );
  view.queryClient.setQueryData(["employees", { page: 1 }], []);
  // The employee page reads the file under this key.
  view.queryClient.setQueryData(employeeKeys.file("e-1"), existing);
  return { ...view, onSaved, onClose };
}

const save = () => screen.getByRole("button", { name: "ذخیره" });

describe("EmployeeForm", () => {
  it("creates an employee: names required, empty ids null, commission in basis points, hire date today", async () => {
    const posts = stubApi("post", "/payroll/employees", (call) => ({ ...(call.body as object), id: "e-9" }));
    const { user, onSaved, onClose, queryClient } = renderForm(null);
    expect(screen.getByText("کارمند جدید")).toBeInTheDocument();
    expect(save()).toBeDisabled();
    await user.type(screen.getByLabelText("نام"), "زهرا");
    await user.type(screen.getByLabelText("نام خانوادگی"), "  ");
    expect(save()).toBeDisabled();
    await user.type(screen.getByLabelText("نام خانوادگی"), "نوری");
    expect(save()).toBeEnabled();
    await user.clear(screen.getByLabelText("پورسانت فروش (٪)"));
    await user.type(screen.getByLabelText("پورسانت فروش (٪)"), "1.25");
    await user.click(save());

    expect(await screen.findByText("کارمند ثبت شد")).toBeInTheDocument();
    expect(posts[0].body).toEqual({
      firstName: "زهرا",
      lastName: "  نوری",
      fatherName: "",
      nationalId: null,
      idNumber: "",
      gender: "male",
      birthDate: null,
      birthPlace: "",
      mobile: null,
      hireDate: todayIso(),
      jobTitle: "",
      jobCode: "",
      insuranceNo: "",
      priorServiceDays: 0,
      children: 0,
      bankName: "",
      sheba: null,
      cardNo: null,
      commissionBp: 125,
      missionDaily: "0",
      leaveBalance: 0,
      married: false,
      insured: true,
      taxExempt: false,
    });
    expect(onSaved).toHaveBeenCalledWith(expect.objectContaining({ id: "e-9" }));
    expect(onClose).toHaveBeenCalled();
    expect(queryClient.getQueryState(["employees", { page: 1 }])?.isInvalidated).toBe(true);
  });

  it("edits an employee: shows the stored figures and keeps them when saved without change", async () => {
    const patches = stubApi("patch", "/payroll/employees/:id", existing);
    const { user, queryClient } = renderForm(existing);
    expect(screen.getByText("ویرایش حسن مرادی")).toBeInTheDocument();
    expect(screen.getByLabelText("پورسانت فروش (٪)")).toHaveValue("2٫5");
    expect(screen.getByLabelText("تاریخ استخدام")).toHaveValue("1399/03/12");
    await user.click(save());

    expect(await screen.findByText("پرونده ذخیره شد")).toBeInTheDocument();
    expect(patches[0].url.pathname).toBe("/api/v1/payroll/employees/e-1");
    expect(patches[0].body).toMatchObject({
      commissionBp: 250,
      missionDaily: "0",
      birthDate: "1990-03-21",
      hireDate: "2020-06-01",
      children: 2,
      priorServiceDays: 30,
      leaveBalance: 2.5,
      married: true,
    });
    expect(queryClient.getQueryState(employeeKeys.file("e-1"))?.isInvalidated).toBe(true);
  });

  it("keeps the hire date when the box is cleared", async () => {
    const patches = stubApi("patch", "/payroll/employees/:id", existing);
    const { user } = renderForm(existing);
    await user.clear(screen.getByLabelText("تاریخ استخدام"));
    await user.click(save());
    await waitFor(() => expect(patches).toHaveLength(1));
    expect(patches[0].body).toMatchObject({ hireDate: "2020-06-01" });
  });

  it.each<[string, string, number]>([
    ["2.5 %", "2.5", 250],
    ["0.15 %", "0.15", 15],
    ["Persian digits and decimal sign", "۱٫۲۵", 125],
    ["an empty box", "", 0],
  ])("commission of %s", async (_name, typed, bp) => {
    const posts = stubApi("post", "/payroll/employees", { ...existing, id: "e-2" });
    const { user } = renderForm(null);
    await user.type(screen.getByLabelText("نام"), "الف");
    await user.type(screen.getByLabelText("نام خانوادگی"), "ب");
    await user.clear(screen.getByLabelText("پورسانت فروش (٪)"));
    if (typed) await user.type(screen.getByLabelText("پورسانت فروش (٪)"), typed);
    await user.click(save());
    await waitFor(() => expect(posts).toHaveLength(1));
    expect(posts[0].body).toMatchObject({ commissionBp: bp });
  });

  it.each<[string, string, string, RegExp]>([
    ["children", "تعداد فرزند", "دو", /عدد نامعتبر: دو/],
    ["children above 20", "تعداد فرزند", "21", /مقدار مجاز از ۰ تا ۲۰ است/],
    ["negative prior service", "سابقه قبلی (روز)", "-3", /عدد نامعتبر/],
    ["commission above 100", "پورسانت فروش (٪)", "120", /مقدار مجاز از ۰ تا ۱۰۰ است/],
    ["leave off the half-day step", "مانده مرخصی (روز)", "1.3", /مقدار باید مضربی از ۰٫۵ باشد/],
  ])("refuses a typed number: %s", async (_name, label, typed, message) => {
    const posts = stubApi("post", "/payroll/employees", { ...existing, id: "e-3" });
    const { user } = renderForm(null);
    await user.type(screen.getByLabelText("نام"), "الف");
    await user.type(screen.getByLabelText("نام خانوادگی"), "ب");
    await user.clear(screen.getByLabelText(label));
    await user.type(screen.getByLabelText(label), typed);
    expect(screen.getByText(message)).toBeInTheDocument();
    await user.click(save());
    await new Promise((r) => setTimeout(r, 20));
    expect(posts).toHaveLength(0);
  });

  it("reads a half day of leave typed with Persian digits", async () => {
    const posts = stubApi("post", "/payroll/employees", { ...existing, id: "e-4" });
    const { user } = renderForm(null);
    await user.type(screen.getByLabelText("نام"), "الف");
    await user.type(screen.getByLabelText("نام خانوادگی"), "ب");
    await user.clear(screen.getByLabelText("مانده مرخصی (روز)"));
    await user.type(screen.getByLabelText("مانده مرخصی (روز)"), "۳٫۵");
    await user.click(save());
    await waitFor(() => expect(posts).toHaveLength(1));
    expect(posts[0].body).toMatchObject({ leaveBalance: 3.5 });
  });
});
