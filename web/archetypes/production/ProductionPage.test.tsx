import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { ProductionPage } from "./ProductionPage";
import type { Bom, MaterialPlan, ProductionOrder, ProductionOrderRow } from "./model";

afterEach(() => vi.restoreAllMocks());

const BOMS: Bom[] = [
  {
    id: "b-1",
    itemId: "i-cake",
    item: "کیک",
    name: "پایه",
    isDefault: true,
    outputQty: "10",
    standardUnitCost: "125000",
    laborCost: "200000",
    overheadCost: "0",
    lines: [
      { itemId: "i-flour", item: "آرد", qty: "2.5", wasteBp: 250 },
      { itemId: "i-cream", item: "خامه", qty: "1", wasteBp: 0 },
    ],
  },
];

const PLAN: MaterialPlan = {
  direct: [
    { itemId: "i-flour", item: "آرد", hasBom: false, need: "5", stock: "3", shortage: "2", cost: "400000" },
    { itemId: "i-cream", item: "خامه", hasBom: true, need: "2", stock: "4", shortage: "0", cost: "90000" },
  ],
  raw: [
    { itemId: "i-flour", item: "آرد", need: "5", stock: "3", shortage: "2" },
    { itemId: "i-milk", item: "شیر", need: "1.5", stock: "9", shortage: "0" },
  ],
};

const ROW: ProductionOrderRow = {
  id: "o-1",
  number: "7",
  item: "کیک",
  plannedQty: "20",
  producedQty: "0",
  wip: "150000",
  unitCost: null,
  status: "in-progress",
};

const order = (status: ProductionOrder["status"]): ProductionOrder => ({
  number: "7",
  item: "کیک",
  bom: "پایه",
  status,
  materialCost: "150000",
  appliedCost: "0",
  outputCost: "0",
  wip: "150000",
  materials: [{ itemId: "i-flour", item: "آرد", standard: "5", issued: status === "planned" ? "0" : "3", remaining: "2", variance: "0" }],
});

function stubPage({ boms = BOMS, rows = [ROW] }: { boms?: Bom[]; rows?: ProductionOrderRow[] } = {}) {
  stubApi("get", "/x/production/boms", boms);
  const plans = stubApi("get", "/x/production/boms/:id/plan", PLAN);
  const lists = stubApi("get", "/x/production/orders", rows);
  return { plans, lists };
}

const renderPage = () =>
  renderWithProviders(
    <ToastProvider>
      <ProductionPage />
    </ToastProvider>,
  );

