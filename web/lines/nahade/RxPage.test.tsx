import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { RxPage } from "./RxPage";
import { saleNotice, type PesticideRx } from "./model";

const rx = (over: Partial<PesticideRx> & { id: string; number: string }): PesticideRx => ({
  createdAt: "2025-03-05T08:30:00Z",
  farmer: "حسن رضایی",
  engineer: "مهندس کاظمی",
  license: "12345",
  crop: "گندم",
  pest: "سن",
  areaHa: "2.5",
  lines: [
    { itemId: "i1", name: "دلتامترین", dosePerHa: "0.3", qty: 2 },
    { itemId: "i2", name: "کود اوره", dosePerHa: "1.5", qty: 4 },
  ],
  status: "open",
  expired: false,
  ...over,
});

const OPEN = rx({ id: "r1", number: "101" });
const EXPIRED = rx({ id: "r2", number: "102", farmer: "علی کریمی", expired: true });
const SOLD = rx({ id: "r3", number: "103", farmer: "رضا نادری", status: "sold" });

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <RxPage />
    </ToastProvider>,
    { tenant: testTenantContext() },
  );

const row = async (farmer: string) => (await screen.findByText(farmer)).closest("tr")!;

describe("prescription list", () => {
  it("shows the badges and offers a sale only for an open prescription that has not expired", async () => {
    stubApi("get", "/nahade/rx", [OPEN, EXPIRED, SOLD]);
    page();
    const open = await row("حسن رضایی");
    expect(within(open).getByText("باز")).toBeInTheDocument();
    expect(within(open).getByText("دلتامترین × ۲، کود اوره × ۴")).toBeInTheDocument();
    expect(within(open).getByText("۲٫۵ هکتار")).toBeInTheDocument();
    expect(within(open).getByRole("button", { name: "فروش نسخه 101" })).toBeInTheDocument();
    const expired = await row("علی کریمی");
    expect(within(expired).getByText("منقضی")).toBeInTheDocument();
    expect(within(expired).queryByRole("button")).toBeNull();
    const sold = await row("رضا نادری");
    expect(within(sold).getByText("فروخته شد")).toBeInTheDocument();
    expect(within(sold).queryByRole("button")).toBeNull();
  });

  it("shows a failed list with a retry", async () => {
    stubError("get", "/nahade/rx", 500, { message: "خطای سرور" });
    page();
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});

describe("new prescription", () => {
  it("adds rows up to 20, then the add button is gone", async () => {
    stubApi("get", "/nahade/rx", []);
    stubApi("get", "/persons", { items: [], total: 0 });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "نسخه جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "نسخه گیاه‌پزشک" });
    expect(within(dialog).queryByRole("button", { name: "حذف ردیف ۱" })).toBeNull();
    for (let i = 1; i < 20; i++) await user.click(within(dialog).getByRole("button", { name: "+ نهاده" }));
    expect(within(dialog).getByLabelText("مصرف در هکتار ۲۰")).toBeInTheDocument();
    expect(within(dialog).queryByRole("button", { name: "+ نهاده" })).toBeNull();
    await user.click(within(dialog).getByRole("button", { name: "حذف ردیف ۲۰" }));
    expect(within(dialog).getByRole("button", { name: "+ نهاده" })).toBeInTheDocument();
  });

  it("needs a three-character licence, reads a Persian dose and reports the packages", async () => {
    stubApi("get", "/nahade/rx", []);
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "حسن رضایی", mobile: "09120000001" }], total: 1 });
    stubApi("get", "/items", { items: [{ id: "i1", code: "S1", name: "دلتامترین", salePrice: "850000" }], total: 1 });
    const posted = stubApi("post", "/nahade/rx", { number: "101", lines: [{ name: "دلتامترین", qty: 4 }] });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "نسخه جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "نسخه گیاه‌پزشک" });
    await user.click(within(dialog).getByLabelText("کشاورز"));
    await user.click(await screen.findByRole("option", { name: /حسن رضایی/ }));
    await user.type(within(dialog).getByLabelText("شماره نسخه"), "101");
    await user.type(within(dialog).getByLabelText("سطح زیر کشت (هکتار)"), "۲٫۵");
    await user.type(within(dialog).getByLabelText("گیاه‌پزشک"), "مهندس کاظمی");
    await user.type(within(dialog).getByLabelText("شماره نظام مهندسی"), "12");
    await user.type(within(dialog).getByLabelText("محصول"), "گندم");
    await user.type(within(dialog).getByLabelText("آفت/بیماری"), "سن");
    await user.click(within(dialog).getByLabelText("نهاده ۱"));
    await user.click(await screen.findByRole("option", { name: /دلتامترین/ }));
    await user.type(within(dialog).getByLabelText("مصرف در هکتار ۱"), "۱٫۵");
    const send = within(dialog).getByRole("button", { name: "ثبت نسخه" });
    expect(send).toBeDisabled();
    await user.type(within(dialog).getByLabelText("شماره نظام مهندسی"), "3");
    expect(send).toBeEnabled();
    await user.type(within(dialog).getByLabelText("مصرف در هکتار ۱"), ".2.");
    expect(send).toBeDisabled();
    await user.clear(within(dialog).getByLabelText("مصرف در هکتار ۱"));
    await user.type(within(dialog).getByLabelText("مصرف در هکتار ۱"), "1.5");
    await user.click(send);
    expect(await screen.findByText("نسخه ۱۰۱ ثبت شد — دلتامترین: ۴ بسته")).toBeInTheDocument();
    expect(posted[0].body).toEqual({
      number: "101",
      engineer: "مهندس کاظمی",
      license: "123",
      crop: "گندم",
      pest: "سن",
      areaHa: "2.5",
      personId: "p1",
      lines: [{ itemId: "i1", dosePerHa: "1.5" }],
    });
  });
});

