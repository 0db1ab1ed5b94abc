import { describe, expect, it } from "vitest";
import { screen, waitFor, within, fireEvent } from "@testing-library/react";
import { HelpProvider } from "@/frame/search";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { EDITION } from "@/frame/menu";
import { chartGeometry, DashboardPage, quickAccess, SalesChartWidget } from "./index";

function renderPage(tenant = testTenantContext()) {
  return renderWithProviders(
    <ToastProvider>
      <HelpProvider>
        <DashboardPage />
      </HelpProvider>
    </ToastProvider>,
    { tenant },
  );
}

const steps = (open: string[]) =>
  ["items", "first-sale", "a", "b"].map((id) => ({ id, title: `گام ${id}`, body: `شرح ${id}`, href: null, done: !open.includes(id) }));

describe("chart geometry", () => {
  it.each([
    [1, 592, [0, 0, 0]],
    [30, 592 / 30, [0, 15, 29]],
  ])("%i points: slot width and axis texts", (n, slot, ticks) => {
    const g = chartGeometry(Array.from({ length: n }, (_, i) => String((i + 1) * 100)));
    expect(g.slot).toBeCloseTo(slot);
    expect(g.ticks).toEqual(ticks);
    // Time runs right to left: the last (newest) point at the left, the first at the right.
    const inset = (slot - Math.max(2, slot - 2)) / 2;
    const last = g.bars[n - 1]!;
    expect(last.top).toBe(8);
    expect(last.x).toBeCloseTo(4 + inset);
    expect(g.bars[0]!.x).toBeCloseTo(4 + (n - 1) * slot + inset);
  });

  it("draws nothing for zero or negative amounts and leaves them out of the total", () => {
    const g = chartGeometry(["0", "-500", "900719925474099300", "100"]);
    expect(g.bars.map((b) => b !== null)).toEqual([false, false, true, true]);
    expect(g.total).toBe(900719925474099400n);
    expect(chartGeometry(["0", "0"]).total).toBe(0n);
  });
});

describe("the chart's axis", () => {
  it("reads right to left in the page's small text: the first day at the right, the newest at the left", () => {
    const days = ["2025-03-21", "2025-03-22", "2025-03-23"].map((date, i) => ({ date, amount: String((i + 1) * 100), count: 1 }));
    const { container } = renderWithProviders(<SalesChartWidget points={days} />);
    const ticks = [...container.querySelectorAll<HTMLElement>("[data-tick]")];
    expect(ticks.map((t) => t.textContent)).toEqual(["۰۱/۰۱", "۰۱/۰۲", "۰۱/۰۳"]);
    const left = ticks.map((t) => parseFloat(t.style.left));
    expect(left[0]).toBeGreaterThan(left[1]);
    expect(left[1]).toBeGreaterThan(left[2]);
    // HTML text at the body's small size, not SVG text shrunk with the drawing.
    for (const t of ticks) {
      expect(t.tagName).toBe("SPAN");
      expect(t.parentElement).toHaveClass("text-sm");
    }
    const bars = [...container.querySelectorAll<SVGPathElement>("[data-bar]")];
    const barX = (i: number) => parseFloat(bars[i].getAttribute("d")!.slice(1));
    expect(barX(0)).toBeGreaterThan(barX(2));
  });
});

