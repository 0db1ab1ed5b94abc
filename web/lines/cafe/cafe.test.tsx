import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { CAFE_LINE, GamesPage, type CafeBoard, type CafeGame } from ".";

const NOW = Date.parse("2026-12-16T10:00:00Z");
const ago = (ms: number) => new Date(NOW - ms).toISOString();
const MIN = 60_000;

const game = (over: Partial<CafeGame> = {}): CafeGame => ({
  id: "g1",
  status: "running",
  startedAt: ago(MIN),
  pausedAt: null,
  pausedMs: 0,
  players: 5,
  game: "کاتان",
  ratePerHour: "1200000",
  ...over,
});

const board = (session: CafeGame | null, over: Partial<CafeBoard> = {}): CafeBoard => ({
  settings: { roundMinutes: 15, minMinutes: 30, billing: "per-person" },
  tables: [
    { id: "t1", name: "میز ۱", area: "کافه", seats: 2, session: null },
    { id: "t2", name: "بازی ۱", area: "کافه‌بازی", seats: 6, session },
  ],
  playItems: [{ id: "p1", name: "ساعت بازی", salePrice: "1200000.00" }],
  ...over,
});

const page = () => renderWithProviders(<ToastProvider><GamesPage /></ToastProvider>);
const card = (id = "t2") => within(screen.getByTestId(`table-${id}`));
const tick = (ms: number) => act(() => void vi.advanceTimersByTime(ms));

beforeEach(() => {
  vi.useFakeTimers({ now: NOW, toFake: ["Date", "setInterval", "clearInterval"] });
});
afterEach(() => vi.useRealTimers());

describe("the cafe game board", () => {
  it("has a valid configuration and lists the game areas first", async () => {
    expect(CAFE_LINE.ok).toBe(true);
    stubApi("get", "/cafe/board", board(null));
    page();
    expect(await screen.findByText("زمان گرد به ۱۵ دقیقه، حداقل ۳۰ دقیقه، هر نفر")).toBeInTheDocument();
    expect(screen.getAllByRole("heading", { level: 2 }).map((h) => h.textContent)).toEqual(["کافه‌بازی", "کافه"]);
  });

  it.each<[string, number, "per-person" | "per-table", string, string, string]>([
    ["the worked example", 47 * MIN + 10_000, "per-person", "۰:۴۷", "محاسبه ۶۰ دقیقه", "۶٬۰۰۰٬۰۰۰"],
    ["exactly 30 minutes", 30 * MIN, "per-person", "۰:۳۰", "محاسبه ۳۰ دقیقه", "۳٬۰۰۰٬۰۰۰"],
    ["30 minutes and a second", 30 * MIN + 1000, "per-person", "۰:۳۰", "محاسبه ۴۵ دقیقه", "۴٬۵۰۰٬۰۰۰"],
    ["a second: the minimum", 1000, "per-person", "۰:۰۰", "محاسبه ۳۰ دقیقه", "۳٬۰۰۰٬۰۰۰"],
    ["per table, players ignored", 47 * MIN + 10_000, "per-table", "۰:۴۷", "محاسبه ۶۰ دقیقه", "۱٬۲۰۰٬۰۰۰"],
    ["past a day", 25 * 60 * MIN + 5 * MIN, "per-table", "۲۵:۰۵", "محاسبه ۱۵۱۵ دقیقه", "۳۰٬۳۰۰٬۰۰۰"],
  ])("bills %s", async (_, elapsed, billing, clock, line, charge) => {
    stubApi("get", "/cafe/board", {
      ...board(game({ startedAt: ago(elapsed) })),
      settings: { roundMinutes: 15, minMinutes: 30, billing },
    });
    page();
    await screen.findByText("بازی ۱");
    expect(card().getByTestId("game-clock")).toHaveTextContent(clock);
    expect(card().getByText(new RegExp(line))).toHaveTextContent(`کاتان، ۵ نفر، ${line}`);
    expect(card().getByText(charge)).toBeInTheDocument();
  });

  it("moves only with the clock, and holds still through a pause and after the resume", async () => {
    stubApi("get", "/cafe/board", board(game({ startedAt: ago(29 * MIN + 59_000) })), { once: true });
    page();
    await screen.findByText("بازی ۱");
    expect(card().getByText(/محاسبه ۳۰ دقیقه/)).toBeInTheDocument();
    tick(2000);
    expect(card().getByText(/محاسبه ۴۵ دقیقه/)).toBeInTheDocument();
    expect(card().getByText("۴٬۵۰۰٬۰۰۰")).toBeInTheDocument();

    // paused at 31:01 (20 minutes ago); the clock keeps ticking, the timer does not
    const started = NOW - 51 * MIN - 1000;
    const paused = game({ status: "paused", startedAt: new Date(started).toISOString(), pausedAt: ago(20 * MIN) });
    stubApi("get", "/cafe/board", board(paused), { once: true });
    await act(() => vi.advanceTimersByTimeAsync(30_000 - 2000));
    await waitFor(() => expect(card().getByText("توقف")).toBeInTheDocument());
    const held = card().getByTestId("game-clock").textContent;
    tick(5000);
    expect(card().getByTestId("game-clock").textContent).toBe(held);

    const resumed = game({ startedAt: paused.startedAt, pausedMs: Date.now() - Date.parse(paused.pausedAt!) });
    const resume = stubApi("post", "/cafe/sessions/g1", {});
    stubApi("get", "/cafe/board", board(resumed));
    await act(() => card().getByRole("button", { name: "ادامه" }).click());
    await waitFor(() => expect(resume[0]?.body).toEqual({ action: "resume" }));
    await waitFor(() => expect(card().getByText("در حال بازی")).toBeInTheDocument());
    expect(card().getByTestId("game-clock").textContent).toBe(held);
  });
});

