import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider, isoDaysFromToday, todayIso } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import type { ModifierGroup } from "@/archetypes/table";
import { FoodCostPage } from "./FoodCostPage";
import { MenuSetupPage } from "./MenuSetupPage";
import { foodCostPercent, type MenuItemCost } from "./model";

const BREAD: ModifierGroup = {
  id: "g1",
  name: "نوع نان",
  minSelect: 1,
  maxSelect: 1,
  options: [
    { name: "باگت", price: "0", ingredients: [{ itemId: "ing-flour", qty: "0.2" }, { itemId: "ing-salt", qty: "0.01" }] },
    { name: "سنگک", price: "50000", ingredients: [] },
  ],
  categoryIds: ["c1"],
  itemIds: ["m1", "m2"],
  isActive: true,
};
const SAUCE: ModifierGroup = { id: "g2", name: "سس اضافه", minSelect: 0, maxSelect: 2, options: [{ name: "سیر", price: "0" }], isActive: false };

function stubMenu(groups: ModifierGroup[] = [BREAD, SAUCE]) {
  const lists = stubApi("get", "/x/table/modifiers", groups);
  stubApi("get", "/item-categories", [{ id: "c1", name: "ساندویچ" }]);
  stubApi("get", "/items", (call) =>
    call.url.searchParams.get("kind") === "goods"
      ? { items: [{ id: "ing-cheese", name: "پنیر پیتزا" }], total: 1 }
      : { items: [{ id: "m9", name: "همبرگر" }], total: 1 },
  );
  return { lists };
}

const renderMenu = () =>
  renderWithProviders(
    <ToastProvider>
      <MenuSetupPage />
    </ToastProvider>,
  );

describe("modifier groups list", () => {
  it("words the choice, the priced options, what each applies to and its state", async () => {
    stubMenu();
    renderMenu();
    const bread = (await screen.findByRole("button", { name: "نوع نان" })).closest("tr")!;
    await waitFor(() => expect(bread.textContent).toContain("گروه ساندویچ، ۲ قلم"));
    expect(bread.textContent).toContain("اجباری، ۱ تا ۱");
    expect(bread.textContent).toContain("باگت، سنگک (+۵۰٬۰۰۰)");
    expect(bread.textContent).toContain("فعال");
    const sauce = screen.getByRole("button", { name: "سس اضافه" }).closest("tr")!;
    expect(sauce.textContent).toContain("اختیاری، ۰ تا ۲");
    expect(sauce.textContent).toContain("غیرفعال");
  });

  it("shows a failed list with a retry, and the empty text when there are none", async () => {
    stubError("get", "/x/table/modifiers", 500, { message: "خطای سرور" });
    stubApi("get", "/item-categories", []);
    const { user } = renderMenu();
    await screen.findByText("خطای سرور");
    stubApi("get", "/x/table/modifiers", []);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    await screen.findByText("گروه افزودنی تعریف نشده");
  });
});

