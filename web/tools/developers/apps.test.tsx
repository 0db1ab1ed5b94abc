import { beforeEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { inProgramWindow, renderWithProviders, stubApi } from "@/test";
import { DeveloperAppsPage } from "./index";

const nav = vi.hoisted(() => ({ replace: vi.fn(), push: vi.fn() }));
vi.mock("next/navigation", () => ({ useRouter: () => nav, usePathname: () => "/developers/apps" }));

const apps = [{ id: "a1", name: "سایت‌ساز", clientId: "cl_1", scopes: ["products:read", "orders:write"] }];

function openApps(loggedIn = true) {
  return renderWithProviders(
    <ToastProvider>
      <DeveloperAppsPage />
    </ToastProvider>,
    loggedIn ? { tenantId: null, tenant: null } : { auth: null, tenantId: null, tenant: null },
  );
}

beforeEach(() => nav.replace.mockReset());

describe("/developers/apps", () => {
  it("without a login goes to the login page", async () => {
    openApps(false);
    await waitFor(() => expect(nav.replace).toHaveBeenCalledWith("/login?next=%2Fdevelopers%2Fapps"));
  });

  it("lists the applications and the businesses connected to one", async () => {
    const lists = stubApi("get", "/oauth/apps", apps);
    stubApi("get", "/oauth/apps/a1/grants", [
      { id: "g1", business: "فروشگاه یک", product: "عمومی", createdAt: "2024-03-20T08:00:00Z", revokedAt: null },
      { id: "g2", business: "فروشگاه دو", product: "یدک", createdAt: "2024-03-20T08:00:00Z", revokedAt: "2024-04-01T08:00:00Z" },
    ]);
    const { user } = openApps();
    expect(await screen.findByText("products:read orders:write")).toBeInTheDocument();
    expect(lists[0].headers.get("x-tenant-id")).toBeNull();
    await user.click(screen.getByRole("button", { name: "کسب‌وکارهای متصل" }));
    const revoked = (await screen.findByText("فروشگاه دو")).closest("tr") as HTMLElement;
    expect(within(revoked).getByText("لغوشده")).toBeInTheDocument();
    expect(within(screen.getByText("فروشگاه یک").closest("tr") as HTMLElement).getByText("فعال")).toBeInTheDocument();
  });

  it("registers an application with two redirect addresses and shows its secret once, with the flow for the first", async () => {
    stubApi("get", "/oauth/apps", []);
    const posts = stubApi("post", "/oauth/apps", ({ body }) => ({
      id: "a2",
      name: "اپ من",
      clientId: "cl_2",
      clientSecret: "sec_2",
      scopes: (body as { scopes: string[] }).scopes,
      redirectUris: (body as { redirectUris: string[] }).redirectUris,
    }));
    const { user } = openApps();
    expect(await screen.findByText("اپی ساخته نشده")).toBeInTheDocument();
    const create = screen.getByRole("button", { name: "ساخت اپ" });
    await user.type(screen.getByLabelText("نام اپ"), "ا");
    await user.type(screen.getByLabelText("نشانی‌های بازگشت (redirect_uri)"), "https://a.example/cb?x=1  https://b.example/cb");
    expect(create).toBeDisabled();
    await user.type(screen.getByLabelText("نام اپ"), "پ من");
    await user.click(screen.getByRole("checkbox", { name: "stock:read" }));
    expect(create).toBeEnabled();
    await user.click(create);
    const dialog = await screen.findByRole("dialog");
    expect(posts[0].body).toEqual({
      name: "اپ من",
      redirectUris: ["https://a.example/cb?x=1", "https://b.example/cb"],
      scopes: ["products:read", "orders:write"],
    });
    expect(posts[0].headers.get("x-tenant-id")).toBeNull();
    expect(within(dialog).getByText("راز اپ فقط همین یک بار نمایش داده می‌شود.")).toBeInTheDocument();
    expect(within(dialog).getByText("client_id=cl_2 client_secret=sec_2", { normalizer: (t) => t.replace(/\s+/g, " ") })).toBeInTheDocument();
    expect(
      within(dialog).getByText((_, el) => el?.tagName === "CODE" && el.textContent!.startsWith(`${window.location.origin}/oauth/authorize?client_id=cl_2&redirect_uri=https%3A%2F%2Fa.example%2Fcb%3Fx%3D1&scope=products:read%20orders:write&state=RANDOM`)),
    ).toBeInTheDocument();
    expect(JSON.stringify({ ...window.localStorage, ...window.sessionStorage })).not.toContain("sec_2");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره کردم" }));
    await waitFor(() => expect(screen.queryByText(/sec_2/)).toBeNull());
  });

  it.each<[string, string | undefined, string]>([
    ["gives the authorise address at the set public address", "https://shop.example", "https://shop.example/oauth/authorize?client_id=cl_3&"],
    ["says the public address is not set", undefined, "نشانی عمومی صفحه‌ها تنظیم نشده است\n"],
  ])("in the program's window the flow %s", async (_, base, start) => {
    inProgramWindow(base);
    stubApi("get", "/oauth/apps", []);
    stubApi("post", "/oauth/apps", { id: "a3", name: "اپ", clientId: "cl_3", clientSecret: "sec_3", scopes: ["products:read"], redirectUris: ["https://a.example/cb"] });
    const { user } = openApps();
    await screen.findByText("اپی ساخته نشده");
    await user.type(screen.getByLabelText("نام اپ"), "اپ من");
    await user.type(screen.getByLabelText("نشانی‌های بازگشت (redirect_uri)"), "https://a.example/cb");
    await user.click(screen.getByRole("button", { name: "ساخت اپ" }));
    const dialog = await screen.findByRole("dialog");
    const flow = within(dialog).getByText((_, el) => el?.tagName === "CODE" && el.textContent!.includes("/oauth/token"));
    expect(flow.textContent!.startsWith(start)).toBe(true);
    expect(flow.textContent).not.toContain(window.location.origin);
  });

  it("a grant list with a date that is no date shows the list's error, not the crash page", async () => {
    stubApi("get", "/oauth/apps", apps);
    stubApi("get", "/oauth/apps/a1/grants", [{ id: "g1", business: "فروشگاه یک", product: "عمومی", createdAt: "دیروز", revokedAt: null }]);
    const { user } = openApps();
    await user.click(await screen.findByRole("button", { name: "کسب‌وکارهای متصل" }));
    expect(await screen.findByRole("alert")).toHaveTextContent("پاسخ سرور قابل خواندن نیست");
    expect(screen.queryByText("برنامه با مشکل روبه‌رو شد")).toBeNull();
  });

  it("a new application answered without its scopes and addresses still shows the secret once, with the flow of what was sent", async () => {
    stubApi("get", "/oauth/apps", []);
    stubApi("post", "/oauth/apps", { id: "a3", name: "اپ دو", clientId: "cl_3", clientSecret: "sec_3" });
    const { user } = openApps();
    await user.type(await screen.findByLabelText("نام اپ"), "اپ دو");
    await user.type(screen.getByLabelText("نشانی‌های بازگشت (redirect_uri)"), "https://c.example/cb");
    await user.click(screen.getByRole("button", { name: "ساخت اپ" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByText("client_id=cl_3 client_secret=sec_3", { normalizer: (t) => t.replace(/\s+/g, " ") })).toBeInTheDocument();
    expect(
      within(dialog).getByText((_, el) => el?.tagName === "CODE" && el.textContent!.includes("redirect_uri=https%3A%2F%2Fc.example%2Fcb&scope=products:read%20stock:read%20orders:write&")),
    ).toBeInTheDocument();
  });

  it("makes a sandbox and shows its keys", async () => {
    stubApi("get", "/oauth/apps", []);
    const posts = stubApi("post", "/oauth/sandbox", { name: "یدک آزمایشی", apiKey: "kv_sec_s", publicKey: "kv_pub_s" });
    const { user } = openApps();
    await user.selectOptions(await screen.findByLabelText("صنف"), "yadak");
    await user.click(screen.getByRole("button", { name: "ساخت Sandbox" }));
    expect(await screen.findByText("«یدک آزمایشی» ساخته شد و در فهرست کسب‌وکارهای شما هم هست.")).toBeInTheDocument();
    expect(posts[0].body).toEqual({ productId: "yadak" });
    expect(screen.getByText("kv_pub_s")).toBeInTheDocument();
  });
});