describe("starting, changing and ending a game", () => {
  it.each<[string, number]>([
    ["۳", 3],
    ["۰", 1],
    ["", 1],
  ])("sends players typed %j as %i", async (typed, sent) => {
    stubApi("get", "/cafe/board", board(null));
    const start = stubApi("post", "/cafe/sessions", {});
    const { user } = page();
    await screen.findByText("میز ۱");
    await user.click(card("t1").getByRole("button", { name: "شروع بازی" }));
    const dialog = within(await screen.findByRole("dialog"));
    expect(dialog.getByRole("option", { name: "ساعت بازی — ۱٬۲۰۰٬۰۰۰ ریال در ساعت" })).toBeInTheDocument();
    expect(dialog.getByLabelText("تعداد نفرات")).toHaveValue("۲");
    await user.clear(dialog.getByLabelText("تعداد نفرات"));
    if (typed) await user.type(dialog.getByLabelText("تعداد نفرات"), typed);
    await user.type(dialog.getByLabelText("نام بازی (اختیاری)"), "مافیا");
    await user.click(dialog.getByRole("button", { name: "شروع" }));
    await waitFor(() => expect(start[0]?.body).toEqual({ tableId: "t1", playItemId: "p1", players: sent, game: "مافیا" }));
    expect(await screen.findByText("زمان‌سنج میز ۱ شروع شد")).toBeInTheDocument();
  });

  it("refuses players typed as letters, and a start without a play item", async () => {
    stubApi("get", "/cafe/board", board(null));
    const start = stubApi("post", "/cafe/sessions", {});
    const { user } = page();
    await screen.findByText("میز ۱");
    await user.click(card("t1").getByRole("button", { name: "شروع بازی" }));
    let dialog = within(await screen.findByRole("dialog"));
    await user.clear(dialog.getByLabelText("تعداد نفرات"));
    await user.type(dialog.getByLabelText("تعداد نفرات"), "abc");
    await user.click(dialog.getByRole("button", { name: "شروع" }));
    expect(screen.getByRole("dialog")).toBeInTheDocument();
    expect(start).toHaveLength(0);
    await user.click(dialog.getByRole("button", { name: "انصراف" }));

    stubApi("get", "/cafe/board", board(null, { playItems: [] }));
    await act(() => vi.advanceTimersByTimeAsync(30_000));
    await user.click(card("t1").getByRole("button", { name: "شروع بازی" }));
    dialog = within(await screen.findByRole("dialog"));
    expect(await dialog.findByText("خدمتی با نام «بازی» (مثلاً «ساعت بازی») تعریف نشده است.")).toBeInTheDocument();
    expect(dialog.getByRole("button", { name: "شروع" })).toBeDisabled();
  });

  it("ends a game onto the table's order and refreshes the open orders", async () => {
    stubApi("get", "/cafe/board", board(game({ startedAt: ago(40 * MIN) })));
    const stop = stubApi("post", "/cafe/sessions/g1/stop", { billedMinutes: 45 });
    const { user, queryClient } = page();
    queryClient.setQueryData(["table-orders"], []);
    await user.click(await screen.findByRole("button", { name: "پایان" }));
    await user.click(await screen.findByRole("button", { name: "پایان و افزودن به سفارش" }));
    expect(await screen.findByText("۴۵ دقیقه بازی به سفارش بازی ۱ اضافه شد")).toBeInTheDocument();
    expect(stop).toHaveLength(1);
    expect(queryClient.getQueryState(["table-orders"])?.isInvalidated).toBe(true);
  });

  it("changes the players, and shows a failed action as an error", async () => {
    stubApi("get", "/cafe/board", board(game()));
    const change = stubApi("post", "/cafe/sessions/g1", {});
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "نفرات بازی ۱" }));
    await user.clear(await screen.findByLabelText("تعداد نفرات"));
    await user.type(screen.getByLabelText("تعداد نفرات"), "۶");
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    await waitFor(() => expect(change[0]?.body).toEqual({ action: "players", players: 6 }));

    stubError("post", "/cafe/sessions/g1", 409, { message: "بازی پایان یافته است" });
    await user.click(card().getByRole("button", { name: "توقف" }));
    expect(await screen.findByText("بازی پایان یافته است")).toBeInTheDocument();
  });
});

describe("timer settings", () => {
  it.each<[string, string, { roundMinutes: number; minMinutes: number } | null]>([
    ["0", "", { roundMinutes: 1, minMinutes: 0 }],
    ["۱۰", "۲۰", { roundMinutes: 10, minMinutes: 20 }],
    ["15", "سی", null],
  ])("round %j and minimum %j", async (round, min, sent) => {
    stubApi("get", "/cafe/board", board(null));
    const put = stubApi("put", "/cafe/settings", {});
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تنظیمات زمان‌سنج" }));
    await user.clear(await screen.findByLabelText("گردکردن به (دقیقه)"));
    await user.type(screen.getByLabelText("گردکردن به (دقیقه)"), round);
    await user.clear(screen.getByLabelText("حداقل زمان (دقیقه)"));
    if (min) await user.type(screen.getByLabelText("حداقل زمان (دقیقه)"), min);
    await user.selectOptions(screen.getByLabelText("شیوه محاسبه"), "per-table");
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    if (sent) {
      await waitFor(() => expect(put[0]?.body).toEqual({ ...sent, billing: "per-table" }));
      expect(await screen.findByText("تنظیمات ذخیره شد")).toBeInTheDocument();
    } else {
      expect(await screen.findByRole("dialog")).toBeInTheDocument();
      expect(put).toHaveLength(0);
    }
  });
});