describe("group editor", () => {
  it.each<[string, string, { min: number; max: number } | null]>([
    ["0", "1", { min: 0, max: 1 }],
    ["", "", { min: 0, max: 1 }],
    ["1", "0", { min: 1, max: 1 }],
    ["۲", "۳", { min: 2, max: 3 }],
    ["یک", "1", null],
    ["0", "1.5", null],
  ])("min %o and max %o send %o", async (min, max, sent) => {
    stubMenu([]);
    const posts = stubApi("post", "/x/table/modifiers");
    const { user } = renderMenu();
    await user.click(await screen.findByRole("button", { name: /گروه افزودنی/ }));
    await user.type(await screen.findByLabelText("نام گروه افزودنی"), " نوع نان ");
    for (const [label, text] of [["حداقل انتخاب", min], ["حداکثر انتخاب", max]] as const) {
      await user.clear(screen.getByLabelText(label));
      if (text) await user.type(screen.getByLabelText(label), text);
    }
    await user.type(screen.getByLabelText("نام گزینه 1"), "باگت");
    const save = screen.getByRole("button", { name: "ذخیره" });
    if (sent === null) {
      expect(save).toBeDisabled();
      expect(screen.getByText(/^عدد نامعتبر|^دقت بیش از/)).toBeInTheDocument();
      return;
    }
    await user.click(save);
    await screen.findByText("گروه افزودنی ذخیره شد");
    expect(posts[0].body).toEqual({
      name: "نوع نان",
      minSelect: sent.min,
      maxSelect: sent.max,
      categoryIds: [],
      itemIds: [],
      isActive: true,
      options: [{ name: "باگت", price: "0", ingredients: [] }],
    });
  });

  it("drops blank and removed options, keeps an option's priced name trimmed, and cannot save with only blank options", async () => {
    stubMenu([]);
    const posts = stubApi("post", "/x/table/modifiers");
    const { user } = renderMenu();
    await user.click(await screen.findByRole("button", { name: /گروه افزودنی/ }));
    await user.type(await screen.findByLabelText("نام گروه افزودنی"), "سس اضافه");
    await user.type(screen.getByLabelText("نام گزینه 1"), "   ");
    const save = screen.getByRole("button", { name: "ذخیره" });
    expect(save).toBeDisabled();
    await user.click(screen.getByRole("button", { name: "گزینه دیگر" }));
    await user.type(screen.getByLabelText("نام گزینه 2"), " سیر ");
    await user.type(screen.getByLabelText("قیمت اضافه گزینه 2"), "25000");
    await user.click(screen.getByRole("button", { name: "گزینه دیگر" }));
    await user.click(screen.getAllByRole("button", { name: "حذف گزینه" })[0]);
    expect(screen.getByLabelText("نام گزینه 1")).toHaveValue(" سیر ");
    expect(screen.getByLabelText("قیمت اضافه گزینه 1")).toHaveValue("25٬000");
    expect(screen.getByLabelText("قیمت اضافه گزینه 2")).toHaveValue("");
    await user.selectOptions(screen.getByLabelText("افزودن گروه منو"), "c1");
    await user.click(screen.getByLabelText("افزودن قلم منو"));
    await user.click(await screen.findByRole("option", { name: /همبرگر/ }));
    expect(within(screen.getByTestId("applies-to")).getByText("گروه ساندویچ")).toBeInTheDocument();
    await user.click(save);
    await screen.findByText("گروه افزودنی ذخیره شد");
    expect(posts[0].body).toMatchObject({
      categoryIds: ["c1"],
      itemIds: ["m9"],
      options: [{ name: "سیر", price: "25000", ingredients: [] }],
    });
  });

  it.each<[string, string | null, unknown[]]>([
    ["an untouched quantity keeps the stored ingredients", null, [{ itemId: "ing-flour", qty: "0.2" }, { itemId: "ing-salt", qty: "0.01" }]],
    ["a new quantity goes with the stored first ingredient", "۰٫۳", [{ itemId: "ing-flour", qty: "0.3" }, { itemId: "ing-salt", qty: "0.01" }]],
    ["an emptied quantity keeps the stored ingredients", "", [{ itemId: "ing-flour", qty: "0.2" }, { itemId: "ing-salt", qty: "0.01" }]],
  ])("%s", async (_case, qty, ingredients) => {
    stubMenu();
    const puts = stubApi("put", "/x/table/modifiers/:id");
    const { user } = renderMenu();
    await user.click(await screen.findByRole("button", { name: "نوع نان" }));
    const box = await screen.findByLabelText("مقدار ماده گزینه 1");
    expect(box).toHaveValue("0٫2");
    expect(screen.getByLabelText("ماده مصرفی گزینه 1")).toHaveAttribute("placeholder", "ماده فعلی حفظ می‌شود");
    expect(screen.getByLabelText("ماده مصرفی گزینه 2")).toHaveAttribute("placeholder", "ماده مصرفی (اختیاری)");
    expect(within(screen.getByTestId("applies-to")).getAllByText("قلم")).toHaveLength(2);
    if (qty !== null) {
      await user.clear(box);
      if (qty) await user.type(box, qty);
    }
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("گروه افزودنی ذخیره شد");
    expect(puts[0].url.pathname).toMatch(/\/x\/table\/modifiers\/g1$/);
    const body = puts[0].body as ModifierGroup;
    expect(body.options[0].ingredients).toEqual(ingredients);
    expect(body).toMatchObject({ minSelect: 1, maxSelect: 1, categoryIds: ["c1"], itemIds: ["m1", "m2"], isActive: true });
    expect(body.options[1]).toEqual({ name: "سنگک", price: "50000", ingredients: [] });
  });

  it("sends a newly chosen ingredient with its quantity, and keeps the editor open on a refusal", async () => {
    stubMenu();
    stubError("put", "/x/table/modifiers/:id", 422, { message: "حداقل از حداکثر بیشتر است" });
    const { user } = renderMenu();
    await user.click(await screen.findByRole("button", { name: "نوع نان" }));
    await user.click(await screen.findByLabelText("ماده مصرفی گزینه 2"));
    await user.click(await screen.findByRole("option", { name: /پنیر پیتزا/ }));
    await user.type(screen.getByLabelText("مقدار ماده گزینه 2"), "0.05");
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("حداقل از حداکثر بیشتر است");
    expect(screen.getByLabelText("نام گروه افزودنی")).toHaveValue("نوع نان");
    const puts = stubApi("put", "/x/table/modifiers/:id");
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("گروه افزودنی ذخیره شد");
    expect((puts[0].body as ModifierGroup).options[1].ingredients).toEqual([{ itemId: "ing-cheese", qty: "0.05" }]);
  });
});

