import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { validateDemoSeed, validateProductConfig } from "@/framework/edition";
import { renderWithProviders, stubApi, stubError, testTenantContext, type Reply } from "@/test";
import { EstimatesPage } from "./EstimatesPage";
import { MEKANIKI_CONFIG, MEKANIKI_DEMO, MEKANIKI_LINE } from "./config";
import type { GarageEstimate } from "./model";

const ESTIMATE = (over: Partial<GarageEstimate> = {}): GarageEstimate => ({
  id: "e1",
  job: { number: 12, subject: "پژو ۲۰۶ سفید", customer: "سارا نوری" },
  createdAt: "2025-03-05T08:30:00Z",
  sentAt: "2025-03-05T08:31:00Z",
  total: "13000000",
  status: "pending",
  decidedBy: "",
  ...over,
});

const JOBS = [
  { id: "j1", number: 7, subject: "پژو ۲۰۶", customer: "", person: { displayName: "سارا نوری" } },
  { id: "j2", number: 8, subject: "سمند", customer: "مهدی کریمی", person: null },
];

const page = (tenant = testTenantContext()) =>
  renderWithProviders(
    <ToastProvider>
      <EstimatesPage />
    </ToastProvider>,
    { tenant },
  );

function stubDialog(rates: Reply = { repair: "3000000", paint: "5000000", replace: "2000000" }) {
  const jobs = stubApi("get", "/x/jobs", JOBS);
  stubApi("get", "/mekaniki/rates", rates);
  stubApi("get", "/items", { items: [{ id: "i-1", code: "P03", name: "لنت ترمز جلو", salePrice: "9500000" }], total: 1 });
  return jobs;
}

describe("garage line configuration", () => {
  it("validates its configuration and demo data", () => {
    expect(MEKANIKI_LINE.ok).toBe(true);
    const config = validateProductConfig(MEKANIKI_CONFIG);
    expect(config.menu.slice(-2).map((n) => n.href)).toEqual(["/mekaniki/estimates", "/mekaniki/shares"]);
    expect(config.menu.find((n) => n.id === "inventory")?.children?.[0].label).toBe("قطعات و خدمات");
    expect(validateDemoSeed(MEKANIKI_DEMO).items).toHaveLength(4);
  });
});

describe("estimates list", () => {
  it("asks for pending estimates first, then the chosen status, and decides by phone", async () => {
    const lists = stubApi("get", "/mekaniki/estimates", (c) =>
      c.url.searchParams.get("status") === "pending" ? [ESTIMATE(), ESTIMATE({ id: "e2", job: null, sentAt: null, status: "odd" })] : [],
    );
    const decided = stubApi("post", "/mekaniki/estimates/:id/decide");
    const { user } = page();
    const row = (await screen.findByText("پژو ۲۰۶ سفید")).closest("tr")!;
    expect(within(row).getByText("۱۲")).toBeInTheDocument();
    expect(within(row).getByText("پیامک شد")).toBeInTheDocument();
    expect(within(row).getByText("در انتظار تأیید")).toBeInTheDocument();
    const other = screen.getByText("odd").closest("tr")!;
    expect(within(other).getByText("۰")).toBeInTheDocument();
    await user.click(within(row).getByRole("button", { name: "تأیید تلفنی" }));
    expect(await screen.findByText("برآورد تأیید و به کارت کار اضافه شد")).toBeInTheDocument();
    expect(decided[0].url.pathname).toMatch(/\/mekaniki\/estimates\/e1\/decide$/);
    expect(decided[0].body).toEqual({ approve: true });
    await user.selectOptions(screen.getByLabelText("وضعیت برآورد"), "all");
    expect(await screen.findByText("برآوردی نیست")).toBeInTheDocument();
    expect(lists.map((c) => c.url.searchParams.get("status"))).toContain("all");
  });

  it("shows a failed list with a retry and hides the actions without rights", async () => {
    stubError("get", "/mekaniki/estimates", 500, { message: "خطای سرور" });
    page(testTenantContext({ me: { permissions: ["sales.read"], mode: "accountant", role: "فروشنده" } }));
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "برآورد جدید" })).not.toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "نرخ‌های بدنه" })).not.toBeInTheDocument();
  });
});

