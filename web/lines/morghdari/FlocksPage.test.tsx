import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { FlocksPage, gramsToKg, mortalityAlarm, weightAlarm, type Flock } from ".";

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <FlocksPage />
    </ToastProvider>,
  );

const FLOCK = (over: Partial<Flock> = {}, kpi: Partial<Flock["kpi"]> = {}, standard: Partial<Flock["standard"]> = {}): Flock => ({
  id: "f1",
  hall: "سالن ۱",
  breed: "",
  hatchery: "جوجه‌کشی البرز",
  status: "active",
  startDate: "2026-11-20T04:30:00Z",
  chicks: 10000,
  kpi: { ageDays: 26, alive: 9600, mortalityPct: 4, feedKg: 21500, lastAvgWeightKg: 1.85, fcr: 1.55, epef: null, ...kpi },
  standard: { weightG: 1300, weightPct: 97, feedPerBirdActualG: 2250, feedPerBirdG: 2200, ...standard },
  vaccines: [
    { step: { code: "nd1", day: 7, name: "نیوکاسل", route: "آشامیدنی" }, status: "done" },
    { step: { code: "gb", day: 14, name: "گامبورو", route: "آشامیدنی" }, status: "late" },
  ],
  cost: "5000000000",
  revenue: "0",
  profit: "0",
  perHead: "",
  soldHeads: 0,
  ...over,
});

describe("flock figures", () => {
  it.each([
    [5, false],
    [5.1, true],
  ])("mortality of %s percent is marked: %s", (pct, marked) => {
    expect(mortalityAlarm(pct)).toBe(marked);
  });
  it.each([
    [94.9, true],
    [95, false],
  ])("a weight at %s percent of the standard is marked: %s", (pct, marked) => {
    expect(weightAlarm(pct)).toBe(marked);
  });
  it.each([
    ["1850", 1.85],
    ["۱۸۵۰", 1.85],
    ["", null],
    ["abc", undefined],
  ])("a sample of %s grams is %s kg", (text, kg) => {
    expect(gramsToKg(text)).toBe(kg);
  });
});

describe("the flock cards", () => {
  it("marks mortality and weight by the thresholds, shows the title fallback and records a vaccine", async () => {
    stubApi("get", "/morghdari/flocks", [
      FLOCK({}, { mortalityPct: 5.1 }, { weightPct: 94.9 }),
      FLOCK({ id: "f2", hall: "سالن ۲", breed: "راس ۳۰۸" }, { mortalityPct: 5 }, { weightPct: 95 }),
    ]);
    const vaccinated = stubApi("post", "/morghdari/flocks/f1/vaccines", undefined);
    const { user } = page();
    const first = (await screen.findByRole("heading", { name: "سالن ۱ — مرغ گوشتی" })).closest("section")!;
    const second = screen.getByRole("heading", { name: "سالن ۲ — راس ۳۰۸" }).closest("section")!;
    expect(within(first).getByText("۵٫۱٪")).toHaveClass("text-red-700");
    expect(within(second).getByText("۵٪")).not.toHaveClass("text-red-700");
    expect(within(first).getByText("۹۴٫۹٪ استاندارد")).toHaveClass("text-red-700");
    expect(within(second).getByText("۹۵٪ استاندارد")).toHaveClass("text-green-700");
    expect(within(first).getByRole("group", { name: "وزن نمونه" })).toHaveTextContent("۱٬۸۵۰ گ");
    expect(within(first).getByRole("button", { name: "روز ۷: نیوکاسل (انجام شد)" })).toBeDisabled();
    await user.click(within(first).getByRole("button", { name: "روز ۱۴: گامبورو (عقب‌افتاده)" }));
    await screen.findByText("واکسن ثبت شد");
    expect(vaccinated[0].body).toEqual({ code: "gb" });
  });

  it("shows a failed list with a retry", async () => {
    stubError("get", "/morghdari/flocks", 500, { message: "خطای سرور" });
    page();
    expect(await screen.findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});

describe("the daily report", () => {
  it("needs a feed item only for feed, sends blanks as null and grams as kilograms", async () => {
    stubApi("get", "/morghdari/flocks", [FLOCK()]);
    stubApi("get", "/items", { items: [{ id: "i1", name: "دان پایانی", salePrice: "0" }], total: 1 });
    const posted = stubApi("post", "/morghdari/flocks/f1/daily", undefined);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "گزارش روزانه" }));
    const dialog = await screen.findByRole("dialog", { name: "گزارش روزانه — سالن ۱" });
    const save = within(dialog).getByRole("button", { name: "ثبت" });
    await user.type(within(dialog).getByLabelText("خوراک مصرفی (کیلو)"), "120");
    expect(save).toBeDisabled();
    await user.clear(within(dialog).getByLabelText("خوراک مصرفی (کیلو)"));
    await user.type(within(dialog).getByLabelText("خوراک مصرفی (کیلو)"), "0");
    expect(save).toBeEnabled();
    await user.clear(within(dialog).getByLabelText("خوراک مصرفی (کیلو)"));
    await user.type(within(dialog).getByLabelText("خوراک مصرفی (کیلو)"), "۱۲۰٫۵");
    await user.click(within(dialog).getByLabelText("نوع دان"));
    await user.click(await screen.findByRole("option", { name: /دان پایانی/ }));
    await user.type(within(dialog).getByLabelText("میانگین وزن نمونه (گرم)"), "1850");
    await user.type(within(dialog).getByLabelText("دمای کمینه"), "   ");
    await user.click(save);
    await screen.findByText("گزارش روزانه ثبت شد");
    expect(posted[0].body).toMatchObject({
      feedItemId: "i1",
      feedKg: 120.5,
      dead: 0,
      waterL: null,
      tempMin: null,
      tempMax: null,
      avgWeightKg: 1.85,
      day: expect.stringMatching(/T/),
    });
  });
});

