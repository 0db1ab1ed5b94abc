import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { ZOROOF_LINE } from "./config";
import { breakageRate, causesText } from "./model";
import { SetsPage, type BreakageRow, type DishSet } from "./SetsPage";

const SET: DishSet = {
  id: "s1",
  name: "سرویس زرین",
  sets: 2,
  assemblable: 0,
  price: "185000000",
  piecesValue: "190000000",
  components: [
    { itemId: "plate", name: "بشقاب تخت", qty: 6, onHand: 4 },
    { itemId: "deep", name: "بشقاب گود", qty: 6, onHand: 30 },
  ],
};

const ROW: BreakageRow = { itemId: "glass", name: "لیوان", broken: 3, sold: 40, bp: 350, byCause: { transport: 1, store: 2, customer: 0 } };

const page = (tenant = testTenantContext()) =>
  renderWithProviders(
    <ToastProvider>
      <SetsPage />
    </ToastProvider>,
    { tenant },
  );

describe("tableware model", () => {
  it("checks the line's configuration", () => {
    expect(ZOROOF_LINE.ok).toBe(true);
  });

  it.each([
    [350, "۳٫۵٪", "red"],
    [301, "۳٫۰٪", "red"],
    [300, "۳٫۰٪", "amber"],
    [150, "۱٫۵٪", "amber"],
    [100, "۱٫۰٪", "neutral"],
    [0, "۰٫۰٪", "neutral"],
  ])("rate %i bp shows %s on %s", (bp, text, tone) => {
    expect(breakageRate(bp)).toEqual({ text, tone });
  });

  it("lists causes in their own order, skipping zero counts", () => {
    expect(causesText(ROW.byCause)).toBe("در فروشگاه: ۲، حمل و ارسال: ۱");
    expect(causesText({})).toBe("");
  });
});

