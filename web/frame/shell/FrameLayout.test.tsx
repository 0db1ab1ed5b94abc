import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, screen, waitFor, within } from "@testing-library/react";
import { HttpResponse } from "msw";
import { onlineManager } from "@tanstack/react-query";
import type { SyncStatus } from "@/devices-pos/offline";
import { useState } from "react";
import { AUTH_KEY, NETWORK_MESSAGE, TENANT_KEY, type AuthSession } from "@/frame/api";
import { installErrorReporter, uninstallErrorReporter } from "@/frame/banners";
import { KEPT_CONTEXT_KEY, keepContext, keptContext } from "@/frame/session";
import {
  renderWithProviders,
  stubApi,
  stubError,
  stubNetworkError,
  testAuth,
  testTenantContext,
  type ProvidersOptions,
} from "@/test";
import { SyncBadge } from "@/devices-pos/offline/SyncBadge";
import { FrameLayout } from "./FrameLayout";
import { suspendFrameKey } from "./menu";
import { FrameOverlaysContext, type FrameOverlays } from "./overlays";
import { FONT_SCALE_KEY, THEME_KEY } from "./theme";

const nav = vi.hoisted(() => {
  const replace = vi.fn();
  const push = vi.fn();
  return { replace, push, router: { replace, push, back: vi.fn(), forward: vi.fn(), refresh: vi.fn(), prefetch: vi.fn() }, pathname: "/" };
});
vi.mock("next/navigation", () => ({ useRouter: () => nav.router, usePathname: () => nav.pathname }));

// The pages this build carries, as far as these tests need them.
vi.mock("@/frame/menu/routes.generated", () => ({
  MENU_ROUTES_PRESENT: ["/", "/pos", "/sales/invoices", "/reports", "/safar/tickets", "/safar/tours"],
}));

const sync = vi.hoisted(() => ({
  status: null as SyncStatus | null,
  engine: { retryFailed: vi.fn(async () => {}), sync: vi.fn(async () => {}) },
}));
// The header's status slot carries the sync badge as the app's frame layout puts it there.
vi.mock("@/devices-pos/offline/hooks", () => ({ useSyncStatus: () => sync.status }));
vi.mock("@/devices-pos/offline/loadEngine", () => ({ getSyncEngine: async () => sync.engine }));

// The help layer's own overlays are tested with it; here the frame's buttons and keys
// are checked against the overlay functions the test provides.
vi.mock("@/frame/search", () => ({ HelpLayer: ({ children }: { children: React.ReactNode }) => children }));

const PAGE = "محتوای صفحه";

function renderFrame(options: ProvidersOptions = {}, overlays?: FrameOverlays, page = <p>{PAGE}</p>) {
  const ui = <FrameLayout status={<SyncBadge />}>{page}</FrameLayout>;
  return renderWithProviders(overlays ? <FrameOverlaysContext.Provider value={overlays}>{ui}</FrameOverlaysContext.Provider> : ui, options);
}

const header = () => screen.getByRole("banner");

beforeEach(() => {
  stubApi("get", "/support/announcements", []);
  nav.pathname = "/";
  sync.status = null;
});

afterEach(() => {
  vi.clearAllMocks();
  document.documentElement.removeAttribute("style");
  document.documentElement.classList.remove("dark");
});

