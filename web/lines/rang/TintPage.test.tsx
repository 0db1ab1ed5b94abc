import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi } from "@/test";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { TintPage, type TintFormula } from "./TintPage";

const OWNED: TintFormula = {
  id: "f1",
  code: "RAL3009",
  name: "اکسید قرمز",
  personId: "p1",
  customer: "علی رضایی",
  base: "پایه مات",
  liters: 1,
  uses: 3,
  colorants: [
    { itemId: "c1", name: "قرمز", ml: 12.456 },
    { itemId: "c2", name: "مشکی", ml: 2 },
  ],
};
const FREE: TintFormula = { ...OWNED, id: "f2", code: "SKY-2", name: "آبی آسمانی", personId: null, customer: "", uses: 0, colorants: [] };
const ITEMS = { items: [{ id: "b1", name: "پایه مات" }, { id: "can4", name: "قوطی ۴ لیتری" }, { id: "c1", name: "قرمز" }], total: 3 };


const page = () =>
  renderWithProviders(
    <ToastProvider>
      <TintPage />
    </ToastProvider>,
  );

describe("tint formulas", () => {
  it("with no formula says none was found and offers the new formula; a search finds none without the offer", async () => {
    const all = stubApi("get", "/rang/formulas", []);
    const { user } = page();
    expect(await screen.findByText("فرمولی پیدا نشد")).toBeInTheDocument();
    const offers = screen.getAllByRole("button", { name: /^فرمول جدید/ });
    expect(offers).toHaveLength(2);
    await user.type(screen.getByLabelText("جستجوی فرمول"), "RAL");
    expect(await screen.findByText("فرمولی پیدا نشد")).toBeInTheDocument();
    // The empty list already says so while the search's request is on its way.
    await waitFor(() => expect(all.at(-1)!.url.searchParams.get("search")).toBe("RAL"));
    expect(screen.getAllByRole("button", { name: /^فرمول جدید/ })).toHaveLength(1);
  });

  it("shows each formula and searches with the typed text once typing settles", async () => {
    const all = stubApi("get", "/rang/formulas", [OWNED, FREE]);
    const { user } = page();
    const owned = (await screen.findByText("علی رضایی، پایه پایه مات، مرجع ۱ لیتر")).closest("section")!;
    expect(within(owned).getByText("۳ بار")).toBeInTheDocument();
    expect(within(owned).getByText("قرمز: ۱۲٫۴۶ میلی")).toBeInTheDocument();
    expect(within(owned).getByText("RAL3009")).toHaveAttribute("dir", "ltr");
    const free = screen.getByText("بدون مشتری، پایه پایه مات، مرجع ۱ لیتر").closest("section")!;
    expect(within(free).queryByText(/بار$/)).toBeNull();
    expect(all[0].url.searchParams.has("search")).toBe(false);

    const found = stubApi("get", "/rang/formulas", []);
    await user.type(screen.getByLabelText("جستجوی فرمول"), "0912");
    expect(await screen.findByText("فرمولی پیدا نشد")).toBeInTheDocument();
    expect(found.map((c) => c.url.searchParams.get("search"))).toEqual(["0912"]);
  });

  it("never asks a formula's own customer, quotes anew on each press and sells the mix", async () => {
    const formulas = stubApi("get", "/rang/formulas", [OWNED]);
    stubApi("get", "/items", ITEMS);
    stubTreasury([cashBox("box-1", "صندوق")]);
    let number = 10;
    const mixes = stubApi("post", "/rang/mix", ({ body }) => ({ type: (body as { mode: string }).mode, number: ++number, total: "4800000" }));
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ساخت اکسید قرمز" }));
    const dialog = await screen.findByRole("dialog", { name: /ساخت اکسید قرمز/ });
    expect(within(dialog).queryByLabelText("مشتری")).toBeNull();
    await within(dialog).findByRole("option", { name: "قوطی ۴ لیتری" });
    await user.selectOptions(within(dialog).getByLabelText("قوطی پایه"), "can4");
    await user.clear(within(dialog).getByLabelText("تعداد قوطی"));
    await user.type(within(dialog).getByLabelText("تعداد قوطی"), "۲");
    await user.click(within(dialog).getByRole("button", { name: "محاسبه و ادامه" }));
    expect(await screen.findByText("پیش‌فاکتور ۱۱")).toBeInTheDocument();
    expect(mixes[0].body).toEqual({ formulaId: "f1", baseItemId: "can4", cans: 2, personId: "p1", mode: "quote" });

    await user.click(await screen.findByRole("button", { name: "انصراف" }));
    await user.click(await screen.findByRole("button", { name: "محاسبه و ادامه" }));
    await screen.findByText("پیش‌فاکتور ۱۲");
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const before = formulas.length;
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("فاکتور ۱۳ صادر شد")).toBeInTheDocument();
    expect(mixes).toHaveLength(3);
    expect(mixes[2].body).toEqual({
      formulaId: "f1",
      baseItemId: "can4",
      cans: 2,
      personId: "p1",
      mode: "sale",
      payments: [expect.objectContaining({ method: "cash", amount: "4800000" })],
      opId: expect.any(String),
    });
    await waitFor(() => expect(formulas.length).toBeGreaterThan(before));
    await waitFor(() => expect(screen.queryByRole("dialog", { name: /ساخت اکسید قرمز/ })).not.toBeInTheDocument());
  });

  it("asks the customer of a formula without one", async () => {
    stubApi("get", "/rang/formulas", [FREE]);
    stubApi("get", "/items", ITEMS);
    stubApi("get", "/persons", { items: [{ id: "p9", displayName: "مریم احمدی", mobile: null }], total: 1 });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ساخت آبی آسمانی" }));
    await screen.findByRole("option", { name: "قوطی ۴ لیتری" });
    await user.selectOptions(screen.getByLabelText("قوطی پایه"), "can4");
    const go = screen.getByRole("button", { name: "محاسبه و ادامه" });
    expect(go).toBeDisabled();
    await user.click(screen.getByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /مریم احمدی/ }));
    expect(go).toBeEnabled();
  });
});

