import { beforeEach, describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { HttpResponse } from "msw";
import { renderWithProviders, stubApi } from "@/test";
import { RefusalScope, ToastProvider } from "@/frame/ui";
import { NewConnectionPage, toggleSyncField, typedPercentToBp, typedCount, SYNC_FIELDS } from "./index";

describe("typed options", () => {
  it.each([
    ["5.5", 550],
    ["-3", -300],
    ["", 0],
    ["۵٫۵", 550],
    ["۵", 500],
    ["5-", null],
    ["abc", null],
  ])("percent %j → %j basis points", (text, bp) => {
    expect(typedPercentToBp(text)).toBe(bp);
  });

  it.each([
    ["۱۲", 12],
    ["", 0],
    ["-2", null],
  ])("safety stock %j → %j", (text, n) => {
    expect(typedCount(text)).toBe(n);
  });

  it("the first untick starts from all seven fields; unticking the last one means all again", () => {
    const all = SYNC_FIELDS.map((f) => f.key);
    expect(toggleSyncField(undefined, "images")).toEqual(all.filter((k) => k !== "images"));
    expect(toggleSyncField([], "name")).toEqual(all.filter((k) => k !== "name"));
    expect(toggleSyncField(["price"], "price")).toEqual([]);
    expect(toggleSyncField(["price"], "stock")).toEqual(["price", "stock"]);
  });
});

const render = () =>
  renderWithProviders(
    <ToastProvider>
      {/* The frame holds a refusal scope around every page. */}
      <RefusalScope>
        <NewConnectionPage />
      </RefusalScope>
    </ToastProvider>,
  );

beforeEach(() => {
  stubApi("get", "/inventory/warehouses", [{ id: "w1", code: "1", name: "انبار مرکزی", isActive: true }]);
  stubApi("get", "/price-levels", []);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/item-categories", []);
});

describe("/integrations/new", () => {
  it("an unreachable site still preselects the recommended kind; the address asked in step 2 stays while typed", async () => {
    const detect = stubApi("post", "/integrations/detect", { reachable: false, type: "unknown", recommended: "wordpress-plugin" });
    const { user } = render();
    await user.type(screen.getByLabelText("نشانی سایت شما (اختیاری)"), "shop");
    await user.click(screen.getByRole("button", { name: "تشخیص خودکار" }));
    expect(await screen.findByText("سایت در دسترس نبود؛ نوع اتصال را دستی انتخاب کنید.")).toBeInTheDocument();
    expect(detect[0].body).toEqual({ url: "shop" });
    expect(screen.getByRole("button", { name: /وردپرس \/ ووکامرس/ })).toHaveAttribute("aria-pressed", "true");
    // Clear the address so step 2 asks for it.
    await user.clear(screen.getByLabelText("نشانی سایت شما (اختیاری)"));
    await user.click(screen.getByRole("button", { name: "ادامه" }));
    const field = screen.getByLabelText("نشانی سایت");
    expect(screen.getByRole("button", { name: "ساخت اتصال" })).toBeDisabled();
    await user.type(field, "shop.example");
    expect(screen.getByLabelText("نشانی سایت")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "ساخت اتصال" })).toBeEnabled();
  });

  it("a marketplace without a token sends no secrets, with the typed percentages and field choices", async () => {
    const create = stubApi("post", "/integrations/connections", { id: "c9", kind: "digikala", name: "دیجی‌کالا", label: "دیجی‌کالا", siteUrl: null, status: "active", lastSyncAt: null, lastError: null, apiKey: { token: "kv_sec_x" } });
    const { user } = render();
    await user.click(screen.getByRole("button", { name: /دیجی‌کالا/ }));
    await user.click(screen.getByRole("button", { name: "ادامه" }));
    await user.type(screen.getByLabelText("درصد افزایش/کاهش قیمت"), "۵٫۵");
    await user.type(screen.getByLabelText("کارمزد بازارگاه (درصد)"), "5-");
    expect(await screen.findByText("عدد نامعتبر: 5-")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "ساخت اتصال" })).toBeDisabled();
    await user.clear(screen.getByLabelText("کارمزد بازارگاه (درصد)"));
    await user.type(screen.getByLabelText("کارمزد بازارگاه (درصد)"), "8");
    await user.click(screen.getByRole("checkbox", { name: "عکس‌ها" }));
    await user.click(screen.getByRole("checkbox", { name: "انبار مرکزی" }));
    await user.click(screen.getByRole("button", { name: "ساخت اتصال" }));
    await screen.findByText(/کالاهای انتخابی در صف ارسال به دیجی‌کالا قرار گرفتند/);
    expect(create[0].body).toEqual({
      kind: "digikala",
      siteUrl: null,
      options: {
        currency: "IRT",
        orderMode: "order",
        priceAdjustBp: 550,
        commissionBp: 800,
        syncFields: ["name", "description", "price", "stock", "categories", "attributes"],
        warehouseIds: ["w1"],
      },
    });
    expect(screen.queryByText("ارسال برای برنامه‌نویس سایت")).not.toBeInTheDocument();
  });

  it("a marketplace with a token sends it as live secrets", async () => {
    const create = stubApi("post", "/integrations/connections", { id: "c9", kind: "basalam", name: "b", label: "باسلام", siteUrl: null, status: "active", lastSyncAt: null, lastError: null });
    const { user } = render();
    await user.click(screen.getByRole("button", { name: /باسلام/ }));
    await user.click(screen.getByRole("button", { name: "ادامه" }));
    await user.type(screen.getByLabelText("نشانی API"), "https://api.basalam.example");
    await user.type(screen.getByLabelText("توکن فروشنده"), "tok");
    await user.click(screen.getByRole("button", { name: "ساخت اتصال" }));
    await waitFor(() => expect(create).toHaveLength(1));
    expect((create[0].body as { secrets: unknown }).secrets).toEqual({ mode: "live", apiBase: "https://api.basalam.example", token: "tok" });
  });

  it("a plug-in asks for one code on entering step 3, a new one on request, and waits until active", async () => {
    stubApi("post", "/integrations/connections", { id: "c1", kind: "woocommerce", name: "سایت", label: "وردپرس / ووکامرس", siteUrl: "https://shop.example", status: "pending", lastSyncAt: null, lastError: null });
    let n = 0;
    const codes = stubApi("post", "/integrations/connections/c1/code", () => ({ code: `CODE${++n}`, expiresAt: "2026-12-16T10:00:00Z" }));
    stubApi("get", "/integrations/connections", [{ id: "c1", kind: "woocommerce", name: "سایت", label: "", siteUrl: null, status: "pending", lastSyncAt: null, lastError: null }]);
    const { user } = render();
    await user.type(screen.getByLabelText("نشانی سایت شما (اختیاری)"), "https://shop.example");
    await user.click(screen.getByRole("button", { name: /وردپرس \/ ووکامرس/ }));
    await user.click(screen.getByRole("button", { name: "ادامه" }));
    expect(screen.queryByLabelText("نشانی سایت")).not.toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "ساخت اتصال" }));
    expect(await screen.findByText("CODE1")).toBeInTheDocument();
    expect(codes).toHaveLength(1);
    expect(screen.getByText("در انتظار وارد کردن کد در سایت…")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تست و اولین همگام‌سازی" })).toBeDisabled();
    expect(screen.getByRole("link", { name: "دانلود افزونه" })).toHaveAttribute("href", expect.stringContaining("kelvaro-connect-woocommerce.zip"));
    await user.click(screen.getByRole("button", { name: "کد جدید" }));
    expect(await screen.findByText("CODE2")).toBeInTheDocument();
    expect(codes).toHaveLength(2);
  });

  it("custom API shows the key once with samples; the test shows the reply in red when not ok", async () => {
    stubApi("post", "/integrations/connections", { id: "c2", kind: "custom-api", name: "api", label: "سایت اختصاصی (API)", siteUrl: null, status: "active", lastSyncAt: null, lastError: null, apiKey: { token: "kv_sec_abc.def" } });
    stubApi("post", "/integrations/connections/c2/test", { ok: false, message: "پاسخی نیامد" });
    const share = stubApi("post", "/integrations/connections/c2/share", { url: "https://app.example/connect/developer#x", expiresAt: "2026-12-19T10:00:00Z" });
    const { user } = render();
    await user.click(screen.getByRole("button", { name: /سایت اختصاصی/ }));
    await user.click(screen.getByRole("button", { name: "ادامه" }));
    await user.click(screen.getByRole("button", { name: "ساخت اتصال" }));
    expect(await screen.findByText("kv_sec_abc.def")).toBeInTheDocument();
    expect(screen.getByRole("tab", { name: "cURL" })).toHaveAttribute("aria-selected", "true");
    await user.click(screen.getByRole("button", { name: "تست و اولین همگام‌سازی" }));
    expect(await screen.findByText("پاسخی نیامد")).toHaveClass("text-red-600");
    await user.click(screen.getByRole("button", { name: "ساخت لینک" }));
    expect(await screen.findByText("https://app.example/connect/developer#x")).toBeInTheDocument();
    expect(share[0].body).toEqual({ days: 3 });
    expect(screen.getByRole("link", { name: "رفتن به صفحه اتصال" })).toHaveAttribute("href", "/integrations/connection?id=c2");
    const stored = [window.localStorage, window.sessionStorage].flatMap((s) => Object.keys(s).map((k) => s.getItem(k) ?? ""));
    expect(stored.some((v) => v.includes("kv_sec_abc"))).toBe(false);
  });

  it("a failed read of the warehouses is said with \"تلاش دوباره\", which asks again", async () => {
    let fail = true;
    const calls = stubApi("get", "/inventory/warehouses", () => (fail ? HttpResponse.json({ message: "x" }, { status: 500 }) : [{ id: "w1", code: "1", name: "انبار مرکزی", isActive: true }]));
    const { user } = render();
    await user.click(screen.getByRole("button", { name: /دیجی‌کالا/ }));
    await user.click(screen.getByRole("button", { name: "ادامه" }));
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent("خطای سرور؛ دوباره تلاش کنید");
    fail = false;
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByRole("checkbox", { name: "انبار مرکزی" })).toBeInTheDocument();
    expect(calls.length).toBeGreaterThan(1);
  });
});