describe("guard", () => {
  it.each([
    ["no session", { auth: null, tenantId: null }, "/login"],
    ["a session but no business", { tenantId: null }, "/businesses"],
  ] as const)("sends a visitor with %s away", async (_label, options, target) => {
    renderFrame(options);
    await waitFor(() => expect(nav.replace).toHaveBeenCalledWith(target));
    expect(screen.queryByText(PAGE)).toBeNull();
    expect(screen.getByText("در حال بارگذاری…")).toBeInTheDocument();
  });

  it("draws the frame once the business context has loaded", async () => {
    const calls = stubApi("get", "/tenant", testTenantContext());
    nav.pathname = "/safar/tickets/";
    renderFrame({ tenant: null });

    expect(screen.getByText("در حال بارگذاری…")).toBeInTheDocument();
    expect(await screen.findByText(PAGE)).toBeInTheDocument();
    expect(calls[0].headers.get("x-tenant-id")).toBe("tenant-1");
    expect(nav.replace).not.toHaveBeenCalled();

    const sidebar = screen.getByRole("complementary");
    expect(within(sidebar).getByText("آ")).toBeInTheDocument();
    expect(within(sidebar).getByText("آژانس نمونه")).toHaveAttribute("title", "آژانس نمونه");
    expect(within(sidebar).getByText("کلوارو آژانس مسافرتی")).toBeInTheDocument();
    expect(within(sidebar).getByText("سارا احمدی، مدیر")).toBeInTheDocument();

    const menu = within(sidebar).getByRole("navigation");
    expect(within(menu).getAllByRole("link").map((a) => a.textContent)).toEqual([
      "داشبورد", "صفحه فروش", "فاکتورهای فروش", "گزارش‌ها", "صدور بلیت", "تورها",
    ]);
    expect(within(menu).getByText("فروش")).toBeInTheDocument(); // a group heading, not a link
    expect(within(menu).getByRole("link", { name: "صدور بلیت" })).toHaveAttribute("aria-current", "page");
    expect(within(menu).getByRole("link", { name: "تورها" })).not.toHaveAttribute("aria-current");
  });

  it("shows the failure of the business context with a retry instead of loading for ever", async () => {
    let attempt = 0;
    const calls = stubApi("get", "/tenant", () =>
      ++attempt === 1 ? HttpResponse.json({ message: "سرویس موقتاً در دسترس نیست" }, { status: 503 }) : testTenantContext(),
    );
    const { user } = renderFrame({ tenant: null });

    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent("سرویس موقتاً در دسترس نیست");
    expect(screen.queryByText(PAGE)).toBeNull();

    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText(PAGE)).toBeInTheDocument();
    expect(calls).toHaveLength(2);
  });

  it("ends a session the service no longer accepts and goes to the login page", async () => {
    stubError("get", "/tenant", 401, { message: "نشست منقضی شده است" });
    const refresh = stubError("post", "/auth/refresh", 401);
    const logout = stubApi("post", "/auth/logout");
    renderFrame({ tenant: null });

    await waitFor(() => expect(nav.replace).toHaveBeenCalledWith("/login"));
    expect(refresh).toHaveLength(1);
    expect(logout).toHaveLength(1);
    expect(localStorage.getItem(AUTH_KEY)).toBeNull();
    expect(localStorage.getItem(TENANT_KEY)).toBeNull();
  });
});

