import { describe, expect, it } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { FilesPage } from "./FilesPage";
import type { ImportFile } from "./model";

const file = (over: Partial<ImportFile> & { id: string; number: number }): ImportFile => ({
  title: "بلبرینگ",
  supplier: "Ningbo Industrial",
  currency: "CNY",
  stage: "shipped",
  stageLabel: "حمل",
  proformaNo: "PI-118",
  proformaRate: "121500",
  orderRegNo: "OR-5",
  blNo: "",
  cottageNo: "",
  fxTotal: "35800.00",
  paidFx: "5800.00",
  paidRial: "704700000",
  costTotal: "180000000",
  landed: "884700000",
  fxEffect: "-1200000",
  lines: [{ id: "l1", item: "بلبرینگ صنعتی", qty: "400", fxUnitX100: "6250", fxTotal: "25000.00", landedCost: null, unitCost: null }],
  costs: [],
  ...over,
});

const SHIPPED = file({ id: "f1", number: 7 });
const ARRIVED_OWING = file({ id: "f2", number: 8, stage: "arrived", stageLabel: "ورود به گمرک" });
const ARRIVED_PAID = file({ id: "f3", number: 9, stage: "arrived", stageLabel: "ورود به گمرک", paidFx: "35800.00" });
const PROFORMA = file({ id: "f4", number: 10, stage: "proforma", stageLabel: "پیش‌فاکتور" });

function page(files: ImportFile[]) {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  stubApi("get", "/bazargani/files", files);
  stubApi("get", "/persons", { items: [{ id: "s1", displayName: "ترخیص پارس", mobile: null, nationalId: null }], total: 1 });
  stubApi("get", "/items", { items: [{ id: "i1", name: "بلبرینگ صنعتی" }], total: 1 });
  return renderWithProviders(
    <ToastProvider>
      <FilesPage />
    </ToastProvider>,
  );
}

const cashReady = () => waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));

describe("currency transfers", () => {
  it.each<[string, string, boolean]>([
    ["30000.00", "۳٬۶۴۵٬۰۰۰٬۰۰۰", true],
    ["0.01", "۱٬۲۱۵", true],
    ["۰٫۰۱", "۱٬۲۱۵", true],
    ["0.005", "—", false],
    ["", "—", false],
  ])("%j at 121500 is worth %s", async (typed, shown, ready) => {
    const { user } = page([SHIPPED]);
    await user.click(await screen.findByRole("button", { name: "حواله ارزی پرونده ۷" }));
    expect(await screen.findByText("مانده ۳۰٬۰۰۰٫۰۰")).toBeInTheDocument();
    if (typed) await user.type(screen.getByLabelText("مبلغ ارزی (CNY)"), typed);
    expect(screen.getByText(/^معادل ریالی:/).textContent).toContain(shown);
    expect(screen.getByRole("button", { name: "پرداخت ریالی" })).toHaveProperty("disabled", !ready);
  });

  it("settles the rial value and posts the transfer with one key across a failure", async () => {
    const { user } = page([SHIPPED]);
    await user.click(await screen.findByRole("button", { name: "حواله ارزی پرونده ۷" }));
    await user.type(await screen.findByLabelText("مبلغ ارزی (CNY)"), "30000.00");
    await user.click(screen.getByRole("button", { name: "پرداخت ریالی" }));
    expect(await screen.findByText("حواله 30000.00 CNY")).toBeInTheDocument();
    await cashReady();
    const failed = stubError("post", "/bazargani/files/f1/payments", 500, { message: "خطای سرور" });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("خطای سرور");
    await user.click(await screen.findByRole("button", { name: "پرداخت ریالی" }));
    await cashReady();
    const posted = stubApi("post", "/bazargani/files/f1/payments", undefined);
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("حواله ارزی ثبت شد");
    expect(posted[0].body).toMatchObject({
      fx: "30000.00",
      rate: "121500",
      payments: [expect.objectContaining({ method: "cash", amount: "3645000000" })],
      opId: (failed[0].body as { opId: string }).opId,
    });
  });
});

