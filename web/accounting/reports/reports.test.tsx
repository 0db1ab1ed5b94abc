import { afterEach, describe, expect, it, vi } from "vitest";
import { render, screen, waitFor, within } from "@testing-library/react";
import { HttpResponse } from "msw";
import { ToastProvider, isoDaysFromToday, todayIso } from "@/frame/ui";
import { jalaliYear, toPersianDigits } from "@/framework/value";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { captureDownloads } from "@/test/browser";
import { ReportRunner, ReportsPage, formatReportCell, type ReportDef, type ReportResult } from "./index";

afterEach(() => vi.restoreAllMocks());

const catalog: ReportDef[] = [
  { key: "sales-daily", title: "فروش روزانه", group: "sales", params: ["to", "from", "unknown"] },
  { key: "stock-value", title: "ارزش کالاها", group: "inventory", params: ["categoryId", "year", "quarter"] },
  { key: "misc", title: "گزارش دیگر", group: "custom", params: [] },
];

const result: ReportResult = {
  title: "فروش روزانه",
  columns: [
    { key: "day", label: "روز", type: "date" },
    { key: "total", label: "جمع فروش", type: "money" },
    { key: "share", label: "سهم", type: "percent" },
  ],
  rows: [{ day: "2026-04-21", total: "-1500", share: 12.34 }],
  totals: { day: "2026-04-21", total: "-1500" },
};

function renderRunner(reportKey: string) {
  return renderWithProviders(
    <ToastProvider>
      <ReportRunner reportKey={reportKey} />
    </ToastProvider>,
  );
}

describe("formatReportCell", () => {
  it.each([
    [{ type: "money" }, "-1500", "-۱٬۵۰۰"],
    [{ type: "qty" }, "2.500", "۲٫۵"],
    [{ type: "date" }, "2026-04-21T10:00:00Z", "۱۴۰۵/۰۲/۰۱"],
    [{ type: "int" }, 42, "۴۲"],
    [{ type: "percent" }, 12.34, "۱۲٫۳٪"],
    [{ type: "percent" }, "7", "۷٫۰٪"],
    [{ type: "text" }, "تهران", "تهران"],
    [{ type: "chart" }, 5, "5"],
    [{ type: "money" }, null, "—"],
    [{ type: "text" }, "", "—"],
  ])("%o of %o shows %s", (column, value, text) => {
    const { container } = render(<>{formatReportCell(column, value)}</>);
    expect(container.textContent).toBe(text);
  });

  it("shows a negative money cell in red", () => {
    render(<>{formatReportCell({ type: "money" }, "-1500")}</>);
    expect(screen.getByText("-۱٬۵۰۰")).toHaveClass("text-red-600");
  });
});

describe("report catalogue", () => {
  it("puts the permitted fixed links first and groups by first appearance", async () => {
    stubApi("get", "/reports", catalog);
    renderWithProviders(<ReportsPage />);
    await screen.findByText("فروش روزانه");
    expect(screen.getAllByRole("heading", { level: 2 }).map((h) => h.textContent)).toEqual(["مالی", "انبار", "فروش", "custom"]);
    const stock = screen.getByRole("heading", { name: "انبار" }).closest("section")!;
    expect(within(stock).getAllByRole("link").map((a) => a.getAttribute("href"))).toEqual(["/inventory/stock", "/report?key=stock-value"]);
  });

  it.each([
    [["inventory.read"], ["انبار", "فروش", "custom"]],
    [["reports.accounting"], ["مالی", "فروش", "انبار", "custom"]],
  ])("with %o shows the groups %o", async (permissions, groups) => {
    stubApi("get", "/reports", catalog);
    renderWithProviders(<ReportsPage />, { tenant: testTenantContext({ me: { permissions, mode: "accountant", role: "x" } }) });
    await screen.findByText("فروش روزانه");
    expect(screen.getAllByRole("heading", { level: 2 }).map((h) => h.textContent)).toEqual(groups);
  });

  it("shows a failed catalogue as an error without the fixed links", async () => {
    stubError("get", "/reports", 500, { message: "سرویس در دسترس نیست" });
    renderWithProviders(<ReportsPage />);
    await screen.findByText("سرویس در دسترس نیست");
    expect(screen.queryByRole("link")).toBeNull();
  });
});

