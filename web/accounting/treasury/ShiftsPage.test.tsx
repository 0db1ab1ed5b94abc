import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { ShiftsPage, shiftDifference, type CashShift, type ShiftReport } from "./index";

function renderPage() {
  return renderWithProviders(
    <ToastProvider>
      <ShiftsPage />
    </ToastProvider>,
  );
}

const openShift: CashShift = {
  id: "s1",
  number: 12,
  cashBoxId: "c2",
  openedAt: "2026-04-21T08:30:00Z",
  closedAt: null,
  expectedCash: null,
  countedCash: null,
  difference: null,
};

const report: ShiftReport = {
  sales: { count: 4, total: "900000" },
  returns: { count: 1, total: "100000" },
  expectedCash: "500000",
  byMethod: { cash: { receipt: "800000", payment: "300000" }, wallet: { receipt: "100000", payment: "0" } },
};

describe("cashier shifts", () => {
  it("opens on the first active box shown, with an emptied opening cash sent as 0", async () => {
    stubTreasury([cashBox("c1", "صندوق قدیمی", { isActive: false }), cashBox("c2", "صندوق سالن"), cashBox("c3", "صندوق دوم")]);
    stubApi("get", "/treasury/shifts/current");
    stubApi("get", "/treasury/shifts", []);
    const opens = stubApi("post", "/treasury/shifts", { id: "s1" });
    const { user } = renderPage();
    await waitFor(() => expect(screen.getByLabelText("صندوق")).toHaveDisplayValue("صندوق سالن"));
    expect(screen.queryByRole("option", { name: "صندوق قدیمی" })).toBeNull();
    await user.clear(screen.getByLabelText("موجودی اول شیفت"));
    await user.click(screen.getByRole("button", { name: "شروع شیفت" }));
    await screen.findByText("شیفت باز شد");
    expect(opens[0].body).toEqual({ cashBoxId: "c2", openingCash: "0" });
  });

  it("does not offer to open a shift while the current shift cannot be read", async () => {
    stubTreasury([cashBox("c1", "صندوق")]);
    stubError("get", "/treasury/shifts/current", 500, { message: "سرویس در دسترس نیست" });
    stubError("get", "/treasury/shifts", 500, { message: "فهرست خوانده نشد" });
    renderPage();
    await screen.findByText("سرویس در دسترس نیست");
    await screen.findByText("فهرست خوانده نشد");
    expect(screen.queryByRole("button", { name: "شروع شیفت" })).toBeNull();
    expect(screen.getAllByRole("button", { name: "تلاش دوباره" })).toHaveLength(2);
  });

  it("shows the running report and lists the open shift without figures", async () => {
    stubTreasury([cashBox("c2", "صندوق سالن")]);
    stubApi("get", "/treasury/shifts/current", openShift);
    stubApi("get", "/treasury/shifts", [openShift]);
    stubApi("get", "/treasury/shifts/:id/report", report);
    renderPage();
    expect(await screen.findByText("شیفت باز شماره ۱۲")).toBeInTheDocument();
    expect(await screen.findByText("فروش (۴ فاکتور)")).toBeInTheDocument();
    expect(screen.getByText("برگشتی (۱)")).toBeInTheDocument();
    expect(within(screen.getByText("wallet").closest("tr")!).getByText("۱۰۰٬۰۰۰")).toBeInTheDocument();
    const row = within(screen.getByText("باز").closest("tr")!).getAllByRole("cell").map((c) => c.textContent);
    expect(row[1]).toBe("صندوق سالن");
    expect(row.slice(4)).toEqual(["—", "—", "—"]);
  });

  it.each([
    ["500000", null],
    ["499000", "کسری صندوق: ۱٬۰۰۰ (سند خودکار صادر می‌شود)"],
    ["500500", "اضافه صندوق: ۵۰۰ (سند خودکار صادر می‌شود)"],
  ])("a count of %s shows %s", async (count, line) => {
    stubTreasury([cashBox("c2", "صندوق سالن")]);
    stubApi("get", "/treasury/shifts/current", openShift);
    stubApi("get", "/treasury/shifts", [openShift]);
    stubApi("get", "/treasury/shifts/:id/report", report);
    const closes = stubApi("post", "/treasury/shifts/:id/close", {});
    const { user } = renderPage();
    await screen.findByText("فروش (۴ فاکتور)");
    await user.click(screen.getByRole("button", { name: "بستن شیفت (Z-Report)" }));
    const dialog = await screen.findByRole("dialog", { name: "بستن شیفت" });
    const field = within(dialog).getByLabelText("نقد شمارش‌شده");
    await user.clear(field);
    await user.type(field, count);
    if (line === null) expect(within(dialog).queryByText(/کسری|اضافه/)).toBeNull();
    else expect(within(dialog).getByText(/کسری|اضافه/).textContent).toBe(line);
    await user.click(within(dialog).getByRole("button", { name: "بستن و ثبت" }));
    await screen.findByText("شیفت بسته شد");
    expect(closes[0].body).toEqual({ countedCash: count });
  });

  it("shows the whole expected cash short for an emptied count and sends 0", async () => {
    expect(shiftDifference(null, "500000")).toBe(-500000n);
    stubTreasury([cashBox("c2", "صندوق سالن")]);
    stubApi("get", "/treasury/shifts/current", openShift);
    stubApi("get", "/treasury/shifts", [openShift]);
    stubApi("get", "/treasury/shifts/:id/report", report);
    const closes = stubError("post", "/treasury/shifts/:id/close", 400, { message: "شیفت قبلاً بسته شده" });
    const { user } = renderPage();
    await screen.findByText("فروش (۴ فاکتور)");
    await user.click(screen.getByRole("button", { name: "بستن شیفت (Z-Report)" }));
    const dialog = await screen.findByRole("dialog", { name: "بستن شیفت" });
    await user.clear(within(dialog).getByLabelText("نقد شمارش‌شده"));
    expect(within(dialog).getByText(/کسری/).textContent).toBe("کسری صندوق: ۵۰۰٬۰۰۰ (سند خودکار صادر می‌شود)");
    await user.click(within(dialog).getByRole("button", { name: "بستن و ثبت" }));
    await screen.findByText("شیفت قبلاً بسته شده");
    expect(closes[0].body).toEqual({ countedCash: "0" });
    expect(screen.getByRole("dialog", { name: "بستن شیفت" })).toBeInTheDocument();
  });
});
