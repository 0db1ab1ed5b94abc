import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, screen, waitFor, within } from "@testing-library/react";
import { makeTestQueryClient, renderWithProviders, stubApi, stubError } from "@/test";
import { Banners } from "./Banners";
import type { Announcement, VersionInfo } from "./queries";
import { DISMISSED_KEY } from "./dismissed";

const stored = () => JSON.parse(localStorage.getItem(DISMISSED_KEY) ?? "null") as string[] | null;

/** Lets pending answers arrive and render. */
const idle = () => act(() => new Promise((resolve) => setTimeout(resolve, 50)));

function renderBanners(queryClient = makeTestQueryClient()) {
  return renderWithProviders(<Banners />, { queryClient });
}

/** The installed Windows program: the shell's bridge is present. */
function asWindows() {
  window.__KELVARO__ = { invoke: vi.fn() };
}

afterEach(() => {
  delete window.__KELVARO__;
  vi.restoreAllMocks();
});

describe("announcements", () => {
  const announcements: Announcement[] = [
    { id: "a1", level: "critical", title: "قطعی", body: "سرویس امشب در دسترس نیست" },
    { id: "a2", level: "warning", title: "هشدار", body: "مهلت ارسال مودیان" },
    { id: "a3", level: "info", title: "خبر", body: "امکان تازه" },
  ];

  it("shows each announcement by level; only non-critical ones can be closed", async () => {
    stubApi("get", "/support/announcements", announcements);
    renderBanners();

    const critical = await screen.findByRole("alert");
    expect(critical).toHaveTextContent("قطعی — سرویس امشب در دسترس نیست");
    expect(within(critical).queryByRole("button", { name: "بستن" })).toBeNull();
    const others = screen.getAllByRole("status");
    expect(others.map((b) => b.textContent)).toEqual(["هشدار — مهلت ارسال مودیان", "خبر — امکان تازه"]);
    others.forEach((b) => expect(within(b).getByRole("button", { name: "بستن" })).toBeInTheDocument());
  });

  it("keeps a dismissed announcement hidden after a reload", async () => {
    stubApi("get", "/support/announcements", announcements);
    const first = renderBanners();
    const warning = (await screen.findByText("هشدار")).closest("[role=status]") as HTMLElement;
    await first.user.click(within(warning).getByRole("button", { name: "بستن" }));

    expect(screen.queryByText("هشدار")).toBeNull();
    expect(stored()).toEqual(["a2"]);

    first.unmount();
    renderBanners();
    await screen.findByText("خبر");
    expect(screen.queryByText("هشدار")).toBeNull();
  });

  it("stores only the last 50 dismissed ids", async () => {
    const old = Array.from({ length: 60 }, (_, i) => `old-${i}`);
    localStorage.setItem(DISMISSED_KEY, JSON.stringify(old));
    stubApi("get", "/support/announcements", [announcements[2]]);
    const { user } = renderBanners();
    await user.click(await screen.findByRole("button", { name: "بستن" }));
    expect(stored()).toEqual([...old.slice(11), "a3"]);
  });

  it("reads unreadable stored text as no dismissals", async () => {
    localStorage.setItem(DISMISSED_KEY, "{not json");
    stubApi("get", "/support/announcements", [announcements[2]]);
    renderBanners();
    expect(await screen.findByText("خبر")).toBeInTheDocument();
  });

  it("shows nothing when the announcements cannot be loaded", async () => {
    const calls = stubError("get", "/support/announcements", 500);
    const { container } = renderBanners();
    await waitFor(() => expect(calls).toHaveLength(1));
    expect(container).toBeEmptyDOMElement();
  });
});

