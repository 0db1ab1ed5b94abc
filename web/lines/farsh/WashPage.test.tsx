import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { renderWithProviders, stubApi } from "@/test";
import { WashPage, type RugWash } from "./index";

const wash = (over: Partial<RugWash> & { id: string; number: number }): RugWash => ({
  customer: "مریم احمدی",
  address: "خیابان ولیعصر",
  rugs: [{ label: "شستشو", size: "6 متری", charge: "3000000" }],
  area: 6,
  dueAt: "2025-03-10T08:30:00Z",
  total: "4500000",
  status: "received",
  ...over,
});

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <WashPage />
    </ToastProvider>,
  );

const stubCash = () => stubTreasury([cashBox("box-1", "صندوق")]);

describe("rug washing", () => {
  it("lists the orders with their next step", async () => {
    stubApi("get", "/farsh/settings", { wash: "500000", "wash-repair": "800000", fringe: "650000", minCharge: "1500000" });
    stubApi("get", "/farsh/washes", [
      wash({ id: "a", number: 7 }),
      wash({ id: "b", number: 8, status: "ready" }),
      wash({ id: "c", number: 9, status: "delivered" }),
    ]);
    page();
    const row = await screen.findByTestId("wash-7");
    expect(within(row).getByText("جمع ۶ مم")).toBeInTheDocument();
    expect(within(row).getByText("پذیرش")).toBeInTheDocument();
    expect(within(row).getByRole("button", { name: "شروع شستشو سفارش ۷" })).toBeInTheDocument();
    expect(within(screen.getByTestId("wash-8")).getByRole("button", { name: "تحویل سفارش ۸" })).toBeInTheDocument();
    expect(within(screen.getByTestId("wash-9")).queryByRole("button")).toBeNull();
  });

  it("posts a plain step at once and shows the target's label", async () => {
    stubApi("get", "/farsh/settings", { wash: "0", "wash-repair": "0", fringe: "0", minCharge: "0" });
    stubApi("get", "/farsh/washes", [wash({ id: "a", number: 7 })]);
    const posted = stubApi("post", "/farsh/washes/a/status", {});
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "شروع شستشو سفارش ۷" }));
    await screen.findByText("در حال شستشو");
    expect(posted[0].body).toEqual({ to: "washing", opId: expect.any(String) });
  });

  it("delivers a ready order through the settlement with its invoice", async () => {
    stubApi("get", "/farsh/settings", { wash: "0", "wash-repair": "0", fringe: "0", minCharge: "0" });
    stubApi("get", "/farsh/washes", [wash({ id: "b", number: 8, status: "ready" })]);
    stubCash();
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تحویل سفارش ۸" }));
    expect(await screen.findByText("تحویل قالیشویی ۸")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const posted = stubApi("post", "/farsh/washes/b/status", { invoice: { number: 5021 } });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("تحویل شد — فاکتور ۵۰۲۱");
    expect(posted[0].body).toMatchObject({
      to: "delivered",
      payments: [{ method: "cash", amount: "4500000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
  });

  it("quotes an intake, drops the quote on a row edit, keeps it on a date change, and registers it", async () => {
    stubApi("get", "/farsh/settings", { wash: "0", "wash-repair": "0", fringe: "0", minCharge: "0" });
    stubApi("get", "/farsh/washes", []);
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "مریم احمدی", mobile: null }], total: 1 });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "پذیرش فرش" }));
    expect(await screen.findByLabelText("عرض فرش ۱")).toHaveValue("200");
    expect(screen.getByLabelText("طول فرش ۱")).toHaveValue("300");
    expect(screen.getByRole("button", { name: "حذف فرش ۱" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "محاسبه" })).toBeDisabled();
    await user.click(screen.getByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /مریم احمدی/ }));
    await user.click(screen.getByRole("button", { name: "فرش" }));
    expect(screen.getByLabelText("عرض فرش ۲")).toHaveValue("150");
    expect(screen.getByLabelText("طول فرش ۲")).toHaveValue("225");

    const quoted = stubApi("post", "/farsh/washes/quote", { total: "9000000" });
    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    expect(await screen.findByTestId("wash-quote")).toHaveTextContent("مبلغ کل ۹٬۰۰۰٬۰۰۰");
    expect(quoted[0].body).toEqual({
      personId: "p1",
      rugs: [
        { widthCm: 200, lengthCm: 300, service: "wash" },
        { widthCm: 150, lengthCm: 225, service: "wash" },
      ],
      pickupFee: "0",
    });

    await user.clear(screen.getByLabelText("تاریخ تحویل"));
    await user.type(screen.getByLabelText("تاریخ تحویل"), "۱۴۰۳/۱۲/۲۰");
    await user.type(screen.getByLabelText("نشانی"), "کوچه نسترن");
    expect(screen.getByTestId("wash-quote")).toBeInTheDocument();

    await user.selectOptions(screen.getByLabelText("خدمت فرش ۲"), "fringe");
    expect(screen.queryByTestId("wash-quote")).toBeNull();
    expect(screen.getByRole("button", { name: "ثبت پذیرش" })).toBeDisabled();

    await user.click(screen.getByRole("button", { name: "محاسبه" }));
    await screen.findByTestId("wash-quote");
    const posted = stubApi("post", "/farsh/washes", { number: 31 });
    await user.click(screen.getByRole("button", { name: "ثبت پذیرش" }));
    await screen.findByText("پذیرش ۳۱ ثبت شد");
    expect(posted[0].body).toMatchObject({
      personId: "p1",
      rugs: [
        { widthCm: 200, lengthCm: 300, service: "wash" },
        { widthCm: 150, lengthCm: 225, service: "fringe" },
      ],
      pickupFee: "0",
      address: "کوچه نسترن",
      dueAt: expect.stringMatching(/^2025-03-1\dT/),
    });
  });

  it("refuses a rug size with a fraction mark: no quote is asked and nothing is registered", async () => {
    stubApi("get", "/farsh/settings", { wash: "0", "wash-repair": "0", fringe: "0", minCharge: "0" });
    stubApi("get", "/farsh/washes", []);
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "مریم احمدی", mobile: null }], total: 1 });
    const quoted = stubApi("post", "/farsh/washes/quote", { total: "9000000" });
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "پذیرش فرش" }));
    const dialog = await screen.findByRole("dialog", { name: "پذیرش فرش برای شستشو" });
    await user.click(within(dialog).getByLabelText("مشتری"));
    await user.click(await screen.findByRole("option", { name: /مریم احمدی/ }));
    const length = within(dialog).getByLabelText("طول فرش ۱");
    await user.clear(length);
    await user.type(length, "300.5");
    expect(length).toHaveAttribute("aria-invalid", "true");
    expect(within(dialog).getByText("مقدار نامعتبر را اصلاح کنید")).toBeInTheDocument();
    const ask = within(dialog).getByRole("button", { name: "محاسبه" });
    expect(ask).toBeDisabled();
    await user.click(ask);
    expect(quoted).toHaveLength(0);

    await user.clear(length);
    await user.type(length, "۳۰۰");
    await user.click(ask);
    await within(dialog).findByTestId("wash-quote");
    expect(quoted[0].body).toMatchObject({ rugs: [{ widthCm: 200, lengthCm: 300, service: "wash" }] });
  });

  it("puts the four rates, an empty one as 0", async () => {
    stubApi("get", "/farsh/settings", { wash: "500000", "wash-repair": "800000", fringe: "650000", minCharge: "1500000" });
    stubApi("get", "/farsh/washes", []);
    const { user } = page();
    const button = await screen.findByRole("button", { name: "نرخ‌ها" });
    await waitFor(() => expect(button).toBeEnabled());
    await user.click(button);
    await user.clear(await screen.findByLabelText("شستشو و ریشه"));
    const put = stubApi("put", "/farsh/settings", undefined);
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("نرخ‌ها ذخیره شد");
    expect(put[0].body).toEqual({ wash: "500000", "wash-repair": "800000", fringe: "0", minCharge: "1500000" });
  });

  it("fills the rates read by a retry inside the dialog, so a save does not send them as 0", async () => {
    stubApi("get", "/farsh/settings", { wash: "500000", "wash-repair": "800000", fringe: "650000", minCharge: "1500000" });
    stubApi("get", "/farsh/settings", { message: "خطای سرور" }, { status: 400, once: true });
    stubApi("get", "/farsh/washes", []);
    const { user } = page();
    const button = await screen.findByRole("button", { name: "نرخ‌ها" });
    await waitFor(() => expect(button).toBeEnabled());
    await user.click(button);
    const dialog = await screen.findByRole("dialog");
    await user.click(await within(dialog).findByRole("button", { name: "تلاش دوباره" }));
    await waitFor(() => expect(within(dialog).getByLabelText("شستشو و ریشه")).toHaveValue("650٬000"));
    const put = stubApi("put", "/farsh/settings", undefined);
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await screen.findByText("نرخ‌ها ذخیره شد");
    expect(put[0].body).toEqual({ wash: "500000", "wash-repair": "800000", fringe: "650000", minCharge: "1500000" });
  });
});
