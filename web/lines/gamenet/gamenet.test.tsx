import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi } from "@/test";
import { searchOf, stubHeld } from "@/test/held";
import { GAMENET_LINE, StationsPage, type GamePlay, type GameStation, type PlayBill } from ".";

const NOW = Date.parse("2026-12-16T10:00:00Z");
const MIN = 60_000;
const ago = (ms: number) => new Date(NOW - ms).toISOString();

const play = (over: Partial<GamePlay> = {}): GamePlay => ({
  id: "p1",
  startedAt: ago(20 * MIN),
  pausedAt: null,
  pausedMs: 0,
  plannedMinutes: null,
  players: 2,
  personName: null,
  time: "600000",
  buffet: "0",
  total: "600000",
  ...over,
});

const station = (over: Partial<GameStation> = {}): GameStation => ({
  id: "s1",
  name: "PS5 ۱",
  kind: "console",
  kindLabel: "کنسول",
  active: true,
  sortOrder: 0,
  hourlyRate: "1500000",
  extraPlayerRate: "500000",
  play: null,
  ...over,
});

const FREE = station({ id: "s2", name: "PC ۱", kind: "pc", kindLabel: "کامپیوتر", extraPlayerRate: "0" });

function stubTreasury() {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

function setup(stations: GameStation[], once = false) {
  stubApi("get", "/gamenet/stations", stations, { once });
  stubApi("get", "/gamenet/today", []);
  return renderWithProviders(<ToastProvider><StationsPage /></ToastProvider>);
}

const card = (id = "s1") => within(screen.getByTestId(`station-${id}`));
const found = async (id: string) => within(await screen.findByTestId(`station-${id}`));
const tick = (ms: number) => act(() => void vi.advanceTimersByTime(ms));

beforeEach(() => {
  vi.useFakeTimers({ now: NOW, toFake: ["Date", "setInterval", "clearInterval"] });
});
afterEach(() => vi.useRealTimers());

describe("the station cards", () => {
  it("shows rates, the walk-in play and today's empty table", async () => {
    expect(GAMENET_LINE.ok).toBe(true);
    setup([station({ play: play() }), FREE, station({ id: "s3", name: "VR", active: false })]);
    await screen.findByText("PS5 ۱");
    expect(card().getByText("کنسول، ساعتی ۱٬۵۰۰٬۰۰۰، نفر اضافه ۵۰۰٬۰۰۰")).toBeInTheDocument();
    expect(card("s2").getByText("کامپیوتر، ساعتی ۱٬۵۰۰٬۰۰۰")).toBeInTheDocument();
    expect(card().getByText("مشتری گذری، ۲ نفر")).toBeInTheDocument();
    expect(card().getByTestId("play-clock")).toHaveTextContent("۰:۲۰");
    expect(card("s2").getByRole("button", { name: "شروع" })).toBeInTheDocument();
    expect(card("s3").getByText("غیرفعال")).toBeInTheDocument();
    expect(card("s3").queryByRole("button", { name: "شروع" })).not.toBeInTheDocument();
    expect(await screen.findByText("امروز جلسه‌ای تسویه نشده")).toBeInTheDocument();
  });

  it("with no station yet, says so and opens the new station from the empty page", async () => {
    const { user } = setup([]);
    expect(await screen.findByText("هنوز دستگاهی تعریف نشده")).toBeInTheDocument();
    const offers = screen.getAllByRole("button", { name: "دستگاه جدید" });
    expect(offers).toHaveLength(2);
    await user.click(offers[1]);
    expect(await screen.findByRole("dialog", { name: "دستگاه جدید" })).toBeInTheDocument();
  });

  it("holds the timer through a pause and does not jump on resuming", async () => {
    const paused = play({ startedAt: ago(70 * MIN), pausedAt: ago(10 * MIN), pausedMs: 5 * MIN });
    setup([station({ play: paused })]);
    await screen.findByText("PS5 ۱");
    expect(card().getByText("متوقف")).toBeInTheDocument();
    expect(card().getByTestId("play-clock")).toHaveTextContent("۰:۵۵");
    tick(3 * MIN);
    expect(card().getByTestId("play-clock")).toHaveTextContent("۰:۵۵");

    const resume = stubApi("post", "/gamenet/plays/p1/pause", {});
    stubApi("get", "/gamenet/stations", [station({ play: play({ startedAt: paused.startedAt, pausedMs: 5 * MIN + 13 * MIN }) })]);
    await act(() => card().getByRole("button", { name: "ادامه" }).click());
    await waitFor(() => expect(resume[0]?.body).toEqual({ on: false }));
    await waitFor(() => expect(card().getByText("در حال بازی")).toBeInTheDocument());
    expect(card().getByTestId("play-clock")).toHaveTextContent("۰:۵۵");
    tick(MIN);
    expect(card().getByTestId("play-clock")).toHaveTextContent("۰:۵۶");
  });

  it.each<[string, number, string, boolean]>([
    ["59.5 minutes", 59.5 * MIN, "باقی‌مانده ۰ دقیقه", false],
    ["61 minutes", 61 * MIN, "اضافه‌وقت ۱ دقیقه", true],
  ])("a 60-minute package after %s", async (_, elapsed, text, over) => {
    setup([station({ play: play({ startedAt: ago(elapsed), plannedMinutes: 60 }) })]);
    await screen.findByText("PS5 ۱");
    expect(card().getByText(text)).toBeInTheDocument();
    expect(!!screen.queryByTestId("overtime-border")).toBe(over);
  });

  it("offers cancel only under five minutes and without snacks", async () => {
    setup([station({ play: play({ startedAt: ago(5 * MIN - 1000) }) }), station({ id: "s4", play: play({ id: "p4", startedAt: ago(MIN), buffet: "250000" }) })]);
    await screen.findAllByText("PS5 ۱");
    expect(card().getByRole("button", { name: "لغو" })).toBeInTheDocument();
    expect(card("s4").queryByRole("button", { name: "لغو" })).not.toBeInTheDocument();
    tick(1000);
    expect(card().queryByRole("button", { name: "لغو" })).not.toBeInTheDocument();
  });
});

describe("playing", () => {
  it("starts with players, a package typed in Persian digits and no customer", async () => {
    const start = stubApi("post", "/gamenet/stations/s2/start", {});
    const { user } = setup([FREE]);
    await user.click((await found("s2")).getByRole("button", { name: "شروع" }));
    const dialog = within(await screen.findByRole("dialog"));
    await user.click(dialog.getByRole("button", { name: "۳" }));
    const minutes = dialog.getByLabelText("بسته زمانی (دقیقه، اختیاری)");
    await user.type(minutes, "۹a");
    expect(dialog.getByRole("button", { name: "شروع زمان" })).toBeDisabled();
    await user.type(minutes, "{Backspace}۰");
    expect(minutes).toHaveValue("۹۰");
    await user.click(dialog.getByRole("button", { name: "شروع زمان" }));
    await waitFor(() => expect(start[0]?.body).toEqual({ players: 3, personId: null, plannedMinutes: 90 }));
  });

  it("refuses a station with hourly rate 0 and sends the loaded sort order back", async () => {
    const put = stubApi("put", "/gamenet/stations/s2", {});
    const { user } = setup([{ ...FREE, sortOrder: 7 }]);
    await user.click((await found("s2")).getByRole("button", { name: "ویرایش" }));
    const rate = await screen.findByLabelText("نرخ هر ساعت (ریال)");
    await user.clear(rate);
    await user.type(rate, "0");
    expect(screen.getByRole("button", { name: "ذخیره" })).toBeDisabled();
    await user.clear(rate);
    await user.type(rate, "900000");
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await waitFor(() =>
      expect(put[0]?.body).toEqual({ name: "PC ۱", kind: "pc", hourlyRate: "900000", extraPlayerRate: "0", active: true, sortOrder: 7 }),
    );
  });
});

const BILL: PlayBill = {
  minutes: 45,
  players: 2,
  time: "1500000",
  buffetLines: [{ name: "نوشابه", qty: 2, unitPrice: "250000" }],
  total: "2000000",
  wallet: "5000000",
  personId: "c1",
};

describe("settling a play", () => {
  async function openBill(bill: PlayBill) {
    stubApi("get", "/gamenet/plays/p1/bill", bill);
    const view = setup([station({ play: play({ personName: "آرش رحیمی" }) })]);
    await view.user.click((await found("s1")).getByRole("button", { name: "پایان و تسویه" }));
    await screen.findByText("نوشابه × ۲");
    return view;
  }

  it("takes the whole bill from a larger wallet with no payment lines", async () => {
    const stop = stubApi("post", "/gamenet/plays/p1/stop", { invoiceNumber: 102 });
    const { user } = await openBill(BILL);
    expect(screen.getByText("۵۰۰٬۰۰۰")).toBeInTheDocument();
    expect(screen.getByText("موجودی کارت: ۵٬۰۰۰٬۰۰۰ ریال")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "حداکثر" }));
    await user.click(screen.getByRole("button", { name: "تسویه از کارت" }));
    expect(await screen.findByText("تسویه شد — فاکتور ۱۰۲")).toBeInTheDocument();
    expect(stop[0]?.body).toMatchObject({ payments: [], wallet: "2000000", opId: expect.any(String) });
  });

  it("refuses a wallet amount above the total or the balance", async () => {
    const { user } = await openBill({ ...BILL, wallet: "1000000" });
    const field = screen.getByLabelText("از کارت شارژی");
    await user.type(field, "2500000");
    expect(screen.getByRole("button", { name: "دریافت" })).toBeDisabled();
    await user.clear(field);
    await user.type(field, "1500000");
    expect(screen.getByRole("button", { name: "دریافت" })).toBeDisabled();
    await user.click(screen.getByRole("button", { name: "حداکثر" }));
    expect(field).toHaveValue("1٬000٬000");
    expect(screen.getByRole("button", { name: "دریافت" })).toBeEnabled();
  });

  it("settles the rest through the settlement with the wallet part, and leaves the wallet out at 0", async () => {
    stubTreasury();
    const stop = stubApi("post", "/gamenet/plays/p1/stop", { invoiceNumber: 103 });
    const { user } = await openBill(BILL);
    await user.type(screen.getByLabelText("از کارت شارژی"), "500000");
    await user.click(screen.getByRole("button", { name: "دریافت" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("تسویه شد — فاکتور ۱۰۳")).toBeInTheDocument();
    expect(stop[0]?.body).toMatchObject({ wallet: "500000", payments: [{ method: "cash", amount: "1500000" }] });
  });

  it("posts no wallet member when none is drawn", async () => {
    stubTreasury();
    const stop = stubApi("post", "/gamenet/plays/p1/stop", { invoiceNumber: 104 });
    const { user } = await openBill({ ...BILL, wallet: null, personId: null });
    expect(screen.queryByLabelText("از کارت شارژی")).not.toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "دریافت" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("تسویه شد — فاکتور ۱۰۴");
    expect(stop[0]?.body).toMatchObject({ payments: [{ method: "cash", amount: "2000000" }] });
    expect(stop[0]?.body).not.toHaveProperty("wallet");
  });
});

describe("snacks and wallet top-ups", () => {
  it("adds a snack with its quantity and stays open, reset, for the next", async () => {
    stubApi("get", "/items", { items: [{ id: "i1", name: "نوشابه", salePrice: "250000" }], total: 1 });
    const added = stubApi("post", "/gamenet/plays/p1/buffet", {});
    const { user } = setup([station({ play: play() })]);
    await user.click((await found("s1")).getByRole("button", { name: "بوفه" }));
    const dialog = within(await screen.findByRole("dialog", { name: "بوفه — PS5 ۱" }));
    await user.click(dialog.getByLabelText("کالا"));
    await user.click(await screen.findByRole("option", { name: /نوشابه/ }));
    await user.click(dialog.getByRole("button", { name: "زیاد کردن" }));
    await user.click(dialog.getByRole("button", { name: "زیاد کردن" }));
    await user.click(dialog.getByRole("button", { name: "افزودن به حساب" }));
    expect(await screen.findByText("نوشابه اضافه شد")).toBeInTheDocument();
    expect(added[0]?.body).toEqual({ itemId: "i1", qty: 3 });
    expect(dialog.getByTestId("buffet-qty")).toHaveTextContent("۱");
    expect(dialog.getByRole("button", { name: "افزودن به حساب" })).toBeDisabled();
  });

  it("a snack's barcode scanned before the search answers picks that snack; Enter then adds it", async () => {
    const snack = (id: string, name: string, barcode: string) => ({ id, code: id, name, salePrice: "250000", barcodes: [{ barcode, unitId: null }] });
    // The answer lists both snacks, the scanned one second.
    const search = stubHeld("get", "/items", () => ({ items: [snack("i1", "نوشابه", "6264001"), snack("i2", "چیپس", "6264002")], total: 2 }), searchOf);
    const added = stubApi("post", "/gamenet/plays/p1/buffet", {});
    const { user } = setup([station({ play: play() })]);
    await user.click((await found("s1")).getByRole("button", { name: "بوفه" }));
    const dialog = within(await screen.findByRole("dialog", { name: "بوفه — PS5 ۱" }));
    const box = dialog.getByRole("combobox", { name: "کالا" });
    await user.click(box);
    await user.keyboard("6264002{Enter}");
    await search.release("6264002");
    await waitFor(() => expect(box).toHaveValue("چیپس"));
    expect(box).toHaveFocus();
    expect(added).toHaveLength(0);
    await user.keyboard("{Enter}");
    expect(await screen.findByText("چیپس اضافه شد")).toBeInTheDocument();
    expect(added[0]?.body).toEqual({ itemId: "i2", qty: 1 });
    expect(dialog.getByRole("combobox", { name: "کالا" })).toHaveValue("");
  });

  it("opens the top-up on its customer box with the list shut, and says on Enter what it waits for", async () => {
    stubTreasury();
    stubApi("get", "/persons", { items: [{ id: "c1", displayName: "آرش رحیمی", mobile: "09120000031" }], total: 1 });
    const { user } = setup([]);
    await user.click(await screen.findByRole("button", { name: "شارژ کارت" }));
    const dialog = within(await screen.findByRole("dialog", { name: "شارژ کارت مشتری" }));
    const customer = dialog.getByRole("combobox", { name: "مشتری" });
    expect(customer).toHaveFocus();
    expect(dialog.queryByRole("listbox")).toBeNull();
    await user.keyboard("{Enter}");
    expect(dialog.getByRole("alert")).toHaveTextContent("برای دریافت، «مشتری» و «مبلغ شارژ» را پر کنید");
    expect(customer).toHaveFocus();
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("dialog", { name: "شارژ کارت مشتری" })).toBeNull();
  });

  it("tops up a wallet through the settlement, its payments sent as lines", async () => {
    stubTreasury();
    stubApi("get", "/persons", { items: [{ id: "c1", displayName: "آرش رحیمی", mobile: "09120000031" }], total: 1 });
    const topup = stubApi("post", "/gamenet/topup", { wallet: "7000000" });
    const { user } = setup([]);
    await user.click(await screen.findByRole("button", { name: "شارژ کارت" }));
    await user.click(await screen.findByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /آرش رحیمی/ }));
    await user.click(screen.getByRole("button", { name: "۵٬۰۰۰٬۰۰۰" }));
    await user.click(screen.getByRole("button", { name: "دریافت" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("کارت شارژ شد — موجودی ۷٬۰۰۰٬۰۰۰ ریال")).toBeInTheDocument();
    expect(topup[0]?.body).toMatchObject({ personId: "c1", lines: [{ method: "cash", amount: "5000000" }] });
  });
});
