import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { OrdersPage } from "./OrdersPage";
import type { CartonItem } from "./model";

const OIL: CartonItem = {
  id: "i1",
  name: "روغن مایع",
  code: "W01",
  perCarton: 12,
  stockCartons: 1200,
  stockPieces: 7,
  piecePrice: "1150000",
  tiers: [
    { minCartons: 1, cartonPrice: "13200000" },
    { minCartons: 10, cartonPrice: "12900000" },
  ],
};
const SOAP: CartonItem = { ...OIL, id: "i2", name: "مایع ظرفشویی", code: null, perCarton: 6, stockCartons: 40, tiers: [] };

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <OrdersPage />
    </ToastProvider>,
  );

type User = ReturnType<typeof page>["user"];

async function fillTiers(user: User, rows: Array<[string, string]>) {
  for (let i = 0; i < rows.length; i++) {
    const n = (i + 1).toLocaleString("fa-IR");
    if (!screen.queryByLabelText(`حداقل پله ${n}`)) await user.click(screen.getByRole("button", { name: "پله" }));
    const min = screen.getByLabelText(`حداقل پله ${n}`);
    await user.clear(min);
    if (rows[i][0]) await user.type(min, rows[i][0]);
    if (rows[i][1]) await user.type(screen.getByLabelText(`قیمت پله ${n}`), rows[i][1]);
  }
}

describe("carton items", () => {
  it("lists stock, tiers and codes, and a failed list comes back with a retry", async () => {
    stubError("get", "/bonakdar/items", 500, { message: "خطای سرور" });
    const { user } = page();
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    expect(screen.queryByText("کالای کارتنی تعریف نشده")).not.toBeInTheDocument();
    stubApi("get", "/bonakdar/items", [OIL, SOAP]);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("۱٬۲۰۰ کارتن")).toBeInTheDocument();
    expect(screen.getAllByText("۷ عدد")).toHaveLength(2);
    expect(screen.getByText("W01")).toBeInTheDocument();
    expect(screen.getByText("از ۱۰:", { exact: false }).textContent).toBe("از ۱۰: ۱۲٬۹۰۰٬۰۰۰");
    expect(screen.getByText("بدون پله")).toBeInTheDocument();
  });

  it("shows the empty state with its button and keeps the sale closed", async () => {
    stubApi("get", "/bonakdar/items", []);
    page();
    expect(await screen.findByText("کالای کارتنی تعریف نشده")).toBeInTheDocument();
    expect(screen.getAllByRole("button", { name: "کالای کارتنی" })).toHaveLength(2);
    expect(screen.getByRole("button", { name: "فروش عمده" })).toBeDisabled();
  });

  it("creates an item with its kept tiers, the code left out when empty", async () => {
    stubApi("get", "/bonakdar/items", []);
    const posted = stubApi("post", "/bonakdar/items", undefined);
    const { user } = page();
    await user.click((await screen.findAllByRole("button", { name: "کالای کارتنی" }))[0]);
    const dialog = await screen.findByRole("dialog", { name: "کالای کارتنی جدید" });
    expect(within(dialog).getByLabelText("تعداد در کارتن")).toHaveValue("12");
    expect(within(dialog).getByLabelText("حداقل پله ۱")).toHaveValue("1");
    const make = within(dialog).getByRole("button", { name: "ساخت" });
    await user.type(within(dialog).getByLabelText("نام"), "ب");
    expect(make).toBeDisabled();
    await user.type(within(dialog).getByLabelText("نام"), "رنج");
    await user.clear(within(dialog).getByLabelText("تعداد در کارتن"));
    await user.type(within(dialog).getByLabelText("تعداد در کارتن"), "۲۴");
    await fillTiers(user, [
      ["1", "9000000"],
      ["10", ""],
    ]);
    await user.click(make);
    await screen.findByText("کالای کارتنی ساخته شد");
    expect(posted[0].body).toEqual({
      name: "برنج",
      perCarton: 24,
      piecePrice: "0",
      tiers: [{ minCartons: 1, cartonPrice: "9000000" }],
    });
  });
});

