import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { FloorPage, type FloorOrder, type MaterialRequirements, type PlantFloor, type WorkCenter } from "./FloorPage";

const order = (over: Partial<FloorOrder> = {}): FloorOrder => ({
  id: "o1",
  number: 14,
  item: "میز تحریر",
  status: "in-progress",
  plannedQty: "100",
  producedQty: "60",
  wip: "42000000",
  unitCost: "1200000",
  rejectQty: null,
  scrapRate: 0,
  lossAmount: "0",
  dueDate: null,
  ...over,
});

const center = (id: string, name: string, loadPct: number, daysNeeded = 0): WorkCenter => ({
  id,
  name,
  hoursPerDay: 8,
  requiredHours: (loadPct * 40) / 100,
  availableHours: 40,
  loadPct,
  daysNeeded,
});

const CENTERS = [center("c1", "برش", 80), center("c2", "مونتاژ", 81), center("c3", "رنگ", 100), center("c4", "بسته‌بندی", 101, 6)];
const NO_PLAN: MaterialRequirements = { orders: 0, rows: [] };

function page(floor: PlantFloor, mrp: MaterialRequirements = NO_PLAN) {
  const floors = stubApi("get", "/tolid/floor", floor);
  stubApi("get", "/tolid/mrp", mrp);
  return {
    floors,
    ...renderWithProviders(
      <ToastProvider>
        <FloorPage />
      </ToastProvider>,
    ),
  };
}

describe("production orders", () => {
  it.each([
    ["100", "60", "40", "۴۰"],
    ["10.3", "0.1", "10.2", "۱۰٫۲"],
  ])("planned %s with %s produced opens delivery with %s good", async (plannedQty, producedQty, good, shown) => {
    const { user } = page({ orders: [order({ plannedQty, producedQty })], centers: [] });
    await user.click(await screen.findByRole("button", { name: "تحویل و کنترل کیفیت سفارش ۱۴" }));
    const dialog = await screen.findByRole("dialog", { name: "تحویل سفارش ۱۴ — میز تحریر" });
    expect(within(dialog).getByLabelText(`سالم (باقی‌مانده ${shown})`)).toHaveValue(good.replace(".", "٫")); // the box draws "." between digits as "٫"
  });

  it("asks a reason only with rejects and sends the delivery", async () => {
    const { user } = page({ orders: [order()], centers: [] });
    const posted = stubApi("post", "/tolid/orders/o1/deliver", { loss: "350000" });
    await user.click(await screen.findByRole("button", { name: "تحویل و کنترل کیفیت سفارش ۱۴" }));
    const dialog = await screen.findByRole("dialog");
    const save = within(dialog).getByRole("button", { name: "ثبت تحویل" });
    expect(within(dialog).queryByLabelText("علت مردودی")).not.toBeInTheDocument();
    expect(within(dialog).queryByLabelText(/ضایعات غیرعادی/)).not.toBeInTheDocument();
    expect(within(dialog).getByLabelText("تحویل نهایی (بستن سفارش)")).toBeChecked();
    expect(save).toBeEnabled();

    await user.clear(within(dialog).getByLabelText("مردودی"));
    await user.type(within(dialog).getByLabelText("مردودی"), "۲");
    expect(save).toBeDisabled();
    await user.type(within(dialog).getByLabelText("علت مردودی"), "ترک چوب");
    await user.click(within(dialog).getByLabelText(/ضایعات غیرعادی/));
    await user.clear(within(dialog).getByLabelText(/^سالم/));
    await user.type(within(dialog).getByLabelText(/^سالم/), "38");
    await user.click(save);
    expect(await screen.findByText("تحویل ثبت شد و ضایعات غیرعادی به هزینه رفت")).toBeInTheDocument();
    expect(posted[0].body).toEqual({ good: "38", reject: "2", reason: "ترک چوب", abnormal: true, final: true });
  });

  it("sends no reason nor abnormal scrap once rejects go back to 0", async () => {
    const { user } = page({ orders: [order()], centers: [] });
    const posted = stubApi("post", "/tolid/orders/o1/deliver", { loss: "0" });
    await user.click(await screen.findByRole("button", { name: "تحویل و کنترل کیفیت سفارش ۱۴" }));
    const dialog = await screen.findByRole("dialog");
    await user.clear(within(dialog).getByLabelText("مردودی"));
    await user.type(within(dialog).getByLabelText("مردودی"), "1");
    await user.type(within(dialog).getByLabelText("علت مردودی"), "خط");
    await user.click(within(dialog).getByLabelText(/ضایعات غیرعادی/));
    await user.clear(within(dialog).getByLabelText("مردودی"));
    await user.click(within(dialog).getByLabelText("تحویل نهایی (بستن سفارش)"));
    await user.click(within(dialog).getByRole("button", { name: "ثبت تحویل" }));
    expect(await screen.findByText("تحویل ثبت شد")).toBeInTheDocument();
    expect(posted[0].body).toEqual({ good: "40", reject: "0", abnormal: false, final: false });
  });

  it("marks scrap above 5 percent, shows losses, and offers delivery only for running orders", async () => {
    page({
      orders: [
        order({ id: "a", number: 1, rejectQty: "5", scrapRate: 5 }),
        order({ id: "b", number: 2, rejectQty: "6", scrapRate: 5.1, lossAmount: "900000", status: "done" }),
      ],
      centers: [],
    });
    expect((await screen.findByText("۵ (۵٪)")).className).not.toMatch(/text-red/);
    expect(screen.getByText("۶ (۵٫۱٪)")).toHaveClass("font-bold", "text-red-600");
    expect(screen.getByText("زیان").textContent).toBe("زیان ۹۰۰٬۰۰۰");
    expect(screen.getByRole("button", { name: "تحویل و کنترل کیفیت سفارش ۱" })).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "تحویل و کنترل کیفیت سفارش ۲" })).not.toBeInTheDocument();
  });

  it("shows a failed floor with a retry", async () => {
    stubError("get", "/tolid/floor", 500, { message: "خطای سرور" });
    stubApi("get", "/tolid/mrp", NO_PLAN);
    const { user } = renderWithProviders(<FloorPage />);
    expect((await screen.findAllByText("خطای سرور")).length).toBeGreaterThan(0);
    stubApi("get", "/tolid/floor", { orders: [], centers: [] });
    await user.click(screen.getAllByRole("button", { name: "تلاش دوباره" })[0]);
    expect(await screen.findByText("سفارش تولیدی ثبت نشده")).toBeInTheDocument();
    expect(screen.getByText("ایستگاهی تعریف نشده")).toBeInTheDocument();
  });
});

