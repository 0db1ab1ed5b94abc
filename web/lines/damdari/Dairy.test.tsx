import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider, localNoonTimestamp, todayIso } from "@/frame/ui";
import { renderWithProviders, stubApi } from "@/test";
import { HerdPage } from "./HerdPage";
import { MilkPage } from "./MilkPage";
import { DAMDARI_LINE } from "./config";
import { milkSaleAmount, type DairyAnimal, type MilkDay } from "./model";

const DAY = 86_400_000;
const ago = (days: number) => new Date(Date.now() - days * DAY).toISOString();

function animal(over: Partial<DairyAnimal>): DairyAnimal {
  return {
    id: "a1",
    tag: "IR-1001",
    name: "نازی",
    breed: "هلشتاین",
    sex: "female",
    birthDate: ago(5 * 365),
    group: "milking",
    groupLabel: "دوشا",
    dim: 120,
    expectedCalving: null,
    milkToday: 38,
    alerts: [],
    ...over,
  };
}

const COW = animal({ alerts: ["منع مصرف شیر تا ۳ روز", "آماده تلقیح"] });
const COW2 = animal({ id: "a2", tag: "IR-1002", name: "", alerts: ["زایش عقب افتاده"] });
const BULL_CALF = animal({ id: "a6", tag: "IR-1006", name: "", sex: "male", group: "calf", groupLabel: "گوساله", birthDate: ago(59), dim: null, milkToday: 0 });
const HEIFER = animal({ id: "a5", tag: "IR-1005", name: "", group: "heifer", groupLabel: "تلیسه", birthDate: ago(60), dim: null, milkToday: 0 });

const renderIn = (page: React.ReactElement) => renderWithProviders(<ToastProvider>{page}</ToastProvider>);

it("the line's configuration and demo data validate", () => {
  expect(DAMDARI_LINE).toMatchObject({ ok: true });
});

it.each([
  ["120.5", 240_000n, 28_920_000n],
  ["0.0005", 1_000n, 1n],
  ["3", 0n, 0n],
])("a sale of %s litres at %s makes %s", (liters, price, amount) => {
  expect(milkSaleAmount(liters, price)).toBe(amount);
});

describe("herd page", () => {
  it("shows ages in months of 30 days, alert tones and filters, and offers males only treatment and removal", async () => {
    stubApi("get", "/damdari/herd", [COW, COW2, BULL_CALF, HEIFER]);
    const { user } = renderIn(<HerdPage />);
    const calf = await screen.findByTestId("animal-a6");
    expect(calf).toHaveTextContent("۱ ماه");
    expect(screen.getByTestId("animal-a5")).toHaveTextContent("۲ ماه");
    expect(
      within(within(calf).getByLabelText("رویداد IR-1006"))
        .getAllByRole("option")
        .map((o) => o.textContent),
    ).toEqual(["رویداد…", "درمان", "حذف (فروش/تلف)"]);
    expect(within(screen.getByLabelText("رویداد IR-1001")).getAllByRole("option")).toHaveLength(7);
    expect(screen.getByText("منع مصرف شیر تا ۳ روز").className).toMatch(/red/);
    expect(screen.getByText("زایش عقب افتاده").className).toMatch(/red/);
    expect(screen.getByText("آماده تلقیح").className).toMatch(/amber/);

    await user.click(screen.getByRole("button", { name: "هشدارها (۲)" }));
    expect(screen.queryByTestId("animal-a6")).toBeNull();
    await user.click(screen.getByRole("button", { name: "خشک (۰)" }));
    expect(screen.getByText("دامی در این گروه نیست")).toBeInTheDocument();
  });

  it("posts a treatment at local noon: no drug sends null and no quantity, Persian withdrawal days are read", async () => {
    stubApi("get", "/damdari/herd", [BULL_CALF]);
    const events = stubApi("post", "/damdari/animals/a6/events", undefined);
    const { user } = renderIn(<HerdPage />);
    await user.selectOptions(await screen.findByLabelText("رویداد IR-1006"), "treatment");
    const dialog = await screen.findByRole("dialog", { name: "درمان — IR-1006" });
    const save = within(dialog).getByRole("button", { name: "ثبت" });
    expect(save).toBeDisabled();
    expect(within(dialog).queryByLabelText("مقدار")).toBeNull();
    await user.type(within(dialog).getByLabelText("تشخیص"), "لنگش");
    await user.clear(within(dialog).getByLabelText("منع مصرف شیر (روز)"));
    await user.type(within(dialog).getByLabelText("منع مصرف شیر (روز)"), "۴");
    await user.click(save);
    await screen.findByText("درمان IR-1006 ثبت شد");
    expect(events[0].body).toEqual({
      kind: "treatment",
      at: localNoonTimestamp(todayIso()),
      diagnosis: "لنگش",
      itemId: null,
      withdrawalDays: 4,
    });
  });

  it("posts an event with an emptied date at the current instant", async () => {
    stubApi("get", "/damdari/herd", [COW]);
    const events = stubApi("post", "/damdari/animals/a1/events", undefined);
    const { user } = renderIn(<HerdPage />);
    await user.selectOptions(await screen.findByLabelText("رویداد IR-1001"), "dry");
    const dialog = await screen.findByRole("dialog", { name: "خشک کردن — IR-1001 (نازی)" });
    await user.clear(within(dialog).getByLabelText("تاریخ"));
    const before = Date.now();
    await user.click(within(dialog).getByRole("button", { name: "ثبت" }));
    await screen.findByText("خشک کردن IR-1001 ثبت شد");
    const at = Date.parse((events[0].body as { at: string }).at);
    expect(at).toBeGreaterThanOrEqual(before);
    expect(at).toBeLessThanOrEqual(Date.now());
  });
});

