import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { HousesPage } from "./HousesPage";
import { postingNotice, type GreenhouseHouse, type GrowCycle, type HouseBoard } from "./model";

const cycle = (over: Partial<GrowCycle> = {}): GrowCycle => ({
  id: "c1",
  status: "active",
  crop: "گوجه",
  variety: "ریحام",
  plants: 12000,
  expectedKg: 40000,
  startDate: "2025-01-10T08:30:00Z",
  progressPct: 112,
  g1Kg: 30000,
  g2Kg: 12000.5,
  wasteKg: 2800,
  yieldPerM2: 14.93,
  cost: "900000000",
  costPerKg: "21400",
  g1Pct: 71.4,
  todayKg: 0,
  ...over,
});

const HOUSE_A: GreenhouseHouse = {
  id: "h1",
  name: "سالن ۱",
  areaM2: 3000,
  climate: {
    day: "2025-03-05T08:30:00Z",
    tempMin: 14,
    tempMax: 29.5,
    humidity: 78,
    ec: null,
    ph: 6.4,
    alerts: ["رطوبت بالا", "دمای شب پایین"],
  },
  cycle: cycle(),
};
const HOUSE_B: GreenhouseHouse = { id: "h2", name: "سالن ۲", areaM2: 1500, climate: null, cycle: cycle({ id: "c2", progressPct: 40 }) };
const HOUSE_EMPTY: GreenhouseHouse = { id: "h3", name: "سالن ۳", areaM2: 800, climate: null, cycle: null };

const page = (board: HouseBoard | null = { houses: [HOUSE_A, HOUSE_B, HOUSE_EMPTY], ready: true }) => {
  if (board) stubApi("get", "/golkhane/houses", board);
  return renderWithProviders(
    <ToastProvider>
      <HousesPage />
    </ToastProvider>,
    { tenant: testTenantContext() },
  );
};

const card = async (name: string) => (await screen.findByRole("heading", { name: new RegExp(name) })).closest("section")!;

describe("house cards", () => {
  it("caps the bar at 100 while the text reports 112 percent, and shows climate alerts", async () => {
    page();
    const a = await card("سالن ۱");
    expect(within(a).getByRole("progressbar")).toHaveAttribute("aria-valuenow", "100");
    expect(within(a).getByText(/۱۱۲٪ از عملکرد مورد انتظار ۴۰٬۰۰۰ کیلو، ۱۲٬۰۰۰ بوته، از/)).toBeInTheDocument();
    expect(within(a).getByText("۱۲٬۰۰۰٫۵")).toBeInTheDocument();
    expect(within(a).getByTestId("climate")).toHaveTextContent("۱۴ تا ۲۹٫۵°، رطوبت ۷۸٪، pH ۶٫۴");
    expect(within(a).getByText("رطوبت بالا")).toBeInTheDocument();
    expect(within(a).getByText("گوجه ریحام")).toBeInTheDocument();
    const empty = await card("سالن ۳");
    expect(within(empty).getByText("بدون کشت فعال")).toBeInTheDocument();
    expect(within(empty).getByText("دوره‌ای ثبت نشده")).toBeInTheDocument();
    expect(within(empty).getByRole("button", { name: "دوره کشت جدید" })).toBeInTheDocument();
  });

  it("disables every daily pick while the board is not ready", async () => {
    page({ houses: [HOUSE_A, HOUSE_B], ready: false });
    await card("سالن ۱");
    const picks = screen.getAllByRole("button", { name: "برداشت روزانه" });
    expect(picks).toHaveLength(2);
    picks.forEach((b) => expect(b).toBeDisabled());
  });

  it("shows the failed board with a retry and the empty board", async () => {
    stubError("get", "/golkhane/houses", 500, { message: "خطای سرور" });
    const { unmount } = page(null);
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    unmount();
    page({ houses: [], ready: true });
    expect(await screen.findByText("سالنی تعریف نشده")).toBeInTheDocument();
  });
});

