import { describe, expect, it, vi } from "vitest";
import { screen } from "@testing-library/react";
import { inProgramWindow, renderWithProviders, stubApi, testTenantContext } from "@/test";
import { ToastProvider } from "@/frame/ui";
import { IntegrationsPage, widgetKeys } from "./index";

const clipboard = vi.hoisted(() => ({ ok: true }));
vi.mock("@/frame/ui/clipboard", () => ({ copyToClipboard: async () => clipboard.ok }));

describe("widget keys", () => {
  it.each([
    [[], []],
    [["H"], ["book"]],
    [["I"], ["enroll"]],
    [["H", "I", "F"], ["book", "enroll", "menu"]],
    [["J", "P"], ["rent", "prices"]],
  ])("archetypes %j → %j (the product list is not in this edition)", (archetypes, expected) => {
    expect(widgetKeys(["book", "enroll"], archetypes as never)).toEqual(expected);
  });
});

const render = (archetypes: string[] = ["H"]) =>
  renderWithProviders(
    <ToastProvider>
      <IntegrationsPage />
    </ToastProvider>,
    { tenant: testTenantContext({ archetypes } as never) },
  );

describe("/integrations", () => {
  it("shows a connection without counts as 0 successes, and dead + error as errors", async () => {
    stubApi("get", "/integrations/connections", [
      { id: "c1", kind: "woocommerce", name: "سایت من", label: "وردپرس / ووکامرس", siteUrl: "https://shop.example", status: "active", lastSyncAt: null, lastError: null },
      { id: "c2", kind: "torob", name: "ترب", label: "ترب", siteUrl: null, status: "error", lastSyncAt: null, last24h: { ok: 5, dead: 1, error: 2 }, lastError: "کلید نامعتبر" },
    ]);
    stubApi("get", "/integrations/oauth-grants", []);
    stubApi("get", "/integrations/channel-report", []);
    render();
    expect(await screen.findByText("۲۴ ساعت اخیر: ۰ موفق")).toBeInTheDocument();
    expect(screen.getByText("۲۴ ساعت اخیر: ۵ موفق، ۳ خطا")).toBeInTheDocument();
    expect(screen.getByText("shop.example")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: /سایت من/ })).toHaveAttribute("href", "/integrations/connection?id=c1");
  });

  it.each([
    [true, "کد جاسازی کپی شد"],
    [false, "کپی خودکار ممکن نشد؛ کد را انتخاب و کپی کنید"],
  ])("embeds the booking page from this origin; clipboard ok %s → %s", async (ok, notice) => {
    clipboard.ok = ok;
    stubApi("get", "/integrations/connections", []);
    stubApi("get", "/integrations/oauth-grants", []);
    stubApi("get", "/integrations/channel-report", []);
    const { user } = render(["H"]);
    const box = await screen.findByLabelText(/کد جاسازی/);
    expect((box as HTMLTextAreaElement).value).toContain(`src="${window.location.origin}/book?t=tenant-1"`);
    expect((box as HTMLTextAreaElement).value).toContain('style="width:100%;min-height:640px;border:0" loading="lazy"');
    await user.click(screen.getByRole("button", { name: "کپی کد" }));
    expect(await screen.findByText(notice)).toBeInTheDocument();
    expect(await screen.findByText("هنوز به سایتی وصل نشده‌اید")).toBeInTheDocument();
  });

  it.each<[string, string | undefined]>([
    ["embeds the booking page from the set public address", "https://shop.example"],
    ["says the public address is not set, with no code or preview", undefined],
  ])("in the program's window %s", async (_, base) => {
    inProgramWindow(base);
    stubApi("get", "/integrations/connections", []);
    stubApi("get", "/integrations/oauth-grants", []);
    stubApi("get", "/integrations/channel-report", []);
    render(["H"]);
    await screen.findByText("هنوز به سایتی وصل نشده‌اید");
    if (base === undefined) {
      expect(screen.getByText("نشانی عمومی صفحه‌ها تنظیم نشده است")).toBeInTheDocument();
      expect(screen.queryByLabelText(/کد جاسازی/)).toBeNull();
      expect(screen.queryByRole("link", { name: "پیش‌نمایش" })).toBeNull();
    } else {
      expect((screen.getByLabelText(/کد جاسازی/) as HTMLTextAreaElement).value).toContain(`src="${base}/book?t=tenant-1"`);
      expect(screen.getByRole("link", { name: "پیش‌نمایش" })).toHaveAttribute("href", `${base}/book?t=tenant-1`);
    }
  });
});
