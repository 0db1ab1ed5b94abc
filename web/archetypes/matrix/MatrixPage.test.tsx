import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { MatrixPage } from "./MatrixPage";
import type { MatrixSetup } from "./model";

const same = (label: string) => ({ label, code: label });
const SIZES = ["S", "M", "L", "XL"];
const COLOURS = [
  { label: "قرمز", code: "RD" },
  { label: "آبی", code: "BL" },
  { label: "سبز", code: "GN" },
];

/** Four sizes by three colours, every combination stocked with 1. */
const SETUP: MatrixSetup = {
  parent: { salePrice: "1200000" },
  dims: [
    { name: "سایز", values: SIZES.map(same) },
    { name: "رنگ", values: COLOURS },
  ],
  priceRules: [{ dim: "رنگ", value: "قرمز", bp: 1000, add: "5000" }],
  variants: SIZES.flatMap((s, i) =>
    COLOURS.map((c, j) => ({ id: `v${i}${j}`, attrs: { سایز: s, رنگ: c.label }, qty: i === 0 && j === 0 ? 0 : 1 })),
  ),
};
const EMPTY: MatrixSetup = { parent: { salePrice: "500000" }, dims: [], priceRules: [], variants: [] };

function stubPage(setup: MatrixSetup = SETUP) {
  stubApi("get", "/items", { items: [{ id: "shirt", name: "پیراهن مردانه", salePrice: setup.parent.salePrice }], total: 1 });
  return stubApi("get", "/x/matrix/:id", setup);
}

function renderPage(permissions?: string[]) {
  return renderWithProviders(
    <ToastProvider>
      <MatrixPage />
    </ToastProvider>,
    permissions ? { tenant: testTenantContext({ me: { permissions, mode: "accountant", role: "انباردار" } }) } : {},
  );
}

type User = ReturnType<typeof renderPage>["user"];

async function pickParent(user: User) {
  expect(screen.getByText("کالای مادر را انتخاب کنید")).toBeInTheDocument();
  await user.click(screen.getByLabelText("کالای مادر"));
  await user.click(await screen.findByRole("option", { name: /پیراهن مردانه/ }));
  await screen.findByText("ابعاد و قیمت");
}

const saveButton = () => screen.getByRole("button", { name: /^ذخیره و ساخت ترکیب‌ها/ });
const names = () => screen.getAllByLabelText(/^نام بعد /).map((i) => (i as HTMLInputElement).value);
const texts = () => screen.getAllByLabelText(/^مقادیر بعد /).map((i) => (i as HTMLInputElement).value);

