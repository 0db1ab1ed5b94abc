import { useQuery } from "@tanstack/react-query";
import { act, render, screen, waitFor } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { apiRequest, AUTH_KEY, authStore, TENANT_KEY } from "@/frame/api";
import { renderWithProviders } from "@/test/render";
import { stubApi, stubNetworkError, TEST_TENANT_ID, testAuth, testTenantContext } from "@/test/service";
import { fiscalYearInForce, grants, useSession, type FiscalYear } from "./index";

describe("permission test", () => {
  it.each([
    // list, permission, granted
    [["inventory.*"], "inventory.items.manage", true],
    [["inventory.*"], "inventory.docs.create", true],
    [["inventory.*"], "sales.read", false],
    [["sales.invoice.*"], "sales.invoice.create", true],
    [["sales.invoice.*"], "sales.read", false],
    [["sales.invoice.*"], "sales.invoice", false],
    [["*"], "accounting.voucher.finalize", true],
    [["*"], "anything", true],
    [["sales.read"], "sales.read", true],
    [["sales"], "sales.read", false],
    [["sales.*"], "sales", false],
    [["sales.*"], "salesx.read", false],
    [["reports"], "reports", true],
    [[], "sales.read", false],
    [undefined, "sales.read", false],
  ] as const)("%j grants %s: %s", (list, permission, granted) => {
    expect(grants(list, permission)).toBe(granted);
  });
});

describe("fiscal year in force", () => {
  const year = (id: string, status: string): FiscalYear => ({ id, title: id, status });
  it.each([
    ["first open year", null, [year("A", "closed"), year("B", "open"), year("C", "open")], "B"],
    ["any status but closed is open", null, [year("A", "closed"), year("B", "draft")], "B"],
    ["all closed: the first", null, [year("A", "closed"), year("B", "closed")], "A"],
    ["no years", null, [], null],
    ["no context", null, undefined, null],
    ["the user's pick wins", "C", [year("A", "closed"), year("B", "open"), year("C", "open")], "C"],
  ])("%s", (_name, picked, years, expected) => {
    expect(fiscalYearInForce(picked, years)).toBe(expected);
  });
});

/** Shows the session as a page would see it, with buttons for its operations. */
function Probe() {
  const s = useSession();
  return (
    <div>
      <p>ready:{String(s.ready)}</p>
      <p>user:{s.auth?.user.fullName ?? "-"}</p>
      <p>tenantId:{s.tenantId ?? "-"}</p>
      <p>business:{s.tenant?.tenant.name ?? "-"}</p>
      <p>mode:{s.mode}</p>
      <p>archetypes:{s.archetypes.join(",") || "-"}</p>
      <p>year:{s.fiscalYearId ?? "-"}</p>
      <p>can-sales:{String(s.can("sales.read"))}</p>
      <button onClick={() => void s.setMode("simple")}>simple</button>
      <button onClick={() => s.selectTenant("tenant-2")}>switch</button>
      <button onClick={() => s.setFiscalYearId("fy-old")}>pick-year</button>
      <button onClick={() => void s.logout()}>logout</button>
      <button onClick={() => s.login({ ...testAuth, accessToken: "fresh" })}>login</button>
    </div>
  );
}

/** A page reading something of the selected business through the cache. */
function Items() {
  useSession(); // as pages do, for `can`
  const { data } = useQuery({ queryKey: ["items"], queryFn: () => apiRequest<{ owner: string }>("/items") });
  return <p>items-of:{data?.owner ?? "…"}</p>;
}