describe("planning and making", () => {
  it.each<[string, string | null]>([
    ["10", "10"],
    ["2.5", "2.5"],
    ["۰٫۱۲۵", "0.125"],
    ["0.1234", null],
    ["1,000", null],
    ["-2", null],
    ["0", null],
  ])("quantity %o asks the plan for %o and enables the buttons only then", async (typed, sent) => {
    const { plans } = stubPage();
    const { user } = renderPage();
    await user.click(await screen.findByLabelText("مقدار تولید"));
    await user.paste(typed);
    const quick = screen.getByRole("button", { name: "تولید سریع" });
    const make = screen.getByRole("button", { name: "ثبت سفارش تولید" });
    if (sent === null) {
      expect(quick).toBeDisabled();
      expect(make).toBeDisabled();
      expect(plans).toHaveLength(0);
    } else {
      await screen.findByText("آرد", { selector: "td" });
      expect(plans.at(-1)!.url.searchParams.get("qty")).toBe(sent);
      expect(plans.at(-1)!.url.pathname).toMatch(/\/boms\/b-1\/plan$/);
      expect(quick).toBeEnabled();
      expect(make).toBeEnabled();
    }
  });

  it("shows the plan with semi-finished parts, shortages and the exploded raw materials", async () => {
    stubPage();
    const { user } = renderPage();
    expect((await screen.findByTestId("bom-summary")).textContent).toBe("بهای استاندارد هر واحد: ۱۲۵٬۰۰۰، خروجی هر بچ ۱۰");
    await user.type(screen.getByLabelText("مقدار تولید"), "2");
    expect(await screen.findByText("خامه (نیمه‌ساخته)")).toBeInTheDocument();
    const flour = screen.getByText("آرد", { selector: "td" }).closest("tr")!;
    expect(within(flour).getByText("۲")).toHaveClass("text-red-600");
    const raw = screen.getByText("مواد اولیه پس از باز کردن نیمه‌ساخته‌ها").closest("details")!;
    expect(raw.textContent).toContain("آرد: ۵ (موجودی ۳) — کمبود ۲");
    expect(raw.textContent).toContain("شیر: ۱٫۵ (موجودی ۹)");
    expect(raw.textContent).not.toContain("شیر: ۱٫۵ (موجودی ۹) — کمبود");
  });

  it("shows no exploded section when the raw list is the direct one", async () => {
    stubPage();
    stubApi("get", "/x/production/boms/:id/plan", { direct: PLAN.direct, raw: PLAN.direct });
    const { user } = renderPage();
    await user.type(await screen.findByLabelText("مقدار تولید"), "2");
    await screen.findByText("آرد", { selector: "td" });
    expect(screen.queryByText("مواد اولیه پس از باز کردن نیمه‌ساخته‌ها")).not.toBeInTheDocument();
  });

  it("makes at once with the unit cost grouped by commas", async () => {
    stubPage();
    const quick = stubApi("post", "/x/production/quick", { number: "12", lastUnitCost: "1250000" });
    const { user } = renderPage();
    await user.type(await screen.findByLabelText("مقدار تولید"), "۲٫۵");
    await user.click(screen.getByRole("button", { name: "تولید سریع" }));
    await screen.findByText("تولید ۱۲ انجام شد — بهای هر واحد ۱٬۲۵۰٬۰۰۰ ریال");
    expect(quick[0].body).toEqual({ bomId: "b-1", qty: "2.5" });
  });

  it("orders, switches the list to planned and opens the new order", async () => {
    const { lists } = stubPage();
    const made = stubApi("post", "/x/production/orders", { id: "o-9", number: "9" });
    const opened = stubApi("get", "/x/production/orders/:id", { ...order("planned"), number: "9" });
    const { user } = renderPage();
    await user.type(await screen.findByLabelText("مقدار تولید"), "20");
    await user.click(screen.getByRole("button", { name: "ثبت سفارش تولید" }));
    await screen.findByText("سفارش تولید ۹ ثبت شد");
    expect(made[0].body).toEqual({ bomId: "b-1", qty: "20" });
    expect(screen.getByLabelText("وضعیت سفارش تولید")).toHaveValue("planned");
    await waitFor(() => expect(lists.some((c) => c.url.searchParams.get("status") === "planned")).toBe(true));
    expect(lists[0].url.searchParams.get("status")).toBe("in-progress");
    await screen.findByText("سفارش تولید ۹ — کیک (پایه)");
    expect(opened[0].url.pathname).toMatch(/\/orders\/o-9$/);
  });

  it("tells how to start when there is no bill yet", async () => {
    stubPage({ boms: [] });
    renderPage();
    expect(await screen.findByText("هنوز فرمول ساختی تعریف نشده")).toBeInTheDocument();
    expect(screen.getByText("با «فرمول ساخت جدید» اجزای هر محصول را تعریف کنید.")).toBeInTheDocument();
  });
});