describe("started while the service is down", () => {
  const online: SyncStatus = { online: true, pending: 0, failed: 0, lastPullAt: null, syncing: false };
  const badge = () => screen.getByRole("button", { name: /^وضعیت همگام‌سازی:/ });

  it.each([
    ["a session left without its user and refresh token", { accessToken: "access-2" }],
    ["a user without a name", { ...testAuth, user: { id: "user-1", mobile: "0912" } }],
    ["a refresh token that is a number", { ...testAuth, refreshToken: 7 }],
  ])("drops a stored session it cannot read (%s) and sends the visitor to the login page", async (_label, stored) => {
    const tenants = stubApi("get", "/tenant", testTenantContext());
    renderFrame({ auth: stored as unknown as AuthSession, tenant: null });
    await waitFor(() => expect(nav.replace).toHaveBeenCalledWith("/login"));
    expect(localStorage.getItem(AUTH_KEY)).toBeNull();
    expect(localStorage.getItem(TENANT_KEY)).toBe('"tenant-1"');
    expect(tenants).toHaveLength(0);
  });

  it("a business context of the wrong shape shows the unreadable-reply error with a retry; the retry opens the frame", async () => {
    let answer: unknown = testTenantContext({ fiscalYears: { "fy-1": {} } as never });
    const calls = stubApi("get", "/tenant", () => answer);
    const { user } = renderFrame({ tenant: null });
    expect(await screen.findByRole("alert")).toHaveTextContent("پاسخ سرور قابل خواندن نیست");
    expect(screen.queryByText(PAGE)).toBeNull();
    answer = testTenantContext();
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText(PAGE)).toBeInTheDocument();
    expect(calls).toHaveLength(2);
  });

  it.each<[string, boolean, () => void]>([
    ["the context kept for this user and business", true, () => keepContext("user-1", "tenant-1", testTenantContext())],
    ["nothing kept", false, () => undefined],
    ["a context kept for another business", false, () => keepContext("user-1", "tenant-2", testTenantContext())],
    ["a context kept for another user", false, () => keepContext("user-2", "tenant-1", testTenantContext())],
  ])("with %s, opens the frame offline: %s", async (_, opens, seed) => {
    seed();
    sync.status = online;
    stubNetworkError("get", "/tenant");
    renderFrame({ tenant: null });
    if (opens) {
      expect(await screen.findByText(PAGE)).toBeInTheDocument();
      expect(within(screen.getByRole("complementary")).getByText("آژانس نمونه")).toBeInTheDocument();
      expect(badge()).toHaveAccessibleName("وضعیت همگام‌سازی: آفلاین");
    } else {
      expect(await screen.findByRole("alert")).toHaveTextContent(NETWORK_MESSAGE);
      expect(screen.queryByText(PAGE)).toBeNull();
    }
  });

  it("opens the frame offline also when the system reports no network at all", async () => {
    keepContext("user-1", "tenant-1", testTenantContext());
    stubNetworkError("get", "/tenant");
    onlineManager.setOnline(false);
    try {
      renderFrame({ tenant: null });
      expect(await screen.findByText(PAGE)).toBeInTheDocument();
    } finally {
      onlineManager.setOnline(true);
    }
  });

  it("a refusal of the business context is not bridged: the error shows and the kept context is dropped", async () => {
    keepContext("user-1", "tenant-1", testTenantContext());
    stubError("get", "/tenant", 403, { message: "دسترسی ندارید" });
    renderFrame({ tenant: null });
    expect(await screen.findByRole("alert")).toHaveTextContent("دسترسی ندارید");
    expect(screen.queryByText(PAGE)).toBeNull();
    await waitFor(() => expect(localStorage.getItem(KEPT_CONTEXT_KEY)).toBeNull());
  });

  it("keeps only what the frame and the sale page read, without tokens, and drops it on a change of business", async () => {
    stubApi("get", "/tenant", testTenantContext());
    stubApi("post", "/auth/logout");
    const { user } = renderFrame({ tenant: null });
    expect(await screen.findByText(PAGE)).toBeInTheDocument();

    await waitFor(() => expect(keptContext("user-1", "tenant-1")).not.toBeNull());
    const stored = localStorage.getItem(KEPT_CONTEXT_KEY)!;
    expect(stored).not.toContain(testAuth.accessToken);
    expect(stored).not.toContain(testAuth.refreshToken);
    const kept = keptContext("user-1", "tenant-1")!;
    expect(Object.keys(kept).sort()).toEqual(["archetypes", "fiscalYears", "me", "tenant"]);
    expect(Object.keys(kept.tenant.settings).sort()).toEqual(["contact", "regional", "tax"]);
    expect(kept.tenant.name).toBe("آژانس نمونه");

    await user.click(screen.getByRole("button", { name: /تغییر کسب/ }));
    expect(localStorage.getItem(KEPT_CONTEXT_KEY)).toBeNull();
  });

  it("drops the kept context at logout", async () => {
    stubApi("post", "/auth/logout");
    const { user } = renderFrame();
    await waitFor(() => expect(keptContext("user-1", "tenant-1")).not.toBeNull());
    await user.click(screen.getByRole("button", { name: "خروج" }));
    await waitFor(() => expect(nav.replace).toHaveBeenCalledWith("/login"));
    expect(localStorage.getItem(KEPT_CONTEXT_KEY)).toBeNull();
  });
});