describe("centre load", () => {
  it("tones each load and asks the floor again for another horizon", async () => {
    const { user, floors } = page({ orders: [], centers: CENTERS });
    const bar = await screen.findByRole("progressbar", { name: "بار بسته‌بندی" });
    expect(bar).toHaveAttribute("aria-valuenow", "101");
    expect((bar.firstChild as HTMLElement).style.width).toBe("100%");
    const tones = ["c1", "c2", "c3", "c4"].map((id) => screen.getByTestId(`load-${id}`).className);
    expect(tones[0]).toMatch(/primary/);
    expect(tones[1]).toMatch(/amber/);
    expect(tones[2]).toMatch(/amber/);
    expect(tones[3]).toMatch(/red/);
    expect(screen.getByTestId("load-c4").textContent).toBe("۴۰٫۴ از ۴۰ ساعت، ۱۰۱٪، ۶ روز کار");
    expect(screen.getByTestId("load-c3").textContent).not.toMatch(/روز کار/);
    expect(floors[0].url.searchParams.get("days")).toBe("5");
    await user.selectOptions(screen.getByLabelText("افق برنامه"), "20");
    await waitFor(() => expect(floors.at(-1)?.url.searchParams.get("days")).toBe("20"));
  });
});

describe("routes and centres", () => {
  it("sends only the centres given minutes, in the floor's order", async () => {
    const { user } = page({ orders: [], centers: CENTERS });
    stubApi("get", "/items", { items: [{ id: "i9", name: "میز تحریر" }], total: 1 });
    const put = stubApi("put", "/tolid/routes/i9", undefined);
    await user.click(await screen.findByRole("button", { name: "مسیر تولید کالا" }));
    const dialog = await screen.findByRole("dialog", { name: "مسیر تولید کالا" });
    expect(within(dialog).getByText(/جای کل مسیر فعلی کالا را می‌گیرند/)).toBeInTheDocument();
    const save = within(dialog).getByRole("button", { name: "ذخیره" });
    await user.click(within(dialog).getByLabelText("کالا"));
    await user.click(await screen.findByRole("option", { name: "میز تحریر" }));
    await user.type(within(dialog).getByLabelText("دقیقه رنگ"), "۱۲/۵");
    await user.type(within(dialog).getByLabelText("دقیقه برش"), "abc");
    expect(within(dialog).getByText("عدد نامعتبر: abc")).toBeInTheDocument();
    expect(save).toBeDisabled();
    await user.clear(within(dialog).getByLabelText("دقیقه برش"));
    await user.type(within(dialog).getByLabelText("دقیقه برش"), "4");
    await user.click(save);
    expect(await screen.findByText("مسیر تولید ذخیره شد")).toBeInTheDocument();
    expect(put[0].body).toEqual({
      steps: [
        { workCenterId: "c1", minutesPerUnit: 4 },
        { workCenterId: "c3", minutesPerUnit: 12.5 },
      ],
    });
  });

  it("clears an item's route with a save of no minutes, saying so first", async () => {
    const { user } = page({ orders: [], centers: CENTERS });
    stubApi("get", "/items", { items: [{ id: "i9", name: "میز تحریر" }], total: 1 });
    const put = stubApi("put", "/tolid/routes/i9", undefined);
    await user.click(await screen.findByRole("button", { name: "مسیر تولید کالا" }));
    const dialog = await screen.findByRole("dialog", { name: "مسیر تولید کالا" });
    const save = within(dialog).getByRole("button", { name: "ذخیره" });
    expect(save).toBeDisabled();
    await user.click(within(dialog).getByLabelText("کالا"));
    await user.click(await screen.findByRole("option", { name: "میز تحریر" }));
    expect(within(dialog).getByText("بدون دقیقه برای هیچ ایستگاه، ذخیره مسیر فعلی کالا را پاک می‌کند.")).toBeInTheDocument();
    await user.click(save);
    expect(await screen.findByText("مسیر تولید ذخیره شد")).toBeInTheDocument();
    expect(put.map((c) => c.body)).toEqual([{ steps: [] }]);
  });

  it("adds a centre with its hours", async () => {
    const { user } = page({ orders: [], centers: [] });
    const posted = stubApi("post", "/tolid/centers", undefined);
    await user.click(await screen.findByRole("button", { name: "ایستگاه جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "ایستگاه کاری" });
    expect(within(dialog).getByLabelText("ساعت کار در روز")).toHaveValue("8");
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();
    await user.type(within(dialog).getByLabelText("نام"), "جوشکاری");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).not.toBeInTheDocument());
    expect(posted[0].body).toEqual({ name: "جوشکاری", hoursPerDay: 8 });
  });
});

describe("material planning", () => {
  const PLAN: MaterialRequirements = {
    orders: 3,
    rows: [
      { itemId: "m1", item: "ورق MDF", need: 40, stock: 12, shortage: 28, lastPrice: "2300000" },
      { itemId: "m2", item: "پیچ", need: 500, stock: 800, shortage: 0, lastPrice: "1500" },
      { itemId: "m3", item: "لولا", need: 60, stock: 0, shortage: 60, lastPrice: null },
    ],
  };

  it("orders the shortages only, at 0 for a material never bought", async () => {
    const { user } = page({ orders: [], centers: [] }, PLAN);
    stubApi("get", "/persons", { items: [{ id: "s1", displayName: "چوب البرز", mobile: null }], total: 1 });
    const posted = stubApi("post", "/tolid/mrp/purchase-order", { number: 310 });
    expect(await screen.findByText("برنامه‌ریزی مواد (۳ سفارش برنامه‌ریزی‌شده)")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "ساخت سفارش خرید" }));
    const dialog = await screen.findByRole("dialog", { name: "سفارش خرید از کمبود مواد" });
    expect(within(dialog).getByText("لولا: ۶۰")).toBeInTheDocument();
    expect(within(dialog).queryByText(/پیچ/)).not.toBeInTheDocument();
    await user.click(within(dialog).getByLabelText("تأمین‌کننده"));
    await user.click(await screen.findByRole("option", { name: /چوب البرز/ }));
    await user.click(within(dialog).getByRole("button", { name: "ساخت سفارش خرید" }));
    expect(await screen.findByText("سفارش خرید ۳۱۰ ساخته شد")).toBeInTheDocument();
    expect(posted[0].body).toEqual({
      supplierId: "s1",
      lines: [
        { itemId: "m1", qty: "28", unitPrice: "2300000" },
        { itemId: "m3", qty: "60", unitPrice: "0" },
      ],
    });
  });

  it("shows a failed plan with a retry, and no order button without a shortage", async () => {
    stubApi("get", "/tolid/floor", { orders: [], centers: [] });
    stubError("get", "/tolid/mrp", 500, { message: "برنامه خوانده نشد" });
    const { user } = renderWithProviders(<FloorPage />);
    expect(await screen.findByText("برنامه خوانده نشد")).toBeInTheDocument();
    expect(screen.queryByText("نیاز موادی وجود ندارد")).not.toBeInTheDocument();
    stubApi("get", "/tolid/mrp", { orders: 1, rows: [PLAN.rows[1]] });
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("پیچ")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "ساخت سفارش خرید" })).not.toBeInTheDocument();
  });
});