describe("dimensions and price rules", () => {
  it("writes stored values as label or label:code, and stores rules with their other members unchanged", async () => {
    const gets = stubPage();
    const puts = stubApi("put", "/x/matrix/:id", { created: 3, total: 15 });
    const { user } = renderPage();
    await pickParent(user);
    expect(gets[0].url.pathname).toMatch(/\/x\/matrix\/shirt$/);
    expect(texts()).toEqual(["S، M، L، XL", "قرمز:RD، آبی:BL، سبز:GN"]);
    expect(screen.getByText("قواعد قیمت (نسبت به قیمت کالای مادر: ۱٬۲۰۰٬۰۰۰ ریال)")).toBeInTheDocument();
    expect(saveButton()).toHaveTextContent("(۱۲)");
    expect(screen.getByLabelText("درصد تغییر")).toHaveValue("10");

    await user.type(screen.getAllByLabelText(/^مقادیر بعد /)[0], "، XXL");
    expect(saveButton()).toHaveTextContent("(۱۵)");
    await user.click(saveButton());
    expect(await screen.findByText("۳ ترکیب جدید ساخته شد (جمع ۱۵)")).toBeInTheDocument();
    expect(puts[0].body).toEqual({
      dims: [{ name: "سایز", values: [...SIZES, "XXL"].map(same) }, SETUP.dims[1]],
      priceRules: [{ dim: "رنگ", value: "قرمز", bp: 1000, add: "5000" }],
    });
  });

  it.each<[string, Record<string, unknown> | null]>([
    ["", { dim: "رنگ", value: "قرمز", add: "5000" }],
    ["-7.5", { dim: "رنگ", value: "قرمز", bp: -750, add: "5000" }],
    ["۱۲٫۵", { dim: "رنگ", value: "قرمز", bp: 1250, add: "5000" }],
    ["abc", null],
  ])("a rule's percentage typed %o is stored as %o", async (typed, rule) => {
    stubPage();
    const puts = stubApi("put", "/x/matrix/:id", { created: 0, total: 12 });
    const { user } = renderPage();
    await pickParent(user);
    const pct = screen.getByLabelText("درصد تغییر");
    await user.clear(pct);
    if (typed) await user.type(pct, typed);
    if (!rule) {
      expect(saveButton()).toBeDisabled();
      expect(screen.getByText("عدد نامعتبر: abc")).toBeInTheDocument();
      return;
    }
    await user.click(saveButton());
    await waitFor(() => expect(puts).toHaveLength(1));
    expect((puts[0].body as { priceRules: unknown[] }).priceRules).toEqual([rule]);
  });

  it("starts a new rule on the first dimension at 10 %, needing a value; changing the dimension clears it", async () => {
    stubPage({ ...SETUP, priceRules: [] });
    const { user } = renderPage();
    await pickParent(user);
    await user.click(screen.getByRole("button", { name: "قاعده قیمت" }));
    const rule = screen.getByTestId("price-rule");
    expect(within(rule).getByLabelText("بعد قاعده")).toHaveValue("سایز");
    expect(within(rule).getByLabelText("درصد تغییر")).toHaveValue("10");
    expect(saveButton()).toBeDisabled();
    await user.selectOptions(within(rule).getByLabelText("مقدار قاعده"), "XL");
    expect(saveButton()).toBeEnabled();
    await user.selectOptions(within(rule).getByLabelText("بعد قاعده"), "رنگ");
    expect(within(rule).getByLabelText("مقدار قاعده")).toHaveValue("");
    expect(saveButton()).toBeDisabled();
  });

  it("shows the dimensions' error only once a row has values", async () => {
    stubPage(EMPTY);
    const { user } = renderPage();
    await pickParent(user);
    expect(names()).toEqual(["سایز"]);
    expect(saveButton()).toBeDisabled();
    expect(saveButton()).toHaveTextContent("(۰)");
    expect(screen.queryByTestId("dims-error")).not.toBeInTheDocument();
    await user.type(screen.getByLabelText("مقادیر بعد ۱"), "کوچک");
    expect(screen.getByTestId("dims-error")).toHaveTextContent("کد مقادیر «سایز» باید حروف/عدد لاتین تا ۸ کاراکتر باشد");
    await user.clear(screen.getByLabelText("مقادیر بعد ۱"));
    await user.type(screen.getByLabelText("مقادیر بعد ۱"), "کوچک:S، بزرگ:L");
    expect(screen.queryByTestId("dims-error")).not.toBeInTheDocument();
    expect(saveButton()).toHaveTextContent("(۲)");
  });

  it("presets drop same-name and empty rows and keep the last three", async () => {
    stubPage(EMPTY);
    const { user } = renderPage();
    await pickParent(user);
    await user.click(screen.getByRole("button", { name: "بعد جدید" }));
    expect(names()).toEqual(["سایز", ""]);
    // The empty size row and the empty new row make way for the preset.
    await user.click(screen.getByRole("button", { name: "سایز لباس" }));
    expect(names()).toEqual(["سایز"]);
    expect(texts()).toEqual(["XS، S، M، L، XL، XXL، 3XL"]);
    await user.click(screen.getByRole("button", { name: "رنگ‌ها" }));
    await user.click(screen.getByRole("button", { name: "سن کودک" }));
    expect(names()).toEqual(["سایز", "رنگ", "سن"]);
    expect(screen.queryByRole("button", { name: "بعد جدید" })).not.toBeInTheDocument();
    // The shoe sizes replace the clothes sizes.
    await user.click(screen.getByRole("button", { name: "سایز کفش" }));
    expect(names()).toEqual(["رنگ", "سن", "سایز"]);
    expect(texts()[2]).toBe("35، 36، 37، 38، 39، 40، 41، 42، 43، 44، 45");
    // With three named rows a new preset pushes out the oldest.
    await user.type(screen.getByLabelText("نام بعد ۳"), "2");
    await user.click(screen.getByRole("button", { name: "سایز لباس" }));
    expect(names()).toEqual(["سن", "سایز2", "سایز"]);
  });

  it("hides the store and price buttons without their permissions", async () => {
    stubPage();
    const { user } = renderPage(["inventory.docs.create"]);
    await pickParent(user);
    expect(screen.queryByRole("button", { name: /^ذخیره و ساخت/ })).not.toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "اعمال قیمت روی ترکیب‌ها" })).not.toBeInTheDocument();
  });

  it("applies the rules to the existing combinations", async () => {
    stubPage();
    const posts = stubApi("post", "/x/matrix/:id/prices", { changed: 12 });
    const { user } = renderPage();
    await pickParent(user);
    await user.click(screen.getByRole("button", { name: "اعمال قیمت روی ترکیب‌ها" }));
    expect(await screen.findByText("قیمت ۱۲ ترکیب به‌روز شد")).toBeInTheDocument();
    expect(posts).toHaveLength(1);
  });

  it("shows a failed load with a retry", async () => {
    stubApi("get", "/items", { items: [{ id: "shirt", name: "پیراهن مردانه", salePrice: "1" }], total: 1 });
    stubError("get", "/x/matrix/:id", 500, { message: "خطای سرور" });
    const { user } = renderPage();
    await user.click(screen.getByLabelText("کالای مادر"));
    await user.click(await screen.findByRole("option", { name: /پیراهن مردانه/ }));
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    stubApi("get", "/x/matrix/:id", SETUP);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("ابعاد و قیمت")).toBeInTheDocument();
  });
});