describe("a frame widget that gets an answer of another shape", () => {
  afterEach(() => uninstallErrorReporter());

  /** A page the user works with while the frame's widgets fail. */
  function Counter() {
    const [n, setN] = useState(0);
    return <button onClick={() => setN(n + 1)}>{`شمارش ${n}`}</button>;
  }

  it.each<[string, () => void, ProvidersOptions]>([
    ["announcements answering an object", () => stubApi("get", "/support/announcements", { items: [] }), {}],
    [
      "an announcement whose title is an object",
      () => stubApi("get", "/support/announcements", [{ id: "a1", level: "info", title: { fa: "خبر" }, body: "متن" }]),
      {},
    ],
    ["fiscal years answered as an object", () => undefined, { tenant: testTenantContext({ fiscalYears: { id: "fy" } as never }) }],
  ])("%s: the widget hides, the failure is reported once, the page goes on", async (_, stub, options) => {
    installErrorReporter("safar", "0.1.0");
    const reports = stubApi("post", "/public/errors");
    stub();
    const { user } = renderFrame(options, undefined, <Counter />);

    await user.click(await screen.findByRole("button", { name: "شمارش 0" }));
    expect(screen.getByRole("button", { name: "شمارش 1" })).toBeInTheDocument();
    expect(screen.queryByText("برنامه با مشکل روبه‌رو شد")).toBeNull();
    expect(header()).toBeInTheDocument();
    expect(within(screen.getByRole("complementary")).getByText("آژانس نمونه")).toBeInTheDocument();
    await waitFor(() => expect(reports).toHaveLength(1));
    expect(screen.queryByRole("status")).toBeNull();
    expect(screen.queryByLabelText("سال مالی") === null).toBe(options.tenant !== undefined);
    // Nothing more is reported while the page goes on.
    await user.click(screen.getByRole("button", { name: "شمارش 1" }));
    expect(reports).toHaveLength(1);
  });
});