describe("SessionProvider", () => {
  it("fails outside a provider", () => {
    const spy = vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => render(<Probe />)).toThrow("SessionProvider لازم است");
    spy.mockRestore();
  });

  it("reads the stored session, loads the business context, and answers from it", async () => {
    const context = testTenantContext({
      me: { permissions: ["sales.*"], mode: "simple", role: "فروشنده" },
      archetypes: ["N"],
      fiscalYears: [
        { id: "fy-1402", title: "۱۴۰۲", status: "closed" },
        { id: "fy-1403", title: "۱۴۰۳", status: "open" },
      ],
    });
    const calls = stubApi("get", "/tenant", context);
    renderWithProviders(<Probe />, { tenant: null });

    expect(await screen.findByText("business:آژانس نمونه")).toBeInTheDocument();
    expect(screen.getByText("ready:true")).toBeInTheDocument();
    expect(screen.getByText("user:سارا احمدی")).toBeInTheDocument();
    expect(screen.getByText("mode:simple")).toBeInTheDocument();
    expect(screen.getByText("archetypes:N")).toBeInTheDocument();
    expect(screen.getByText("year:fy-1403")).toBeInTheDocument();
    expect(screen.getByText("can-sales:true")).toBeInTheDocument();
    expect(calls).toHaveLength(1);
    expect(calls[0].headers.get("x-tenant-id")).toBe(TEST_TENANT_ID);
  });

  it("asks nothing without a business, and answers with the defaults meanwhile", async () => {
    renderWithProviders(<Probe />, { tenantId: null });
    expect(await screen.findByText("ready:true")).toBeInTheDocument();
    expect(screen.getByText("business:-")).toBeInTheDocument();
    expect(screen.getByText("mode:accountant")).toBeInTheDocument();
    expect(screen.getByText("archetypes:-")).toBeInTheDocument();
    expect(screen.getByText("can-sales:false")).toBeInTheDocument();
  });

  it("switching mode sends it and fetches the context again", async () => {
    let mode: "simple" | "accountant" = "accountant";
    const reads = stubApi("get", "/tenant", () => testTenantContext({ me: { permissions: ["*"], mode, role: "مدیر" } }));
    const writes = stubApi("put", "/tenant/me/mode", (call) => {
      mode = (call.body as { mode: typeof mode }).mode;
    });
    const { user } = renderWithProviders(<Probe />, { tenant: null });
    expect(await screen.findByText("mode:accountant")).toBeInTheDocument();

    await user.click(screen.getByText("simple"));

    expect(await screen.findByText("mode:simple")).toBeInTheDocument();
    expect(writes.map((c) => c.body)).toEqual([{ mode: "simple" }]);
    expect(reads).toHaveLength(2);
  });

  it("selecting another business drops the previous one's answers before the new one asks", async () => {
    const items = stubApi("get", "/items", (call) => ({ owner: call.headers.get("x-tenant-id") }));
    const tenants = stubApi("get", "/tenant", testTenantContext());
    const { user, queryClient } = renderWithProviders(
      <>
        <Probe />
        <Items />
      </>,
    );
    expect(await screen.findByText(`items-of:${TEST_TENANT_ID}`)).toBeInTheDocument();
    await user.click(screen.getByText("pick-year"));
    expect(screen.getByText("year:fy-old")).toBeInTheDocument();

    await user.click(screen.getByText("switch"));

    expect(screen.queryByText(`items-of:${TEST_TENANT_ID}`)).not.toBeInTheDocument();
    expect(await screen.findByText("items-of:tenant-2")).toBeInTheDocument();
    expect(screen.getByText("tenantId:tenant-2")).toBeInTheDocument();
    expect(authStore.tenant()).toBe("tenant-2");
    expect(items.map((c) => c.headers.get("x-tenant-id"))).toEqual([TEST_TENANT_ID, "tenant-2"]);
    await waitFor(() => expect(tenants.map((c) => c.headers.get("x-tenant-id"))).toEqual(["tenant-2"]));
    // The pick belonged to the previous business; the new one's open year is in force.
    expect(await screen.findByText("year:fy-1404")).toBeInTheDocument();
    expect(queryClient.getQueryData(["tenant", TEST_TENANT_ID])).toBeUndefined();
  });

  it.each([
    ["the service answers", () => stubApi("post", "/auth/logout")],
    ["the service cannot be reached", () => stubNetworkError("post", "/auth/logout")],
  ])("logging out when %s clears the session, the business and the cache", async (_name, stubLogout) => {
    const calls = stubLogout();
    const { user, queryClient } = renderWithProviders(<Probe />);
    queryClient.setQueryData(["items"], { owner: TEST_TENANT_ID });
    expect(await screen.findByText("business:آژانس نمونه")).toBeInTheDocument();

    await user.click(screen.getByText("logout"));

    expect(await screen.findByText("user:-")).toBeInTheDocument();
    expect(screen.getByText("tenantId:-")).toBeInTheDocument();
    expect(screen.getByText("business:-")).toBeInTheDocument();
    expect(screen.getByText("can-sales:false")).toBeInTheDocument();
    expect(calls).toHaveLength(1);
    expect(calls[0].headers.get("authorization")).toBe("Bearer access-1");
    expect(calls[0].headers.has("x-tenant-id")).toBe(false);
    expect(authStore.get()).toBeNull();
    expect(authStore.tenant()).toBeNull();
    expect(queryClient.getQueryCache().findAll({ predicate: (q) => q.state.data !== undefined })).toEqual([]);
  });

  it("logging in stores and exposes the session", async () => {
    const { user } = renderWithProviders(<Probe />, { auth: null, tenantId: null });
    expect(await screen.findByText("user:-")).toBeInTheDocument();
    await user.click(screen.getByText("login"));
    expect(screen.getByText("user:سارا احمدی")).toBeInTheDocument();
    expect(authStore.get()?.accessToken).toBe("fresh");
  });

  it("a login in another tab as another user in another business: this tab sends nothing under it until it follows, then shows it", async () => {
    const items = stubApi("get", "/items", (call) => ({ owner: `${call.headers.get("authorization")} ${call.headers.get("x-tenant-id")}` }));
    stubApi("get", "/tenant", testTenantContext({ tenant: { ...testTenantContext().tenant, name: "کسب‌وکار دوم" } }));
    const { queryClient } = renderWithProviders(
      <>
        <Probe />
        <Items />
      </>,
    );
    expect(await screen.findByText(`items-of:Bearer access-1 ${TEST_TENANT_ID}`)).toBeInTheDocument();

    // The other tab writes its session; this one hears of it a moment later.
    const other = { accessToken: "access-other", refreshToken: "refresh-other", user: { id: "user-2", fullName: "رضا نادری", mobile: "09121112222" } };
    localStorage.setItem(AUTH_KEY, JSON.stringify(other));
    localStorage.setItem(TENANT_KEY, JSON.stringify("tenant-2"));
    await expect(apiRequest("/items")).rejects.toMatchObject({ code: "SESSION_CHANGED" });
    expect(items).toHaveLength(1);

    act(() => {
      window.dispatchEvent(new StorageEvent("storage", { key: TENANT_KEY }));
    });
    expect(await screen.findByText("user:رضا نادری")).toBeInTheDocument();
    expect(screen.getByText("tenantId:tenant-2")).toBeInTheDocument();
    expect(queryClient.getQueryData(["tenant", TEST_TENANT_ID])).toBeUndefined();
    expect(await screen.findByText("items-of:Bearer access-other tenant-2")).toBeInTheDocument();
    expect(await screen.findByText("business:کسب‌وکار دوم")).toBeInTheDocument();
  });
});
