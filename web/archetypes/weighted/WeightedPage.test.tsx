import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { WeightedPage } from "./WeightedPage";
import type { ScaleConfig, ScalePlu, WasteRow } from "./model";

const CONFIG: ScaleConfig = { prefixes: ["21", "22"], pluLength: 5, valueType: "price", priceInToman: true };
const PLU: ScalePlu = { id: "p1", plu: "00042", item: { name: "پنیر لیقوان", salePrice: "1200000" }, tareKg: "0.25" };
const WASTE: WasteRow[] = [
  { itemId: "i1", name: "گوجه", wasteKg: "3.5", value: "700000", purchasedKg: "280", shrinkageBp: 125 },
  { itemId: "i2", name: "خیار", wasteKg: "0", value: "0", purchasedKg: "0", shrinkageBp: 0 },
  { itemId: "i3", name: "کاهو", wasteKg: "1", value: "50000", purchasedKg: "0", shrinkageBp: null },
];

function stubPage(opts: { config?: ScaleConfig; plu?: ScalePlu[]; waste?: WasteRow[] } = {}) {
  stubApi("get", "/x/weighted/config", opts.config ?? CONFIG);
  stubApi("get", "/x/weighted/plu", opts.plu ?? [PLU]);
  const waste = stubApi("get", "/x/weighted/waste", opts.waste ?? WASTE);
  stubApi("get", "/items", { items: [{ id: "i9", name: "پنیر لیقوان", salePrice: "1200000" }], total: 1 });
  return { waste };
}

function renderPage(permissions?: string[]) {
  return renderWithProviders(
    <ToastProvider>
      <WeightedPage />
    </ToastProvider>,
    permissions ? { tenant: testTenantContext({ me: { permissions, mode: "accountant", role: "مالک" } }) } : {},
  );
}

describe("label settings", () => {
  it.each<[string, string[]]>([
    ["21، 22 ,23", ["21", "22", "23"]],
    ["", []],
    ["  ۲۱  ", ["۲۱"]],
  ])("the prefix text %o is saved as %o, the hidden toman flag sent as it was", async (typed, prefixes) => {
    stubPage();
    const puts = stubApi("put", "/x/weighted/config");
    const { user } = renderPage();
    const box = await screen.findByLabelText("پیشوندها");
    expect(box).toHaveValue("21,22");
    await user.clear(box);
    if (typed) await user.type(box, typed);
    await user.selectOptions(screen.getByLabelText("داخل بارکد"), "weight");
    expect(screen.queryByLabelText("مبلغ به تومان است")).not.toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("تنظیمات ترازو ذخیره شد");
    expect(puts[0].body).toEqual({ prefixes, pluLength: 5, valueType: "weight", priceInToman: true });
  });

  it("offers the code lengths in Persian digits and hides the save button without settings.manage", async () => {
    stubPage();
    renderPage(["inventory.items.manage"]);
    await screen.findByLabelText("پیشوندها");
    expect(within(screen.getByLabelText("طول کد کالا (PLU)")).getAllByRole("option").map((o) => o.textContent)).toEqual([
      "۴ رقم",
      "۵ رقم",
      "۶ رقم",
    ]);
    expect(screen.queryByRole("button", { name: "ذخیره" })).not.toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "ثبت ضایعات" })).not.toBeInTheDocument();
  });
});

describe("scan test", () => {
  it("reads the trimmed, encoded label and shows the amount only when given; a failure clears the answer", async () => {
    stubPage();
    const scans = stubApi("get", "/x/weighted/scan/:code", (call) =>
      call.url.pathname.endsWith("2100042013750")
        ? { item: { name: "پنیر لیقوان" }, qty: "1.375", amount: "1650000" }
        : { item: { name: "گوجه" }, qty: "0.5" },
    );
    const { user } = renderPage();
    const box = screen.getByLabelText("بارکد ترازو");
    await user.type(box, "  2100042013750 {Enter}");
    const answer = await screen.findByTestId("scan-answer");
    expect(answer.textContent).toMatch(/^پنیر لیقوان — ۱٫۳۷۵ کیلوگرم — مبلغ /);
    expect(scans[0].url.pathname).toMatch(/\/x\/weighted\/scan\/2100042013750$/);

    // Enter took the label out of the box, for the next one.
    expect(box).toHaveValue("");
    await user.type(box, "22/5");
    await user.click(screen.getByRole("button", { name: "خواندن" }));
    await waitFor(() => expect(screen.getByTestId("scan-answer").textContent).toBe("گوجه — ۰٫۵ کیلوگرم"));
    expect(scans[1].url.pathname).toMatch(/\/scan\/22%2F5$/);

    stubError("get", "/x/weighted/scan/:code", 404, { message: "برچسب ناشناخته است" });
    await user.type(box, "22/5");
    await user.click(screen.getByRole("button", { name: "خواندن" }));
    await screen.findByText("برچسب ناشناخته است");
    expect(screen.queryByTestId("scan-answer")).not.toBeInTheDocument();
  });
});