describe("header", () => {
  it("offers the fiscal years, marks closed ones and shows the chosen year's lock date", async () => {
    const tenant = testTenantContext({
      fiscalYears: [
        { id: "fy-1402", title: "۱۴۰۲", status: "closed" },
        { id: "fy-1403", title: "۱۴۰۳", status: "open", lockedUntil: "2025-03-20" },
      ],
    });
    const { user } = renderFrame({ tenant });
    const select = within(header()).getByRole("combobox", { name: "سال مالی" });
    expect(within(select).getAllByRole("option").map((o) => o.textContent)).toEqual(["۱۴۰۲ (بسته)", "۱۴۰۳"]);
    expect(select).toHaveValue("fy-1403");
    expect(within(header()).getByText("قفل تا ۱۴۰۳/۱۲/۳۰")).toBeInTheDocument();

    await user.selectOptions(select, "fy-1402");
    expect(select).toHaveValue("fy-1402");
    expect(within(header()).queryByText(/قفل تا/)).toBeNull();
  });

  it("has no fiscal-year choice for a business without fiscal years", () => {
    renderFrame({ tenant: testTenantContext({ fiscalYears: [] }) });
    expect(within(header()).queryByRole("combobox")).toBeNull();
  });

  it.each([
    ["unset", "بزرگ کردن متن", 3, "1.15"],
    ["0.85", "کوچک کردن متن", 1, "0.85"],
    ["2", "بزرگ کردن متن", 1, "1.4"],
    ["1.4", "کوچک کردن متن", 2, "1.3"],
  ])("from a text size of %s, %s ×%i gives %s", async (start, button, times, expected) => {
    if (start !== "unset") document.documentElement.style.setProperty("--kelvaro-font-scale", start);
    const { user } = renderFrame();
    for (let i = 0; i < times; i++) await user.click(within(header()).getByRole("button", { name: button }));
    expect(document.documentElement.style.getPropertyValue("--kelvaro-font-scale")).toBe(expected);
    expect(localStorage.getItem(FONT_SCALE_KEY)).toBe(expected);
  });

  it("toggles the theme and stores the choice", async () => {
    document.documentElement.classList.add("dark");
    const { user } = renderFrame();
    const toggle = within(header()).getByRole("button", { name: "تغییر حالت روشن/تاریک" });

    await user.click(toggle);
    expect(document.documentElement).not.toHaveClass("dark");
    expect(localStorage.getItem(THEME_KEY)).toBe("light");

    await user.click(toggle);
    expect(document.documentElement).toHaveClass("dark");
    expect(localStorage.getItem(THEME_KEY)).toBe("dark");
  });

  it("opens the search and the help from the buttons and keys, with the unseen-help dot", async () => {
    const overlays = { openSearch: vi.fn(), openHelp: vi.fn(), helpUnseen: true };
    const { user } = renderFrame({}, overlays);
    const help = within(header()).getByRole("button", { name: "راهنما (F1)" });
    expect(help).toHaveAttribute("title", "راهنما (F1)");
    expect(within(help).getByTestId("help-dot")).toBeInTheDocument();

    await user.click(within(header()).getByRole("button", { name: "جستجو Ctrl+K" }));
    await user.keyboard("{Control>}k{/Control}");
    expect(overlays.openSearch).toHaveBeenCalledTimes(2);
    await user.click(help);
    await user.keyboard("{F1}");
    expect(overlays.openHelp).toHaveBeenCalledTimes(2);
  });
});

describe("sync badge", () => {
  const status = (s: Partial<SyncStatus>): SyncStatus => ({ online: true, pending: 0, failed: 0, lastPullAt: null, syncing: false, ...s });

  it.each([
    [status({ online: false, pending: 3 }), "آفلاین", "۳", "همگام‌سازی اکنون"],
    [status({ syncing: true, pending: 2 }), "در حال همگام‌سازی", "۲", "همگام‌سازی اکنون"],
    [status({ pending: 1, failed: 12 }), "در صف ارسال", "۱۳", "۱۲ عملیات ناموفق؛ کلیک برای تلاش دوباره"],
    [status({}), "همگام", null, "همگام‌سازی اکنون"],
  ])("shows %o as %s", (s, label, count, title) => {
    sync.status = s;
    renderFrame();
    const badge = within(header()).getByRole("button", { name: `وضعیت همگام‌سازی: ${label}` });
    expect(badge).toHaveAttribute("title", title);
    expect(badge.textContent).toBe(label + (count ?? ""));
  });

  it("is not shown while there is no sync engine", () => {
    renderFrame();
    expect(within(header()).queryByRole("button", { name: /وضعیت همگام‌سازی/ })).toBeNull();
  });

  it.each([
    [2, ["retryFailed", "sync"]],
    [0, ["sync"]],
  ])("with %i failed operations, pressing it runs %o", async (failed, expected) => {
    const order: string[] = [];
    sync.engine.retryFailed.mockImplementation(async () => void order.push("retryFailed"));
    sync.engine.sync.mockImplementation(async () => void order.push("sync"));
    sync.status = status({ failed });
    const { user } = renderFrame();
    await user.click(within(header()).getByRole("button", { name: /وضعیت همگام‌سازی/ }));
    await waitFor(() => expect(order).toEqual(expected));
  });
});

