import { describe, expect, it } from "vitest";
import { act, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { holdAnswers, renderWithProviders, stubApi } from "@/test";
import { BoardPage, TAREBAR_BOARD_KEY, TAREBAR_LINE, type PriceBoard, type PriceBoardRow } from "./index";

const row = (over: Partial<PriceBoardRow> & { itemId: string; name: string }): PriceBoardRow => ({
  category: "میوه",
  boxKg: null,
  stockKg: 120,
  avgCostPerKg: "420000",
  previous: "640000",
  suggested: "0",
  price: "650000",
  wasteRate30: 0,
  ...over,
});

const board = (rows: PriceBoardRow[]): PriceBoard => ({
  rows,
  settings: { wastePct: 5, marginPct: 40, roundTo: "10000", commissionPct: 8 },
});

const APPLE = row({ itemId: "apple", name: "سیب قرمز", boxKg: 18, suggested: "690000" });
const ORANGE = row({ itemId: "orange", name: "پرتقال تامسون", price: "580000" });
const TOMATO = row({ itemId: "tomato", name: "گوجه فرنگی", price: "320000", suggested: "350000" });

function page(answer: PriceBoard = board([APPLE, ORANGE, TOMATO])) {
  const loads = stubApi("get", "/tarebar/board", answer);
  return {
    loads,
    ...renderWithProviders(
      <ToastProvider>
        <BoardPage />
      </ToastProvider>,
    ),
  };
}

const saveButton = () => screen.getByRole("button", { name: /^ذخیره قیمت‌ها/ });

describe("the daily price board", () => {
  it("carries a definition that passes its check, and shows the settings line", async () => {
    expect(TAREBAR_LINE.ok).toBe(true);
    page();
    expect(await screen.findByText(/افت پیش‌بینی ۵٪، سود ۴۰٪، گرد به/)).toHaveTextContent("۱۰٬۰۰۰ ریال");
    expect(screen.getByText("میوه، جعبه ≈ ۱۸ کیلو")).toBeInTheDocument();
    expect(saveButton()).toHaveTextContent(/^ذخیره قیمت‌ها$/);
    expect(saveButton()).toBeDisabled();
  });

  it("counts a row changed only while its price is typed and differs from the loaded one", async () => {
    const { user } = page();
    const apple = await screen.findByLabelText("قیمت سیب قرمز");
    expect(apple).toHaveValue("650٬000");
    await user.clear(apple);
    await user.type(apple, "700000");
    expect(saveButton()).toHaveTextContent("ذخیره قیمت‌ها (۱)");
    await user.clear(apple);
    await user.type(apple, "650000");
    expect(saveButton()).toBeDisabled();
    // An emptied box is no price of 0.
    await user.clear(screen.getByLabelText("قیمت پرتقال تامسون"));
    expect(saveButton()).toBeDisabled();
  });

  it("applies the suggestions where there are any and stores only the changed rows, then starts from the new prices", async () => {
    const { user, loads } = page();
    await user.click(await screen.findByRole("button", { name: "اعمال پیشنهادی" }));
    expect(screen.getByLabelText("قیمت سیب قرمز")).toHaveValue("690٬000");
    expect(screen.getByLabelText("قیمت پرتقال تامسون")).toHaveValue("580٬000");
    expect(saveButton()).toHaveTextContent("ذخیره قیمت‌ها (۲)");

    const posted = stubApi("post", "/tarebar/board", { changed: 2 });
    stubApi("get", "/tarebar/board", board([{ ...APPLE, price: "690000" }, { ...ORANGE, price: "600000" }, { ...TOMATO, price: "350000" }]));
    await user.click(saveButton());
    expect(await screen.findByText("قیمت ۲ کالا ثبت شد")).toBeInTheDocument();
    expect(posted[0].body).toEqual({
      rows: [
        { itemId: "apple", price: "690000" },
        { itemId: "tomato", price: "350000" },
      ],
    });
    await waitFor(() => expect(saveButton()).toBeDisabled());
    expect(screen.getByLabelText("قیمت پرتقال تامسون")).toHaveValue("600٬000");
    expect(loads).toHaveLength(1);
  });

  it("keeps typed prices through a refetch it did not ask for, and after a failed store", async () => {
    const { user, queryClient } = page();
    const apple = await screen.findByLabelText("قیمت سیب قرمز");
    await user.clear(apple);
    await user.type(apple, "720000");
    await queryClient.refetchQueries({ queryKey: TAREBAR_BOARD_KEY });
    expect(apple).toHaveValue("720٬000");
    stubApi("post", "/tarebar/board", { message: "قیمت‌گذاری قفل است" }, { status: 409 });
    await user.click(saveButton());
    expect(await screen.findByText("قیمت‌گذاری قفل است")).toBeInTheDocument();
    expect(apple).toHaveValue("720٬000");
    expect(saveButton()).toHaveTextContent("ذخیره قیمت‌ها (۱)");
  });

  it("keeps a price typed while the prices were being stored, and drops only what was stored", async () => {
    const { user } = page();
    const apple = await screen.findByLabelText("قیمت سیب قرمز");
    await user.clear(apple);
    await user.type(apple, "700000");
    const gate = holdAnswers();
    stubApi("post", "/tarebar/board", async () => {
      await gate.held();
      return { changed: 1 };
    });
    stubApi("get", "/tarebar/board", board([{ ...APPLE, price: "700000" }, ORANGE, TOMATO]));
    await user.click(saveButton());
    const orange = screen.getByLabelText("قیمت پرتقال تامسون");
    await user.clear(orange);
    await user.type(orange, "610000");
    await act(async () => gate.release());
    expect(await screen.findByText("قیمت ۱ کالا ثبت شد")).toBeInTheDocument();
    await waitFor(() => expect(apple).toHaveValue("700٬000"));
    expect(orange).toHaveValue("610٬000");
    expect(saveButton()).toHaveTextContent("ذخیره قیمت‌ها (۱)");
  });

  it.each<[string, string, string, (dialog: HTMLElement, user: ReturnType<typeof page>["user"]) => Promise<void>]>([
    ["a new produce", "کالای جدید", "میوه یا سبزی جدید", async (dialog, user) => {
      stubApi("post", "/tarebar/produce", {});
      await user.type(within(dialog).getByLabelText("نام کالا"), "انار");
    }],
    ["the price settings", "تنظیمات قیمت", "تنظیمات قیمت روز", async () => {
      stubApi("put", "/tarebar/settings", {});
    }],
  ])("keeps the prices typed and not stored when %s is saved", async (_what, opener, title, fill) => {
    const { user } = page();
    const apple = await screen.findByLabelText("قیمت سیب قرمز");
    await user.clear(apple);
    await user.type(apple, "720000");
    await user.click(screen.getAllByRole("button", { name: opener })[0]);
    const dialog = await screen.findByRole("dialog", { name: title });
    await fill(dialog, user);
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).not.toBeInTheDocument());
    expect(apple).toHaveValue("720٬000");
    expect(saveButton()).toHaveTextContent("ذخیره قیمت‌ها (۱)");
  });

  it.each([
    [8, "amber"],
    [8.5, "red"],
  ])("shows a waste rate of %s in %s", async (rate, tone) => {
    page(board([row({ itemId: "apple", name: "سیب قرمز", wasteRate30: rate })]));
    const badge = await screen.findByText(`${rate === 8 ? "۸" : "۸٫۵"}٪`);
    expect(badge.className).toContain(tone);
  });

  it("defines produce: an empty box weight is null, an empty price 0, and letters are refused", async () => {
    const { user } = page(board([]));
    expect(await screen.findByText("میوه و سبزی تعریف نشده")).toBeInTheDocument();
    await user.click(screen.getAllByRole("button", { name: "کالای جدید" })[0]);
    const dialog = await screen.findByRole("dialog", { name: "میوه یا سبزی جدید" });
    await user.type(within(dialog).getByLabelText("نام کالا"), "انار ساوه");
    await user.selectOptions(within(dialog).getByLabelText("درجه"), "درجه دو");
    const posted = stubApi("post", "/tarebar/produce", {});
    await user.type(within(dialog).getByLabelText("وزن تقریبی جعبه (کیلو)"), "دوازده");
    expect(within(dialog).getByText(/عدد نامعتبر/)).toBeInTheDocument();
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    expect(posted).toHaveLength(0);
    await user.clear(within(dialog).getByLabelText("وزن تقریبی جعبه (کیلو)"));
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    expect(await screen.findByText("کالا تعریف شد")).toBeInTheDocument();
    expect(posted[0].body).toEqual({ name: "انار ساوه", grade: "درجه دو", boxKg: null, price: "0" });
  });

  it("stores the settings as read numbers and refuses letters", async () => {
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تنظیمات قیمت" }));
    const dialog = await screen.findByRole("dialog", { name: "تنظیمات قیمت روز" });
    const waste = within(dialog).getByLabelText("درصد افت پیش‌بینی");
    expect(waste).toHaveValue("5");
    const posted = stubApi("put", "/tarebar/settings", {});
    await user.clear(waste);
    await user.type(waste, "ده");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    expect(posted).toHaveLength(0);
    await user.clear(waste);
    await user.type(waste, "۷٫۵");
    await user.clear(within(dialog).getByLabelText("گرد کردن به (ریال)"));
    await user.type(within(dialog).getByLabelText("گرد کردن به (ریال)"), "۵۰٬۰۰۰");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    expect(await screen.findByText("تنظیمات قیمت ذخیره شد")).toBeInTheDocument();
    expect(posted[0].body).toEqual({ wastePct: 7.5, marginPct: 40, roundTo: "50000", commissionPct: 8 });
  });

  it.each<[string, string | null]>([
    ["50.000", "50000"],
    ["۵۰٫۰۰۰", "50000"],
    ["50.5", null],
    ["5.00", null],
  ])("reads the rounding multiple %j as whole rials (%s)", async (typed, sent) => {
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تنظیمات قیمت" }));
    const dialog = await screen.findByRole("dialog", { name: "تنظیمات قیمت روز" });
    const posted = stubApi("put", "/tarebar/settings", {});
    const box = within(dialog).getByLabelText("گرد کردن به (ریال)");
    await user.clear(box);
    await user.type(box, typed);
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    if (sent === null) {
      expect(within(dialog).getByText("مبلغ به ریال است و اعشار ندارد")).toBeInTheDocument();
      expect(posted).toHaveLength(0);
      return;
    }
    await screen.findByText("تنظیمات قیمت ذخیره شد");
    expect(posted[0].body).toMatchObject({ roundTo: sent });
  });
});
