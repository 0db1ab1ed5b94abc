import { describe, expect, it } from "vitest";
import { act, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { holdAnswers, renderWithProviders, stubApi, stubError } from "@/test";
import { KESHAVARZI_LINE, SeasonsPage, laborTotal, type CropSeason, type FarmPlot } from ".";

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <SeasonsPage />
    </ToastProvider>,
  );

const PLOTS: FarmPlot[] = [
  { id: "p1", name: "قطعه شمالی", areaHa: "3", irrigation: "flood" },
  { id: "p2", name: "قطعه جنوبی", areaHa: "1.2", irrigation: "drip" },
];

const SEASON = (over: Partial<CropSeason> = {}): CropSeason => ({
  id: "s1",
  plotId: "p1",
  plot: "قطعه شمالی",
  crop: "گندم",
  variety: "پیشتاز",
  areaHa: "3",
  startDate: "2026-06-01T08:00:00Z",
  status: "active",
  costs: { inputs: "180000000", labor: "54000000", cash: "20000000" },
  cost: "254000000",
  costPerHa: "84666666",
  costPerKg: "",
  harvestKg: 0,
  soldKg: 0,
  yieldKgPerHa: null,
  revenue: "0",
  profit: "0",
  events: [],
  ...over,
});

const PERSONS = { items: [{ id: "w1", displayName: "حسن یوسفی", mobile: null }], total: 1 };
const ITEMS = { items: [{ id: "i1", name: "گندم", salePrice: "220000" }], total: 1 };