describe("scale codes", () => {
  it.each<[string, Record<string, unknown>]>([
    ["", { itemId: "i9", plu: "00042" }],
    ["0.25", { itemId: "i9", plu: "00042", tareKg: "0.25" }],
    ["۰٫۵", { itemId: "i9", plu: "00042", tareKg: "0.5" }],
  ])("tare %o sends %o and clears the form", async (tare, body) => {
    stubPage();
    const posts = stubApi("post", "/x/weighted/plu");
    const { user } = renderPage();
    const add = await screen.findByRole("button", { name: "افزودن" });
    expect(add).toBeDisabled();
    await user.click(screen.getByLabelText("کالای ترازو"));
    await user.click(await screen.findByRole("option", { name: /پنیر لیقوان/ }));
    await user.type(screen.getByLabelText("کد ترازو"), "00042");
    if (tare) await user.type(screen.getByLabelText("وزن ظرف (کیلوگرم)"), tare);
    await user.click(add);
    await waitFor(() => expect(posts).toHaveLength(1));
    expect(posts[0].body).toEqual(body);
    await waitFor(() => expect(screen.getByLabelText("کد ترازو")).toHaveValue(""));
  });

  it("lists codes with Persian digits, deletes a row, and says so when there are none", async () => {
    stubPage();
    const deletes = stubApi("delete", "/x/weighted/plu/:id");
    const { user } = renderPage();
    const row = (await screen.findByText("پنیر لیقوان", { selector: "td" })).closest("tr")!;
    expect(row.textContent).toContain("۰۰۰۴۲");
    expect(row.textContent).toContain("۰٫۲۵");
    await user.click(within(row).getByRole("button", { name: "حذف" }));
    await waitFor(() => expect(deletes[0].url.pathname).toMatch(/\/x\/weighted\/plu\/p1$/));
  });

  it("shows the empty state", async () => {
    stubPage({ plu: [] });
    renderPage();
    expect(await screen.findByText("هنوز کدی تعریف نشده")).toBeInTheDocument();
  });
});

describe("waste", () => {
  it("asks the fixed 30-day window and shows shrinkage with two decimals", async () => {
    const { waste } = stubPage();
    renderPage();
    const rowOf = async (name: string) => (await screen.findByText(name, { selector: "td" })).closest("tr")!.textContent;
    expect(await rowOf("گوجه")).toContain("۱٫۲۵٪");
    expect(await rowOf("خیار")).toContain("۰٫۰۰٪");
    expect(await rowOf("کاهو")).toContain("—");
    const q = Object.fromEntries(waste[0].url.searchParams);
    const days = (Date.parse(q.to) - Date.parse(q.from)) / 86_400_000;
    expect(days).toBe(30);
  });

  it("posts waste only with an item, a weight and a reason of two letters, and clears the form", async () => {
    stubPage({ waste: [] });
    const posts = stubApi("post", "/x/weighted/waste");
    const { user } = renderPage();
    expect(await screen.findByText("ضایعاتی ثبت نشده")).toBeInTheDocument();
    const post = screen.getByRole("button", { name: "ثبت ضایعات" });
    await user.click(screen.getByLabelText("کالای ضایعات"));
    await user.click(await screen.findByRole("option", { name: /پنیر لیقوان/ }));
    await user.type(screen.getByLabelText("وزن ضایعات"), "۱٫۲");
    await user.type(screen.getByLabelText("علت ضایعات"), "ک");
    expect(post).toBeDisabled();
    await user.type(screen.getByLabelText("علت ضایعات"), "پک");
    await user.click(post);
    await screen.findByText("ضایعات ثبت شد");
    expect(posts[0].body).toEqual({ itemId: "i9", qtyKg: "1.2", reason: "کپک" });
    expect(screen.getByLabelText("علت ضایعات")).toHaveValue("");
  });

  it("keeps what was typed when the service refuses", async () => {
    stubPage({ waste: [] });
    stubError("post", "/x/weighted/waste", 422, { message: "موجودی کافی نیست" });
    const { user } = renderPage();
    await user.click(await screen.findByLabelText("کالای ضایعات"));
    await user.click(await screen.findByRole("option", { name: /پنیر لیقوان/ }));
    await user.type(screen.getByLabelText("وزن ضایعات"), "2");
    await user.type(screen.getByLabelText("علت ضایعات"), "خراب");
    await user.click(screen.getByRole("button", { name: "ثبت ضایعات" }));
    await screen.findByText("موجودی کافی نیست");
    expect(screen.getByLabelText("علت ضایعات")).toHaveValue("خراب");
  });

  it("shows a failed report as an error with a retry", async () => {
    stubPage();
    stubError("get", "/x/weighted/waste", 500, { message: "خطای سرور" });
    renderPage();
    expect(await screen.findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});