describe("postings", () => {
  it.each([
    [{ alerts: ["EC بالا", "pH پایین"] }, "اقلیم ثبت شد — هشدار: EC بالا، pH پایین", "info"],
    [{ alerts: [] }, "اقلیم ثبت شد", "success"],
    [undefined, "اقلیم ثبت شد", "success"],
  ])("words the notice of %j", (answer, message, tone) => expect(postingNotice("اقلیم", answer)).toEqual({ message, tone }));

  it("keeps a waste-only pick disabled and posts Persian kilograms as numbers", async () => {
    const { user } = page();
    const a = await card("سالن ۱");
    await user.click(within(a).getByRole("button", { name: "برداشت روزانه" }));
    const dialog = await screen.findByRole("dialog", { name: "برداشت روزانه — سالن ۱" });
    const send = within(dialog).getByRole("button", { name: "ثبت برداشت" });
    await user.type(within(dialog).getByLabelText("ضایعات (کیلو)"), "۴۰");
    expect(send).toBeDisabled();
    await user.type(within(dialog).getByLabelText("درجه یک (کیلو)"), "۱۲۰٫۵");
    await user.click(within(dialog).getByLabelText(/برداشت آخر/));
    const posted = stubApi("post", "/golkhane/cycles/:id/picks", { alerts: ["ضایعات بالا", "بیش از عملکرد"] });
    await user.click(send);
    expect(await screen.findByText("برداشت ثبت شد — هشدار: ضایعات بالا، بیش از عملکرد")).toBeInTheDocument();
    expect(posted[0].url.pathname).toMatch(/cycles\/c1\/picks$/);
    expect(posted[0].body).toMatchObject({ g1Kg: 120.5, g2Kg: 0, wasteKg: 40, final: true, day: expect.any(String) });
    expect(new Date((posted[0].body as { day: string }).day).getHours()).toBe(12);
  });

  it("refuses unreadable kilograms instead of posting 0", async () => {
    const { user } = page();
    await user.click(within(await card("سالن ۱")).getByRole("button", { name: "برداشت روزانه" }));
    const dialog = await screen.findByRole("dialog", { name: "برداشت روزانه — سالن ۱" });
    await user.type(within(dialog).getByLabelText("درجه یک (کیلو)"), "12");
    await user.type(within(dialog).getByLabelText("درجه دو (کیلو)"), "1.2.3");
    expect(within(dialog).getByText("عدد نامعتبر: 1.2.3")).toBeInTheDocument();
    expect(within(dialog).getByRole("button", { name: "ثبت برداشت" })).toBeDisabled();
  });

  it("posts a blank climate reading as five nulls", async () => {
    const { user } = page();
    await user.click(within(await card("سالن ۲")).getByRole("button", { name: "ثبت اقلیم" }));
    const dialog = await screen.findByRole("dialog", { name: "اقلیم امروز — سالن ۲" });
    const posted = stubApi("post", "/golkhane/houses/:id/climate", {});
    await user.click(within(dialog).getByRole("button", { name: "ثبت" }));
    expect(await screen.findByText("اقلیم ثبت شد")).toBeInTheDocument();
    expect(posted[0].body).toEqual({ day: expect.any(String), tempMin: null, tempMax: null, humidity: null, ec: null, ph: null });
  });

  it("starts a cycle without an empty variety and a house with its area", async () => {
    const { user } = page();
    await user.click(within(await card("سالن ۳")).getByRole("button", { name: "دوره کشت جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "دوره کشت — سالن ۳" });
    await user.type(within(dialog).getByLabelText("محصول"), " خیار ");
    expect(within(dialog).getByRole("button", { name: "ثبت" })).toBeDisabled();
    await user.type(within(dialog).getByLabelText("عملکرد مورد انتظار (کیلو)"), "۸,۰۰۰");
    const posted = stubApi("post", "/golkhane/cycles", {});
    await user.click(within(dialog).getByRole("button", { name: "ثبت" }));
    expect(await screen.findByText("دوره کشت ثبت شد")).toBeInTheDocument();
    expect(posted[0].body).toEqual({ houseId: "h3", crop: "خیار", plants: 0, expectedKg: 8000 });
  });
});

describe("sale to a produce dealer", () => {
  it("sends a grade with a rate of 0 as entered, beside the priced one", async () => {
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "بارفروشی امین", mobile: "0912" }], total: 1 });
    stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
    stubApi("get", "/treasury/banks", []);
    stubApi("get", "/treasury/pos", []);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "فروش به بارفروش" }));
    const dialog = await screen.findByRole("dialog", { name: "فروش به بارفروش" });
    await user.click(within(dialog).getByLabelText("خریدار"));
    await user.click(await screen.findByRole("option", { name: /بارفروشی امین/ }));
    await user.type(within(dialog).getByLabelText("درجه یک (کیلو)"), "40");
    await user.type(within(dialog).getByLabelText("نرخ درجه یک"), "0");
    await user.type(within(dialog).getByLabelText("درجه دو (کیلو)"), "100");
    await user.type(within(dialog).getByLabelText("نرخ درجه دو"), "300000");
    expect(within(dialog).getByTestId("sale-total")).toHaveTextContent("۳۰٬۰۰۰٬۰۰۰");
    await user.click(within(dialog).getByRole("button", { name: "ادامه و دریافت" }));
    const settle = await screen.findByRole("dialog", { name: /فروش محصول گلخانه/ });
    await waitFor(() => expect((within(settle).getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const sold = stubApi("post", "/golkhane/sales", { invoiceNumber: 2052 });
    await user.click(within(settle).getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("فروش ثبت شد — فاکتور ۲۰۵۲")).toBeInTheDocument();
    expect(sold[0].body).toMatchObject({
      lines: [
        { grade: "g1", kg: 40, pricePerKg: "0" },
        { grade: "g2", kg: 100, pricePerKg: "300000" },
      ],
    });
  });

  it("leaves a grade without a rate out of the total and the lines, and settles with credit allowed", async () => {
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "بارفروشی امین", mobile: "0912" }], total: 1 });
    stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
    stubApi("get", "/treasury/banks", []);
    stubApi("get", "/treasury/pos", []);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "فروش به بارفروش" }));
    const dialog = await screen.findByRole("dialog", { name: "فروش به بارفروش" });
    await user.click(within(dialog).getByLabelText("خریدار"));
    await user.click(await screen.findByRole("option", { name: /بارفروشی امین/ }));
    await user.type(within(dialog).getByLabelText("درجه یک (کیلو)"), "500");
    await user.type(within(dialog).getByLabelText("درجه دو (کیلو)"), "۲۰۰٫۵");
    await user.type(within(dialog).getByLabelText("نرخ درجه دو"), "300000");
    expect(within(dialog).getByTestId("sale-total")).toHaveTextContent("۶۰٬۱۵۰٬۰۰۰");
    await user.click(within(dialog).getByRole("button", { name: "ادامه و دریافت" }));
    const settle = await screen.findByRole("dialog", { name: /فروش محصول گلخانه/ });
    await waitFor(() => expect((within(settle).getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const failed = stubError("post", "/golkhane/sales", 409, { message: "سقف اعتبار" });
    await user.click(within(settle).getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("سقف اعتبار")).toBeInTheDocument();
    const back = await screen.findByRole("dialog", { name: "فروش به بارفروش" });
    expect(within(back).getByLabelText("درجه دو (کیلو)")).toHaveValue("۲۰۰٫۵");
    const sold = stubApi("post", "/golkhane/sales", { invoiceNumber: 2051 });
    await user.click(within(back).getByRole("button", { name: "ادامه و دریافت" }));
    await user.click(within(await screen.findByRole("dialog", { name: /فروش محصول گلخانه/ })).getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("فروش ثبت شد — فاکتور ۲۰۵۱")).toBeInTheDocument();
    expect(sold[0].body).toMatchObject({
      personId: "p1",
      lines: [{ grade: "g2", kg: 200.5, pricePerKg: "300000" }],
      payments: [{ method: "cash", amount: "60150000" }],
    });
    expect((sold[0].body as { opId: string }).opId).toBe((failed[0].body as { opId: string }).opId);
  });
});
