import { screen, waitFor, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { authStore } from "@/frame/api";
import { ToastProvider } from "@/frame/ui";
import { agencyContext, myTenants } from "@/test/fixtures/answers";
import { renderWithProviders, stubApi, stubError, testAuth } from "@/test";
import { BusinessesPage } from "./BusinessesPage";

const nav = vi.hoisted(() => ({ replace: vi.fn(), push: vi.fn() }));
vi.mock("next/navigation", () => ({ useRouter: () => nav, usePathname: () => "/businesses" }));

beforeEach(() => {
  nav.replace.mockReset();
  // Selecting a business makes the session ask for its context.
  stubApi("get", "/tenant", agencyContext());
});

function renderPage(options: Parameters<typeof renderWithProviders>[1] = { tenantId: null }) {
  return renderWithProviders(
    <ToastProvider>
      <BusinessesPage />
    </ToastProvider>,
    options,
  );
}

describe("business list", () => {
  it("lists only this edition's businesses and selects the one chosen", async () => {
    const calls = stubApi("get", "/tenants/mine", myTenants);
    // A business already stored: the list is still asked for without its header.
    const { user } = renderPage({ tenantId: "t-old", tenant: null });

    expect(await screen.findByRole("button", { name: /آژانس سفرهای آبی/ })).toBeInTheDocument();
    expect(screen.getByRole("button", { name: /گردشگری کوه و دشت/ })).toHaveTextContent("فروشنده");
    expect(screen.queryByText("طلافروشی زرین")).toBeNull();
    expect(screen.getByText(`سلام ${testAuth.user.fullName}`)).toBeInTheDocument();
    expect(calls[0].headers.get("x-tenant-id")).toBeNull();

    await user.click(screen.getByRole("button", { name: /گردشگری کوه و دشت/ }));
    expect(authStore.tenant()).toBe("t-safar-2");
    expect(nav.replace).toHaveBeenCalledWith("/");
  });

  it("shows the empty text and the creation form when only other editions' businesses exist", async () => {
    stubApi("get", "/tenants/mine", myTenants.filter((row) => row.productId !== "safar"));
    renderPage();
    expect(
      await screen.findByText("هنوز کسب‌وکاری در کلوارو آژانس مسافرتی ندارید. اولین کسب‌وکار را بسازید."),
    ).toBeInTheDocument();
    expect(screen.getByLabelText("نام کسب‌وکار")).toBeInTheDocument();
  });

  it("shows a failed list as an error with a retry, not as an empty list", async () => {
    let fail = true;
    stubApi("get", "/tenants/mine", () =>
      fail ? Response.json({ message: "سرویس در دسترس نیست" }, { status: 503 }) : myTenants,
    );
    const { user } = renderPage();
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent("سرویس در دسترس نیست");
    expect(screen.queryByText(/هنوز کسب‌وکاری/)).toBeNull();
    fail = false;
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByRole("button", { name: /آژانس سفرهای آبی/ })).toBeInTheDocument();
  });
});

describe("answers of the wrong shape", () => {
  it("a list whose rows lack their edition shows the unreadable-reply error with a retry", async () => {
    let answer: unknown = myTenants.map((row) => ({ id: row.id, name: row.name, role: row.role }));
    stubApi("get", "/tenants/mine", () => answer);
    const { user } = renderPage();
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent("پاسخ سرور قابل خواندن نیست");
    answer = myTenants;
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByRole("button", { name: /آژانس سفرهای آبی/ })).toBeInTheDocument();
  });

  it("a new business answered without its id selects nothing and shows the notice", async () => {
    stubApi("get", "/tenants/mine", []);
    stubApi("post", "/tenants", { tenant: {} });
    const { user } = renderPage();
    await user.type(await screen.findByLabelText("نام کسب‌وکار"), "آژانس تازه");
    await user.click(screen.getByRole("button", { name: "ساخت کسب‌وکار" }));
    expect(await screen.findByText("پاسخ سرور قابل خواندن نیست")).toBeInTheDocument();
    expect(authStore.tenant()).toBeNull();
    expect(nav.replace).not.toHaveBeenCalledWith("/");
  });
});

describe("new business", () => {
  it.each([
    [null, "simple"],
    ["accountant", "accountant"],
  ])("creates a business of this edition (mode chosen: %s)", async (choice, mode) => {
    stubApi("get", "/tenants/mine", []);
    const creates = stubApi("post", "/tenants", { tenant: { id: "t-new" } });
    const { user } = renderPage();
    await user.type(await screen.findByLabelText("نام کسب‌وکار"), "آژانس نو");
    if (choice) await user.selectOptions(screen.getByLabelText(/حالت کاربری/), choice);
    await user.click(screen.getByRole("button", { name: "ساخت کسب‌وکار" }));

    await waitFor(() => expect(nav.replace).toHaveBeenCalledWith("/"));
    expect(creates[0].body).toEqual({ productId: "safar", name: "آژانس نو", mode });
    expect(creates[0].headers.get("x-tenant-id")).toBeNull();
    expect(authStore.tenant()).toBe("t-new");
  });

  it("shows a refused creation as a notice and keeps the form", async () => {
    stubApi("get", "/tenants/mine", []);
    stubError("post", "/tenants", 422, { message: "نام تکراری است" });
    const { user } = renderPage();
    await user.type(await screen.findByLabelText("نام کسب‌وکار"), "آژانس نو");
    await user.click(screen.getByRole("button", { name: "ساخت کسب‌وکار" }));
    expect(await screen.findByText("نام تکراری است")).toBeInTheDocument();
    expect(screen.getByLabelText("نام کسب‌وکار")).toHaveValue("آژانس نو");
    expect(nav.replace).not.toHaveBeenCalled();
    expect(authStore.tenant()).toBeNull();
  });
});

describe("session", () => {
  it("sends a visitor without a session to the login page", async () => {
    renderPage({ auth: null, tenantId: null });
    await waitFor(() => expect(nav.replace).toHaveBeenCalledWith("/login"));
    expect(screen.queryByText("کسب‌وکار جدید")).toBeNull();
  });

  it("logs out with خروج and goes to the login page", async () => {
    stubApi("get", "/tenants/mine", myTenants);
    const logouts = stubApi("post", "/auth/logout");
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "خروج" }));
    await waitFor(() => expect(nav.replace).toHaveBeenCalledWith("/login"));
    expect(logouts).toHaveLength(1);
    expect(authStore.get()).toBeNull();
  });
});