describe("function keys", () => {
  it("go to the menu page of the key, but not with Ctrl or Alt, nor for a page the menu dropped", async () => {
    const { user } = renderFrame();
    await user.keyboard("{F2}");
    expect(nav.push).toHaveBeenCalledWith("/pos");

    nav.push.mockClear();
    await user.keyboard("{Control>}{F2}{/Control}{Alt>}{F2}{/Alt}");
    await user.keyboard("{F3}"); // the items page is not in this build
    await user.keyboard("{Alt>}h{/Alt}"); // a shortcut that is not a function key
    expect(nav.push).not.toHaveBeenCalled();
  });

  it("leave a key a page suspended to the page, and lead on again once it is released", async () => {
    const { user } = renderFrame();
    const release = suspendFrameKey("F2");
    await user.keyboard("{F2}");
    expect(nav.push).not.toHaveBeenCalled();

    release();
    await user.keyboard("{F2}");
    expect(nav.push).toHaveBeenCalledWith("/pos");
  });
});

describe("sidebar", () => {
  it("switches the business and logs out", async () => {
    const logout = stubApi("post", "/auth/logout");
    const { user } = renderFrame();
    const sidebar = screen.getByRole("complementary");

    await user.click(within(sidebar).getByRole("button", { name: "تغییر کسب‌وکار" }));
    expect(nav.replace).toHaveBeenCalledWith("/businesses");
    expect(localStorage.getItem(TENANT_KEY)).toBeNull();
    expect(JSON.parse(localStorage.getItem(AUTH_KEY) ?? "null")).toEqual(testAuth);
    expect(logout).toHaveLength(0);
  });

  it("logs out and goes to the login page", async () => {
    const logout = stubApi("post", "/auth/logout");
    const { user } = renderFrame();
    await user.click(within(screen.getByRole("complementary")).getByRole("button", { name: "خروج" }));
    await waitFor(() => expect(nav.replace).toHaveBeenCalledWith("/login"));
    expect(logout).toHaveLength(1);
    expect(localStorage.getItem(AUTH_KEY)).toBeNull();
  });

  it("logs out at once when the token has expired and its renewal is refused, asking for no login", async () => {
    const refreshes = stubError("post", "/auth/refresh", 401, { message: "invalid refresh token" });
    const logout = stubError("post", "/auth/logout", 401, { message: "توکن منقضی شده" });
    const { user } = renderFrame();
    await user.click(within(screen.getByRole("complementary")).getByRole("button", { name: "خروج" }));
    await waitFor(() => expect(nav.replace).toHaveBeenCalledWith("/login"));
    expect(localStorage.getItem(AUTH_KEY)).toBeNull();
    expect(localStorage.getItem(TENANT_KEY)).toBeNull();
    await waitFor(() => expect(logout).toHaveLength(1));
    expect(logout[0].headers.get("authorization")).toBe(`Bearer ${testAuth.accessToken}`);
    expect(refreshes).toHaveLength(0);
    expect(screen.queryByRole("dialog", { name: "ورود دوباره" })).toBeNull();
  });

  it("switches the user mode through the service and reloads the context", async () => {
    const put = stubApi("put", "/tenant/me/mode");
    const reload = stubApi("get", "/tenant", testTenantContext({ me: { permissions: ["*"], mode: "simple", role: "مدیر" } }));
    const { user } = renderFrame();
    const modes = within(screen.getByRole("complementary")).getByRole("radiogroup", { name: "نمای کاربری" });
    expect(within(modes).getByRole("radio", { name: "حالت حسابدار" })).toHaveAttribute("aria-checked", "true");

    await user.click(within(modes).getByRole("radio", { name: "حالت ساده" }));
    await waitFor(() => expect(within(modes).getByRole("radio", { name: "حالت ساده" })).toHaveAttribute("aria-checked", "true"));
    expect(put.map((c) => c.body)).toEqual([{ mode: "simple" }]);
    expect(reload).toHaveLength(1);
  });
});