describe("orders", () => {
  it("shows — for no unit cost, همه without status, and a failed list with a retry", async () => {
    const { lists } = stubPage();
    const { user } = renderPage();
    const row = (await screen.findByText("کیک", { selector: "td" })).closest("tr")!;
    expect(within(row).getByText("—")).toBeInTheDocument();
    stubError("get", "/x/production/orders", 500, { message: "خطای سرور" });
    await user.selectOptions(screen.getByLabelText("وضعیت سفارش تولید"), "all");
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    expect(screen.queryByText("سفارشی نیست")).not.toBeInTheDocument();
    const retried = stubApi("get", "/x/production/orders", []);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("سفارشی نیست")).toBeInTheDocument();
    expect(retried[0].url.searchParams.has("status")).toBe(false);
    expect(lists).toHaveLength(1);
  });

  it.each<[ProductionOrder["status"], string, boolean]>([
    ["planned", "0", false],
    ["in-progress", "0", true],
    ["in-progress", "۱٫۵", true],
    ["in-progress", "1,5", false],
    ["in-progress", "", false],
  ])("a %s order with output %o enables delivery: %s", async (status, typed, enabled) => {
    stubPage();
    stubApi("get", "/x/production/orders/:id", order(status));
    const outputs = stubApi("post", "/x/production/orders/:id/output");
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "۷" }));
    const box = await screen.findByLabelText("مقدار تحویل محصول");
    if (typed) await user.type(box, typed);
    const deliver = screen.getByRole("button", { name: "تحویل به انبار" });
    if (!enabled) {
      expect(deliver).toBeDisabled();
      return;
    }
    await user.click(screen.getByLabelText("تحویل نهایی (بستن سفارش)"));
    await user.click(deliver);
    await screen.findByText("رسید محصول ثبت شد");
    expect(outputs[0].body).toEqual({ qty: typed === "0" ? "0" : "1.5", final: true });
  });

  it("keeps the delivered quantity typed when the service refuses it, and clears it after a success", async () => {
    stubPage();
    stubApi("get", "/x/production/orders/:id", order("in-progress"));
    stubError("post", "/x/production/orders/:id/output", 422, { message: "موجودی کافی نیست" });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "۷" }));
    const box = await screen.findByLabelText("مقدار تحویل محصول");
    await user.type(box, "3");
    await user.click(screen.getByRole("button", { name: "تحویل به انبار" }));
    await screen.findByText("موجودی کافی نیست");
    expect(box).toHaveValue("3");
    stubApi("post", "/x/production/orders/:id/output");
    await user.click(screen.getByRole("button", { name: "تحویل به انبار" }));
    await screen.findByText("رسید محصول ثبت شد");
    expect(box).toHaveValue("");
  });

  it.each<[string | null, string | null]>([
    [null, null],
    ["abc", null],
    ["0", null],
    ["۱٫۵", "1.5"],
  ])("an extra issue answered %o posts %o", async (answer, qty) => {
    stubPage();
    stubApi("get", "/x/production/orders/:id", order("in-progress"));
    const issues = stubApi("post", "/x/production/orders/:id/issue");
    const prompt = vi.spyOn(window, "prompt").mockReturnValue(answer);
    const alert = vi.spyOn(window, "alert").mockImplementation(() => undefined);
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "۷" }));
    await user.click(await screen.findByRole("button", { name: "حواله" }));
    expect(prompt).toHaveBeenCalledWith("مقدار حواله اضافه آرد", "2");
    if (qty === null) {
      expect(issues).toHaveLength(0);
      expect(alert).toHaveBeenCalledTimes(answer === null ? 0 : 1);
    } else {
      await screen.findByText("حواله ثبت شد");
      expect(issues[0].body).toEqual({ lines: [{ itemId: "i-flour", qty }] });
    }
  });

  it("returns an issued material by the quantity answered", async () => {
    stubPage();
    stubApi("get", "/x/production/orders/:id", order("in-progress"));
    const returns = stubApi("post", "/x/production/orders/:id/return");
    const prompt = vi.spyOn(window, "prompt").mockReturnValue("۰٫۵");
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "۷" }));
    await user.click(await screen.findByRole("button", { name: "برگشت" }));
    await screen.findByText("برگشت مواد ثبت شد");
    expect(prompt).toHaveBeenCalledWith("مقدار برگشت آرد به انبار", "");
    expect(returns[0].body).toEqual({ lines: [{ itemId: "i-flour", qty: "0.5" }] });
  });

  it("issues the standard materials with an empty body and cancels a planned order after asking", async () => {
    stubPage();
    stubApi("get", "/x/production/orders/:id", order("planned"));
    const issues = stubApi("post", "/x/production/orders/:id/issue");
    const cancels = stubApi("post", "/x/production/orders/:id/cancel");
    const ask = vi.spyOn(window, "confirm").mockReturnValueOnce(false).mockReturnValueOnce(true);
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "۷" }));
    expect(screen.queryByRole("button", { name: "برگشت" })).not.toBeInTheDocument();
    await user.click(await screen.findByRole("button", { name: "حواله مواد استاندارد" }));
    await screen.findByText("مواد استاندارد حواله شد");
    expect(issues[0].body).toEqual({});
    await user.click(screen.getByRole("button", { name: "لغو سفارش" }));
    expect(cancels).toHaveLength(0);
    await user.click(screen.getByRole("button", { name: "لغو سفارش" }));
    await screen.findByText("سفارش لغو شد");
    expect(ask).toHaveBeenCalledWith("سفارش لغو شود؟");
    expect(cancels).toHaveLength(1);
  });
});