const MILK: MilkDay = {
  total: 200,
  withheld: 20,
  sellable: 180,
  sold: 50,
  remaining: 130,
  rows: [
    { animalId: "a1", shift: "am", liters: 14.5 },
    { animalId: "a1", shift: "noon", liters: 11 },
    { animalId: "a2", shift: "am", liters: 16 },
  ],
};

function stubMilk(day: MilkDay = MILK) {
  stubApi("get", "/damdari/herd", [COW, COW2, HEIFER]);
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  return stubApi("get", "/damdari/milk", day);
}

describe("milk page", () => {
  it("fills a round from the day, posts every milking animal with Persian litres read and an empty one as 0", async () => {
    const days = stubMilk();
    const posts = stubApi("post", "/damdari/milk", undefined);
    const { user } = renderIn(<MilkPage />);
    expect(await screen.findByLabelText("لیتر IR-1001")).toHaveValue("14٫5");
    expect(days[0].url.searchParams.get("day")).toBe(localNoonTimestamp(todayIso()));
    expect(screen.getByTestId("milk-figures")).toHaveTextContent("مانده تانک۱۳۰ لیتر");

    await user.click(screen.getByRole("button", { name: "ظهر" }));
    expect(screen.getByLabelText("لیتر IR-1001")).toHaveValue("11");
    expect(screen.getByLabelText("لیتر IR-1002")).toHaveValue("");
    await user.clear(screen.getByLabelText("لیتر IR-1001"));
    await user.type(screen.getByLabelText("لیتر IR-1001"), "۱۲٫۵");
    await user.click(screen.getByRole("button", { name: "ثبت نوبت ظهر" }));
    await screen.findByText("شیر نوبت ظهر ثبت شد");
    expect(posts[0].body).toEqual({
      day: localNoonTimestamp(todayIso()),
      shift: "noon",
      entries: [
        { animalId: "a1", liters: 12.5 },
        { animalId: "a2", liters: 0 },
      ],
    });
  });

  it("fetches nothing while the day is incomplete", async () => {
    const days = stubMilk();
    const { user } = renderIn(<MilkPage />);
    await screen.findByLabelText("لیتر IR-1001");
    const input = screen.getByLabelText("روز");
    const full = (input as HTMLInputElement).value;
    // The month typed, the day not yet: no date, nothing fetched, the page still there.
    await user.clear(input);
    await user.type(input, full.slice(0, 7));
    await new Promise((r) => setTimeout(r, 50));
    expect(days).toHaveLength(1);
    expect(screen.getByRole("heading", { name: "شیر روزانه و فروش" })).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "ثبت نوبت صبح" })).toBeDisabled();
    await user.type(input, full.slice(7));
    expect(await screen.findByLabelText("لیتر IR-1001")).toHaveValue("14٫5");
    expect(days.at(-1)!.url.searchParams.get("day")).toBe(localNoonTimestamp(todayIso()));
  });

  it("sells 120.5 litres at 240,000 with the fat as hundredths, and keeps a sale over the tank disabled", async () => {
    stubMilk();
    stubApi("get", "/persons", { items: [{ id: "p9", displayName: "کارخانه پگاه" }], total: 1 });
    const sales = stubApi("post", "/damdari/milk/sales", { invoiceNumber: "501" });
    const { user } = renderIn(<MilkPage />);
    await screen.findByLabelText("لیتر IR-1001");
    await user.type(screen.getByLabelText("خریدار"), "پگاه");
    await user.click(await screen.findByRole("option", { name: /کارخانه پگاه/ }));
    await user.type(screen.getByLabelText("نرخ هر لیتر"), "240000");
    const sell = screen.getByRole("button", { name: "ثبت فروش" });
    await user.type(screen.getByLabelText("لیتر"), "130.001");
    expect(sell).toBeDisabled();
    await user.clear(screen.getByLabelText("لیتر"));
    await user.type(screen.getByLabelText("لیتر"), "۱۲۰٫۵");
    await user.type(screen.getByLabelText("درصد چربی"), "3.25");
    expect(screen.getByTestId("milk-amount")).toHaveTextContent("مبلغ ۲۸٬۹۲۰٬۰۰۰");
    await user.click(sell);
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("فروش شیر ثبت شد — فاکتور ۵۰۱");
    expect(sales).toHaveLength(1);
    expect(sales[0].body).toEqual({
      day: localNoonTimestamp(todayIso()),
      personId: "p9",
      liters: 120.5,
      pricePerLiter: "240000",
      fatX100: 325,
      payments: [{ method: "cash", amount: "28920000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
    expect(screen.getByLabelText("لیتر")).toHaveValue("");
  });
});