describe("tier editor", () => {
  it.each([
    { name: "falling prices are kept in order", rows: [["10", "12900000"], ["1", "13200000"], ["50", "12500000"]], sent: [1, 10, 50], error: null },
    { name: "equal prices pass", rows: [["1", "13200000"], ["10", "13200000"]], sent: [1, 10], error: null },
    { name: "a higher price above is refused", rows: [["1", "13200000"], ["10", "13300000"]], sent: null, error: "قیمت پله بالاتر نباید از پله پایین‌تر بیشتر باشد" },
    { name: "a repeated minimum is refused in any order", rows: [["10", "12000000"], ["5", "13000000"], ["۱۰", "11000000"]], sent: null, error: "حداقل تعداد پله‌ها تکراری است" },
    { name: "a minimum with no price is dropped", rows: [["1", "13200000"], ["20", ""]], sent: [1], error: null },
    { name: "Persian digits and grouping read as plain", rows: [["۱", "13200000"], ["1,000", "12000000"]], sent: [1, 1000], error: null },
    { name: "letters are refused, not dropped", rows: [["1", "13200000"], ["ده", "12000000"]], sent: null, error: "عدد نامعتبر: ده" },
  ])("$name", async ({ rows, sent, error }) => {
    stubApi("get", "/bonakdar/items", [{ ...OIL, tiers: [] }]);
    const put = stubApi("put", "/bonakdar/items/i1/tiers", undefined);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "پله‌ها روغن مایع" }));
    const dialog = await screen.findByRole("dialog", { name: "پله‌های قیمت — روغن مایع" });
    await fillTiers(user, rows as Array<[string, string]>);
    const save = within(dialog).getByRole("button", { name: "ذخیره" });
    if (error) {
      expect(within(dialog).getByText(error)).toBeInTheDocument();
      expect(save).toBeDisabled();
      return;
    }
    await user.click(save);
    await screen.findByText("پله‌های قیمت ذخیره شد");
    expect((put[0].body as { tiers: Array<{ minCartons: number }> }).tiers.map((t) => t.minCartons)).toEqual(sent);
  });
});

