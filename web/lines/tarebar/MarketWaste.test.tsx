import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { formatIsoJalali } from "@/framework/value";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { renderWithProviders, stubApi } from "@/test";
import { MarketPage, WastePage, rateTone, type PriceBoard, type PriceBoardRow, type WasteReport } from "./index";

const produce = (itemId: string, name: string, stockKg: number): PriceBoardRow => ({
  itemId,
  name,
  category: "میوه",
  stockKg,
  avgCostPerKg: "400000",
  suggested: "0",
  price: "650000",
  wasteRate30: 0,
});

const BOARD: PriceBoard = {
  rows: [produce("apple", "سیب قرمز", 120), produce("tomato", "گوجه فرنگی", 80), produce("orange", "پرتقال تامسون", 100)],
  settings: { wastePct: 5, marginPct: 40, roundTo: "10000", commissionPct: 8 },
};

const render = (ui: React.ReactElement) => {
  stubApi("get", "/tarebar/board", BOARD);
  return renderWithProviders(<ToastProvider>{ui}</ToastProvider>);
};

describe("market purchases", () => {
  async function pick(user: ReturnType<typeof render>["user"], label: string, name: RegExp) {
    await user.click(screen.getByLabelText(label));
    await user.click(await screen.findByRole("option", { name }));
  }

  it.each([
    ["", null],
    ["0", 0],
    ["۲٫۵", 2.5],
  ])("sends the commission typed as %j as %j", async (typed, sent) => {
    stubApi("get", "/persons", { items: [{ id: "agent", displayName: "حجره نیک‌نام", mobile: null }], total: 1 });
    stubTreasury([cashBox("box-1", "صندوق")]);
    const { user } = render(<MarketPage />);
    expect(await screen.findByLabelText("کمیسیون ٪ (پیش‌فرض ۸)")).toBeInTheDocument();
    await pick(user, "حق‌العمل‌کار / فروشنده", /حجره نیک‌نام/);
    await user.selectOptions(screen.getByLabelText("کالا ردیف ۱"), "apple");
    await user.type(screen.getByLabelText("وزن ردیف ۱"), "10");
    await user.type(screen.getByLabelText("قیمت ردیف ۱"), "400000");
    if (typed) await user.type(screen.getByLabelText("کمیسیون ٪"), typed);
    const asked = stubApi("post", "/tarebar/purchases/preview", { goods: "4000000", commission: "0", freight: "0", unloading: "0", total: "4000000", kg: 10, landedPerKg: "400000" });
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    await screen.findByTestId("market-preview");
    expect(asked[0].body).toMatchObject({ commissionPct: sent, carrierId: null, freight: null, unloading: null });
  });

  it("settles only the goods, sends valid rows only, and keeps the agent and costs for the next bill", async () => {
    stubApi("get", "/persons", {
      items: [
        { id: "agent", displayName: "حجره نیک‌نام", mobile: null },
        { id: "driver", displayName: "علی کریمی", mobile: null },
      ],
      total: 2,
    });
    stubTreasury([cashBox("box-1", "صندوق")]);
    const { user } = render(<MarketPage />);
    await screen.findByLabelText("کالا ردیف ۱");
    await pick(user, "حق‌العمل‌کار / فروشنده", /حجره نیک‌نام/);
    await pick(user, "راننده (اختیاری؛ کرایه به حساب او)", /علی کریمی/);
    await user.selectOptions(screen.getByLabelText("کالا ردیف ۱"), "apple");
    await user.type(screen.getByLabelText("وزن ردیف ۱"), "۳۶۰");
    await user.type(screen.getByLabelText("قیمت ردیف ۱"), "400000");
    await user.click(screen.getByRole("button", { name: "ردیف" }));
    await user.selectOptions(screen.getByLabelText("کالا ردیف ۲"), "tomato");
    await user.type(screen.getByLabelText("وزن ردیف ۲"), "300");
    await user.type(screen.getByLabelText("قیمت ردیف ۲"), "0");
    await user.type(screen.getByLabelText("کرایه بار"), "15000000");

    const preview = { goods: "144000000", commission: "11520000", freight: "15000000", unloading: "0", total: "170520000", kg: 360, landedPerKg: "473667" };
    const asked = stubApi("post", "/tarebar/purchases/preview", preview);
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    const shown = await screen.findByTestId("market-preview");
    expect(shown).toHaveTextContent("بار ۱۴۴٬۰۰۰٬۰۰۰، کمیسیون ۱۱٬۵۲۰٬۰۰۰، کرایه ۱۵٬۰۰۰٬۰۰۰، باربری ۰");
    expect(shown).toHaveTextContent("جمع صورت‌حساب ۱۷۰٬۵۲۰٬۰۰۰، ۳۶۰ کیلو، بهای هر کیلو ۴۷۳٬۶۶۷");
    const request = {
      personId: "agent",
      carrierId: "driver",
      lines: [{ itemId: "apple", kg: "360", pricePerKg: "400000" }],
      commissionPct: null,
      freight: "15000000",
      unloading: null,
    };
    expect(asked[0].body).toEqual(request);

    await user.click(screen.getByRole("button", { name: "ثبت خرید" }));
    const dialog = await screen.findByRole("dialog", { name: "پرداخت بار به حجره نیک‌نام (هزینه‌ها جدا به حساب‌ها)" });
    await waitFor(() => expect((within(dialog).getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const stored = stubApi("post", "/tarebar/purchases", { number: 1207 });
    await user.click(within(dialog).getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("خرید میدان با فاکتور ۱۲۰۷ ثبت شد")).toBeInTheDocument();
    expect(stored[0].body).toMatchObject({ ...request, payments: [{ amount: "144000000" }] });

    await waitFor(() => expect(screen.queryByTestId("market-preview")).not.toBeInTheDocument());
    expect(screen.getByLabelText("کالا ردیف ۱")).toHaveValue("");
    expect(screen.queryByLabelText("کالا ردیف ۲")).not.toBeInTheDocument();
    expect(screen.getByLabelText("حق‌العمل‌کار / فروشنده")).toHaveValue("حجره نیک‌نام");
    expect(screen.getByLabelText("راننده (اختیاری؛ کرایه به حساب او)")).toHaveValue("علی کریمی");
    expect(screen.getByLabelText("کرایه بار")).toHaveValue("15٬000٬000");
  });
});

describe("shrinkage", () => {
  const REPORT: WasteReport = {
    totalCost: "2470000",
    rows: [{ itemId: "tomato", name: "گوجه فرنگی", purchasedKg: 300, countKg: 2, spoilKg: 6.5, cost: "2470000", rate: 2.83 }],
    daily: [{ date: "2025-03-01", kg: 6.5 }],
  };

  it("shows each count's shrinkage, refuses letters, and posts the filled rows only", async () => {
    stubApi("get", "/tarebar/waste", REPORT);
    const { user } = render(<WastePage />);
    const apple = await screen.findByLabelText("وزن واقعی سیب قرمز");
    const tomato = screen.getByLabelText("وزن واقعی گوجه فرنگی");
    const orange = screen.getByLabelText("وزن واقعی پرتقال تامسون");
    const rowOf = (input: HTMLElement) => input.closest("tr") as HTMLElement;
    await user.type(apple, "118.5");
    await user.type(tomato, "۸۰");
    await user.type(orange, "101");
    expect(within(rowOf(apple)).getByText("۱٫۵")).toHaveClass("text-red-700");
    expect(within(rowOf(tomato)).getByText("۰")).toBeInTheDocument();
    expect(within(rowOf(orange)).getByText("بیش از دفتر")).toBeInTheDocument();

    const send = screen.getByRole("button", { name: "ثبت شمارش" });
    await user.clear(orange);
    await user.type(orange, "صد");
    expect(send).toBeDisabled();
    await user.clear(orange);
    const posted = stubApi("post", "/tarebar/count", { rows: [] });
    await user.click(send);
    expect(await screen.findByText("کسری‌ای نبود")).toBeInTheDocument();
    expect(posted[0].body).toEqual({
      rows: [
        { itemId: "apple", actualKg: 118.5 },
        { itemId: "tomato", actualKg: 80 },
      ],
    });
    await waitFor(() => expect(apple).toHaveValue(""));
    expect(screen.getByText(`${formatIsoJalali("2025-03-01", "MM/dd")}: ۶٫۵ کیلو`)).toBeInTheDocument();
  });

  it("records spoilage only with a reason of two characters", async () => {
    stubApi("get", "/tarebar/waste", REPORT);
    const { user } = render(<WastePage />);
    await waitFor(() => expect(screen.getByRole("button", { name: "ثبت ضایعات" })).toBeEnabled());
    await user.click(screen.getByRole("button", { name: "ثبت ضایعات" }));
    const dialog = await screen.findByRole("dialog", { name: "ثبت ضایعات" });
    await user.selectOptions(within(dialog).getByLabelText("کالا"), "tomato");
    await user.type(within(dialog).getByLabelText("وزن (کیلو)"), "6/5");
    await user.type(within(dialog).getByLabelText("علت"), "ل");
    expect(within(dialog).getByRole("button", { name: "ثبت" })).toBeDisabled();
    await user.type(within(dialog).getByLabelText("علت"), "ه");
    const posted = stubApi("post", "/tarebar/spoil", {});
    await user.click(within(dialog).getByRole("button", { name: "ثبت" }));
    expect(await screen.findByText("ضایعات ثبت شد")).toBeInTheDocument();
    expect(posted[0].body).toEqual({ itemId: "tomato", kg: 6.5, reason: "له" });
  });

  it.each([
    [0, "neutral"],
    [8, "amber"],
    [8.1, "red"],
  ])("gives a rate of %s the %s tone", (rate, tone) => {
    expect(rateTone(rate)).toBe(tone);
  });
});
