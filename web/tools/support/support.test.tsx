import { describe, expect, it, vi } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, testTenantContext } from "@/test";
import { SupportPage } from "./index";

const nav = vi.hoisted(() => ({ push: vi.fn(), id: null as string | null }));
vi.mock("next/navigation", () => ({
  useRouter: () => ({ push: nav.push, replace: vi.fn() }),
  useSearchParams: () => new URLSearchParams(nav.id ? `id=${nav.id}` : ""),
}));

const noManage = testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "x" } } as never);
const render = (tenant = testTenantContext()) => renderWithProviders(<ToastProvider><SupportPage /></ToastProvider>, { tenant });

describe("support page", () => {
  it("creates a ticket once subject and body hold 3 trimmed characters", async () => {
    nav.id = null;
    stubApi("get", "/support/tickets", []);
    stubApi("get", "/support/access", undefined);
    const created = stubApi("post", "/support/tickets", { id: "t9", number: 1009 });
    const { user } = render();
    await user.click((await screen.findAllByRole("button", { name: "تیکت جدید" }))[0]);
    await user.type(screen.getByLabelText("موضوع"), "  اب  ");
    await user.type(screen.getByLabelText("شرح"), "شرح کامل");
    const submit = screen.getByRole("button", { name: "ثبت" });
    expect(submit).toBeDisabled();
    await user.type(screen.getByLabelText("موضوع"), "پ");
    await user.click(submit);
    expect(await screen.findByText("تیکت ۱۰۰۹ ثبت شد")).toBeInTheDocument();
    expect(created[0].body).toEqual({ subject: "اب  پ", body: "شرح کامل", category: "general", priority: "normal" });
    expect(nav.push).toHaveBeenCalledWith("/support?id=t9");
  });

  it("grants three days as 72 hours", async () => {
    nav.id = null;
    stubApi("get", "/support/tickets", []);
    stubApi("get", "/support/access", undefined);
    const grant = stubApi("post", "/support/access", {});
    const { user } = render();
    await user.selectOptions(await screen.findByLabelText("مدت"), "72");
    await user.click(screen.getByRole("button", { name: "اجازه می‌دهم" }));
    await waitFor(() => expect(grant[0]?.body).toEqual({ hours: 72 }));
  });

  it("shows the access to a user without settings.manage but offers no change", async () => {
    nav.id = null;
    stubApi("get", "/support/tickets", []);
    stubApi("get", "/support/access", { expiresAt: "2025-01-01T10:00:00Z" });
    render(noManage);
    expect(await screen.findByText(/فعال تا/)).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "لغو دسترسی" })).toBeNull();
  });

  it("offers no close on a closed ticket but takes a reply", async () => {
    nav.id = "t1";
    stubApi("get", "/support/tickets/t1", {
      id: "t1", number: 5, subject: "چاپ", category: "technical", status: "closed", updatedAt: "2025-01-01T10:00:00Z",
      messages: [{ id: "m1", authorName: "کارشناس", createdAt: "2025-01-01T10:00:00Z", body: "سلام", fromStaff: true }],
    });
    const sent = stubApi("post", "/support/tickets/t1/messages", {});
    const { user } = render();
    expect(await screen.findByText("تیکت ۵: چاپ")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "بستن تیکت" })).toBeNull();
    expect(screen.getByRole("button", { name: "ارسال" })).toBeDisabled();
    await user.type(screen.getByLabelText("پاسخ"), " ممنون ");
    await user.click(screen.getByRole("button", { name: "ارسال" }));
    await waitFor(() => expect(sent[0]?.body).toEqual({ body: "ممنون" }));
  });
});
