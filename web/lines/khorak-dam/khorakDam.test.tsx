import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { FormulasPage, WeighPage, batchShareKg, netGrams, pctX100, weighAmount, type FeedFormula } from ".";

const page = (ui: React.ReactElement) => renderWithProviders(<ToastProvider>{ui}</ToastProvider>);

function stubTreasury() {
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

describe("the mill's arithmetic", () => {
  it.each([
    ["30000", "12000", "200", "0.15", 12_000_000n, 17_970_000n, 215_640_000n],
    ["1000", "0", "", "", 12_345_678n, 1_000_000n, 12_345_000n],
    ["۱۰۰۰٫۵", "۰", "", "", 1_000_000n, 1_000_500n, 1_000_500n],
  ])("gross %s, tare %s, %s bags of %s at %s a tonne", (gross, tare, bags, bagKg, price, grams, amount) => {
    const net = netGrams(gross, tare, bags, bagKg);
    expect(net).toBe(grams);
    expect(weighAmount(net!, price)).toBe(amount);
  });

  it("reads shares in hundredths and splits a batch to the gram", () => {
    expect(pctX100("33.333")).toBe(3333);
    expect(pctX100("99.99")).toBe(9999);
    expect(pctX100("")).toBeNull();
    expect(batchShareKg("2500", 6250)).toBe("1562.5");
  });
});

const FORMULA: FeedFormula = {
  id: "f1",
  name: "پرواری ۱",
  outputItemId: "o1",
  output: "خوراک پرواری",
  targetProteinX10: 165,
  targetEnergy: null,
  analysis: { proteinX10: 162, energy: 2900, fiberX10: 45 },
  costPerTon: "180000000",
  salePerTon: "170000000",
  lines: [
    { itemId: "m1", name: "ذرت", pctX100: 6250 },
    { itemId: "m2", name: "کنجاله سویا", pctX100: 3750 },
  ],
  warnings: ["پروتئین کمتر از هدف"],
};

const ITEMS = {
  items: [
    { id: "o1", name: "خوراک پرواری", salePrice: "12000" },
    { id: "m1", name: "ذرت", salePrice: "0" },
    { id: "m2", name: "کنجاله سویا", salePrice: "0" },
  ],
  total: 3,
};

describe("formulas", () => {
  it("shows a formula card with its margin and warnings, and lists a batch's components", async () => {
    stubApi("get", "/khorak-dam/formulas", [FORMULA]);
    stubApi("get", "/khorak-dam/profiles", []);
    const produced = stubApi("post", "/khorak-dam/formulas/f1/produce", undefined);
    const { user } = page(<FormulasPage />);
    expect(await screen.findByText("پروتئین کمتر از هدف")).toBeInTheDocument();
    expect(screen.getByRole("group", { name: "پروتئین" })).toHaveTextContent("۱۶٫۲٪هدف ۱۶٫۵٪");
    expect(screen.getByText("-۱۰٬۰۰۰٬۰۰۰").closest("span.text-red-700")).not.toBeNull();
    expect(screen.getByText("ذرت ۶۲٫۵۰٪، کنجاله سویا ۳۷٫۵۰٪")).toBeInTheDocument();
    expect(screen.getByText("مشخصاتی ثبت نشده")).toBeInTheDocument();
    // The empty list offers the card's own action.
    expect(screen.getAllByRole("button", { name: "ماده اولیه" })).toHaveLength(2);
    await user.click(screen.getByRole("button", { name: "تولید" }));
    const dialog = await screen.findByRole("dialog", { name: "تولید پرواری ۱" });
    const batch = within(dialog).getByLabelText("مقدار بچ (کیلو)");
    await user.clear(batch);
    await user.type(batch, "2500");
    expect(within(dialog).getByText("ذرت: ۱٬۵۶۲٫۵ کیلو")).toBeInTheDocument();
    await user.click(within(dialog).getByRole("button", { name: "تولید" }));
    await screen.findByText("۲٬۵۰۰ کیلو خوراک پرواری تولید شد");
    expect(produced[0].body).toEqual({ kg: 2500 });
  });

  it("previews each change, drops a stale answer, keeps the last one and stores only a full formula", async () => {
    stubApi("get", "/khorak-dam/formulas", []);
    stubApi("get", "/khorak-dam/profiles", []);
    stubApi("get", "/items", ITEMS);
    const answers: Array<(v: unknown) => void> = [];
    const previews = stubApi("post", "/khorak-dam/formulas/preview", () => new Promise((resolve) => answers.push(resolve)));
    const saved = stubApi("post", "/khorak-dam/formulas", undefined);
    const { user } = page(<FormulasPage />);
    await user.click(await screen.findByRole("button", { name: "فرمول جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "فرمول جدید" });
    await user.type(within(dialog).getByLabelText("نام فرمول"), "پرواری ۲");
    await user.click(within(dialog).getByLabelText("محصول خروجی"));
    await user.click(await screen.findByRole("option", { name: /خوراک پرواری/ }));
    await user.click(within(dialog).getByLabelText("جزء ۱"));
    await user.click(await screen.findByRole("option", { name: /ذرت/ }));
    await user.type(within(dialog).getByLabelText("درصد جزء ۱"), "66.667");
    await user.click(within(dialog).getByRole("button", { name: "جزء" }));
    await user.click(within(dialog).getByLabelText("جزء ۲"));
    await user.click(await screen.findByRole("option", { name: /کنجاله سویا/ }));
    await user.type(within(dialog).getByLabelText("درصد جزء ۲"), "33.333");
    await user.type(within(dialog).getByLabelText("پروتئین هدف (٪)"), "16.5");
    expect(within(dialog).getByText("جمع: ۱۰۰٫۰۰٪")).toHaveClass("text-green-700");

    await waitFor(() => expect(previews.length).toBeGreaterThan(1));
    const last = previews.length - 1;
    expect(previews[last].body).toEqual({
      lines: [
        { itemId: "m1", pctX100: 6667 },
        { itemId: "m2", pctX100: 3333 },
      ],
      targetProteinX10: 165,
      targetEnergy: null,
    });
    // The last answer first, then an older one: the older is dropped.
    answers[last]({ analysis: { proteinX10: 170, energy: 2950, fiberX10: 40 }, costPerTon: "150000000", warnings: [] });
    expect(await within(dialog).findByText(/پروتئین ۱۷٫۰٪/)).toBeInTheDocument();
    answers[0]({ analysis: { proteinX10: 100, energy: 1, fiberX10: 1 }, costPerTon: "1", warnings: ["کهنه"] });
    await new Promise((r) => setTimeout(r, 50));
    expect(within(dialog).queryByText("کهنه")).not.toBeInTheDocument();

    // Clearing every share stops the previews; the last one stays.
    const asked = previews.length;
    await user.clear(within(dialog).getByLabelText("درصد جزء ۱"));
    await user.clear(within(dialog).getByLabelText("درصد جزء ۲"));
    const afterClear = previews.length;
    await user.type(within(dialog).getByLabelText("پروتئین هدف (٪)"), "0");
    expect(previews.length).toBe(afterClear);
    expect(afterClear).toBeLessThanOrEqual(asked + 1);
    expect(within(dialog).getByText(/پروتئین ۱۷٫۰٪/)).toBeInTheDocument();
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();

    await user.type(within(dialog).getByLabelText("درصد جزء ۱"), "66.667");
    await user.type(within(dialog).getByLabelText("درصد جزء ۲"), "33.323");
    expect(within(dialog).getByText("جمع: ۹۹٫۹۹٪")).toHaveClass("text-red-700");
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();
    await user.clear(within(dialog).getByLabelText("درصد جزء ۲"));
    await user.type(within(dialog).getByLabelText("درصد جزء ۲"), "33.333");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await screen.findByText("فرمول ذخیره شد");
    expect(saved[0].body).toMatchObject({ name: "پرواری ۲", outputItemId: "o1", targetProteinX10: 165, targetEnergy: null });
  });

  it("shows a failed list with a retry", async () => {
    stubError("get", "/khorak-dam/formulas", 500, { message: "خطای سرور" });
    stubApi("get", "/khorak-dam/profiles", []);
    page(<FormulasPage />);
    expect(await screen.findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});

describe("the weighbridge", () => {
  it("prices by the item, nets the bags and posts the weighing through the settlement", async () => {
    stubApi("get", "/khorak-dam/weigh", []);
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "دامداری امید", mobile: null }], total: 1 });
    stubApi("get", "/items", ITEMS);
    stubTreasury();
    const posted = stubApi("post", "/khorak-dam/weigh", { number: 88, invoiceNumber: 1201 });
    const { user } = page(<WeighPage />);
    await user.click(await screen.findByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /دامداری امید/ }));
    await user.click(screen.getByLabelText("کالا"));
    await user.click(await screen.findByRole("option", { name: /خوراک پرواری/ }));
    expect(screen.getByLabelText("نرخ هر تن")).toHaveValue("12٬000٬000");
    await user.type(screen.getByLabelText("پلاک"), "12ع345");
    await user.type(screen.getByLabelText("وزن پر (کیلو)"), "30000");
    const status = screen.getByRole("status", { name: "وزن خالص" });
    expect(status).toHaveTextContent("وزن خالص: —");
    await user.type(screen.getByLabelText("وزن خالی (کیلو)"), "12000");
    await user.type(screen.getByLabelText("تعداد کیسه"), "200");
    expect(status).toHaveTextContent("وزن خالص: ۱۷٬۹۷۰ کیلو، مبلغ ۲۱۵٬۶۴۰٬۰۰۰");
    await user.click(screen.getByRole("button", { name: "ثبت و فاکتور" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("قبض باسکول ۸۸ — فاکتور ۱۲۰۱ صادر شد");
    expect(posted[0].body).toMatchObject({
      personId: "p1",
      itemId: "o1",
      plate: "12ع345",
      grossKg: 30000,
      tareKg: 12000,
      bags: 200,
      bagKg: 0.15,
      pricePerTon: "12000000",
      payments: [{ amount: "215640000" }],
      opId: expect.any(String),
    });
    expect(posted[0].body).not.toHaveProperty("driver");
    expect(screen.getByLabelText("پلاک")).toHaveValue("");
    expect(screen.getByLabelText("وزن پر (کیلو)")).toHaveValue("");
    expect(screen.getByLabelText("نرخ هر تن")).toHaveValue("12٬000٬000");
  });

  it("draws and takes the plate left to right, as the code it is", async () => {
    stubApi("get", "/khorak-dam/weigh", [
      { id: "w1", number: 5, createdAt: "2026-01-01T08:00:00Z", plate: "12ع345", customer: "دامداری امید", item: "خوراک پرواری", grossKg: "30000", tareKg: "12000", bags: 200, netKg: "17970", pricePerTon: "12000000", amount: "215640000" },
    ]);
    page(<WeighPage />);
    expect((await screen.findByText("12ع345")).closest("bdi")).toHaveAttribute("dir", "ltr");
    expect(screen.getByLabelText("پلاک")).toHaveAttribute("dir", "ltr");
  });

  it("keeps the button off for a net of 0 or less", async () => {
    stubApi("get", "/khorak-dam/weigh", []);
    const { user } = page(<WeighPage />);
    await user.type(await screen.findByLabelText("وزن پر (کیلو)"), "12000");
    await user.type(screen.getByLabelText("وزن خالی (کیلو)"), "12000");
    expect(screen.getByRole("status", { name: "وزن خالص" })).toHaveTextContent("وزن خالص: —");
    expect(screen.getByRole("button", { name: "ثبت و فاکتور" })).toBeDisabled();
  });
});
