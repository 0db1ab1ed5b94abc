import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext, wholeText } from "@/test";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { UnitsPage, defaultDownPayment, readFloor, type BuildingProject, type PresaleContract } from "./UnitsPage";

// The device's clock runs on Tehran time here, so that the local day and the UTC day can differ.
const zone = process.env.TZ;
beforeAll(() => {
  process.env.TZ = "Asia/Tehran";
});
afterAll(() => {
  process.env.TZ = zone;
});
afterEach(() => {
  vi.useRealTimers();
});

const PROJECT: BuildingProject = {
  id: "pr1",
  code: "NIL-1",
  name: "برج نیلوفر",
  cost: "85000000000",
  units: [
    { id: "u1", code: "101", floor: 1, areaM2: 95.5, price: "1000000001", status: "available", contract: null },
    {
      id: "u2",
      code: "102",
      floor: 1,
      areaM2: 110,
      price: "12000000000",
      status: "sold",
      contract: { id: "c7", price: "11500000000", buyer: "علی رضایی", paid: "3450000000" },
    },
  ],
};

const CONTRACT: PresaleContract = {
  number: 7,
  status: "active",
  price: "11500000000",
  paid: "3450000000",
  remaining: "8050000000",
  schedule: [
    { dueDate: "2025-04-21", amount: "670000000", paid: "670000000", state: "paid" },
    { dueDate: "2025-05-21", amount: "670000000", paid: "0", state: "overdue" },
  ],
};


const page = (tenant = testTenantContext()) =>
  renderWithProviders(
    <ToastProvider>
      <UnitsPage />
    </ToastProvider>,
    { tenant },
  );

describe("projects and units", () => {
  it("shows each unit with the contract's price and buyer, and offers the pre-sale of free units only", async () => {
    stubApi("get", "/sakhteman/projects", [PROJECT]);
    page();
    const sold = await screen.findByTestId("unit-u2");
    expect(within(sold).getByText("۱۱٬۵۰۰٬۰۰۰٬۰۰۰")).toBeInTheDocument();
    expect(within(sold).getByText("علی رضایی")).toBeInTheDocument();
    expect(within(sold).getByText("پیش‌فروش")).toBeInTheDocument();
    expect(within(sold).getByRole("button", { name: "قرارداد واحد 102" })).toBeInTheDocument();
    const free = screen.getByTestId("unit-u1");
    expect(within(free).getByText("۱، ۹۵٫۵ متر")).toBeInTheDocument();
    expect(within(free).getByText("—")).toBeInTheDocument();
    expect(within(free).getByRole("button", { name: "پیش‌فروش واحد 101" })).toBeInTheDocument();
    expect(screen.getByText(/هزینه ثبت‌شده/).textContent).toBe("هزینه ثبت‌شده ۸۵٬۰۰۰٬۰۰۰٬۰۰۰");
  });

  it("shows no projects", async () => {
    stubApi("get", "/sakhteman/projects", []);
    page();
    expect(await screen.findByText("پروژه‌ای نیست")).toBeInTheDocument();
  });

  it("proposes 30 % of the price, truncated", () => {
    expect(defaultDownPayment(1000000001n)).toBe(300000000n);
    expect(defaultDownPayment(999n)).toBe(299n);
  });
});

describe("pre-sale", () => {
  it("sends the local day at 01:00 Tehran time and the down payment without credit, keeping the key across a failure", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    // 01:00 on 6 March in Tehran is still 5 March in UTC.
    vi.setSystemTime(new Date("2025-03-05T21:30:00Z"));
    stubApi("get", "/sakhteman/projects", [PROJECT]);
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "مریم احمدی", mobile: null }], total: 1 });
    stubTreasury([cashBox("box-1", "صندوق")]);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "پیش‌فروش واحد 101" }));
    const dialog = await screen.findByRole("dialog", { name: "پیش‌فروش واحد 101" });
    expect(within(dialog).getByText(/قیمت واحد/).textContent).toBe("قیمت واحد ۱٬۰۰۰٬۰۰۰٬۰۰۱");
    expect(within(dialog).getByLabelText("پیش‌پرداخت")).toHaveValue("300٬000٬000");
    const go = within(dialog).getByRole("button", { name: "دریافت پیش‌پرداخت و ثبت" });
    expect(go).toBeDisabled();
    await user.click(within(dialog).getByLabelText("خریدار"));
    await user.click(await screen.findByRole("option", { name: /مریم احمدی/ }));
    await user.clear(within(dialog).getByLabelText("تعداد اقساط ماهانه"));
    await user.type(within(dialog).getByLabelText("تعداد اقساط ماهانه"), "دوازده");
    expect(within(dialog).getByText("عدد نامعتبر: دوازده")).toBeInTheDocument();
    expect(go).toBeDisabled();
    await user.clear(within(dialog).getByLabelText("تعداد اقساط ماهانه"));
    await user.type(within(dialog).getByLabelText("تعداد اقساط ماهانه"), "۲۴");
    await user.click(go);

    // The unit's code is an identifier: drawn as it is, "101", as in the sale's own title.
    expect(await screen.findByText(wholeText("پیش‌پرداخت واحد 101"))).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const failed = stubError("post", "/sakhteman/presales", 409, { message: "واحد رزرو شده است" });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("واحد رزرو شده است")).toBeInTheDocument();
    const back = await screen.findByRole("dialog", { name: "پیش‌فروش واحد 101" });
    expect(within(back).getByLabelText("تعداد اقساط ماهانه")).toHaveValue("۲۴");

    const posted = stubApi("post", "/sakhteman/presales", { number: 31 });
    await user.click(within(back).getByRole("button", { name: "دریافت پیش‌پرداخت و ثبت" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("قرارداد پیش‌فروش ۳۱ ثبت شد")).toBeInTheDocument();
    const first = failed[0].body as Record<string, unknown>;
    expect(first).toEqual({
      unitId: "u1",
      personId: "p1",
      downPayment: "300000000",
      count: 24,
      firstDate: "2025-03-06",
      payments: [expect.objectContaining({ method: "cash", amount: "300000000" })],
      opId: expect.any(String),
    });
    expect(posted[0].body).toEqual(first);
    await waitFor(() => expect(screen.queryByRole("dialog", { name: "پیش‌فروش واحد 101" })).not.toBeInTheDocument());
  });
});

