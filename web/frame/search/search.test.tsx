import { act, screen, waitFor, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { useFrameOverlays } from "@/frame/shell/overlays";
import { useHotkey } from "@/frame/ui";
import { emptySearchAnswer, searchAnswer } from "@/test/fixtures/answers";
import { holdAnswers, renderWithProviders, stubApi, testTenantContext } from "@/test";
import { HelpLayer } from "./HelpLayer";
import { HELP_SEEN_KEY } from "./help";
import { tourCardPosition } from "./GuidedTour";

const nav = vi.hoisted(() => ({ push: vi.fn(), replace: vi.fn(), path: "/" }));
vi.mock("next/navigation", () => ({ useRouter: () => nav, usePathname: () => nav.path }));
// A build carrying these menu pages, whatever pages exist in the tree today.
vi.mock("@/frame/menu/routes.generated", () => ({
  MENU_ROUTES_PRESENT: [
    "/", "/manager", "/pos", "/sales/invoices", "/sales/quotes", "/purchase/invoices", "/inventory/items",
    "/persons", "/treasury/cheques", "/accounting/vouchers", "/reports", "/settings", "/support",
    "/x/brokerage", "/safar/tickets", "/safar/tours",
  ],
}));

/** What the frame does with the overlays: Ctrl+K, F1, the help dot and some tour targets. */
function FrameStandIn() {
  const { openSearch, openHelp, helpUnseen } = useFrameOverlays();
  useHotkey("Ctrl+K", () => openSearch());
  useHotkey("F1", () => openHelp());
  return (
    <div>
      <span data-testid="dot">{helpUnseen ? "unseen" : "seen"}</span>
      <section data-tour="onboarding">شروع</section>
      <section data-tour="dashboard-widgets">ویجت‌ها</section>
      <button type="button" onClick={() => openHelp("vouchers")}>
        vouchers-help
      </button>
    </div>
  );
}

function renderFrame(tenant = testTenantContext()) {
  return renderWithProviders(
    <HelpLayer invoiceTypeLabels={{ sale: "فاکتور فروش" }}>
      <FrameStandIn />
    </HelpLayer>,
    { tenant },
  );
}

beforeEach(() => {
  nav.push.mockReset();
  nav.path = "/";
  stubApi("get", "/help/videos", {});
});

const pageOptions = () => screen.getAllByRole("option").filter((o) => o.textContent?.startsWith("صفحه‌ها"));

describe("global search", () => {
  it("opens with Ctrl+K on the first 8 menu pages and no request", async () => {
    const searches = stubApi("get", "/search", emptySearchAnswer);
    const { user } = renderFrame();
    await user.keyboard("{Control>}k{/Control}");

    const dialog = await screen.findByRole("dialog", { name: "جستجوی سراسری" });
    const input = within(dialog).getByPlaceholderText("جستجوی کالا، شخص، شماره فاکتور یا صفحه…");
    await waitFor(() => expect(input).toHaveFocus());
    expect(pageOptions()).toHaveLength(8);
    expect(pageOptions()[0]).toHaveTextContent("داشبورد");

    // Blank after trimming: the page rows of the empty text, and still no request.
    await user.type(input, "   ");
    await new Promise((r) => setTimeout(r, 300));
    expect(pageOptions()).toHaveLength(8);
    expect(screen.queryAllByRole("option").filter((o) => o.textContent?.startsWith("راهنما"))).toHaveLength(0);
    expect(searches).toHaveLength(0);
  });

  it("asks the service once, 200 ms after the last letter, with the text as typed", async () => {
    const sentAt: number[] = [];
    const searches = stubApi("get", "/search", () => {
      sentAt.push(Date.now());
      return searchAnswer;
    });
    const { user } = renderFrame();
    await user.keyboard("{Control>}k{/Control}");
    await user.type(screen.getByRole("combobox"), "qw ");
    const typedAt = Date.now();
    expect(screen.getByText("نتیجه‌ای یافت نشد")).toBeInTheDocument();

    expect(await screen.findByRole("option", { name: /تور کیش/ })).toBeInTheDocument();
    expect(searches).toHaveLength(1);
    expect(searches[0].url.searchParams.get("q")).toBe("qw ");
    expect(searches[0].headers.get("x-tenant-id")).toBe("tenant-1");
    expect(sentAt[0] - typedAt).toBeGreaterThanOrEqual(190);
  });

  it("shows each kind of record with its label, hint and target", async () => {
    stubApi("get", "/search", searchAnswer);
    const { user } = renderFrame();
    await user.keyboard("{Control>}k{/Control}");
    await user.type(screen.getByRole("combobox"), "zz");

    const item = await screen.findByRole("option", { name: /تور کیش/ });
    expect(item).toHaveTextContent("کالاتور کیش۱۲٬۵۰۰٬۰۰۰");
    expect(screen.getByRole("option", { name: /علی کریمی/ })).toHaveTextContent("اشخاصعلی کریمی09123334444");
    expect(screen.getByRole("option", { name: /فاکتور فروش/ })).toHaveTextContent("فاکتورفاکتور فروش ۱۰۲۴۳٬۵۰۰٬۰۰۰");
    expect(screen.getByRole("option", { name: /سند ۷۷/ })).toHaveTextContent("سندسند ۷۷سند افتتاحیه");

    const targets: [RegExp, string][] = [
      [/تور کیش/, "/inventory/item?id=i1"],
      [/علی کریمی/, "/accounting/ledger?detailId=d-55"],
      [/علی صادقی/, "/persons"],
      [/فاکتور فروش/, "/invoice?id=inv-9"],
      [/سند ۷۷/, "/accounting/voucher?id=v-3"],
    ];
    for (const [name, href] of targets) {
      nav.push.mockReset();
      await user.click(screen.getByRole("option", { name }));
      expect(nav.push).toHaveBeenCalledWith(href);
      expect(screen.queryByRole("dialog", { name: "جستجوی سراسری" })).toBeNull();
      await user.keyboard("{Control>}k{/Control}");
      await user.type(screen.getByRole("combobox"), "zz");
      await screen.findByRole("option", { name: /تور کیش/ });
    }
  });

  it("moves the highlight with the arrows, stopping at the ends, and opens it with Enter", async () => {
    const { user } = renderFrame();
    await user.keyboard("{Control>}k{/Control}");
    const input = screen.getByRole("combobox");
    const selected = () => screen.getAllByRole("option").find((o) => o.getAttribute("aria-selected") === "true");
    expect(selected()).toHaveTextContent("داشبورد");
    await user.keyboard("{ArrowUp}");
    expect(selected()).toHaveTextContent("داشبورد");
    await user.keyboard("{ArrowDown}{ArrowDown}");
    expect(selected()).toBe(screen.getAllByRole("option")[2]);
    for (let i = 0; i < 10; i++) await user.keyboard("{ArrowDown}");
    expect(selected()).toBe(screen.getAllByRole("option")[7]);
    await user.hover(screen.getAllByRole("option")[1]);
    expect(selected()).toBe(screen.getAllByRole("option")[1]);
    const label = screen.getAllByRole("option")[1].textContent;
    expect(input).toHaveFocus();
    await user.keyboard("{Enter}");
    expect(nav.push).toHaveBeenCalledTimes(1);
    expect(label).toContain("اپ مدیر");
    expect(nav.push).toHaveBeenCalledWith("/manager");
  });

  it("keeps the first row highlighted when Down is pressed before the results come", async () => {
    const gate = holdAnswers();
    const asked = stubApi("get", "/search", async () => {
      await gate.held();
      return searchAnswer;
    });
    const { user } = renderFrame();
    await user.keyboard("{Control>}k{/Control}");
    await user.type(await screen.findByRole("combobox"), "zz");
    await waitFor(() => expect(asked).toHaveLength(1));
    expect(screen.getByText("نتیجه‌ای یافت نشد")).toBeInTheDocument();
    await user.keyboard("{ArrowDown}{ArrowDown}");
    await act(async () => gate.release());
    const first = await screen.findByRole("option", { name: /تور کیش/ });
    expect(first).toHaveAttribute("aria-selected", "true");
    await user.keyboard("{Enter}");
    expect(nav.push).toHaveBeenCalledWith("/inventory/item?id=i1");
  });

  it("drops earlier results when the next request fails", async () => {
    stubApi("get", "/search", (call) =>
      call.url.searchParams.get("q") === "zz" ? searchAnswer : Response.json({ message: "خطا" }, { status: 500 }),
    );
    const { user } = renderFrame();
    await user.keyboard("{Control>}k{/Control}");
    await user.type(screen.getByRole("combobox"), "zz");
    await screen.findByRole("option", { name: /تور کیش/ });
    await user.type(screen.getByRole("combobox"), "z");
    await waitFor(() => expect(screen.queryByRole("option", { name: /تور کیش/ })).toBeNull());
    expect(screen.getByText("نتیجه‌ای یافت نشد")).toBeInTheDocument();
  });

  it("takes an answer of another shape as no records, and a record it cannot show closes the search, which opens again", async () => {
    stubApi("get", "/search", (call) =>
      call.url.searchParams.get("q") === "فروش"
        ? Response.json({ items: { id: "x" }, persons: "none" })
        : Response.json({ persons: [{ id: "p1", displayName: { fa: "علی" } }] }),
    );
    const { user } = renderFrame();
    await user.keyboard("{Control>}k{/Control}");
    await user.type(screen.getByRole("combobox"), "فروش");
    await waitFor(() => expect(pageOptions().length).toBeGreaterThan(0));
    expect(await screen.findByRole("dialog", { name: "جستجوی سراسری" })).toBeInTheDocument();

    await user.type(screen.getByRole("combobox"), "ی");
    await waitFor(() => expect(screen.queryByRole("dialog", { name: "جستجوی سراسری" })).toBeNull());
    expect(screen.getByText("شروع")).toBeInTheDocument();
    await user.keyboard("{Control>}k{/Control}");
    expect(await screen.findByRole("dialog", { name: "جستجوی سراسری" })).toBeInTheDocument();
    expect(screen.getByRole("combobox")).toHaveValue("");
  });

  it("offers matching pages and help topics and opens the help panel on a chosen topic", async () => {
    stubApi("get", "/search", emptySearchAnswer);
    const { user } = renderFrame();
    await user.keyboard("{Control>}k{/Control}");
    await user.type(screen.getByRole("combobox"), "چک");
    expect(screen.getByRole("option", { name: /^صفحه‌ها\s*چک‌ها$/ })).toBeInTheDocument();
    const help = screen.getByRole("option", { name: /^راهنما\s*چک‌ها$/ });
    await user.click(help);
    expect(screen.queryByRole("dialog", { name: "جستجوی سراسری" })).toBeNull();
    const panel = await screen.findByRole("dialog", { name: "راهنما" });
    expect(within(panel).getByRole("heading", { name: "چک‌ها" })).toBeInTheDocument();
    expect(within(panel).getByRole("link", { name: "رفتن به این صفحه" })).toHaveAttribute("href", "/treasury/cheques");
  });

  it.each([
    ["Escape", async (user: ReturnType<typeof renderFrame>["user"]) => user.keyboard("{Escape}")],
    ["the backdrop", async (user: ReturnType<typeof renderFrame>["user"]) => user.click(screen.getByTestId("search-backdrop"))],
  ])("closes with %s", async (_case, close) => {
    const { user } = renderFrame();
    await user.keyboard("{Control>}k{/Control}");
    await waitFor(() => expect(screen.getByRole("combobox")).toHaveFocus());
    await close(user);
    expect(screen.queryByRole("dialog", { name: "جستجوی سراسری" })).toBeNull();
  });
});

describe("help panel", () => {
  it("opens with F1 on the current page's topic and marks it seen", async () => {
    nav.path = "/inventory/items/";
    const { user } = renderFrame();
    expect(screen.getByTestId("dot")).toHaveTextContent("unseen");
    await user.keyboard("{F1}");

    const panel = await screen.findByRole("dialog", { name: "راهنما" });
    expect(within(panel).getByRole("heading", { name: "خدمات و تورها" })).toBeInTheDocument();
    expect(within(panel).queryByRole("link", { name: "رفتن به این صفحه" })).toBeNull();
    await waitFor(() => expect(within(panel).getByPlaceholderText("جستجو در راهنما… (مثلاً چک برگشتی)")).toHaveFocus());
    expect(JSON.parse(localStorage.getItem(HELP_SEEN_KEY) ?? "[]")).toContain("items");

    await user.keyboard("{Escape}");
    expect(screen.queryByRole("dialog", { name: "راهنما" })).toBeNull();
    expect(screen.getByTestId("dot")).toHaveTextContent("seen");
  });

  it("searches the offered topics and tells when nothing is found", async () => {
    const { user } = renderFrame();
    await user.keyboard("{F1}");
    const panel = await screen.findByRole("dialog", { name: "راهنما" });
    const search = within(panel).getByPlaceholderText("جستجو در راهنما… (مثلاً چک برگشتی)");

    await user.type(search, "qqqq");
    expect(panel).toHaveTextContent("موردی پیدا نشد. سؤال خود را در پشتیبانی بپرسید.");
    expect(within(panel).getByRole("link", { name: "پشتیبانی" })).toHaveAttribute("href", "/support");

    await user.clear(search);
    await user.type(search, "چک");
    const results = within(panel).getAllByRole("button").filter((b) => b.textContent?.startsWith("چک‌ها"));
    await user.click(results[0]);
    expect(search).toHaveValue("");
    expect(within(panel).getByRole("heading", { name: "چک‌ها" })).toBeInTheDocument();
    await user.click(within(panel).getByRole("button", { name: "همه موضوعات" }));
    expect(within(panel).getByRole("button", { name: "صدور بلیت" })).toBeInTheDocument();
  });

  it("in simple mode neither lists nor finds an advanced topic, but shows it when asked for by id", async () => {
    const simple = testTenantContext({ me: { permissions: ["*"], mode: "simple", role: "مالک" } });
    const { user } = renderFrame(simple);
    await user.keyboard("{F1}");
    let panel = await screen.findByRole("dialog", { name: "راهنما" });
    await user.click(within(panel).getByRole("button", { name: "همه موضوعات" }));
    expect(within(panel).getByRole("button", { name: "چک‌ها" })).toBeInTheDocument();
    expect(within(panel).queryByRole("button", { name: "اسناد حسابداری" })).toBeNull();
    await user.type(within(panel).getByRole("searchbox"), "اسناد حسابداری");
    expect(within(panel).queryByRole("button", { name: /^اسناد حسابداری/ })).toBeNull();
    await user.keyboard("{Escape}");

    await user.click(screen.getByRole("button", { name: "vouchers-help" }));
    panel = await screen.findByRole("dialog", { name: "راهنما" });
    expect(within(panel).getByRole("heading", { name: "اسناد حسابداری" })).toBeInTheDocument();
  });

  it.each([
    [["N"], true],
    [[], false],
  ])("with archetypes %j offers the brokerage topic: %s", async (archetypes, offered) => {
    const { user } = renderFrame(testTenantContext({ archetypes: archetypes as never }));
    nav.path = "/unknown";
    await user.keyboard("{F1}");
    const panel = await screen.findByRole("dialog", { name: "راهنما" });
    expect(within(panel).queryAllByRole("button", { name: "معاملات و امانی" })).toHaveLength(offered ? 1 : 0);
  });

  it.each([
    ["https://cdn.example/help/items.MP4?v=2", "آموزش کالا", "video", "آموزش کالا"],
    ["https://www.example/embed/abc", null, "iframe", "ویدیوی آموزشی"],
    ["https://www.example/watch?v=abc", null, "a", "مشاهده ویدیوی آموزشی"],
  ])("plays %s in the right element", async (url, title, tag, name) => {
    stubApi("get", "/help/videos", { items: { url, title } });
    nav.path = "/inventory/items";
    const { user } = renderFrame();
    await user.keyboard("{F1}");
    const panel = await screen.findByRole("dialog", { name: "راهنما" });
    const media = tag === "a" ? await within(panel).findByRole("link", { name }) : await within(panel).findByLabelText(name);
    expect(media.tagName.toLowerCase()).toBe(tag);
    if (tag === "video") expect(media).toHaveAttribute("preload", "metadata");
    if (tag === "a") expect(media).toHaveAttribute("target", "_blank");
  });

  it("in the desktop window, shows an embedded player as a link the user clicks, not a frame", async () => {
    window.__KELVARO__ = { invoke: vi.fn() };
    try {
      stubApi("get", "/help/videos", { items: { url: "https://www.example/embed/abc", title: "آموزش کالا" } });
      nav.path = "/inventory/items";
      const { user } = renderFrame();
      await user.keyboard("{F1}");
      const panel = await screen.findByRole("dialog", { name: "راهنما" });
      const link = await within(panel).findByRole("link", { name: "آموزش کالا" });
      expect(link).toHaveAttribute("href", "https://www.example/embed/abc");
      expect(link).toHaveAttribute("target", "_blank");
      expect(panel.querySelector("iframe")).toBeNull();
    } finally {
      delete window.__KELVARO__;
    }
  });

  it("leaves out a video address that is not a web address", async () => {
    const videos = stubApi("get", "/help/videos", { items: { url: "javascript:alert(1)", title: "x" } });
    nav.path = "/inventory/items";
    const { user } = renderFrame();
    await user.keyboard("{F1}");
    await waitFor(() => expect(videos).toHaveLength(1));
    await act(async () => {});
    expect((await screen.findByRole("dialog", { name: "راهنما" })).querySelector("video, iframe, article a")).toBeNull();
  });
});

describe("guided tour", () => {
  function layOut(target: string, box: { left: number; top: number; width: number; height: number }) {
    const el = document.querySelector<HTMLElement>(`[data-tour="${target}"]`)!;
    el.getClientRects = () => [box] as unknown as DOMRectList;
    el.getBoundingClientRect = () => ({ ...box, right: box.left + box.width, bottom: box.top + box.height, x: box.left, y: box.top, toJSON: () => box });
    el.scrollIntoView = vi.fn();
    return el;
  }

  it("walks the dashboard topic's steps from the help panel with keys and buttons", async () => {
    const { user } = renderFrame();
    const onboarding = layOut("onboarding", { left: 400, top: 100, width: 200, height: 50 });
    layOut("dashboard-widgets", { left: 10, top: 700, width: 300, height: 40 });
    await user.keyboard("{F1}");
    await user.click(screen.getByRole("button", { name: "شروع راهنمای تعاملی" }));
    expect(screen.queryByRole("dialog", { name: "راهنما" })).toBeNull();
    expect(JSON.parse(localStorage.getItem(HELP_SEEN_KEY) ?? "[]")).toContain("dashboard");

    const card = await screen.findByRole("dialog", { name: "راهنمای داشبورد" });
    expect(card).toHaveTextContent("۱ از ۴");
    expect(card).toHaveTextContent("راهنمای شروع");
    expect(onboarding.scrollIntoView).toHaveBeenCalledWith({ block: "center" });
    expect(await screen.findByTestId("tour-highlight")).toHaveStyle({ left: "394px", top: "94px", width: "212px", height: "62px" });
    // Below the element, centred on it.
    expect(card).toHaveStyle({ width: "320px", top: "168px", left: "340px" });
    expect(within(card).getByRole("button", { name: "بعدی" })).toHaveFocus();
    expect(within(card).queryByRole("button", { name: "قبلی" })).toBeNull();

    await user.keyboard("{ArrowLeft}");
    expect(card).toHaveTextContent("۲ از ۴");
    // Near the bottom edge: above the element.
    expect(card).toHaveStyle({ top: `${694 - 192}px`, left: "16px" });
    await user.keyboard("{ArrowRight}");
    expect(card).toHaveTextContent("۱ از ۴");
    await user.keyboard("{ArrowRight}");
    expect(card).toHaveTextContent("۱ از ۴");
    await user.keyboard("{Enter}{Enter}");
    expect(card).toHaveTextContent("۳ از ۴");
    // The "nav" element is not on this page: a centred card over a fully dimmed window.
    expect(screen.getByTestId("tour-dim")).toBeInTheDocument();
    expect(card).toHaveStyle({ left: `${(1024 - 320) / 2}px`, top: `${768 / 2 - 90}px` });
    await user.click(within(card).getByRole("button", { name: "بعدی" }));
    expect(within(card).getByRole("button", { name: "پایان" })).toHaveFocus();
    await user.click(within(card).getByRole("button", { name: "قبلی" }));
    expect(card).toHaveTextContent("۳ از ۴");
    await user.keyboard("{ArrowLeft}{ArrowLeft}");
    expect(screen.queryByRole("dialog", { name: "راهنمای داشبورد" })).toBeNull();
  });

  it.each([
    // A tall element near the bottom: the card goes above it, but never above 12 px.
    [{ left: 900, top: 100, width: 100, height: 600 }, { width: 320, top: 12, left: 1024 - 320 - 16 }],
    [null, { width: 320, left: 352, top: 294 }],
  ])("places the card for highlight %j at %j", (rect, expected) => {
    expect(tourCardPosition(rect, 1024, 768)).toEqual(expected);
  });

  it("makes the card narrower on a narrow window", () => {
    expect(tourCardPosition(null, 300, 600)).toEqual({ width: 268, left: 16, top: 210 });
  });

  it("ends with Escape and with بستن راهنما", async () => {
    const { user } = renderFrame();
    for (const end of [() => user.keyboard("{Escape}"), () => user.click(screen.getByRole("button", { name: "بستن راهنما" }))]) {
      await user.keyboard("{F1}");
      await user.click(screen.getByRole("button", { name: "شروع راهنمای تعاملی" }));
      expect(await screen.findByRole("dialog", { name: "راهنمای داشبورد" })).toBeInTheDocument();
      await end();
      expect(screen.queryByRole("dialog", { name: "راهنمای داشبورد" })).toBeNull();
    }
    await act(async () => {});
  });
});