describe("report runner", () => {
  it("sends the date range by default, leaves a cleared date out, and draws the totals row", async () => {
    stubApi("get", "/reports", catalog);
    const runs = stubApi("get", "/reports/run/:key", result);
    const { user } = renderRunner("sales-daily");
    await screen.findByRole("heading", { name: "فروش روزانه", level: 1 });
    expect(Object.fromEntries(runs[0].url.searchParams)).toEqual({ from: isoDaysFromToday(-30), to: todayIso() });
    const totals = screen.getByText("جمع").closest("tr")!;
    expect(within(totals).getAllByRole("cell").map((c) => c.textContent)).toEqual(["جمع", "-۱٬۵۰۰", ""]);
    await user.clear(screen.getByLabelText("از تاریخ"));
    await waitFor(() => expect(Object.fromEntries(runs.at(-1)!.url.searchParams)).toEqual({ to: todayIso() }));
  });

  it("offers this Jalali year and two before, sends year and quarter and no category for همه", async () => {
    stubApi("get", "/reports", catalog);
    stubApi("get", "/item-categories", [{ id: "g1", name: "لبنیات" }]);
    const runs = stubApi("get", "/reports/run/:key", { ...result, rows: [] });
    renderRunner("stock-value");
    await screen.findByText("داده‌ای برای این بازه وجود ندارد");
    const year = jalaliYear(new Date());
    expect([...screen.getByLabelText("سال").querySelectorAll("option")].map((o) => o.textContent)).toEqual(
      [year, year - 1, year - 2].map((y) => toPersianDigits(y)),
    );
    const sent = Object.fromEntries(runs[0].url.searchParams);
    expect(Object.keys(sent)).toEqual(["year", "quarter"]);
    expect(sent.year).toBe(String(year));
  });

  it("runs an unknown key without parameters and shows a failed catalogue on the runner", async () => {
    stubApi("get", "/reports", catalog);
    const runs = stubApi("get", "/reports/run/:key", result);
    const first = renderRunner("not-listed");
    await screen.findByRole("heading", { name: "فروش روزانه", level: 1 });
    expect(runs[0].url.pathname).toMatch(/\/reports\/run\/not-listed$/);
    expect(runs[0].url.search).toBe("");
    first.unmount();

    stubError("get", "/reports", 500, { message: "فهرست گزارش‌ها خوانده نشد" });
    renderRunner("sales-daily");
    await screen.findByText("فهرست گزارش‌ها خوانده نشد");
    expect(screen.queryByText("داده‌ای برای این بازه وجود ندارد")).toBeNull();
    expect(runs).toHaveLength(1);
  });

  it("saves the export as the key's file and saves nothing when it is refused", async () => {
    const downloads = captureDownloads();
    try {
      stubApi("get", "/reports", catalog);
      stubApi("get", "/reports/run/:key", result);
      const refused = stubError("get", "/reports/run/:key/xlsx", 403, { message: "اجازه خروجی ندارید" });
      const { user } = renderRunner("sales-daily");
      await user.click(await screen.findByRole("button", { name: "خروجی Excel" }));
      await screen.findByText("اجازه خروجی ندارید");
      expect(downloads.saved).toEqual([]);
      expect(refused[0].url.searchParams.get("to")).toBe(todayIso());
      expect(refused[0].headers.get("authorization")).toBe("Bearer access-1");

      stubApi("get", "/reports/run/:key/xlsx", () => new HttpResponse("xlsx-bytes", { status: 200 }));
      await user.click(screen.getByRole("button", { name: "خروجی Excel" }));
      await waitFor(() => expect(downloads.saved.map((f) => f.name)).toEqual(["sales-daily.xlsx"]));
    } finally {
      downloads.restore();
    }
  });

  it("shows a failed run with a retry", async () => {
    stubApi("get", "/reports", catalog);
    stubError("get", "/reports/run/:key", 500, { message: "اجرای گزارش ناموفق بود" });
    renderRunner("sales-daily");
    await screen.findByText("اجرای گزارش ناموفق بود");
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent("گزارش");
  });
});