describe("bills of materials", () => {
  it("saves only with a component, drops empty rows, and sends waste as basis points", async () => {
    stubPage();
    stubApi("get", "/items", { items: [{ id: "i-cake", name: "کیک" }, { id: "i-flour", name: "آرد" }], total: 2 });
    const saves = stubApi("post", "/x/production/boms");
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "فرمول ساخت جدید" }));
    const dialog = await screen.findByRole("dialog");
    await user.click(within(dialog).getByLabelText("محصول"));
    await user.click(await screen.findByRole("option", { name: "کیک" }));
    await user.type(within(dialog).getByLabelText("نام فرمول"), "ویژه");
    await user.type(within(dialog).getByLabelText("مقدار جزء ۱"), "2");
    const save = within(dialog).getByRole("button", { name: "ذخیره فرمول" });
    expect(save).toBeDisabled();
    await user.click(within(dialog).getByRole("button", { name: "جزء جدید" }));
    await user.click(within(dialog).getByLabelText("جزء ۲"));
    await user.click(await screen.findByRole("option", { name: /آرد/ }));
    expect(save).toBeDisabled();
    await user.type(within(dialog).getByLabelText("مقدار جزء ۲"), "۲٫۵");
    await user.clear(within(dialog).getByLabelText("ضایعات جزء ۲"));
    await user.type(within(dialog).getByLabelText("ضایعات جزء ۲"), "2.5");
    expect(save).toBeEnabled();
    await user.click(save);
    await screen.findByText("فرمول ساخت ذخیره شد");
    expect(saves[0].body).toEqual({
      itemId: "i-cake",
      name: "ویژه",
      outputQty: "1",
      laborCost: "0",
      overheadCost: "0",
      lines: [{ itemId: "i-flour", qty: "2.5", wasteBp: 250 }],
    });
  });

  it("edits a bill with its values and waste as a percentage", async () => {
    stubPage();
    const saves = stubApi("post", "/x/production/boms");
    const { user } = renderPage();
    const row = (await screen.findByText("پایه (پیش‌فرض)")).closest("tr")!;
    expect(row.textContent).toContain("آرد ۲٫۵، خامه ۱");
    await user.click(within(row).getByRole("button", { name: "ویرایش پایه" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByText("ویرایش فرمول پایه")).toBeInTheDocument();
    expect(within(dialog).getByLabelText("ضایعات جزء ۱")).toHaveValue("2٫5");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره فرمول" }));
    await screen.findByText("فرمول ساخت ذخیره شد");
    expect(saves[0].body).toMatchObject({
      id: "b-1",
      itemId: "i-cake",
      outputQty: "10",
      laborCost: "200000",
      lines: [
        { itemId: "i-flour", qty: "2.5", wasteBp: 250 },
        { itemId: "i-cream", qty: "1", wasteBp: 0 },
      ],
    });
  });
});
