import { describe, expect, it, vi } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi } from "@/test";
import { PrintSettingsPage } from "./index";

const render = () => renderWithProviders(<ToastProvider><PrintSettingsPage /></ToastProvider>);

describe("print settings page", () => {
  it("edits the default template, ticks absent flags with tax ids in the preview, and switches kind", async () => {
    stubApi("get", "/print-templates", ({ url }) => url.searchParams.get("kind") === "invoice"
      ? [{ id: "a", kind: "invoice", name: "ساده", isDefault: false, config: { header: "اول" } },
         { id: "b", kind: "invoice", name: "اصلی", isDefault: true, config: { header: "به نام خدا" } }]
      : []);
    const saves = stubApi("post", "/print-templates", {});
    const { user } = render();
    expect(await screen.findByDisplayValue("به نام خدا")).toBeInTheDocument();
    expect(screen.getByRole("checkbox", { name: "نمایش شناسه مالیاتی کالا" })).toBeChecked();
    expect(screen.getAllByText(/2720000000001|۲۷۲۰۰۰۰۰۰۰۰۰۱/).length).toBeGreaterThan(0);
    await user.click(screen.getByRole("button", { name: "ذخیره قالب" }));
    await waitFor(() => expect(saves).toHaveLength(1));
    expect(saves[0].body).toEqual({ id: "b", kind: "invoice", name: "اصلی", config: { header: "به نام خدا" }, isDefault: true });

    await user.selectOptions(screen.getByLabelText("نوع"), "receipt");
    await waitFor(() => expect(screen.getByLabelText("سربرگ")).toHaveValue(""));
    await user.type(screen.getByLabelText("پانویس"), "ممنون");
    await user.click(screen.getByRole("button", { name: "ذخیره قالب" }));
    await waitFor(() => expect(saves).toHaveLength(2));
    expect(saves[1].body).toEqual({ kind: "receipt", name: "پیش‌فرض", config: { footer: "ممنون" }, isDefault: true });
  });

  it("dates the sample by the business's day, not the UTC day", async () => {
    // 00:30 on 20 Esfand in Tehran is still 19 Esfand by UTC, the device's zone here.
    const zone = process.env.TZ;
    process.env.TZ = "UTC";
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date("2025-03-09T21:00:00Z"));
    try {
      stubApi("get", "/print-templates", []);
      render();
      expect(await screen.findByText("تاریخ: ۱۴۰۳/۱۲/۲۰")).toBeInTheDocument();
    } finally {
      vi.useRealTimers();
      process.env.TZ = zone;
    }
  });
});
