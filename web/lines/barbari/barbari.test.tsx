import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { BARBARI_LINE, DriversPage, WaybillsPage, freightSplit, type FreightDriver } from ".";

const PERSONS = {
  items: [
    { id: "s1", displayName: "صنایع غذایی البرز", mobile: null },
    { id: "d1", displayName: "علی کریمی", mobile: null },
  ],
  total: 2,
};

function stubTreasury() {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

const page = (ui: React.ReactElement) => renderWithProviders(<ToastProvider>{ui}</ToastProvider>);

describe("the freight line", () => {
  it("has a valid configuration and demo data", () => {
    expect(BARBARI_LINE.ok).toBe(true);
  });

  it.each([
    [95_000_000n, 1200, { commission: 11_400_000n, driverShare: 83_600_000n }],
    [1_000_001n, 1000, { commission: 100_000n, driverShare: 900_001n }],
    [1_000_000n, 10100, null],
    [0n, 1000, null],
    [null, 1000, null],
  ])("splits %s at %s basis points", (freight, bp, split) => {
    expect(freightSplit(freight, bp)).toEqual(split);
  });
});

async function fillWaybill(user: ReturnType<typeof page>["user"]) {
  stubApi("get", "/persons", PERSONS);
  stubTreasury();
  await user.click(await screen.findByRole("button", { name: "بارنامه" }));
  await user.click(await screen.findByLabelText("فرستنده"));
  await user.click(await screen.findByRole("option", { name: /صنایع غذایی البرز/ }));
  await user.click(screen.getByLabelText("راننده"));
  await user.click(await screen.findByRole("option", { name: /علی کریمی/ }));
  await user.type(screen.getByLabelText("گیرنده"), "پخش مرکزی");
  await user.type(screen.getByLabelText("مبدأ"), "تهران");
  await user.type(screen.getByLabelText("مقصد"), "مشهد");
  await user.type(screen.getByLabelText("نوع بار"), "کاشی");
  await user.type(screen.getByLabelText("وزن (کیلو)"), "۲۴,۰۰۰");
  await user.type(screen.getByLabelText("کرایه"), "95000000");
  expect(screen.getByLabelText("پلاک کامیون")).toHaveAttribute("dir", "ltr");
}

describe("issuing a waybill", () => {
  it("reads a Persian percentage with its decimal mark and refuses one above 100", async () => {
    stubApi("get", "/barbari/waybills", []);
    const { user } = page(<WaybillsPage />);
    await fillWaybill(user);
    const issue = screen.getByRole("button", { name: "دریافت کرایه و صدور" });
    expect(screen.getByRole("status")).toHaveTextContent("کمیسیون شرکت ۹٬۵۰۰٬۰۰۰، سهم راننده ۸۵٬۵۰۰٬۰۰۰");
    const percent = screen.getByLabelText("کمیسیون (درصد)");
    await user.clear(percent);
    await user.type(percent, "101");
    expect(screen.queryByRole("status")).not.toBeInTheDocument();
    expect(issue).toBeDisabled();
    await user.clear(percent);
    await user.type(percent, "۱۰٫۵");
    expect(screen.getByRole("status")).toHaveTextContent("کمیسیون شرکت ۹٬۹۷۵٬۰۰۰، سهم راننده ۸۵٬۰۲۵٬۰۰۰");
    expect(issue).toBeEnabled();
  });

  it("settles a prepaid freight and posts it with its payments and key", async () => {
    stubApi("get", "/barbari/waybills", []);
    const posted = stubApi("post", "/barbari/waybills", { number: 31 });
    const { user } = page(<WaybillsPage />);
    await fillWaybill(user);
    await user.click(screen.getByRole("button", { name: "دریافت کرایه و صدور" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("بارنامه ۳۱ صادر شد");
    expect(posted).toHaveLength(1);
    expect(posted[0].body).toMatchObject({
      senderId: "s1",
      driverId: "d1",
      weightKg: 24000,
      packages: 0,
      freight: "95000000",
      commissionBp: 1000,
      terms: "prepaid",
      payments: [{ method: "cash", amount: "95000000" }],
      opId: expect.any(String),
    });
    expect(posted[0].body).not.toHaveProperty("receiverMobile");
  });

  it("posts a postpaid waybill at once, with the same key on a retry", async () => {
    stubApi("get", "/barbari/waybills", []);
    const failed = stubError("post", "/barbari/waybills", 500, { message: "خطای سرور" });
    const { user } = page(<WaybillsPage />);
    await fillWaybill(user);
    await user.selectOptions(screen.getByLabelText("نوع پرداخت"), "postpaid");
    expect(screen.getByRole("status")).toHaveTextContent("راننده کرایه را از گیرنده می‌گیرد و کمیسیون را بدهکار می‌شود");
    await user.click(screen.getByRole("button", { name: "صدور" }));
    await screen.findByText("خطای سرور");
    const posted = stubApi("post", "/barbari/waybills", { number: 32 });
    await user.click(screen.getByRole("button", { name: "صدور" }));
    await screen.findByText("بارنامه ۳۲ صادر شد");
    expect(screen.queryByLabelText("صندوق")).not.toBeInTheDocument();
    expect(posted[0].body).toMatchObject({ terms: "postpaid", opId: (failed[0].body as { opId: string }).opId });
    expect(posted[0].body).not.toHaveProperty("payments");
  });
});

describe("the waybill list", () => {
  it("delivers an issued waybill and cancels with a reason", async () => {
    stubApi("get", "/barbari/waybills", [
      {
        id: "w1",
        number: 7,
        date: "2026-12-01T08:00:00Z",
        origin: "تهران",
        destination: "مشهد",
        sender: "صنایع غذایی البرز",
        receiverName: "پخش مرکزی",
        cargo: "کاشی",
        weightKg: 24000,
        packages: 12,
        driver: "علی کریمی",
        truckPlate: "12ع345",
        freight: "95000000",
        terms: "postpaid",
        commission: "9500000",
        status: "issued",
      },
    ]);
    const delivered = stubApi("post", "/barbari/waybills/w1/deliver", undefined);
    const cancelled = stubApi("post", "/barbari/waybills/w1/cancel", undefined);
    const { user } = page(<WaybillsPage />);
    expect(await screen.findByText("۲۴٬۰۰۰ کیلو، ۱۲ بسته")).toBeInTheDocument();
    expect(screen.getByText(/پس‌کرایه، کمیسیون/)).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "تحویل شد" }));
    await screen.findByText("تحویل ثبت شد");
    expect(delivered).toHaveLength(1);
    await user.click(screen.getByRole("button", { name: "ابطال" }));
    const dialog = await screen.findByRole("dialog", { name: "ابطال بارنامه ۷" });
    const submit = within(dialog).getByRole("button", { name: "ابطال" });
    await user.type(within(dialog).getByLabelText("علت"), "x");
    expect(submit).toBeDisabled();
    await user.type(within(dialog).getByLabelText("علت"), "خطا");
    await user.click(submit);
    await screen.findByText("بارنامه باطل و سند آن برگشت خورد");
    expect(cancelled[0].body).toEqual({ reason: "xخطا" });
  });

  it("shows a failed list with a retry", async () => {
    stubError("get", "/barbari/waybills", 500, { message: "خطای سرور" });
    page(<WaybillsPage />);
    expect(await screen.findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});

const DRIVER = (over: Partial<FreightDriver>): FreightDriver => ({
  id: "d1",
  name: "علی کریمی",
  mobile: "09130000013",
  balance: "0",
  inTransit: 1,
  monthLoads: 3,
  monthFreight: "250000000",
  monthCommission: "25000000",
  ...over,
});

describe("the drivers", () => {
  it("offers the settlements by balance and starts an advance empty", async () => {
    stubApi("get", "/barbari/drivers", [DRIVER({ balance: "-83600000" }), DRIVER({ id: "d2", name: "مجید صادقی", balance: "9500000" })]);
    stubTreasury();
    const settled = stubApi("post", "/barbari/drivers/d1/settle", undefined);
    const { user } = page(<DriversPage />);
    expect(await screen.findByText("طلبکار")).toBeInTheDocument();
    expect(screen.getByText("بدهکار")).toBeInTheDocument();
    expect(screen.getAllByRole("button", { name: "پرداخت طلب" })).toHaveLength(1);
    expect(screen.getAllByRole("button", { name: "دریافت بدهی" })).toHaveLength(1);

    await user.click(screen.getAllByRole("button", { name: "علی‌الحساب" })[0]);
    let dialog = await screen.findByRole("dialog", { name: "علی‌الحساب — علی کریمی" });
    expect(within(dialog).getByLabelText("مبلغ")).toHaveValue("");
    expect(within(dialog).getByRole("button", { name: "ادامه" })).toBeDisabled();
    await user.click(within(dialog).getByRole("button", { name: "انصراف" }));

    await user.click(screen.getByRole("button", { name: "پرداخت طلب" }));
    dialog = await screen.findByRole("dialog", { name: "پرداخت طلب — علی کریمی" });
    await user.click(within(dialog).getByRole("button", { name: "ادامه" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("پرداخت طلب ثبت شد");
    expect(settled[0].body).toMatchObject({ kind: "pay", payments: [{ amount: "83600000" }], opId: expect.any(String) });
  });
});