const DISH = (over: Partial<MenuItemCost>): MenuItemCost => ({
  itemId: "d1",
  name: "پیتزا",
  sold: "120",
  share: 40.5,
  price: "2000000",
  cost: "690000",
  margin: "1310000",
  foodCostPct: 34.5,
  cls: "star",
  revenue: "100000",
  totalCost: "34500",
  ...over,
});

const renderCost = () =>
  renderWithProviders(
    <ToastProvider>
      <FoodCostPage />
    </ToastProvider>,
  );

describe("food cost", () => {
  it("asks the last 30 days, titles the period's food cost, and marks only dishes above 35 in red", async () => {
    const reports = stubApi("get", "/x/table/food-cost", [
      DISH({}),
      DISH({ itemId: "d2", name: "سالاد", foodCostPct: 35, cls: "puzzle", revenue: "0", totalCost: "0" }),
      DISH({ itemId: "d3", name: "سوپ", foodCostPct: 35.1, cls: "dog", revenue: "0", totalCost: "0" }),
      DISH({ itemId: "d4", name: "آب", foodCostPct: null, cls: "plowhorse", price: "0", revenue: "0", totalCost: "0" }),
    ]);
    renderCost();
    await waitFor(() => expect(screen.getByTestId("food-cost-title").textContent).toBe("درصد بهای غذا: ۳۴٫۵٪"));
    expect(Object.fromEntries(reports[0].url.searchParams)).toEqual({ from: isoDaysFromToday(-30), to: todayIso() });
    const cells = screen.getAllByTestId("food-cost-pct");
    expect(cells.map((c) => [c.textContent, c.className.includes("text-red-600")])).toEqual([
      ["۳۴٫۵٪", false],
      ["۳۵٪", false],
      ["۳۵٫۱٪", true],
      ["—", false],
    ]);
    const soup = screen.getByText("سوپ").closest("tr")!;
    expect(soup.textContent).toContain("حذف یا بازطراحی");
    expect(screen.getByText("سالاد").closest("tr")!.textContent).toContain("تبلیغ، پیشنهاد گارسون و جای بهتر در منو");
  });

  it.each<[string, string, string]>([
    ["34500", "100000", "34.5"],
    ["1", "3", "33.3"],
    ["2", "3", "66.6"],
    ["5", "0", "0.0"],
    ["100", "100", "100.0"],
  ])("cost %s on revenue %s gives %s", (totalCost, revenue, pct) => {
    expect(foodCostPercent([{ totalCost, revenue }])).toBe(pct);
  });

  it("titles an empty period 'بازه' with its hint, and shows a failure with a retry", async () => {
    stubError("get", "/x/table/food-cost", 500, { message: "گزارش در دسترس نیست" });
    const { user } = renderCost();
    await screen.findByText("گزارش در دسترس نیست");
    expect(screen.getByTestId("food-cost-title").textContent).toBe("بازه");
    stubApi("get", "/x/table/food-cost", []);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    await screen.findByText("فروشی از اقلام رسپی‌دار نیست");
    expect(screen.getByText("برای غذاها رسپی تعریف کنید تا بهای مواد محاسبه شود.")).toBeInTheDocument();
  });
});