describe("bottom bar", () => {
  it("links home, the point of sale, the edition's own page and the reports, then the menu", () => {
    nav.pathname = "/pos";
    renderFrame();
    const bar = screen.getByRole("navigation", { name: "ناوبری پایین" });
    expect(within(bar).getAllByRole("link").map((a) => [a.textContent, a.getAttribute("href")])).toEqual([
      ["خانه", "/"],
      ["صفحه فروش", "/pos"],
      ["صدور بلیت", "/safar/tickets"],
      ["گزارش‌ها", "/reports"],
    ]);
    expect(within(bar).getByRole("link", { name: "صفحه فروش" })).toHaveAttribute("aria-current", "page");
    expect(within(bar).getByRole("button", { name: "منو" })).toBeInTheDocument();
    expect(bar.style.gridTemplateColumns).toBe("repeat(5, minmax(0, 1fr))");
  });
});

describe("the keyboard's road", () => {
  function Page({ title, field = false, late = false }: { title: string; field?: boolean; late?: boolean }) {
    const [ready, setReady] = useState(!late);
    if (!ready) return <button onClick={() => setReady(true)}>در حال بارگذاری صفحه</button>;
    return (
      <div>
        <h1>{title}</h1>
        <button>{`${title} جدید`}</button>
        {field && <input aria-label="شرح" data-page-focus />}
      </div>
    );
  }
  const frame = (page: React.ReactElement) => <FrameLayout status={<SyncBadge />}>{page}</FrameLayout>;

  it("offers a way past the menu as the first Tab stop, leading to the page", async () => {
    const { user } = renderFrame({}, undefined, <Page title="داشبورد" />);
    (document.activeElement as HTMLElement | null)?.blur();
    await user.tab();
    const skip = screen.getByRole("link", { name: "رفتن به محتوای اصلی" });
    expect(skip).toHaveFocus();
    await user.keyboard("{Enter}");
    expect(screen.getByRole("main")).toHaveFocus();
    await user.tab();
    // The next stop is the page's own, not the menu's.
    expect(screen.getByRole("button", { name: "داشبورد جدید" })).toHaveFocus();
  });

  it.each([
    ["its main heading", <Page key="t" title="بلیت‌ها" />, () => screen.getByRole("heading", { name: "بلیت‌ها" })],
    ["the field the page marks", <Page key="t" title="سند" field />, () => screen.getByRole("textbox", { name: "شرح" })],
  ])("puts the focus on a page opened from the menu on %s", async (_case, next, target) => {
    nav.pathname = "/";
    const { user, rerender } = renderFrame({}, undefined, <Page title="داشبورد" />);
    const link = within(within(screen.getByRole("complementary")).getByRole("navigation")).getByRole("link", { name: "صدور بلیت" });
    await user.click(link);
    expect(link).toHaveFocus();
    nav.pathname = "/safar/tickets";
    rerender(frame(next));
    await waitFor(() => expect(target()).toHaveFocus());
  });

  it("follows a page that draws late, and leaves alone a focus the user has moved", async () => {
    nav.pathname = "/";
    const { user, rerender } = renderFrame({}, undefined, <Page title="داشبورد" />);
    nav.pathname = "/safar/tours";
    rerender(frame(<Page key="late" title="تورها" field late />));
    // Nothing of the page yet: the main region holds the focus meanwhile.
    expect(screen.getByRole("main")).toHaveFocus();
    await act(async () => screen.getByRole("button", { name: "در حال بارگذاری صفحه" }).click());
    await waitFor(() => expect(screen.getByRole("textbox", { name: "شرح" })).toHaveFocus());

    await user.click(screen.getByRole("button", { name: "تورها جدید" }));
    nav.pathname = "/safar/tours";
    rerender(frame(<Page key="late" title="تورها" field />));
    expect(screen.getByRole("button", { name: "تورها جدید" })).toHaveFocus();
  });
});