describe("wholesale sale", () => {
  const PERSONS = { items: [{ id: "p1", displayName: "سوپر آفتاب", mobile: null }], total: 1 };

  it("refuses a fraction of a carton, sends loose pieces alone, drops the price on an edit and settles the total", async () => {
    stubApi("get", "/bonakdar/items", [OIL, SOAP]);
    stubApi("get", "/persons", PERSONS);
    stubTreasury([cashBox("box-1", "صندوق")]);
    const previews = stubApi("post", "/bonakdar/orders/preview", {
      applied: [
        { itemId: "i1", cartonPrice: "13200000", tier: 1 },
        { itemId: "i2", cartonPrice: "5700000", tier: null },
      ],
      partner: true,
      subtotal: "31000000",
      taxTotal: "3100000",
      total: "34100000",
    });
    const sold = stubApi("post", "/bonakdar/orders", { number: 501 });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "فروش عمده" }));
    const dialog = await screen.findByRole("dialog", { name: "فروش عمده" });
    await user.click(within(dialog).getByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /سوپر آفتاب/ }));
    await user.selectOptions(within(dialog).getByLabelText("کالای ردیف ۱"), "i1");
    expect(within(dialog).getByText("۱۲ عدد در کارتن، موجود ۱٬۲۰۰ کارتن")).toBeInTheDocument();
    await user.type(within(dialog).getByLabelText("کارتن ردیف ۱"), "2/7");
    expect(within(dialog).getByLabelText("کارتن ردیف ۱")).toHaveAttribute("aria-invalid", "true");
    expect(within(dialog).getByRole("button", { name: "محاسبه قیمت" })).toBeDisabled();
    await user.clear(within(dialog).getByLabelText("کارتن ردیف ۱"));
    await user.type(within(dialog).getByLabelText("کارتن ردیف ۱"), "2");
    await user.click(within(dialog).getByRole("button", { name: "ردیف" }));
    await user.selectOptions(within(dialog).getByLabelText("کالای ردیف ۲"), "i2");
    await user.type(within(dialog).getByLabelText("عدد ردیف ۲"), "x");
    expect(within(dialog).getByText("عدد نامعتبر: x")).toBeInTheDocument();
    expect(within(dialog).getByRole("button", { name: "محاسبه قیمت" })).toBeDisabled();
    await user.clear(within(dialog).getByLabelText("عدد ردیف ۲"));
    await user.type(within(dialog).getByLabelText("عدد ردیف ۲"), "۵");

    await user.click(within(dialog).getByRole("button", { name: "محاسبه قیمت" }));
    expect(await within(dialog).findByText("همکار — بهترین پله")).toBeInTheDocument();
    expect(previews[0].body).toEqual({
      personId: "p1",
      lines: [
        { itemId: "i1", cartons: 2 },
        { itemId: "i2", cartons: 0, pieces: 5 },
      ],
    });
    expect(within(dialog).getByTestId("wholesale-totals").textContent).toBe(
      "جمع کالا ۳۱٬۰۰۰٬۰۰۰، مالیات ۳٬۱۰۰٬۰۰۰، مبلغ فاکتور ۳۴٬۱۰۰٬۰۰۰",
    );
    expect(within(dialog).getByText("پله از ۱")).toBeInTheDocument();
    await user.click(within(dialog).getByRole("button", { name: "ردیف" }));
    expect(within(dialog).getByRole("button", { name: "تسویه" })).toBeInTheDocument();

    await user.type(within(dialog).getByLabelText("کارتن ردیف ۱"), "1");
    await waitFor(() => expect(within(dialog).queryByRole("button", { name: "تسویه" })).not.toBeInTheDocument());
    expect(within(dialog).queryByTestId("wholesale-totals")).not.toBeInTheDocument();
    await user.clear(within(dialog).getByLabelText("کارتن ردیف ۱"));
    await user.type(within(dialog).getByLabelText("کارتن ردیف ۱"), "3");
    await user.click(within(dialog).getByRole("button", { name: "محاسبه قیمت" }));
    await user.click(await within(dialog).findByRole("button", { name: "تسویه" }));

    expect(await screen.findByText("فروش عمده — سوپر آفتاب")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("فاکتور عمده ۵۰۱ ثبت شد")).toBeInTheDocument();
    expect(sold).toHaveLength(1);
    expect(sold[0].body).toEqual({
      personId: "p1",
      lines: [
        { itemId: "i1", cartons: 3 },
        { itemId: "i2", cartons: 0, pieces: 5 },
      ],
      payments: [expect.objectContaining({ method: "cash", amount: "34100000" })],
      opId: expect.any(String),
    });
  });

  it.each(["0.5", "۲٫۷", "1/5"])("refuses %j cartons and prices nothing", async (typed) => {
    stubApi("get", "/bonakdar/items", [OIL]);
    stubApi("get", "/persons", PERSONS);
    const previews = stubApi("post", "/bonakdar/orders/preview", {});
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "فروش عمده" }));
    const dialog = await screen.findByRole("dialog", { name: "فروش عمده" });
    await user.click(within(dialog).getByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /سوپر آفتاب/ }));
    await user.selectOptions(within(dialog).getByLabelText("کالای ردیف ۱"), "i1");
    await user.type(within(dialog).getByLabelText("کارتن ردیف ۱"), typed + "{Enter}");
    expect(within(dialog).getByLabelText("کارتن ردیف ۱")).toHaveAttribute("aria-invalid", "true");
    expect(within(dialog).getByRole("button", { name: "محاسبه قیمت" })).toBeDisabled();
    expect(previews).toHaveLength(0);
  });

  it("keeps the rows and shows no totals when pricing fails", async () => {
    stubApi("get", "/bonakdar/items", [OIL]);
    stubApi("get", "/persons", PERSONS);
    stubError("post", "/bonakdar/orders/preview", 422, { message: "کالا موجود نیست" });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "فروش عمده" }));
    const dialog = await screen.findByRole("dialog", { name: "فروش عمده" });
    await user.click(within(dialog).getByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /سوپر آفتاب/ }));
    await user.selectOptions(within(dialog).getByLabelText("کالای ردیف ۱"), "i1");
    await user.type(within(dialog).getByLabelText("کارتن ردیف ۱"), "4");
    await user.click(within(dialog).getByRole("button", { name: "محاسبه قیمت" }));
    expect(await screen.findByText("کالا موجود نیست")).toBeInTheDocument();
    expect(within(dialog).getByLabelText("کارتن ردیف ۱")).toHaveValue("4");
    expect(within(dialog).queryByTestId("wholesale-totals")).not.toBeInTheDocument();
  });
});