describe("dashboard", () => {
  it("shows the widgets, the chart total and the raw negative in the table view", async () => {
    stubApi("get", "/help/onboarding", { dismissed: true, total: 0, done: 0, steps: [] });
    stubApi("get", "/dashboard", [
      { widget: "sales-today", size: "sm", data: { amount: "1500000", count: 3, yesterday: "200" } },
      { widget: "sales-chart", size: "lg", data: [
        { date: "2025-03-21", amount: "1000", count: 1 },
        { date: "2025-03-22", amount: "-400", count: 1 },
      ] },
      { widget: "sales-hourly", size: "md", data: [{ hour: 23, amount: "5", count: 1 }] },
      { widget: "custom", data: { kind: "stat", title: "کارت سفارشی", value: "12", money: false, href: "https://evil.example" } },
      { widget: "nothing", data: { title: "بی‌نوع" } },
    ]);
    const { user } = renderPage();
    expect(await screen.findByText("فروش امروز")).toBeInTheDocument();
    expect(screen.getByText("۱٬۵۰۰٬۰۰۰")).toBeInTheDocument();
    expect(screen.getByText("جمع ۳۰ روز: ۱٬۰۰۰ ریال")).toBeInTheDocument();
    expect(screen.getByRole("img", { name: "نمودار فروش روزانه ۳۰ روز اخیر" })).toBeInTheDocument();
    const card = screen.getByText("کارت سفارشی").closest("div")!.parentElement!;
    expect(within(card).queryByRole("link")).toBeNull();
    expect(screen.queryByText("بی‌نوع")).toBeNull();

    const hourly = screen.getByRole("img", { name: "نمودار فروش امروز به تفکیک ساعت" });
    fireEvent.mouseEnter(hourly.querySelector("[data-slot='0']")!);
    expect(screen.getByRole("tooltip")).toHaveTextContent("ساعت ۲۳ تا ۰۰");

    await user.click(screen.getAllByRole("button", { name: "نمای جدولی" })[0]);
    expect(screen.getByText("-۴۰۰")).toBeInTheDocument();
  });

  it("shows the failed widget list as an error with retry", async () => {
    stubApi("get", "/help/onboarding", { dismissed: true, total: 0, done: 0, steps: [] });
    stubError("get", "/dashboard", 500, { message: "خطای سرور" });
    const { user } = renderPage();
    const alert = await screen.findByRole("alert");
    stubApi("get", "/dashboard", []);
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    await waitFor(() => expect(screen.queryByRole("alert")).toBeNull());
  });

  it("shows the guide's progress and loads demo data with the edition's term", async () => {
    stubApi("get", "/help/onboarding", { dismissed: false, total: 8, done: 3, steps: steps(["items", "first-sale"]) });
    stubApi("get", "/dashboard", []);
    stubApi("get", "/tenant", testTenantContext());
    const demo = stubApi("post", "/tenant/demo", { items: 5, invoices: 2 });
    const { user } = renderPage();
    const bar = await screen.findByRole("progressbar", { name: "پیشرفت راه‌اندازی" });
    expect(bar).toHaveAttribute("aria-valuenow", "38");
    await user.click(screen.getByRole("button", { name: "بارگذاری داده نمونه" }));
    expect(await screen.findByText(`داده نمونه بارگذاری شد: ۵ ${EDITION.terminology.items} و ۲ فاکتور`)).toBeInTheDocument();
    expect(demo).toHaveLength(1);
  });

  it.each([
    ["items done", ["first-sale"], testTenantContext()],
    ["no settings.manage", ["items", "first-sale"], testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "x" } } as never)],
  ])("offers no demo data when %s", async (_n, open, tenant) => {
    stubApi("get", "/help/onboarding", { dismissed: false, total: 4, done: 4 - open.length, steps: steps(open) });
    stubApi("get", "/dashboard", []);
    renderPage(tenant);
    expect(await screen.findByText("گام items")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "بارگذاری داده نمونه" })).toBeNull();
  });
});

describe("quick access", () => {
  it("replaces a top entry by its children and skips the home page", () => {
    const tiles = quickAccess([
      { id: "home", label: "خانه", href: "/" },
      { id: "g", label: "گروه", href: "/g", children: [{ id: "c1", label: "یک", href: "/c1" }, { id: "c2", label: "دو" }] },
      { id: "p", label: "صفحه", href: "/p" },
    ]);
    expect(tiles.map((t) => t.id)).toEqual(["c1", "p"]);
  });
});