function stubTreasury() {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

describe("the farm line", () => {
  it("has a valid configuration and demo data", () => {
    expect(KESHAVARZI_LINE.ok).toBe(true);
  });

  it.each([
    ["3", "1.5", 4_500_000n, 20_250_000n],
    ["3", "1.3", 4_500_000n, 20_250_000n],
    ["3", "1.2", 4_500_000n, 13_500_000n],
    ["3", "0.2", 4_500_000n, 0n],
    ["1", "0.25", 4_500_000n, 2_250_000n],
    ["1", "۱٫۵", 4_500_001n, 6_750_001n],
    ["2", "abc", 4_500_000n, 0n],
  ])("%s workers for %s days at %s make %s", (workers, days, wage, total) => {
    expect(laborTotal(workers, days, wage)).toBe(total);
  });
});

describe("the seasons", () => {
  it("shows the plots strip and a closed season with unsold harvest offering a sale but no costs", async () => {
    stubApi("get", "/keshavarzi/plots", PLOTS);
    stubApi("get", "/keshavarzi/seasons", [
      SEASON({ status: "closed", harvestKg: 18000, soldKg: 12000, yieldKgPerHa: 6000, costPerKg: "14111", revenue: "2640000000", profit: "-10000" }),
    ]);
    page();
    const card = (await screen.findByRole("heading", { name: "گندم (پیشتاز) — قطعه شمالی" })).closest("section")!;
    expect(within(card).getByText("بسته")).toBeInTheDocument();
    expect(within(card).getByText(/برداشت ۱۸٬۰۰۰ کیلو \(۶٬۰۰۰ کیلو در هکتار\)/)).toBeInTheDocument();
    expect(within(card).getByText("-۱۰٬۰۰۰").closest("span.text-red-700")).not.toBeNull();
    expect(within(card).getByRole("button", { name: "فروش محصول" })).toBeInTheDocument();
    expect(within(card).queryByRole("button", { name: "برداشت" })).not.toBeInTheDocument();
    expect(within(card).queryByRole("button", { name: "مصرف نهاده" })).not.toBeInTheDocument();
    expect(screen.getByText("قطعه شمالی، ۳ هکتار، غرقابی، آزاد")).toBeInTheDocument();
    expect(screen.getByText("قطعه جنوبی، ۱٫۲ هکتار، قطره‌ای، آزاد")).toBeInTheDocument();
    expect(within(screen.getByRole("group", { name: "قطعات" })).getAllByText(/^قطعه/)).toHaveLength(2);
  });

  it("offers only free plots for a new season, and says so when none is free", async () => {
    stubApi("get", "/keshavarzi/plots", PLOTS);
    const lists = stubApi("get", "/keshavarzi/seasons", [SEASON()]);
    const created = stubApi("post", "/keshavarzi/seasons", undefined);
    const { user } = page();
    await screen.findByText("قطعه شمالی، ۳ هکتار، غرقابی، زیر کشت");
    await user.click(screen.getByRole("button", { name: "فصل کشت جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "فصل کشت جدید" });
    expect(within(dialog).getAllByRole("option").map((o) => o.textContent)).toEqual(["قطعه جنوبی (۱٫۲ هکتار)"]);
    await user.type(within(dialog).getByLabelText("محصول"), " گوجه‌فرنگی ");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await screen.findByText("فصل کشت ثبت شد");
    expect(created[0].body).toEqual({ plotId: "p2", crop: "گوجه‌فرنگی" });
    await waitFor(() => expect(lists.length).toBeGreaterThan(1));
  });

  it("says so when no plot is free", async () => {
    stubApi("get", "/keshavarzi/plots", PLOTS);
    stubApi("get", "/keshavarzi/seasons", [SEASON(), SEASON({ id: "s2", plotId: "p2", plot: "قطعه جنوبی", crop: "گوجه‌فرنگی" })]);
    const { user } = page();
    await screen.findByText("قطعه جنوبی، ۱٫۲ هکتار، قطره‌ای، زیر کشت");
    await user.click(screen.getByRole("button", { name: "فصل کشت جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "فصل کشت جدید" });
    expect(within(dialog).getByText("قطعه آزادی وجود ندارد")).toBeInTheDocument();
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();
  });

  it("tells no plot free or busy while the seasons are still coming, and offers only the free ones once they come", async () => {
    stubApi("get", "/keshavarzi/plots", PLOTS);
    const gate = holdAnswers();
    stubApi("get", "/keshavarzi/seasons", async () => {
      await gate.held();
      return [SEASON()];
    });
    const { user } = page();
    expect(await screen.findByText("قطعه شمالی، ۳ هکتار، غرقابی")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "فصل کشت جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "فصل کشت جدید" });
    expect(within(dialog).queryByRole("option")).not.toBeInTheDocument();
    expect(within(dialog).queryByText("قطعه آزادی وجود ندارد")).not.toBeInTheDocument();
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();
    await act(async () => gate.release());
    expect(await screen.findByText("قطعه شمالی، ۳ هکتار، غرقابی، زیر کشت")).toBeInTheDocument();
    expect(within(dialog).getAllByRole("option").map((o) => o.textContent)).toEqual(["قطعه جنوبی (۱٫۲ هکتار)"]);
  });

  it("offers no plot as free when the seasons failed", async () => {
    stubApi("get", "/keshavarzi/plots", PLOTS);
    stubError("get", "/keshavarzi/seasons", 500, { message: "خطای سرور" });
    const { user } = page();
    expect(await screen.findByText("قطعه جنوبی، ۱٫۲ هکتار، قطره‌ای")).toBeInTheDocument();
    expect(screen.queryByText(/آزاد$/)).not.toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "فصل کشت جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "فصل کشت جدید" });
    expect(within(dialog).queryByRole("option")).not.toBeInTheDocument();
    expect(within(dialog).getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();
  });

  it("shows a failed list with a retry", async () => {
    stubApi("get", "/keshavarzi/plots", []);
    stubError("get", "/keshavarzi/seasons", 500, { message: "خطای سرور" });
    page();
    expect(await screen.findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});

describe("season operations", () => {
  it("records day labour with the half-day total and the days as typed", async () => {
    stubApi("get", "/keshavarzi/plots", PLOTS);
    stubApi("get", "/keshavarzi/seasons", [SEASON()]);
    stubApi("get", "/persons", PERSONS);
    const posted = stubApi("post", "/keshavarzi/seasons/s1/labor", undefined);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "کارگر روزمزد" }));
    const dialog = await screen.findByRole("dialog", { name: "کارگر روزمزد — گندم" });
    await user.click(within(dialog).getByLabelText("کارگر / سرکارگر"));
    await user.click(await screen.findByRole("option", { name: /حسن یوسفی/ }));
    await user.type(within(dialog).getByLabelText("کار"), "وجین");
    await user.type(within(dialog).getByLabelText("مزد روزانه هر نفر"), "4500000");
    const workers = within(dialog).getByLabelText("تعداد کارگر");
    await user.clear(workers);
    await user.type(workers, "3");
    const days = within(dialog).getByLabelText("روز (نیمروز = ۰٫۵)");
    await user.clear(days);
    await user.type(days, "0.2");
    const save = within(dialog).getByRole("button", { name: "ثبت" });
    expect(within(dialog).getByRole("status", { name: "جمع دستمزد" })).toHaveTextContent("۰");
    expect(save).toBeDisabled();
    await user.clear(days);
    await user.type(days, "1.3");
    expect(within(dialog).getByRole("status", { name: "جمع دستمزد" })).toHaveTextContent("۲۰٬۲۵۰٬۰۰۰");
    await user.click(save);
    await screen.findByText("کارگر روزمزد ثبت شد");
    expect(posted[0].body).toEqual({ personId: "w1", workers: 3, days: 1.3, dailyWage: "4500000", task: "وجین" });
  });

  it("accepts a harvest without an area only when final", async () => {
    stubApi("get", "/keshavarzi/plots", PLOTS);
    stubApi("get", "/keshavarzi/seasons", [SEASON()]);
    stubApi("get", "/items", ITEMS);
    const posted = stubApi("post", "/keshavarzi/seasons/s1/harvest", undefined);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "برداشت" }));
    const dialog = await screen.findByRole("dialog", { name: "برداشت — گندم" });
    await user.click(within(dialog).getByLabelText("محصول"));
    await user.click(await screen.findByRole("option", { name: /گندم/ }));
    await user.type(within(dialog).getByLabelText("مقدار (کیلو)"), "۱۸۰۰۰");
    const save = within(dialog).getByRole("button", { name: "ثبت برداشت" });
    expect(save).toBeDisabled();
    await user.click(within(dialog).getByRole("checkbox", { name: "برداشت نهایی (بستن فصل)" }));
    expect(save).toBeEnabled();
    await user.click(save);
    await screen.findByText("برداشت ثبت شد");
    expect(posted[0].body).toEqual({ itemId: "i1", kg: 18000, final: true });
  });

  it("keeps an input row with four decimals from being sent", async () => {
    stubApi("get", "/keshavarzi/plots", PLOTS);
    stubApi("get", "/keshavarzi/seasons", [SEASON()]);
    stubApi("get", "/items", ITEMS);
    const posted = stubApi("post", "/keshavarzi/seasons/s1/inputs", undefined);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "مصرف نهاده" }));
    const dialog = await screen.findByRole("dialog", { name: "مصرف نهاده — گندم" });
    await user.click(within(dialog).getByLabelText("نهاده ردیف ۱"));
    await user.click(await screen.findByRole("option", { name: /گندم/ }));
    await user.type(within(dialog).getByLabelText("مقدار ردیف ۱"), "1.2345");
    const save = within(dialog).getByRole("button", { name: "ثبت" });
    expect(save).toBeDisabled();
    await user.clear(within(dialog).getByLabelText("مقدار ردیف ۱"));
    await user.type(within(dialog).getByLabelText("مقدار ردیف ۱"), "۱٫۲۵");
    await user.click(save);
    await screen.findByText("مصرف نهاده ثبت شد");
    expect(posted[0].body).toEqual({ lines: [{ itemId: "i1", qty: "1.25" }] });
  });

  it("sells the unsold kilograms by default through the settlement", async () => {
    stubApi("get", "/keshavarzi/plots", PLOTS);
    stubApi("get", "/keshavarzi/seasons", [SEASON({ harvestKg: 18000, soldKg: 5999.5 })]);
    stubApi("get", "/persons", { items: [{ id: "b1", displayName: "آرد سپاهان", mobile: null }], total: 1 });
    stubApi("get", "/items", ITEMS);
    stubTreasury();
    const sold = stubApi("post", "/keshavarzi/seasons/s1/sales", { invoiceNumber: 702 });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "فروش محصول" }));
    const dialog = await screen.findByRole("dialog", { name: "فروش محصول — گندم" });
    expect(within(dialog).getByLabelText("مقدار (کیلو)")).toHaveValue("12000٫5");
    await user.click(within(dialog).getByLabelText("خریدار"));
    await user.click(await screen.findByRole("option", { name: /آرد سپاهان/ }));
    await user.click(within(dialog).getByLabelText("محصول"));
    await user.click(await screen.findByRole("option", { name: /گندم/ }));
    await user.type(within(dialog).getByLabelText("نرخ هر کیلو"), "220000");
    expect(within(dialog).getByRole("status", { name: "مبلغ" })).toHaveTextContent("۲٬۶۴۰٬۱۱۰٬۰۰۰");
    await user.click(within(dialog).getByRole("button", { name: "ادامه و دریافت" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("فروش ثبت شد — فاکتور ۷۰۲");
    expect(sold[0].body).toMatchObject({ personId: "b1", itemId: "i1", kg: 12000.5, pricePerKg: "220000", opId: expect.any(String) });
  });
});