describe("version check", () => {
  beforeEach(() => {
    stubApi("get", "/support/announcements", []);
  });

  const available = (version: string, extra: Partial<VersionInfo> = {}): VersionInfo => ({
    updateAvailable: true,
    mandatory: false,
    latest: { version, url: "https://example.test/setup.exe", notes: "" },
    ...extra,
  });

  it("is never sent in the browser", async () => {
    const calls = stubApi("get", "/public/versions/latest", available("1.2.0"));
    renderBanners();
    await idle();
    expect(calls).toHaveLength(0);
  });

  it("asks with the edition, platform and version, without the business, and offers the download", async () => {
    asWindows();
    const calls = stubApi("get", "/public/versions/latest", available("1.2.0"));
    renderBanners();

    const notice = (await screen.findByText(/نسخه جدید/)).closest("[role=status]") as HTMLElement;
    expect(notice).toHaveTextContent("نسخه جدید ۱٫۲٫۰ آماده است. دریافت");
    expect(within(notice).getByRole("link", { name: "دریافت" })).toHaveAttribute("href", "https://example.test/setup.exe");
    expect(within(notice).getByRole("link", { name: "دریافت" })).toHaveAttribute("target", "_blank");

    const url = calls[0].url;
    expect([url.searchParams.get("product"), url.searchParams.get("platform"), url.searchParams.get("current")]).toEqual([
      "safar",
      "windows",
      "0.1.0",
    ]);
    expect(calls[0].headers.get("x-tenant-id")).toBeNull();
  });

  it("keeps a dismissed notice away for that version and shows the next one", async () => {
    asWindows();
    stubApi("get", "/public/versions/latest", available("1.2.0"));
    const first = renderBanners();
    const notice = (await screen.findByText(/نسخه جدید/)).closest("[role=status]") as HTMLElement;
    await first.user.click(within(notice).getByRole("button", { name: "بستن" }));
    expect(stored()).toEqual(["v1.2.0"]);
    first.unmount();

    renderBanners();
    await idle();
    expect(screen.queryByText(/نسخه جدید/)).toBeNull();

    stubApi("get", "/public/versions/latest", available("1.3.0"));
    renderBanners();
    expect(await screen.findByText(/نسخه جدید ۱٫۳٫۰/)).toBeInTheDocument();
  });

  it("reuses the answer for an hour", async () => {
    asWindows();
    const now = vi.spyOn(Date, "now");
    const start = Date.UTC(2025, 0, 1, 8, 0, 0);
    now.mockReturnValue(start);
    const calls = stubApi("get", "/public/versions/latest", { updateAvailable: false, mandatory: false });
    const queryClient = makeTestQueryClient();

    renderBanners(queryClient).unmount();
    await waitFor(() => expect(calls).toHaveLength(1));

    now.mockReturnValue(start + 59 * 60_000);
    renderBanners(queryClient).unmount();
    await idle();
    expect(calls).toHaveLength(1);

    now.mockReturnValue(start + 61 * 60_000);
    renderBanners(queryClient);
    await waitFor(() => expect(calls).toHaveLength(2));
  });

  it("asks for a mandatory update in a dialog that cannot be dismissed", async () => {
    asWindows();
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    stubApi(
      "get",
      "/public/versions/latest",
      available("2.0.0", { mandatory: true, latest: { version: "2.0.0", url: "https://example.test/2.exe", notes: "بهبود سرعت\nرفع خطا" } }),
    );
    const { user } = renderBanners();

    const dialog = await screen.findByRole("dialog", { name: "به‌روزرسانی ضروری" });
    expect(dialog).toHaveTextContent("نسخه فعلی (۰٫۱٫۰) دیگر پشتیبانی نمی‌شود. لطفاً نسخه ۲٫۰٫۰ را نصب کنید.");
    expect(within(dialog).getByText(/بهبود سرعت/)).toHaveClass("whitespace-pre-line");
    expect(screen.queryByText(/نسخه جدید ۲/)).toBeNull();

    await user.click(within(dialog).getByRole("button", { name: "بستن" }));
    await user.keyboard("{Escape}");
    expect(screen.getByRole("dialog", { name: "به‌روزرسانی ضروری" })).toBeInTheDocument();

    await user.click(within(dialog).getByRole("button", { name: "دریافت نسخه جدید" }));
    expect(open).toHaveBeenCalledWith("https://example.test/2.exe", "_blank", "noopener,noreferrer");
  });
});