describe("the sale", () => {
  it("follows the count with the last-load box, previews the amount and settles", async () => {
    stubApi("get", "/morghdari/flocks", [FLOCK()]);
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "کشتارگاه سپید", mobile: null }], total: 1 });
    stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
    stubApi("get", "/treasury/banks", []);
    stubApi("get", "/treasury/pos", []);
    const sold = stubApi("post", "/morghdari/flocks/f1/sell", { invoiceNumber: 4410 });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "فروش به کشتارگاه" }));
    const dialog = await screen.findByRole("dialog", { name: "فروش به کشتارگاه — سالن ۱" });
    const last = within(dialog).getByRole("checkbox", { name: "بار آخر (بستن دوره)" });
    const heads = within(dialog).getByLabelText("تعداد");
    expect(heads).toHaveValue("9600");
    expect(last).toBeChecked();
    await user.clear(heads);
    await user.type(heads, "2000");
    expect(last).not.toBeChecked();
    await user.clear(heads);
    await user.type(heads, "9600");
    expect(last).toBeChecked();
    // A count typed after the box was set still decides it; the box may be set again afterwards.
    await user.click(last);
    expect(last).not.toBeChecked();
    await user.clear(heads);
    await user.type(heads, "9600");
    expect(last).toBeChecked();
    await user.click(last);
    expect(last).not.toBeChecked();

    await user.click(within(dialog).getByLabelText("خریدار"));
    await user.click(await screen.findByRole("option", { name: /کشتارگاه سپید/ }));
    await user.type(within(dialog).getByLabelText("وزن تحویلی (کیلو)"), "4000");
    await user.type(within(dialog).getByLabelText("نرخ هر کیلو"), "850000");
    expect(within(dialog).getByRole("status", { name: "خلاصه فروش" })).toHaveTextContent("مبلغ ۳٬۴۰۰٬۰۰۰٬۰۰۰");
    await user.click(within(dialog).getByRole("button", { name: "ادامه و دریافت" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("فروش ثبت شد — فاکتور ۴۴۱۰");
    expect(sold[0].body).toMatchObject({ personId: "p1", heads: 9600, kg: 4000, pricePerKg: "850000", final: false, opId: expect.any(String) });
  });
});

describe("placement", () => {
  it("places at 08:00 local time and leaves the date out without one", async () => {
    stubApi("get", "/morghdari/flocks", []);
    stubApi("get", "/morghdari/halls", [{ id: "h1", name: "سالن ۱", capacity: 12000 }]);
    const placed = stubApi("post", "/morghdari/flocks", undefined);
    const { user } = page();
    expect(await screen.findByText("دوره‌ای ثبت نشده")).toBeInTheDocument();
    await user.click(screen.getAllByRole("button", { name: "جوجه‌ریزی" })[0]); // the header's: the empty list offers the same
    const dialog = await screen.findByRole("dialog", { name: "جوجه‌ریزی" });
    expect(await within(dialog).findByRole("option", { name: "سالن ۱ (ظرفیت ۱۲۰۰۰)" })).toBeInTheDocument();
    await user.type(within(dialog).getByLabelText("تعداد جوجه"), "۱۰۰۰۰");
    await user.click(within(dialog).getByRole("button", { name: "ثبت" }));
    await screen.findByText("جوجه‌ریزی ثبت شد");
    const body = placed[0].body as Record<string, unknown>;
    expect(body).toMatchObject({ hallId: "h1", chicks: 10000, breed: "راس ۳۰۸" });
    expect(body).not.toHaveProperty("hatchery");
    const at = new Date(body.startDate as string);
    expect([at.getHours(), at.getMinutes()]).toEqual([8, 0]);

    await user.click(screen.getAllByRole("button", { name: "جوجه‌ریزی" })[0]);
    const again = screen.getByRole("dialog", { name: "جوجه‌ریزی" });
    await user.clear(within(again).getByLabelText("تاریخ"));
    await user.type(within(again).getByLabelText("تعداد جوجه"), "500");
    await user.click(within(again).getByRole("button", { name: "ثبت" }));
    await waitFor(() => expect(placed).toHaveLength(2));
    expect(placed[1].body).not.toHaveProperty("startDate");
  });
});