describe("sets page", () => {
  it("shows a set's stock, the short piece in red, and what can be done with it", async () => {
    stubApi("get", "/zoroof/sets", [SET]);
    stubApi("get", "/zoroof/breakage", [ROW]);
    page();
    const card = await screen.findByTestId("set-s1");
    expect(within(card).getByText("کامل: ۲")).toBeInTheDocument();
    expect(within(card).getByText("قابل مونتاژ: ۰")).toBeInTheDocument();
    expect(within(card).getByText("۴")).toHaveClass("text-red-700");
    expect(within(card).getByRole("button", { name: "مونتاژ یک سرویس" })).toBeDisabled();
    expect(within(card).getByRole("button", { name: "تفکیک به تکه" })).toBeEnabled();
    const row = await screen.findByTestId("breakage-glass");
    expect(within(row).getByText("۳٫۵٪")).toBeInTheDocument();
  });

  it("hides the stock actions without the right", async () => {
    stubApi("get", "/zoroof/sets", [SET]);
    stubApi("get", "/zoroof/breakage", []);
    page(testTenantContext({ me: { permissions: ["settings.manage"], mode: "accountant", role: "مدیر" } }));
    await screen.findByTestId("set-s1");
    expect(screen.queryByRole("button", { name: "تفکیک به تکه" })).toBeNull();
    expect(screen.queryByRole("button", { name: "ثبت شکستگی" })).toBeNull();
    expect(screen.getByRole("button", { name: "تعریف سرویس" })).toBeInTheDocument();
    expect(await screen.findByText("شکستگی ثبت نشده")).toBeInTheDocument();
  });

  it("shows a failed breakage report with a retry", async () => {
    stubApi("get", "/zoroof/sets", []);
    stubError("get", "/zoroof/breakage", 500, { message: "گزارش در دسترس نیست" });
    const { user } = page();
    expect(await screen.findByText("گزارش در دسترس نیست")).toBeInTheDocument();
    expect(screen.getByText("سرویسی تعریف نشده")).toBeInTheDocument();
    const again = stubApi("get", "/zoroof/breakage", [ROW]);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    await screen.findByTestId("breakage-glass");
    expect(again).toHaveLength(1);
  });

  it("breaks up a set with no broken piece: cause store, no broken list", async () => {
    stubApi("get", "/zoroof/sets", [SET]);
    stubApi("get", "/zoroof/breakage", []);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تفکیک به تکه" }));
    expect(await screen.findByRole("dialog", { name: "تفکیک یک «سرویس زرین»" })).toBeInTheDocument();
    expect(screen.queryByLabelText("علت شکستگی")).toBeNull();
    const posted = stubApi("post", "/zoroof/sets/s1/break-up", null);
    await user.click(screen.getByRole("button", { name: "تفکیک" }));
    await screen.findByText("سرویس به تکه تفکیک شد");
    expect(posted[0].body).toEqual({ n: 1, cause: "store" });
  });

  it("breaks up a set with broken pieces and their cause", async () => {
    stubApi("get", "/zoroof/sets", [SET]);
    stubApi("get", "/zoroof/breakage", []);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تفکیک به تکه" }));
    await user.type(await screen.findByLabelText("بشقاب گود (از ۶)"), "۲");
    await user.selectOptions(screen.getByLabelText("علت شکستگی"), "transport");
    const posted = stubApi("post", "/zoroof/sets/s1/break-up", null);
    await user.click(screen.getByRole("button", { name: "تفکیک" }));
    await screen.findByText("سرویس به تکه تفکیک شد");
    expect(posted[0].body).toEqual({ n: 1, broken: [{ itemId: "deep", qty: 2 }], cause: "transport" });
  });

  it("assembles one set", async () => {
    stubApi("get", "/zoroof/sets", [{ ...SET, assemblable: 1 }]);
    stubApi("get", "/zoroof/breakage", []);
    const { user } = page();
    const posted = stubApi("post", "/zoroof/sets/s1/assemble", null);
    await user.click(await screen.findByRole("button", { name: "مونتاژ یک سرویس" }));
    await screen.findByText("یک سرویس مونتاژ شد");
    expect(posted[0].body).toEqual({ n: 1 });
  });

  it("records breakage of an item, keeping the dialog on a failure", async () => {
    stubApi("get", "/zoroof/sets", []);
    stubApi("get", "/zoroof/breakage", []);
    stubApi("get", "/items", { items: [{ id: "glass", name: "لیوان کریستال", code: "C01" }], total: 1 });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ثبت شکستگی" }));
    const save = await screen.findByRole("button", { name: "ثبت" });
    expect(save).toBeDisabled();
    await user.click(screen.getByLabelText("کالا"));
    await user.click(await screen.findByRole("option", { name: /لیوان کریستال/ }));
    await user.clear(screen.getByLabelText("تعداد"));
    await user.type(screen.getByLabelText("تعداد"), "٣");
    await user.selectOptions(screen.getByLabelText("علت"), "supplier");
    stubError("post", "/zoroof/breakage", 409, { message: "موجودی کافی نیست" });
    await user.click(save);
    await screen.findByText("موجودی کافی نیست");
    expect(screen.getByRole("dialog", { name: "ثبت شکستگی" })).toBeInTheDocument();
    const posted = stubApi("post", "/zoroof/breakage", { pieces: 3 });
    await user.click(save);
    await screen.findByText("شکستگی ۳ عدد ثبت شد");
    expect(posted[0].body).toEqual({ lines: [{ itemId: "glass", qty: 3 }], cause: "supplier" });
  });

  it("defines a set from the rows with an item and a count", async () => {
    stubApi("get", "/zoroof/sets", []);
    stubApi("get", "/zoroof/breakage", []);
    stubApi("get", "/items", {
      items: [
        { id: "set", name: "سرویس زرین", code: "S26" },
        { id: "plate", name: "بشقاب تخت", code: "P01" },
      ],
      total: 2,
    });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تعریف سرویس" }));
    expect(await screen.findByLabelText("تعداد در سرویس ردیف ۱")).toHaveValue("6");
    await user.click(screen.getByLabelText("کالای سرویس"));
    await user.click(await screen.findByRole("option", { name: /سرویس زرین/ }));
    const save = screen.getByRole("button", { name: "ذخیره" });
    expect(save).toBeDisabled();
    await user.click(screen.getByLabelText("تکه ردیف ۱"));
    await user.click(await screen.findByRole("option", { name: /بشقاب تخت/ }));
    await user.click(screen.getByRole("button", { name: "تکه" }));
    expect(screen.getByLabelText("تعداد در سرویس ردیف ۲")).toHaveValue("1");
    const posted = stubApi("post", "/zoroof/sets", null);
    await waitFor(() => expect(save).toBeEnabled());
    await user.click(save);
    await screen.findByText("سرویس تعریف شد");
    expect(posted[0].body).toEqual({ itemId: "set", components: [{ itemId: "plate", qty: 6 }] });
  });

  it.each(["1.5", "۲٫۵", "یک"])("refuses a breakage of %j pieces and records none", async (typed) => {
    stubApi("get", "/zoroof/sets", []);
    stubApi("get", "/zoroof/breakage", []);
    stubApi("get", "/items", { items: [{ id: "glass", name: "لیوان کریستال", code: "C01" }], total: 1 });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ثبت شکستگی" }));
    await user.click(await screen.findByLabelText("کالا"));
    await user.click(await screen.findByRole("option", { name: /لیوان کریستال/ }));
    const count = screen.getByLabelText("تعداد");
    await user.clear(count);
    await user.type(count, typed);
    expect(count).toHaveAttribute("aria-invalid", "true");
    const save = screen.getByRole("button", { name: "ثبت" });
    expect(save).toBeDisabled();
    await user.clear(count);
    await user.type(count, "۲");
    const posted = stubApi("post", "/zoroof/breakage", { pieces: 2 });
    await user.click(save);
    await screen.findByText("شکستگی ۲ عدد ثبت شد");
    expect(posted[0].body).toEqual({ lines: [{ itemId: "glass", qty: 2 }], cause: "store" });
  });

  it("refuses a fraction of a broken piece in a break-up", async () => {
    stubApi("get", "/zoroof/sets", [SET]);
    stubApi("get", "/zoroof/breakage", []);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تفکیک به تکه" }));
    const broken = await screen.findByLabelText("بشقاب گود (از ۶)");
    await user.type(broken, "1.5");
    expect(broken).toHaveAttribute("aria-invalid", "true");
    expect(screen.getByRole("button", { name: "تفکیک" })).toBeDisabled();
  });

  it("refuses a fraction of a piece per set", async () => {
    stubApi("get", "/zoroof/sets", []);
    stubApi("get", "/zoroof/breakage", []);
    stubApi("get", "/items", {
      items: [
        { id: "set", name: "سرویس زرین", code: "S26" },
        { id: "plate", name: "بشقاب تخت", code: "P01" },
      ],
      total: 2,
    });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تعریف سرویس" }));
    await user.click(await screen.findByLabelText("کالای سرویس"));
    await user.click(await screen.findByRole("option", { name: /سرویس زرین/ }));
    await user.click(screen.getByLabelText("تکه ردیف ۱"));
    await user.click(await screen.findByRole("option", { name: /بشقاب تخت/ }));
    const count = screen.getByLabelText("تعداد در سرویس ردیف ۱");
    await user.clear(count);
    await user.type(count, "۶٫۵");
    expect(count).toHaveAttribute("aria-invalid", "true");
    expect(screen.getByRole("button", { name: "ذخیره" })).toBeDisabled();
  });
});