describe("new estimate", () => {
  it("lists the open cards of the job-card list with their customers", async () => {
    stubApi("get", "/mekaniki/estimates", []);
    const jobs = stubDialog();
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "برآورد جدید" }));
    const select = await screen.findByLabelText("کارت کار");
    await screen.findByRole("option", { name: "۷ — پژو ۲۰۶ سارا نوری" });
    expect(within(select).getByRole("option", { name: "۸ — سمند مهدی کریمی" })).toBeInTheDocument();
    expect(jobs[0].url.searchParams.get("status")).toBe("open");
  });

  it("prices parts by the typed quantity, labour as typed and body work by the rates", async () => {
    stubApi("get", "/mekaniki/estimates", []);
    stubDialog();
    const posted = stubApi("post", "/mekaniki/jobs/:id/estimates");
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "برآورد جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "برآورد جدید" });
    const send = within(dialog).getByRole("button", { name: "ثبت و پیامک به مشتری" });
    expect(send).toBeDisabled();

    await user.click(within(dialog).getByLabelText("افزودن قطعه"));
    await user.click(await screen.findByRole("option", { name: /لنت ترمز جلو/ }));
    const qty = within(dialog).getByLabelText("تعداد ردیف ۱");
    await user.clear(qty);
    await user.type(qty, "۱٫۵");
    expect(within(dialog).getByTestId("line-amount-1")).toHaveTextContent("۱۴٬۲۵۰٬۰۰۰");
    await user.clear(qty);
    await user.type(qty, "0.0004");
    expect(within(dialog).getByTestId("line-amount-1")).toHaveTextContent("۰");
    await user.clear(qty);
    await user.type(qty, "1.5");

    await user.click(within(dialog).getByRole("button", { name: "افزودن کار بدنه" }));
    expect(within(dialog).getByText("صافکاری و نقاشی سپر جلو")).toBeInTheDocument();
    await waitFor(() => expect(within(dialog).getByTestId("line-amount-2")).toHaveTextContent("۸٬۰۰۰٬۰۰۰"));
    await user.selectOptions(within(dialog).getByLabelText("نوع کار"), "paint");
    await user.selectOptions(within(dialog).getByLabelText("قطعه بدنه"), "hood");
    await user.click(within(dialog).getByRole("button", { name: "افزودن کار بدنه" }));
    expect(within(dialog).getByTestId("line-amount-3")).toHaveTextContent("۵٬۰۰۰٬۰۰۰");

    await user.click(within(dialog).getByRole("button", { name: "افزودن اجرت" }));
    await user.type(within(dialog).getByLabelText("شرح اجرت ردیف ۴"), "تنظیم موتور");
    await user.type(within(dialog).getByLabelText("مبلغ اجرت ردیف ۴"), "2000000");
    expect(within(dialog).getByTestId("estimate-total")).toHaveTextContent("۲۹٬۲۵۰٬۰۰۰");

    expect(send).toBeDisabled();
    await user.selectOptions(within(dialog).getByLabelText("کارت کار"), "j1");
    await user.click(send);
    expect(await screen.findByText("برآورد ثبت و برای مشتری پیامک شد")).toBeInTheDocument();
    expect(posted[0].url.pathname).toMatch(/\/mekaniki\/jobs\/j1\/estimates$/);
    expect(posted[0].body).toEqual({
      lines: [
        { kind: "part", itemId: "i-1", qty: "1.5" },
        { kind: "labor", qty: "1", panel: "front-bumper", action: "repair-paint" },
        { kind: "labor", qty: "1", panel: "hood", action: "paint" },
        { kind: "labor", description: "تنظیم موتور", qty: "1", unitPrice: "2000000" },
      ],
    });
  });

  it("refuses a part quantity whose grouping mark does not group by threes, and reads 1,500 as 1500", async () => {
    stubApi("get", "/mekaniki/estimates", []);
    stubDialog();
    const posted = stubApi("post", "/mekaniki/jobs/:id/estimates");
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "برآورد جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "برآورد جدید" });
    await user.selectOptions(within(dialog).getByLabelText("کارت کار"), "j1");
    await user.click(within(dialog).getByLabelText("افزودن قطعه"));
    await user.click(await screen.findByRole("option", { name: /لنت ترمز جلو/ }));
    const qty = within(dialog).getByLabelText("تعداد ردیف ۱");
    const send = within(dialog).getByRole("button", { name: "ثبت و پیامک به مشتری" });

    for (const typed of ["1,5", "۱٬۵", "1234567890123456789012345"]) {
      await user.clear(qty);
      await user.type(qty, typed);
      expect(qty).toBeInvalid();
      expect(within(dialog).getByText(typed.length > 20 ? "عدد بیش از ۱۸ رقم است" : "عدد نامعتبر: " + typed)).toBeInTheDocument();
      expect(within(dialog).getByTestId("line-amount-1")).not.toHaveTextContent("۱۴۲٬۵۰۰٬۰۰۰");
      expect(send).toBeDisabled();
    }
    await user.keyboard("{Enter}");
    expect(posted).toHaveLength(0);

    await user.clear(qty);
    await user.type(qty, "1,500");
    expect(within(dialog).getByTestId("line-amount-1")).toHaveTextContent("۱۴٬۲۵۰٬۰۰۰٬۰۰۰");
    await user.click(send);
    expect(await screen.findByText("برآورد ثبت و برای مشتری پیامک شد")).toBeInTheDocument();
    expect(posted[0].body).toEqual({ lines: [{ kind: "part", itemId: "i-1", qty: "1500" }] });
  });

  it("shows body lines at 0 before the rates load, and no line can be sent without lines", async () => {
    stubApi("get", "/mekaniki/estimates", []);
    stubDialog(new Promise(() => {}));
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "برآورد جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "برآورد جدید" });
    await within(dialog).findByRole("option", { name: /۷ — پژو ۲۰۶/ });
    await user.selectOptions(within(dialog).getByLabelText("کارت کار"), "j1");
    expect(within(dialog).getByRole("button", { name: "ثبت و پیامک به مشتری" })).toBeDisabled();
    await user.click(within(dialog).getByRole("button", { name: "افزودن کار بدنه" }));
    expect(within(dialog).getByTestId("line-amount-1")).toHaveTextContent("۰");
    await user.click(within(dialog).getByRole("button", { name: "حذف ردیف ۱" }));
    expect(within(dialog).queryByTestId("line-amount-1")).not.toBeInTheDocument();
  });
});