describe("stock grid", () => {
  it.each([
    ["a manager", undefined, /«ذخیره و ساخت ترکیب‌ها» را بزنید/],
    ["a stock clerk", ["inventory.docs.create"], /با ذخیره ابعاد این کالا ساخته می‌شوند/],
  ])("says how the combinations of an item that has none are made, to %s", async (_who, permissions, way) => {
    stubPage(EMPTY);
    const { user } = renderPage(permissions);
    await pickParent(user);
    expect(screen.getByText("ترکیبی ساخته نشده")).toBeInTheDocument();
    expect(screen.getByText(way)).toBeInTheDocument();
    expect(screen.queryByRole("table")).not.toBeInTheDocument();
  });

  const cellValues = () =>
    SIZES.map((s) => COLOURS.map((c) => (screen.getByLabelText(`${s} ${c.label}`) as HTMLInputElement).value));

  it("totals the grid by rows and columns, and turns it with the row dimension", async () => {
    stubPage();
    const { user } = renderPage();
    await pickParent(user);
    expect(screen.getByText("جدول موجودی — ۱۱ عدد")).toBeInTheDocument();
    const table = screen.getByRole("table");
    const rows = within(table).getAllByRole("row").map((r) => r.textContent);
    expect(rows[0]).toBe("سایزقرمزآبیسبزجمع");
    expect(rows[1]).toBe("S۰۱۱۲");
    expect(rows.at(-1)).toBe("جمع۳۴۴۱۱");
    await user.selectOptions(screen.getByLabelText("بعد سطر"), "رنگ");
    expect(screen.getByLabelText("بعد ستون")).toHaveValue("سایز");
    expect(within(screen.getByRole("table")).getAllByRole("row")[0].textContent).toBe("رنگSMLXLجمع");
  });

  it.each<[string, string, string[][] | string]>([
    ["1-2-2-1", "2", SIZES.map((_, i) => COLOURS.map(() => String(2 * [1, 2, 2, 1][i])))],
    ["۱-۲-۲-۱", "۲", SIZES.map((_, i) => COLOURS.map(() => String(2 * [1, 2, 2, 1][i])))],
    ["1, 2 ,2–1", "0.5", SIZES.map((_, i) => COLOURS.map(() => String(0.5 * [1, 2, 2, 1][i])))],
    ["1-2-2-1-1", "2", "نسبت باید ۴ عدد باشد (یکی برای هر سایز)"],
    ["1-2-2-1", "", "نسبت باید ۴ عدد باشد (یکی برای هر سایز)"],
    ["1-2-x-1", "2", "نسبت باید ۴ عدد باشد (یکی برای هر سایز)"],
  ])("the series %o times %o fills %o", async (series, times, expected) => {
    stubPage();
    const { user } = renderPage();
    await pickParent(user);
    await user.selectOptions(screen.getByLabelText("حالت جدول"), "opening");
    const box = screen.getByLabelText("سری سایز");
    expect(box).toHaveValue("1-2-2-1");
    await user.clear(box);
    await user.type(box, series);
    if (times) await user.type(screen.getByLabelText("تعداد سری"), times);
    await user.click(screen.getByRole("button", { name: "پر کردن با سری" }));
    if (typeof expected === "string") {
      expect(await screen.findByText(expected)).toBeInTheDocument();
      expect(cellValues().flat().every((v) => v === "")).toBe(true);
    } else {
      // The boxes draw "." between digits as "٫".
      expect(cellValues()).toEqual(expected.map((row) => row.map((v) => v.replace(".", "٫"))));
    }
  });

  it("refuses a series of four on a grid of five rows", async () => {
    const five = ["S", "M", "L", "XL", "XXL"];
    stubPage({
      ...SETUP,
      dims: [{ name: "سایز", values: five.map(same) }],
      variants: five.map((s, i) => ({ id: `w${i}`, attrs: { سایز: s }, qty: 0 })),
    });
    const { user } = renderPage();
    await pickParent(user);
    await user.selectOptions(screen.getByLabelText("حالت جدول"), "count");
    await user.type(screen.getByLabelText("تعداد سری"), "2");
    await user.click(screen.getByRole("button", { name: "پر کردن با سری" }));
    expect(await screen.findByText("نسبت باید ۵ عدد باشد (یکی برای هر سایز)")).toBeInTheDocument();
    expect(screen.queryByLabelText("بعد ستون")).not.toBeInTheDocument();
    expect(screen.getByLabelText("S —")).toHaveValue("");
  });

  it("sends an opening entry with its unit cost, then returns to the view", async () => {
    stubPage();
    const posts = stubApi("post", "/x/matrix/:id/stock");
    const { user } = renderPage();
    await pickParent(user);
    await user.selectOptions(screen.getByLabelText("حالت جدول"), "opening");
    const submit = screen.getByRole("button", { name: "ثبت" });
    expect(submit).toBeDisabled();
    expect(screen.getByLabelText("S قرمز")).toHaveAttribute("placeholder", "0");
    await user.type(screen.getByLabelText("S قرمز"), "۳");
    await user.type(screen.getByLabelText("XL سبز"), "1.5");
    await user.click(submit);
    expect(await screen.findByText("موجودی اول دوره ثبت شد")).toBeInTheDocument();
    expect(posts[0].body).toEqual({
      type: "opening",
      unitCost: "0",
      cells: [
        { variantId: "v00", qty: 3 },
        { variantId: "v32", qty: 1.5 },
      ],
    });
    expect(screen.getByLabelText("حالت جدول")).toHaveValue("view");
    expect(screen.queryByLabelText("S قرمز")).not.toBeInTheDocument();
  });

  it("counts without a unit cost, placeholders showing the stock, and clears entries on a mode change", async () => {
    stubPage();
    const posts = stubApi("post", "/x/matrix/:id/stock");
    const { user } = renderPage();
    await pickParent(user);
    await user.selectOptions(screen.getByLabelText("حالت جدول"), "opening");
    await user.type(screen.getByLabelText("بهای واحد"), "90000");
    await user.type(screen.getByLabelText("M آبی"), "4");
    await user.selectOptions(screen.getByLabelText("حالت جدول"), "count");
    expect(screen.getByLabelText("M آبی")).toHaveValue("");
    expect(screen.getByLabelText("M آبی")).toHaveAttribute("placeholder", "۱");
    expect(screen.queryByLabelText("بهای واحد")).not.toBeInTheDocument();
    await user.type(screen.getByLabelText("M آبی"), "2");
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    expect(await screen.findByText("شمارش ثبت و اختلاف تعدیل شد")).toBeInTheDocument();
    expect(posts[0].body).toEqual({ type: "count", cells: [{ variantId: "v11", qty: 2 }] });
  });

  it("offers only the view without inventory.docs.create", async () => {
    stubPage();
    const { user } = renderPage(["inventory.items.manage"]);
    await pickParent(user);
    expect(within(screen.getByLabelText("حالت جدول")).getAllByRole("option").map((o) => o.textContent)).toEqual([
      "نمایش موجودی",
    ]);
  });
});
