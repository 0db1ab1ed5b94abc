import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { currentJalaliMonth } from "@/framework/value";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { nav } from "@/test/browser";
import { RunsPage } from "./index";

vi.mock("next/navigation", async () => (await import("@/test/browser")).navigationMock);
afterEach(() => vi.restoreAllMocks());

const slip = (id: string, net: string) => ({
  employeeId: id, code: id, name: "کارمند " + id, workDays: 30, gross: net, insEmployee: "1", tax: "0", deductions: "1", net, insEmployer: "3",
});

function renderPage() {
  return renderWithProviders(<ToastProvider><RunsPage /></ToastProvider>, { tenant: testTenantContext() });
}

describe("payroll runs", () => {
  it("totals the preview exactly and finalises the month", async () => {
    const { year, month } = currentJalaliMonth();
    const previews = stubApi("get", "/payroll/preview", { warnings: ["حکم کارمند ۳ ثبت نشده"], slips: [slip("1", "9007199254740993"), slip("2", "7")] });
    stubApi("get", "/payroll/runs", []);
    const posts = stubApi("post", "/payroll/runs", { id: "r5" });
    const { user } = renderPage();
    await screen.findByText("حکم کارمند ۳ ثبت نشده");
    expect(previews[0].url.searchParams.get("month")).toBe(String(month));
    const total = screen.getByText("جمع").closest("tr")!;
    expect(total.textContent).toContain("۹٬۰۰۷٬۱۹۹٬۲۵۴٬۷۴۱٬۰۰۰");
    await user.click(screen.getByRole("button", { name: "ثبت قطعی و صدور سند" }));
    await screen.findByText("لیست حقوق و سند حسابداری ثبت شد");
    expect(posts[0].body).toEqual({ year, month });
    expect(nav.history.at(-1)).toEqual({ how: "push", href: "/payroll/run?id=r5" });
  });

  it("links to the month's final run instead of finalising again", async () => {
    const { year, month } = currentJalaliMonth();
    stubApi("get", "/payroll/preview", { warnings: [], slips: [slip("1", "5")] });
    stubApi("get", "/payroll/runs", [{ id: "r1", number: 3, kind: "monthly", year, month, status: "final", _count: { slips: 1 }, gross: "5", net: "5" }]);
    renderPage();
    await screen.findByText(/ثبت شده است؛ مشاهده/);
    await waitFor(() => expect(screen.queryByRole("button", { name: "ثبت قطعی و صدور سند" })).toBeNull());
    expect(screen.getByText("قطعی")).toBeInTheDocument();
  });

  it("offers finalising only once the runs were read: not while they load, and then not for a month already final", async () => {
    const { year, month } = currentJalaliMonth();
    stubApi("get", "/payroll/preview", { warnings: ["پیش‌نمایش آماده است"], slips: [slip("1", "5")] });
    let answer!: (runs: unknown[]) => void;
    stubApi("get", "/payroll/runs", () => new Promise((resolve) => (answer = resolve)));
    renderPage();
    await screen.findByText("پیش‌نمایش آماده است");
    expect(screen.queryByRole("button", { name: "ثبت قطعی و صدور سند" })).toBeNull();
    answer([{ id: "r1", number: 3, kind: "monthly", year, month, status: "final", _count: { slips: 1 }, gross: "5", net: "5" }]);
    await screen.findByText(/ثبت شده است؛ مشاهده/);
    expect(screen.queryByRole("button", { name: "ثبت قطعی و صدور سند" })).toBeNull();
  });

  it("offers no finalising while the runs failed to read, and offers it after a good retry", async () => {
    const { year, month } = currentJalaliMonth();
    stubApi("get", "/payroll/preview", { warnings: ["پیش‌نمایش آماده است"], slips: [slip("1", "5")] });
    stubError("get", "/payroll/runs", 500, { message: "خطای سرور" });
    const posts = stubApi("post", "/payroll/runs", { id: "r6" });
    const { user } = renderPage();
    await screen.findByText("پیش‌نمایش آماده است");
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "ثبت قطعی و صدور سند" })).toBeNull();

    stubApi("get", "/payroll/runs", []);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    await user.click(await screen.findByRole("button", { name: "ثبت قطعی و صدور سند" }));
    await screen.findByText("لیست حقوق و سند حسابداری ثبت شد");
    expect(posts.map((p) => p.body)).toEqual([{ year, month }]);
  });
});
