import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, testTenantContext } from "@/test";
import { AttendancePage } from "./index";

afterEach(() => vi.restoreAllMocks());

const sheet = {
  monthDays: 31,
  rows: [
    {
      employeeId: "e1", code: "7", name: "سارا", workDays: 31, absenceDays: 0, paidLeaveDays: 0, overtimeHours: 0, nightHours: 0,
      fridayHours: 0, missionDays: 0, bonus: "500000", otherDeduction: "0", saved: false, source: "manual",
    },
  ],
};
const csv = () => new File(["کد پرسنلی,کارکرد\n7,30\n8,29"], "DATA.CSV", { type: "text/csv" });

function renderPage() {
  return renderWithProviders(
    <ToastProvider>
      <AttendancePage />
    </ToastProvider>,
    { tenant: testTenantContext() },
  );
}

describe("attendance", () => {
  it.each([
    ["۱۲", "12"],
    ["۱۲٬۵۰۰٬۰۰۰", "12500000"],
    ["12,5", null],
    ["12.5", null],
  ])("a bonus typed %j is saved as %s (null: refused, nothing saved)", async (typed, sent) => {
    stubApi("get", "/payroll/attendance", sheet);
    const puts = stubApi("put", "/payroll/attendance", {});
    const { user } = renderPage();
    const bonus = await screen.findByLabelText("پاداش سارا");
    await user.clear(bonus);
    await user.type(bonus, typed);
    await user.click(screen.getByRole("button", { name: "ذخیره کارکرد" }));
    if (sent === null) {
      expect(bonus).toHaveAttribute("aria-invalid", "true");
      await new Promise((r) => setTimeout(r, 50));
      expect(puts).toHaveLength(0);
      return;
    }
    await screen.findByText("کارکرد ذخیره شد");
    expect(puts[0].body).toMatchObject({ rows: [{ employeeId: "e1", bonus: sent, otherDeduction: "0" }] });
  });

  it("stops at a dry run with errors, listing them", async () => {
    stubApi("get", "/payroll/attendance", sheet);
    const imports = stubApi("post", "/payroll/attendance/import", { ok: 0, errors: [{ row: 2, message: "کد ناشناخته" }, { row: 3, message: "کارکرد نامعتبر" }] });
    const { user } = renderPage();
    await screen.findByText("سارا");
    await user.upload(screen.getByLabelText("ورود از فایل دستگاه (xlsx/csv)"), csv());
    await screen.findByText("ردیف 2: کد ناشناخته");
    expect(screen.getByText("ردیف 3: کارکرد نامعتبر")).toBeInTheDocument();
    expect(imports).toHaveLength(1);
    expect(imports[0].body).toMatchObject({ dryRun: true, rows: [{ "کد پرسنلی": "7", "کارکرد": "30" }, { "کد پرسنلی": "8", "کارکرد": "29" }] });
  });

  it("follows a clean dry run by exactly one real import of the same rows, then saves a cleared bonus as 0", async () => {
    const loads = stubApi("get", "/payroll/attendance", sheet);
    const imports = stubApi("post", "/payroll/attendance/import", (c) => ({ ok: (c.body as { dryRun: boolean }).dryRun ? 0 : 2, errors: [] }));
    const puts = stubApi("put", "/payroll/attendance", {});
    const { user } = renderPage();
    await screen.findByText("سارا");
    expect(screen.getByText("پیش‌فرض")).toBeInTheDocument();
    await user.upload(screen.getByLabelText("ورود از فایل دستگاه (xlsx/csv)"), csv());
    await screen.findByText("کارکرد ۲ نفر وارد شد");
    expect(imports.map((c) => (c.body as { dryRun: boolean }).dryRun)).toEqual([true, false]);
    expect((imports[1].body as { rows: unknown }).rows).toEqual((imports[0].body as { rows: unknown }).rows);
    await waitFor(() => expect(loads.length).toBe(2));
    await user.clear(screen.getByLabelText("پاداش سارا"));
    await user.clear(screen.getByLabelText("مرخصی سارا"));
    await user.type(screen.getByLabelText("مرخصی سارا"), "۱٫۵");
    await user.click(screen.getByRole("button", { name: "ذخیره کارکرد" }));
    await screen.findByText("کارکرد ذخیره شد");
    expect(puts[0].body).toMatchObject({ rows: [{ employeeId: "e1", workDays: 31, paidLeaveDays: 1.5, bonus: "0", otherDeduction: "0" }] });
  });

  it.each([
    ["مرخصی", "0.3", "مقدار باید مضربی از ۰٫۵ باشد: 0.3"],
    ["اضافه‌کار (ساعت)", "1.1", "مقدار باید مضربی از ۰٫۲۵ باشد: 1.1"],
    ["شبکاری", "۰٫۳", "مقدار باید مضربی از ۰٫۲۵ باشد: ۰٫۳"],
  ])("refuses %s of %j, off its step, with a message and saves nothing", async (label, typed, message) => {
    stubApi("get", "/payroll/attendance", sheet);
    const puts = stubApi("put", "/payroll/attendance", {});
    const { user } = renderPage();
    const box = await screen.findByLabelText(`${label} سارا`);
    await user.clear(box);
    await user.type(box, typed);
    expect(screen.getByText(message)).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "ذخیره کارکرد" }));
    await new Promise((r) => setTimeout(r, 50));
    expect(puts).toHaveLength(0);
  });

  it("blocks the save on a refused number", async () => {
    stubApi("get", "/payroll/attendance", sheet);
    const puts = stubApi("put", "/payroll/attendance", {});
    const { user } = renderPage();
    await user.clear(await screen.findByLabelText("غیبت سارا"));
    await user.type(screen.getByLabelText("غیبت سارا"), "1.5");
    await user.click(screen.getByRole("button", { name: "ذخیره کارکرد" }));
    await new Promise((r) => setTimeout(r, 50));
    expect(puts).toHaveLength(0);
  });
});