describe("costs, stages and clearance", () => {
  it("posts a provider's cost at once without payments, keyed", async () => {
    const { user } = page([SHIPPED]);
    await user.click(await screen.findByRole("button", { name: "هزینه پرونده ۷" }));
    await user.selectOptions(await screen.findByLabelText("نوع"), "clearance");
    await user.type(screen.getByLabelText("شرح"), "حق‌العمل");
    await user.type(screen.getByLabelText("مبلغ"), "45000000");
    expect(screen.getByRole("button", { name: "پرداخت نقدی" })).toBeEnabled();
    await user.click(screen.getByLabelText("ارائه‌دهنده (نسیه، اختیاری)"));
    await user.click(await screen.findByRole("option", { name: /ترخیص پارس/ }));
    const posted = stubApi("post", "/bazargani/files/f1/costs", undefined);
    await user.click(screen.getByRole("button", { name: "ثبت به حساب ترخیص پارس" }));
    await screen.findByText("هزینه ثبت شد");
    expect(posted[0].body).toEqual({
      kind: "clearance",
      description: "حق‌العمل",
      amount: "45000000",
      personId: "s1",
      opId: expect.any(String),
    });
  });

  it("clears only a fully paid arrived file and offers an arrived file no advance", async () => {
    const { user } = page([ARRIVED_OWING, ARRIVED_PAID, SHIPPED]);
    expect(await screen.findByRole("button", { name: "ترخیص و ورود به انبار پرونده ۸" })).toBeDisabled();
    expect(screen.getAllByText(/\(مانده ۳۰٬۰۰۰٫۰۰\)/)[0]).toHaveClass("text-red-700");
    // Each file's buttons are named by their words, then the file.
    const ofFile = (n: string) => screen.getAllByRole("button", { name: new RegExp(` پرونده ${n}$`) }).map((b) => b.textContent);
    expect(ofFile("۸")).toEqual(["حواله ارزی پرونده ۸", "هزینه پرونده ۸", "ترخیص و ورود به انبار پرونده ۸"]);
    expect(screen.getByRole("button", { name: "ورود به گمرک پرونده ۷" })).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "حواله ارزی پرونده ۹" })).not.toBeInTheDocument();

    await user.click(screen.getByRole("button", { name: "ترخیص و ورود به انبار پرونده ۹" }));
    const clear = await screen.findByRole("button", { name: "ترخیص" });
    await user.type(screen.getByLabelText("شماره کوتاژ"), " 12 ");
    expect(clear).toBeDisabled();
    await user.type(screen.getByLabelText("شماره کوتاژ"), "3");
    const posted = stubApi("post", "/bazargani/files/f3/clear", undefined);
    await user.click(clear);
    await screen.findByText("ترخیص و ورود به انبار ثبت شد");
    expect(posted[0].body).toEqual({ cottageNo: "12 3" });
  });

  it("asks the order registration number when a proforma file moves on", async () => {
    const { user } = page([PROFORMA]);
    await user.click(await screen.findByRole("button", { name: "ثبت سفارش پرونده ۱۰" }));
    expect(await screen.findByText("ثبت سفارش — پرونده ۱۰")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "ثبت" })).toBeDisabled();
    await user.type(screen.getByLabelText("شماره ثبت سفارش"), "OR-77");
    const posted = stubApi("post", "/bazargani/files/f4/advance", undefined);
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    await screen.findByText("ثبت سفارش ثبت شد");
    expect(posted[0].body).toEqual({ ref: "OR-77" });
  });
});

describe("new import file", () => {
  it("upper-cases the currency, needs three letters and reads line prices to two decimals", async () => {
    const { user } = page([]);
    expect(await screen.findByText("پرونده‌ای ثبت نشده")).toBeInTheDocument();
    await user.click(screen.getAllByRole("button", { name: "پرونده جدید" })[0]);
    const save = await screen.findByRole("button", { name: "ثبت" });
    await user.type(screen.getByLabelText("عنوان"), "شیر برقی");
    await user.click(screen.getByLabelText("فروشنده خارجی"));
    await user.click(await screen.findByRole("option", { name: /ترخیص پارس/ }));
    const currency = screen.getByLabelText("ارز (کد سه حرفی)");
    await user.clear(currency);
    await user.type(currency, "ae");
    await user.type(screen.getByLabelText("نرخ پیش‌فاکتور (ریال)"), "163000");
    await user.click(screen.getByLabelText("کالا ۱"));
    await user.click(await screen.findByRole("option", { name: /بلبرینگ صنعتی/ }));
    await user.type(screen.getByLabelText("تعداد ۱"), "2.125");
    const price = screen.getByLabelText("قیمت ارزی ۱");
    await user.type(price, "12.555");
    expect(save).toBeDisabled();
    await user.clear(price);
    await user.type(price, "12.5");
    expect(save).toBeDisabled();
    await user.type(currency, "d");
    expect(currency).toHaveValue("AED");
    expect(save).toBeEnabled();
    const posted = stubApi("post", "/bazargani/files", undefined);
    await user.click(save);
    await screen.findByText("پرونده واردات ثبت شد");
    expect(posted[0].body).toEqual({
      title: "شیر برقی",
      supplierId: "s1",
      currency: "AED",
      proformaRate: "163000",
      lines: [{ itemId: "i1", qty: "2.125", fxUnit: "12.5" }],
    });
  });
});
