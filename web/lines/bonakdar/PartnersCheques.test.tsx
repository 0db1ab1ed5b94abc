import { describe, expect, it } from "vitest";
import { screen, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { PartnersPage, type TradePartner } from "./PartnersPage";
import { ChequesPage } from "./ChequesPage";
import type { ChequeCalendar } from "./queries";

const withToasts = (ui: React.ReactElement, tenant = testTenantContext()) =>
  renderWithProviders(<ToastProvider>{ui}</ToastProvider>, { tenant });

const partner = (over: Partial<TradePartner>): TradePartner => ({
  id: "p1",
  displayName: "حسن نوروزی",
  partner: true,
  mobile: "09120000072",
  receivable: "500000000",
  payable: "300000000",
  net: "200000000",
  chequesIn: "0",
  chequesOut: "120000000",
  nettable: "300000000",
  ...over,
});

describe("partners", () => {
  it("shows both sides, the side of the net, and nets up to the nettable amount", async () => {
    stubApi("get", "/bonakdar/partners", [
      partner({}),
      partner({ id: "p2", displayName: "پخش سپهر", partner: false, mobile: null, net: "-80000000", nettable: "0" }),
    ]);
    const posted = stubApi("post", "/bonakdar/partners/p1/net", { voucherNumber: 1204 });
    const { user } = withToasts(<PartnersPage />);
    expect(await screen.findByText("09120000072")).toBeInTheDocument();
    expect(screen.getByText("بدهکار به ما")).toBeInTheDocument();
    expect(screen.getByText("بستانکار از ما")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "تهاتر پخش سپهر" })).not.toBeInTheDocument();

    await user.click(screen.getByRole("button", { name: "تهاتر حسن نوروزی" }));
    const dialog = await screen.findByRole("dialog", { name: "تهاتر — حسن نوروزی" });
    const amount = within(dialog).getByLabelText("مبلغ تهاتر");
    expect(amount).toHaveValue("300٬000٬000");
    const save = within(dialog).getByRole("button", { name: "ثبت تهاتر" });
    for (const refused of ["300000001", "0"]) {
      await user.clear(amount);
      await user.type(amount, refused);
      expect(save).toBeDisabled();
    }
    await user.clear(amount);
    await user.type(amount, "250000000");
    await user.click(save);
    expect(await screen.findByText("تهاتر با سند ۱۲۰۴ ثبت شد")).toBeInTheDocument();
    expect(posted[0].body).toEqual({ amount: "250000000" });
  });

  it("shows a failed list with a retry, and the empty list with its advice", async () => {
    stubError("get", "/bonakdar/partners", 500, { message: "خطای سرور" });
    const { user } = withToasts(<PartnersPage />);
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    stubApi("get", "/bonakdar/partners", []);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("همکاری ثبت نشده")).toBeInTheDocument();
  });
});

const CALENDAR: ChequeCalendar = {
  weeks: [
    { from: "2026-12-12", in: "100000000", out: "0", net: "100000000", cumulative: "100000000", big: 0 },
    { from: "2026-12-19", in: "0", out: "400000000", net: "-400000000", cumulative: "-300000000", big: 1 },
  ],
  bigCheque: "300000000",
  big: [
    {
      id: "c1",
      direction: "out",
      amount: "400000000",
      person: "پخش سپهر",
      number: "552013",
      bankName: "صادرات",
      dueDate: "2026-12-20",
      overdue: false,
    },
    { id: "c2", direction: "in", amount: "350000000", person: "سوپر آفتاب", number: "781245", bankName: null, dueDate: "2026-12-10", overdue: true },
  ],
};

describe("cheque calendar", () => {
  it("reads this week first, marks shortfalls and lists heavy cheques", async () => {
    stubApi("get", "/bonakdar/cheques", CALENDAR);
    withToasts(<ChequesPage />);
    expect(await screen.findByText("این هفته")).toBeInTheDocument();
    expect(screen.getByText("۱۴۰۵/۰۹/۲۸")).toBeInTheDocument();
    expect(screen.getByText("-۳۰۰٬۰۰۰٬۰۰۰").closest("td")).toHaveClass("font-bold", "text-red-600");
    expect(screen.getByTestId("big-cheque-c1").textContent).toBe("پرداختنی۴۰۰٬۰۰۰٬۰۰۰پخش سپهر، چک 552013، صادرات، سررسید ۱۴۰۵/۰۹/۲۹");
    expect(screen.getByTestId("big-cheque-c2").textContent).toBe("دریافتنی۳۵۰٬۰۰۰٬۰۰۰سوپر آفتاب، چک 781245، سررسید ۱۴۰۵/۰۹/۱۹ (گذشته)");
  });

  it("saves a new threshold only when it differs from the stored one", async () => {
    stubApi("get", "/bonakdar/cheques", { ...CALENDAR, big: [] });
    const put = stubApi("put", "/bonakdar/settings", undefined);
    const { user } = withToasts(<ChequesPage />);
    expect(await screen.findByText("چک سنگینی در پیش نیست")).toBeInTheDocument();
    const amount = screen.getByLabelText("از مبلغ");
    const save = screen.getByRole("button", { name: "ذخیره" });
    expect(save).toBeDisabled();
    await user.clear(amount);
    await user.type(amount, "0");
    expect(save).toBeDisabled();
    await user.clear(amount);
    await user.type(amount, "500000000");
    await user.click(save);
    expect(await screen.findByText("آستانه چک سنگین ذخیره شد")).toBeInTheDocument();
    expect(put[0].body).toEqual({ bigCheque: "500000000" });
  });

  it("hides the threshold without the right and retries a failed load", async () => {
    stubError("get", "/bonakdar/cheques", 500, { message: "خطای سرور" });
    const { user } = withToasts(<ChequesPage />, testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "فروشنده" } }));
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    stubApi("get", "/bonakdar/cheques", CALENDAR);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("این هفته")).toBeInTheDocument();
    expect(screen.queryByText("آستانه چک سنگین")).not.toBeInTheDocument();
  });
});