describe("focus in the estimate dialogs", () => {
  it("keeps the focus in the dialog when the row whose remove button held it goes", async () => {
    stubApi("get", "/mekaniki/estimates", []);
    stubDialog();
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "برآورد جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "برآورد جدید" });
    await user.click(within(dialog).getByRole("button", { name: "افزودن کار بدنه" }));
    within(dialog).getByRole("button", { name: "حذف ردیف ۱" }).focus();
    await user.keyboard("{Enter}");
    expect(within(dialog).queryByTestId("line-amount-1")).not.toBeInTheDocument();
    await waitFor(() => expect(within(dialog).getByLabelText("کارت کار")).toHaveFocus());
  });

  it("opens the rates on the first rate once they have come", async () => {
    stubApi("get", "/mekaniki/estimates", []);
    let answer!: (rates: unknown) => void;
    const rates = new Promise((resolve) => (answer = resolve));
    stubApi("get", "/mekaniki/rates", () => rates);
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "نرخ‌های بدنه" }));
    const dialog = await screen.findByRole("dialog", { name: "نرخ اجرت بدنه (هر قطعه)" });
    answer({ repair: "3000000", paint: "5000000", replace: "2000000" });
    await waitFor(() => expect(within(dialog).getByLabelText("صافکاری")).toHaveFocus());
  });
});

describe("body rates", () => {
  it("stores all three rates as strings, a cleared one as 0", async () => {
    stubApi("get", "/mekaniki/estimates", []);
    stubApi("get", "/mekaniki/rates", { repair: "3000000", paint: "5000000", replace: "2000000" });
    const put = stubApi("put", "/mekaniki/rates");
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "نرخ‌های بدنه" }));
    const dialog = await screen.findByRole("dialog", { name: "نرخ اجرت بدنه (هر قطعه)" });
    const replace = await within(dialog).findByLabelText("تعویض (اجرت)");
    await user.clear(replace);
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    expect(await screen.findByText("نرخ‌ها ذخیره شد")).toBeInTheDocument();
    expect(put[0].body).toEqual({ repair: "3000000", paint: "5000000", replace: "0" });
  });
});