describe("new formula", () => {
  it("drops colorant rows without millilitres and needs one counted row", async () => {
    stubApi("get", "/rang/formulas", []);
    stubApi("get", "/items", ITEMS);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "فرمول جدید" }));
    const save = await screen.findByRole("button", { name: "ذخیره" });
    await user.type(screen.getByLabelText("کد رنگ"), "RAL1015");
    await user.type(screen.getByLabelText("نام رنگ"), "عاجی");
    await screen.findAllByRole("option", { name: "پایه مات" });
    await user.selectOptions(screen.getByLabelText("رنگ پایه"), "b1");
    await user.selectOptions(screen.getByLabelText("رنگدانه ردیف ۱"), "c1");
    await user.type(screen.getByLabelText("میلی‌لیتر ردیف ۱"), "0");
    expect(save).toBeDisabled();
    await user.click(screen.getByRole("button", { name: "رنگدانه" }));
    await user.selectOptions(screen.getByLabelText("رنگدانه ردیف ۲"), "c1");
    await user.type(screen.getByLabelText("میلی‌لیتر ردیف ۲"), "۷٫۵");
    await user.clear(screen.getByLabelText("حجم مرجع (لیتر)"));
    await user.type(screen.getByLabelText("حجم مرجع (لیتر)"), "2/5");
    const posted = stubApi("post", "/rang/formulas", undefined);
    await user.click(save);
    await screen.findByText("فرمول ذخیره شد");
    expect(posted[0].body).toEqual({
      code: "RAL1015",
      name: "عاجی",
      personId: null,
      baseItemId: "b1",
      liters: 2.5,
      colorants: [{ itemId: "c1", ml: 7.5 }],
    });
  });
});
