import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { ToastProvider } from "@/frame/ui";
import { nav } from "@/test/browser";
import { ConnectionPage } from "./index";

vi.mock("next/navigation", async () => (await import("@/test/browser")).navigationMock);
afterEach(() => vi.restoreAllMocks());

const conn = (over: Record<string, unknown> = {}) => ({
  id: "c1",
  kind: "woocommerce",
  name: "سایت من",
  label: "وردپرس / ووکامرس",
  siteUrl: "https://shop.example",
  status: "active",
  lastSyncAt: null,
  lastError: null,
  options: { currency: "IRT", orderMode: "order", safetyStock: 2 },
  ...over,
});

beforeEach(() => {
  stubApi("get", "/inventory/warehouses", []);
  stubApi("get", "/price-levels", []);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/item-categories", []);
});

const render = (id = "c1") => {
  nav.set(`/integrations/connection?id=${id}`);
  return renderWithProviders(
    <ToastProvider>
      <ConnectionPage />
    </ToastProvider>,
  );
};

describe("/integrations/connection", () => {
  it("an unknown id shows that the connection was not found", async () => {
    stubApi("get", "/integrations/connections", [conn()]);
    render("zz");
    expect(await screen.findByText("اتصال یافت نشد")).toBeInTheDocument();
  });

  it("shows the site address in the header as it is, scheme and all", async () => {
    stubApi("get", "/integrations/connections", [conn({ siteUrl: "https://shop.example/store" })]);
    render();
    await screen.findByRole("heading", { name: "سایت من" });
    expect(screen.getByText("https://shop.example/store")).toBeInTheDocument();
  });

  it.each([
    ["opencart", false, false, ["تنظیمات", "لاگ همگام‌سازی"]],
    ["digikala", true, true, ["تنظیمات", "لاگ همگام‌سازی"]],
    ["woocommerce", true, true, ["تنظیمات", "لاگ همگام‌سازی", "گزارش اختلاف", "تطبیق کالاهای سایت"]],
    ["torob", false, false, ["تنظیمات", "لاگ همگام‌سازی"]],
  ])("%s: full sync %s, order poll %s, tabs", async (kind, sync, poll, tabs) => {
    stubApi("get", "/integrations/connections", [conn({ kind })]);
    render();
    await screen.findByRole("heading", { name: "سایت من" });
    expect(screen.getByRole("button", { name: "تست اتصال" })).toBeInTheDocument();
    expect(!!screen.queryByRole("button", { name: "همگام‌سازی کامل" })).toBe(sync);
    expect(!!screen.queryByRole("button", { name: "دریافت سفارش‌ها" })).toBe(poll);
    expect(screen.getAllByRole("tab").map((t) => t.textContent)).toEqual(tabs);
  });

  it.each(["universal-script", "custom-api", "torob", "woocommerce"])("%s: a failed category read is said with a retry, not drawn as no categories", async (kind) => {
    stubApi("get", "/integrations/connections", [conn({ kind })]);
    stubError("get", "/item-categories", 500, { message: "خطای سرور" });
    render();
    const legend = await screen.findByText("فقط این گروه‌ها روی سایت (خالی = همه)");
    const group = legend.closest("fieldset")!;
    expect(await within(group).findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });

  it("keeps typed options over a refetch of the list and saves them; pause refetches the list", async () => {
    const list = stubApi("get", "/integrations/connections", [conn()]);
    const patch = stubApi("patch", "/integrations/connections/c1", {});
    const { user } = render();
    const stock = await screen.findByLabelText("ذخیره ایمنی (عدد)");
    expect(stock).toHaveValue("2");
    await user.clear(stock);
    await user.type(stock, "۷");
    await user.click(screen.getByRole("button", { name: "توقف" }));
    expect(await screen.findByText("انجام شد")).toBeInTheDocument();
    await waitFor(() => expect(list.length).toBeGreaterThan(1));
    expect(patch[0].body).toEqual({ status: "paused" });
    expect(screen.getByLabelText("ذخیره ایمنی (عدد)")).toHaveValue("۷");
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    expect(await screen.findByText("ذخیره شد؛ همگام‌سازی کامل آغاز شد")).toBeInTheDocument();
    expect(patch[1].body).toEqual({ options: { currency: "IRT", orderMode: "order", safetyStock: 7 } });
  });

  it("offers resend only on dead or failed entries with an entity, and sends the filters", async () => {
    stubApi("get", "/integrations/connections", [conn()]);
    const logs = stubApi("get", "/integrations/connections/c1/logs", [
      { id: "l1", createdAt: "2026-12-16T08:00:00Z", direction: "out", message: null, action: "stock.push", attempts: 3, status: "dead", entityId: "i1" },
      { id: "l2", createdAt: "2026-12-16T08:00:00Z", direction: "in", message: "سفارش ۱۲", action: "order", attempts: 1, status: "error", entityId: null },
      { id: "l3", createdAt: "2026-12-16T08:00:00Z", direction: "in", message: "ok", action: "x", attempts: 1, status: "ok", entityId: "i2" },
    ]);
    const resend = stubApi("post", "/integrations/logs/l1/resend", {});
    const { user } = render();
    await user.click(await screen.findByRole("tab", { name: "لاگ همگام‌سازی" }));
    expect(await screen.findByText("stock.push (تلاش ۳)")).toBeInTheDocument();
    expect(screen.getByText("به سایت")).toBeInTheDocument();
    expect(screen.getAllByRole("button", { name: "ارسال مجدد" })).toHaveLength(1);
    await user.click(screen.getByRole("button", { name: "ارسال مجدد" }));
    expect(await screen.findByText("دوباره در صف قرار گرفت")).toBeInTheDocument();
    expect(resend).toHaveLength(1);
    expect(logs[0].url.search).toBe("");
    await user.selectOptions(screen.getByLabelText("وضعیت"), "dead");
    await waitFor(() => expect(logs.at(-1)!.url.searchParams.get("status")).toBe("dead"));
  });

  it("repairs every mismatch with nothing ticked, the ticked ones otherwise; numbers shown raw", async () => {
    stubApi("get", "/integrations/connections", [conn()]);
    stubApi("get", "/integrations/connections/c1/diff", {
      checked: 40,
      mismatches: [
        { itemId: "i1", name: "چای", sku: "T1", localPrice: "1250000", remotePrice: "1200000", localStock: 5, remoteStock: 5 },
        { itemId: "i2", name: "قهوه", sku: "C1", localPrice: "90000", remotePrice: "90000", localStock: 3, remoteStock: null },
      ],
    });
    const fix = stubApi("post", "/integrations/connections/c1/fix", {});
    const { user } = render();
    await user.click(await screen.findByRole("tab", { name: "گزارش اختلاف" }));
    await user.click(await screen.findByRole("button", { name: "بررسی اختلاف" }));
    expect(await screen.findByText("۱۲۵۰۰۰۰")).toBeInTheDocument();
    expect(screen.getByText("۱۲۰۰۰۰۰")).toHaveClass("text-red-600");
    expect(screen.getByText("—")).toHaveClass("text-red-600");
    await user.click(screen.getByRole("button", { name: "اصلاح همه" }));
    await waitFor(() => expect(fix).toHaveLength(1));
    expect(fix[0].body).toEqual({ itemIds: ["i1", "i2"] });
    await user.click(screen.getByRole("checkbox", { name: "انتخاب قهوه" }));
    await user.click(screen.getByRole("button", { name: "اصلاح ۱ مورد" }));
    await waitFor(() => expect(fix).toHaveLength(2));
    expect(fix[1].body).toEqual({ itemIds: ["i2"] });
  });

  it("preselects only confident matches with an item and confirms the ticked pairs", async () => {
    stubApi("get", "/integrations/connections", [conn()]);
    stubApi("get", "/integrations/connections/c1/match", [
      { remote: { remoteId: "r1", name: "چای سایت", sku: "T1" }, item: { id: "i1", name: "چای", code: "100" }, by: "sku", confident: true },
      { remote: { remoteId: "r2", name: "قهوه سایت", sku: "" }, item: { id: "i2", name: "قهوه", code: "101" }, by: "name", confident: false },
      { remote: { remoteId: "r3", name: "کیک", sku: "K" }, item: null, by: null, confident: false },
    ]);
    const confirm = stubApi("post", "/integrations/connections/c1/match", { matched: 2 });
    const { user } = render();
    await user.click(await screen.findByRole("tab", { name: "تطبیق کالاهای سایت" }));
    await user.click(await screen.findByRole("button", { name: "دریافت کالاهای سایت" }));
    const r2 = await screen.findByTestId("match-r2");
    expect(within(screen.getByTestId("match-r1")).getByRole("checkbox")).toBeChecked();
    expect(within(r2).getByRole("checkbox")).not.toBeChecked();
    expect(within(r2).getByText("نام (مشکوک)").className).toMatch(/amber/);
    expect(within(screen.getByTestId("match-r3")).queryByRole("checkbox")).toBeNull();
    expect(within(screen.getByTestId("match-r3")).getByText("بدون تطابق")).toBeInTheDocument();
    await user.click(within(r2).getByRole("checkbox"));
    await user.click(screen.getByRole("button", { name: "تأیید ۲ تطبیق" }));
    expect(await screen.findByText("۲ کالا متصل شد")).toBeInTheDocument();
    expect(confirm[0].body).toEqual({ pairs: [{ remoteId: "r1", itemId: "i1" }, { remoteId: "r2", itemId: "i2" }] });
  });

  it("deletes after confirmation and goes back to the overview", async () => {
    stubApi("get", "/integrations/connections", [conn({ kind: "torob" })]);
    const del = stubApi("delete", "/integrations/connections/c1", {});
    vi.spyOn(window, "confirm").mockReturnValue(true);
    const { user } = render();
    expect(await screen.findByText(/torob\.json\?key=…/)).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "حذف" }));
    await waitFor(() => expect(nav.history).toEqual([{ how: "replace", href: "/integrations" }]));
    expect(del).toHaveLength(1);
  });
});
