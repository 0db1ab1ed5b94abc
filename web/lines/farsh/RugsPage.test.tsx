import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { RugsPage, type Rug } from "./index";

const rug = (over: Partial<Rug> & { id: string; code: string }): Rug => ({
  title: "فرش ماهی",
  city: "تبریز",
  design: "ماهی درهم",
  colors: "لاکی",
  size: "6 متری",
  widthCm: 200,
  lengthCm: 300,
  area: 6,
  materialLabel: "کرک و ابریشم",
  raj: 50,
  knots: null,
  price: "2700000000",
  salePrice: null,
  perM2: "450000000",
  buyPrice: "2100000000",
  status: "stock",
  profit: null,
  ...over,
});

const STOCK = rug({ id: "a", code: "R-101" });
const SOLD = rug({ id: "b", code: "R-102", status: "sold", salePrice: "2900000000", profit: "800000000" });

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <RugsPage />
    </ToastProvider>,
  );

const stubCash = () => stubTreasury([cashBox("box-1", "صندوق")]);

describe("rug register", () => {
  it("shows a sold rug at its sale price, in the table and on its card", async () => {
    stubApi("get", "/farsh/rugs", [STOCK, SOLD]);
    const { user } = page();
    const sold = await screen.findByTestId("rug-R-102");
    expect(within(sold).getByText("۲٬۹۰۰٬۰۰۰٬۰۰۰")).toBeInTheDocument();
    expect(within(sold).getByText("فروخته")).toBeInTheDocument();
    expect(within(sold).queryByRole("button", { name: "فروش R-102" })).toBeNull();
    expect(within(screen.getByTestId("rug-R-101")).getByText("۲۰۰×۳۰۰، ۶ مم")).toBeInTheDocument();
    await user.click(within(sold).getByRole("button", { name: "شناسنامه R-102" }));
    const card = await screen.findByTestId("rug-card");
    expect(card).toHaveTextContent("قیمت: ۲٬۹۰۰٬۰۰۰٬۰۰۰ ریال");
    expect(card).toHaveTextContent("تراکم گره در متر مربع—");
    expect(card).toHaveTextContent("مساحت۶ متر مربع (6 متری)");
  });

  it("shows the empty state", async () => {
    stubApi("get", "/farsh/rugs", []);
    page();
    expect(await screen.findByText("فرشی ثبت نشده")).toBeInTheDocument();
  });

  it("buys a rug: needs a list price above 0, sends no list price, closes back to the form on failure", async () => {
    stubApi("get", "/farsh/rugs", []);
    stubApi("get", "/persons", { items: [{ id: "w1", displayName: "غلامرضا بافنده", mobile: null }], total: 1 });
    stubCash();
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "خرید فرش" }));
    const pay = await screen.findByRole("button", { name: "پرداخت و ثبت" });
    await user.type(screen.getByLabelText("عنوان"), "قالیچه کاشان");
    await user.type(screen.getByLabelText("رج"), "۴۰");
    await user.type(screen.getByLabelText("عرض (سانتی‌متر)"), "100");
    await user.type(screen.getByLabelText("طول (سانتی‌متر)"), "100");
    await user.type(screen.getByLabelText("قیمت فروش هر متر"), "1000");
    await user.click(screen.getByLabelText("فروشنده / بافنده"));
    await user.click(await screen.findByRole("option", { name: /غلامرضا بافنده/ }));
    await user.type(screen.getByLabelText("قیمت خرید"), "500000000");
    expect(screen.getByTestId("rug-preview")).toHaveTextContent("ذرع و نیم، ۱٫۰۰۰ متر مربع، قیمت فروش ۰");
    expect(pay).toBeDisabled();

    await user.clear(screen.getByLabelText("عرض (سانتی‌متر)"));
    await user.type(screen.getByLabelText("عرض (سانتی‌متر)"), "۱۳۵");
    await user.clear(screen.getByLabelText("طول (سانتی‌متر)"));
    await user.type(screen.getByLabelText("طول (سانتی‌متر)"), "200");
    await user.clear(screen.getByLabelText("قیمت فروش هر متر"));
    await user.type(screen.getByLabelText("قیمت فروش هر متر"), "280000000");
    expect(screen.getByTestId("rug-preview")).toHaveTextContent("قالیچه، ۲٫۷۰۰ متر مربع، قیمت فروش ۷۵۶٬۰۰۰٬۰۰۰");
    await user.click(pay);
    expect(await screen.findByText("خرید قالیچه کاشان")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));

    const failed = stubError("post", "/farsh/rugs", 409, { message: "فروشنده نامعتبر است" });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("فروشنده نامعتبر است")).toBeInTheDocument();
    await waitFor(() => expect(screen.getByRole("dialog", { name: "خرید فرش دستباف" })).toBeInTheDocument());
    expect(screen.getByLabelText("عنوان")).toHaveValue("قالیچه کاشان");

    await user.click(screen.getByRole("button", { name: "پرداخت و ثبت" }));
    const posted = stubApi("post", "/farsh/rugs", { code: "R-103" });
    await user.click(await screen.findByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("فرش R-103 ثبت شد");
    expect(posted[0].body).toEqual({
      title: "قالیچه کاشان",
      material: "wool",
      raj: 40,
      widthCm: 135,
      lengthCm: 200,
      perM2: "280000000",
      sellerId: "w1",
      buyPrice: "500000000",
      payments: [{ method: "cash", amount: "500000000", cashBoxId: "box-1" }],
      opId: (failed[0].body as { opId: string }).opId,
    });
  });

  it.each([
    ["200.5", "عرض (سانتی‌متر)"],
    ["۲۰۰٫۵", "عرض (سانتی‌متر)"],
    ["200/5", "طول (سانتی‌متر)"],
    ["300,5", "طول (سانتی‌متر)"],
    ["40.5", "رج"],
  ])("refuses %j in %s instead of reading it without its mark", async (typed, label) => {
    stubApi("get", "/farsh/rugs", []);
    stubApi("get", "/persons", { items: [{ id: "w1", displayName: "غلامرضا بافنده", mobile: null }], total: 1 });
    stubCash();
    const posted = stubApi("post", "/farsh/rugs", { code: "R-104" });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "خرید فرش" }));
    const dialog = await screen.findByRole("dialog", { name: "خرید فرش دستباف" });
    const pay = within(dialog).getByRole("button", { name: "پرداخت و ثبت" });
    await user.type(within(dialog).getByLabelText("عنوان"), "قالیچه کاشان");
    await user.type(within(dialog).getByLabelText("عرض (سانتی‌متر)"), "200");
    await user.type(within(dialog).getByLabelText("طول (سانتی‌متر)"), "300");
    await user.type(within(dialog).getByLabelText("قیمت فروش هر متر"), "280000000");
    await user.click(within(dialog).getByLabelText("فروشنده / بافنده"));
    await user.click(await screen.findByRole("option", { name: /غلامرضا بافنده/ }));
    await user.type(within(dialog).getByLabelText("قیمت خرید"), "500000000");
    expect(pay).toBeEnabled();

    const box = within(dialog).getByLabelText(label);
    await user.clear(box);
    await user.type(box, typed);
    expect(box).toHaveAttribute("aria-invalid", "true");
    expect(within(dialog).getByText("مقدار نامعتبر را اصلاح کنید")).toBeInTheDocument();
    expect(pay).toBeDisabled();
    await user.click(pay);
    expect(posted).toHaveLength(0);
  });

  it("sells a rug at an agreed price and shows the invoice number", async () => {
    stubApi("get", "/farsh/rugs", [STOCK]);
    stubApi("get", "/persons", { items: [{ id: "c1", displayName: "علی کریمی", mobile: null }], total: 1 });
    stubCash();
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "فروش R-101" }));
    const dialog = await screen.findByRole("dialog", { name: "فروش فرش ماهی (R-101)" });
    expect(within(dialog).getByLabelText("قیمت توافقی")).toHaveValue("2٬700٬000٬000");
    await user.click(within(dialog).getByLabelText("خریدار"));
    await user.click(await screen.findByRole("option", { name: /علی کریمی/ }));
    await user.clear(within(dialog).getByLabelText("قیمت توافقی"));
    await user.type(within(dialog).getByLabelText("قیمت توافقی"), "3000000000");
    expect(screen.getByTestId("sale-preview")).toHaveTextContent("قیمت متری ۵۰۰٬۰۰۰٬۰۰۰، سود ۹۰۰٬۰۰۰٬۰۰۰");
    await user.click(within(dialog).getByRole("button", { name: "تسویه" }));
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const posted = stubApi("post", "/farsh/rugs/a/sell", { number: 2044 });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("فروخته شد — فاکتور ۲۰۴۴");
    expect(posted[0].body).toMatchObject({ buyerId: "c1", price: "3000000000", payments: [{ amount: "3000000000" }] });
  });
});
