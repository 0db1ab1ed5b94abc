import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { renderWithProviders, stubApi } from "@/test";
import { ToastProvider } from "@/frame/ui";
import { DevelopersPage, splitOrigins } from "./index";

afterEach(() => vi.restoreAllMocks());

const catalog = {
  scopes: { "products:read": "خواندن کالا", "stock:read": "خواندن موجودی", "prices:read": "خواندن قیمت", "cart:write": "سبد خرید", "orders:write": "ثبت سفارش" },
  events: { "order.created": "سفارش جدید", "stock.changed": "تغییر موجودی" },
};

beforeEach(() => {
  stubApi("get", "/integrations/catalog", catalog);
});

const render = () =>
  renderWithProviders(
    <ToastProvider>
      <DevelopersPage />
    </ToastProvider>,
  );

describe("origins", () => {
  it.each([
    ["https://a.example, https://b.example", ["https://a.example", "https://b.example"]],
    ["  https://a.example\nhttps://b.example,,", ["https://a.example", "https://b.example"]],
    ["", []],
  ])("%j → %j", (text, list) => expect(splitOrigins(text)).toEqual(list));
});

describe("/integrations/developers", () => {
  it("a key switched to public loses other scopes, sends two origins and the folded rate, and is shown once", async () => {
    stubApi("get", "/integrations/webhooks", []);
    let keys: unknown[] = [];
    stubApi("get", "/integrations/api-keys", () => keys);
    const create = stubApi("post", "/integrations/api-keys", () => {
      keys = [{ id: "k1", name: "فروشگاه", kind: "public", prefix: "kv_pub_ab", scopes: ["products:read"], lastUsedAt: null }];
      return { token: "kv_pub_abcdef", kind: "public" };
    });
    const { user } = render();
    expect(await screen.findByText("کلیدی ساخته نشده")).toBeInTheDocument();
    await user.click(screen.getAllByRole("button", { name: "کلید جدید" })[0]); // the header's: the empty list offers the same
    await user.type(await screen.findByLabelText("نام"), "فروشگاه");
    await user.click(screen.getByRole("checkbox", { name: "ثبت سفارش" }));
    await user.click(screen.getByRole("radio", { name: "عمومی (مرورگر، فقط‌خواندنی)" }));
    expect(screen.queryByRole("checkbox", { name: "ثبت سفارش" })).toBeNull();
    await user.type(screen.getByLabelText("دامنه‌های مجاز"), "https://a.example, https://b.example");
    const rate = screen.getByLabelText("حداکثر درخواست در دقیقه");
    // What is not a whole number is refused, never kept as its digits ("1.5" is no 15).
    for (const typed of ["۶۰x", "1.5"]) {
      await user.clear(rate);
      await user.type(rate, typed);
      expect(rate).toHaveAttribute("aria-invalid", "true");
      expect(screen.getByRole("button", { name: "ساخت" })).toBeDisabled();
    }
    await user.clear(rate);
    await user.type(rate, "۶۰");
    await user.click(screen.getByRole("button", { name: "ساخت" }));
    expect(await screen.findByText("کلید ساخته شد")).toBeInTheDocument();
    expect(create[0].body).toEqual({
      name: "فروشگاه",
      kind: "public",
      scopes: ["products:read", "stock:read", "prices:read"],
      allowedOrigins: ["https://a.example", "https://b.example"],
      rateLimitPerMin: 60,
    });
    expect(screen.getByText("kv_pub_abcdef")).toBeInTheDocument();
    // A public key gets no server samples.
    expect(screen.queryByRole("tab", { name: "cURL" })).toBeNull();
    await user.click(screen.getByRole("button", { name: "ذخیره کردم" }));
    expect(screen.queryByText("kv_pub_abcdef")).toBeNull();
    expect(await screen.findByText("kv_pub_ab")).toBeInTheDocument();
    expect(screen.getByText("عمومی")).toBeInTheDocument();
  });

  it("a failed key request keeps the dialog and what was typed", async () => {
    stubApi("get", "/integrations/webhooks", []);
    stubApi("get", "/integrations/api-keys", []);
    stubApi("post", "/integrations/api-keys", { message: "نام تکراری است" }, { status: 422 });
    const { user } = render();
    await user.click(await screen.findByRole("button", { name: "کلید جدید" }));
    await user.type(await screen.findByLabelText("نام"), "سرور");
    await user.click(screen.getByRole("button", { name: "ساخت" }));
    expect(await screen.findByText("نام تکراری است")).toBeInTheDocument();
    expect(screen.getByLabelText("نام")).toHaveValue("سرور");
  });

  it.each([
    ["shop.example/hook", false],
    ["HTTPS://shop.example/hook", false],
    ["https://shop.example/hook", true],
  ])("webhook address %j allows saving: %s", async (url, ok) => {
    stubApi("get", "/integrations/webhooks", []);
    stubApi("get", "/integrations/api-keys", []);
    const { user } = render();
    await user.click(await screen.findByRole("button", { name: "وب‌هوک جدید" }));
    await user.type(await screen.findByLabelText("نشانی دریافت (https)"), url);
    expect(screen.getByRole("button", { name: "ثبت" }).hasAttribute("disabled")).toBe(!ok);
  });

  it("shows the signing secret once; deliveries offer resend on every undelivered one", async () => {
    let hooks: unknown[] = [];
    stubApi("get", "/integrations/webhooks", () => hooks);
    stubApi("get", "/integrations/api-keys", []);
    const create = stubApi("post", "/integrations/webhooks", () => {
      hooks = [{ id: "w1", url: "https://shop.example/hook", events: ["order.created", "x.unknown"], description: "", isActive: true }];
      return { id: "w1", secret: "whsec_123" };
    });
    const ping = stubApi("post", "/integrations/webhooks/w1/ping", {});
    stubApi("get", "/integrations/webhooks/w1/deliveries", [
      { id: "d1", createdAt: "2026-12-16T08:00:00Z", event: "order.created", responseStatus: 200, attempts: 1, status: "delivered" },
      { id: "d2", createdAt: "2026-12-16T08:00:00Z", event: "order.created", responseStatus: 500, attempts: 3, status: "failed" },
      { id: "d3", createdAt: "2026-12-16T08:00:00Z", event: "order.created", responseStatus: null, attempts: 8, status: "dead" },
    ]);
    const resend = stubApi("post", "/integrations/deliveries/d2/resend", {});
    const { user } = render();
    await user.click(await screen.findByRole("button", { name: "وب‌هوک جدید" }));
    await user.type(screen.getByLabelText("نشانی دریافت (https)"), "https://shop.example/hook");
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    expect(await screen.findByText("whsec_123")).toBeInTheDocument();
    expect(create[0].body).toEqual({ url: "https://shop.example/hook", events: ["order.created"], description: "" });
    await user.click(screen.getByRole("button", { name: "ذخیره کردم" }));
    expect(screen.queryByText("whsec_123")).toBeNull();
    expect(await screen.findByText("سفارش جدید، x.unknown")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "آزمایش" }));
    expect(await screen.findByText("رویداد آزمایشی ارسال شد")).toBeInTheDocument();
    expect(ping).toHaveLength(1);
    expect(await screen.findByText("آخرین ارسال‌ها")).toBeInTheDocument();
    const buttons = await screen.findAllByRole("button", { name: "ارسال مجدد" });
    expect(buttons).toHaveLength(2);
    expect(screen.getByText("—، ۸ تلاش")).toBeInTheDocument();
    await user.click(buttons[0]);
    expect(await screen.findByText("دوباره ارسال شد")).toBeInTheDocument();
    expect(resend).toHaveLength(1);
    expect(within(document.body).queryByText("whsec_123")).toBeNull();
  });
});