describe("contract", () => {
  it("takes an instalment without credit and hands the unit over", async () => {
    stubApi("get", "/sakhteman/projects", [PROJECT]);
    stubApi("get", "/sakhteman/presales/c7", CONTRACT);
    stubTreasury([cashBox("box-1", "صندوق")]);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "قرارداد واحد 102" }));
    const dialog = await screen.findByRole("dialog", { name: "قرارداد ۷" });
    expect(within(dialog).getByTestId("contract-figures").textContent).toBe(
      "مبلغ ۱۱٬۵۰۰٬۰۰۰٬۰۰۰، دریافتی ۳٬۴۵۰٬۰۰۰٬۰۰۰، مانده ۸٬۰۵۰٬۰۰۰٬۰۰۰",
    );
    expect(within(dialog).getByText("۱۴۰۴/۰۲/۳۱")).toBeInTheDocument();
    expect(within(dialog).getByText("معوق")).toBeInTheDocument();
    const take = within(dialog).getByRole("button", { name: "دریافت قسط" });
    expect(take).toBeDisabled();
    await user.type(within(dialog).getByLabelText("مبلغ قسط"), "670000000");
    await user.click(take);
    expect(await screen.findByRole("dialog", { name: "دریافت قسط" })).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const paid = stubApi("post", "/sakhteman/presales/c7/pay", undefined);
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("قسط دریافت شد")).toBeInTheDocument();
    expect(paid[0].body).toEqual({ payments: [expect.objectContaining({ method: "cash", amount: "670000000" })], opId: expect.any(String) });
    const again = await screen.findByRole("dialog", { name: "قرارداد ۷" });
    expect(within(again).getByLabelText("مبلغ قسط")).toHaveValue("");

    const delivered = stubApi("post", "/sakhteman/presales/c7/deliver", { number: 55 });
    await user.click(within(again).getByRole("button", { name: "تحویل واحد" }));
    expect(await screen.findByText("واحد تحویل شد — فاکتور ۵۵")).toBeInTheDocument();
    expect(delivered).toHaveLength(1);
    await waitFor(() => expect(screen.queryByRole("dialog", { name: "قرارداد ۷" })).not.toBeInTheDocument());
  });

  it("offers neither instalments nor handover for a contract that is not active", async () => {
    stubApi("get", "/sakhteman/projects", [PROJECT]);
    stubApi("get", "/sakhteman/presales/c7", { ...CONTRACT, status: "delivered" });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "قرارداد واحد 102" }));
    const dialog = await screen.findByRole("dialog", { name: "قرارداد ۷" });
    expect(within(dialog).queryByLabelText("مبلغ قسط")).toBeNull();
    expect(within(dialog).queryByRole("button", { name: "تحویل واحد" })).toBeNull();
  });
});

describe("new project", () => {
  it.each<[string, number | null]>([
    ["", 0],
    ["۳", 3],
    ["-1", -1],
    ["−2", -2],
    ["x", null],
    ["1.5", null],
  ])("a floor typed %j reads %s", (text, floor) => expect(readFloor(text)).toBe(floor));

  it("numbers a new row, copies the last price, refuses a floor that is no number and sends counted rows", async () => {
    stubApi("get", "/sakhteman/projects", []);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "پروژه جدید" }));
    const save = await screen.findByRole("button", { name: "ذخیره" });
    await user.type(screen.getByLabelText("کد پروژه"), "YAS");
    await user.type(screen.getByLabelText("نام"), "یاس");
    expect(screen.getByLabelText("واحد ردیف ۱")).toHaveValue("1");
    await user.type(screen.getByLabelText("متراژ ردیف ۱"), "۸۵٫۵");
    await user.type(screen.getByLabelText("قیمت هر متر ردیف ۱"), "900000000");
    await user.click(screen.getByRole("button", { name: "واحد" }));
    expect(screen.getByLabelText("واحد ردیف ۲")).toHaveValue("2");
    expect(screen.getByLabelText("طبقه ردیف ۲")).toHaveValue("1");
    expect(screen.getByLabelText("قیمت هر متر ردیف ۲")).toHaveValue("900٬000٬000");
    await user.clear(screen.getByLabelText("طبقه ردیف ۲"));
    await user.type(screen.getByLabelText("طبقه ردیف ۲"), "دوم");
    expect(screen.getByText("عدد نامعتبر: دوم")).toBeInTheDocument();
    expect(save).toBeDisabled();
    await user.clear(screen.getByLabelText("طبقه ردیف ۲"));
    await user.type(screen.getByLabelText("طبقه ردیف ۲"), "2");
    await user.click(screen.getByRole("button", { name: "واحد" }));
    await user.type(screen.getByLabelText("متراژ ردیف ۳"), "0");

    const posted = stubApi("post", "/sakhteman/projects", undefined);
    await user.click(save);
    expect(await screen.findByText("پروژه ساخته شد")).toBeInTheDocument();
    expect(posted[0].body).toEqual({
      code: "YAS",
      name: "یاس",
      units: [{ code: "1", floor: 1, areaM2: 85.5, pricePerM2: "900000000" }],
    });
  });
});