describe("selling a prescription", () => {
  it.each([
    [{ number: 2041, markup: "0" }, "فاکتور ۲۰۴۱ صادر شد"],
    [{ number: 2041, markup: "350000" }, "فاکتور ۲۰۴۱ صادر شد (نسیه تا برداشت)"],
  ])("words the notice of %j", (answer, notice) => expect(saleNotice(answer)).toBe(notice));

  function stubPrices() {
    stubApi("get", "/items/:id", (c) => ({ id: c.url.pathname.split("/").pop(), salePrice: c.url.pathname.endsWith("i1") ? "850000" : "120000" }));
  }

  it("prices every line, then sells on credit until harvest with one key across a failure", async () => {
    stubApi("get", "/nahade/rx", [OPEN]);
    stubPrices();
    const { user } = page();
    await user.click(within(await row("حسن رضایی")).getByRole("button", { name: "فروش نسخه 101" }));
    const dialog = await screen.findByRole("dialog", { name: "فروش نسخه ۱۰۱ — حسن رضایی" });
    expect(await within(dialog).findByText("دلتامترین — ۰٫۳ در هکتار × ۲٫۵ ← ۲ بسته")).toBeInTheDocument();
    expect(within(dialog).getByTestId("cash-total")).toHaveTextContent("۲٬۱۸۰٬۰۰۰");
    const failed = stubError("post", "/nahade/sell", 409, { message: "سقف اعتبار کشاورز کافی نیست" });
    await user.click(within(dialog).getByRole("button", { name: "نسیه تا برداشت" }));
    expect(await screen.findByText("سقف اعتبار کشاورز کافی نیست")).toBeInTheDocument();
    const sold = stubApi("post", "/nahade/sell", { number: 2041, markup: "0" });
    await user.click(within(dialog).getByRole("button", { name: "نسیه تا برداشت" }));
    expect(await screen.findByText("فاکتور ۲۰۴۱ صادر شد")).toBeInTheDocument();
    expect(sold[0].body).toEqual({ rxId: "r1", lines: [], season: true, payments: [], opId: expect.any(String) });
    expect((sold[0].body as { opId: string }).opId).toBe((failed[0].body as { opId: string }).opId);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
  });

  it("sells for cash through the settlement without credit", async () => {
    stubApi("get", "/nahade/rx", [OPEN]);
    stubPrices();
    stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
    stubApi("get", "/treasury/banks", []);
    stubApi("get", "/treasury/pos", []);
    const { user } = page();
    await user.click(within(await row("حسن رضایی")).getByRole("button", { name: "فروش نسخه 101" }));
    const dialog = await screen.findByRole("dialog", { name: "فروش نسخه ۱۰۱ — حسن رضایی" });
    await user.click(await within(dialog).findByRole("button", { name: "فروش نقدی" }));
    const settle = await screen.findByRole("dialog", { name: /^فروش نسخه ۱۰۱$/ });
    await waitFor(() => expect((within(settle).getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const sold = stubApi("post", "/nahade/sell", { number: 2042, markup: "0" });
    await user.click(within(settle).getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("فاکتور ۲۰۴۲ صادر شد")).toBeInTheDocument();
    expect(sold[0].body).toMatchObject({
      rxId: "r1",
      lines: [],
      season: false,
      payments: [{ method: "cash", amount: "2180000", cashBoxId: "box-1" }],
    });
  });

  it("stays loading with both buttons disabled when a price cannot be read", async () => {
    stubApi("get", "/nahade/rx", [OPEN]);
    stubApi("get", "/items/i1", { id: "i1", salePrice: "850000" });
    stubError("get", "/items/i2", 404, { message: "کالا پیدا نشد" });
    const { user } = page();
    await user.click(within(await row("حسن رضایی")).getByRole("button", { name: "فروش نسخه 101" }));
    const dialog = await screen.findByRole("dialog", { name: "فروش نسخه ۱۰۱ — حسن رضایی" });
    expect(await screen.findByText("کالا پیدا نشد")).toBeInTheDocument();
    expect(within(dialog).queryByTestId("cash-total")).toBeNull();
    expect(within(dialog).getByRole("button", { name: "نسیه تا برداشت" })).toBeDisabled();
    expect(within(dialog).getByRole("button", { name: "فروش نقدی" })).toBeDisabled();
  });
});
