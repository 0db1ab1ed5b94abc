import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { PlansPage, type DentalPlan, type DentalPlanItem } from "./index";

const PATIENT = { id: "p1", displayName: "مریم احمدی", mobile: "09120000023" };

const row = (over: Partial<DentalPlanItem> & { id: string }): DentalPlanItem => ({
  tooth: 36,
  title: "عصب‌کشی مولر",
  price: "28000000",
  lab: null,
  labFee: "0",
  labStatus: "none",
  status: "planned",
  ...over,
});

const plan = (over: Partial<DentalPlan> = {}): DentalPlan => ({
  id: "pl1",
  number: 12,
  patient: "مریم احمدی",
  status: "open",
  total: "85000000",
  done: "9000000",
  paid: "20000000",
  balance: "65000000",
  items: [],
  schedule: [],
  ...over,
});

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <PlansPage />
    </ToastProvider>,
  );

async function choosePatient(user: ReturnType<typeof page>["user"]) {
  await user.click(screen.getByLabelText("بیمار"));
  await user.click(await screen.findByRole("option", { name: /مریم احمدی/ }));
}

describe("dental chart and plans", () => {
  it("an empty list asks for the patient first, then offers the plan", async () => {
    stubApi("get", "/persons", { items: [PATIENT], total: 1 });
    stubApi("get", "/dandan/plans", []);
    stubApi("get", "/dandan/patients/p1/chart", []);
    const { user } = page();
    expect(await screen.findByText("برای ثبت طرح درمان، ابتدا بیمار را انتخاب کنید.")).toBeInTheDocument();
    await choosePatient(user);
    await waitFor(() => expect(screen.getAllByRole("button", { name: "طرح درمان" })).toHaveLength(2));
    expect(screen.queryByText("برای ثبت طرح درمان، ابتدا بیمار را انتخاب کنید.")).toBeNull();
  });

  it("shows a chart that failed to load as an error with a retry, never as healthy teeth", async () => {
    stubApi("get", "/persons", { items: [PATIENT], total: 1 });
    stubApi("get", "/dandan/plans", []);
    stubError("get", "/dandan/patients/p1/chart", 500, { message: "پرونده در دسترس نیست" });
    const { user } = page();
    await choosePatient(user);
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent("پرونده در دسترس نیست");
    expect(screen.queryByRole("button", { name: "دندان ۳۶" })).toBeNull();

    stubApi("get", "/dandan/patients/p1/chart", [{ tooth: 36, state: "caries", surfaces: "MO" }]);
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    const tooth = await screen.findByRole("button", { name: "دندان ۳۶" });
    expect(tooth).toHaveAttribute("title", "مولر اول پایین چپ — پوسیده");
    expect(tooth).toHaveTextContent("۳۶MO");
    expect(screen.getByRole("button", { name: "دندان ۱۱" })).toHaveAttribute("data-state", "healthy");
  });

  it("saves a tooth with its surfaces cleaned and switches to the primary teeth", async () => {
    stubApi("get", "/persons", { items: [PATIENT], total: 1 });
    stubApi("get", "/dandan/plans", []);
    stubApi("get", "/dandan/patients/p1/chart", []);
    const put = stubApi("put", "/dandan/patients/p1/chart/25", undefined);
    const { user } = page();
    await choosePatient(user);
    await user.click(await screen.findByRole("button", { name: "دندان ۲۵" }));
    expect(await screen.findByText("دندان ۲۵ — پرمولر دوم بالا چپ")).toBeInTheDocument();
    await user.selectOptions(screen.getByLabelText("وضعیت"), "filled");
    await user.type(screen.getByLabelText("سطوح (M O D B L)"), "mo-d");
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("چارت به‌روز شد");
    expect(put[0].body).toEqual({ state: "filled", surfaces: "MOD" });

    await user.click(screen.getByRole("button", { name: "دندان‌های شیری" }));
    expect(screen.getByRole("button", { name: "دندان ۵۵" })).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "دندان ۱۸" })).toBeNull();
    expect(screen.getByRole("button", { name: "دندان‌های دائمی" })).toBeInTheDocument();
  });

  it("offers carrying out a laboratory row only once its work is received, and payment only with a balance", async () => {
    stubApi("get", "/dandan/plans", [
      plan({
        items: [
          row({ id: "i1", tooth: 25, title: "ترمیم کامپوزیت", status: "done" }),
          row({ id: "i2", title: "روکش زیرکونیا", lab: "لابراتوار آرین", labFee: "12000000", labStatus: "sent" }),
          row({ id: "i3", tooth: null, title: "جرم‌گیری", lab: "لابراتوار آرین", labStatus: "received" }),
        ],
        schedule: [
          { due: "2025-03-10T08:30:00Z", amount: "21666667", state: "paid" },
          { due: "2025-04-10T08:30:00Z", amount: "21666667", state: "overdue" },
        ],
      }),
      plan({ id: "pl2", number: 13, status: "complete", balance: "0" }),
    ]);
    const { user } = page();
    const card = (await screen.findByText("طرح درمان ۱۲ — مریم احمدی")).closest("section")!;
    expect(within(card).getByText("در جریان")).toBeInTheDocument();
    expect(within(card).getByTestId("plan-summary-12")).toHaveTextContent(
      "کل ۸۵٬۰۰۰٬۰۰۰، انجام‌شده ۹٬۰۰۰٬۰۰۰، پرداخت‌شده ۲۰٬۰۰۰٬۰۰۰، مانده ۶۵٬۰۰۰٬۰۰۰",
    );
    expect(within(card).getByText("قسط ۱، ۲۰ اسفند، ۲۱٬۶۶۶٬۶۶۷")).toBeInTheDocument();
    const rows = within(card).getAllByRole("row");
    expect(within(rows[1]).queryByRole("button")).toBeNull();
    expect(within(rows[2]).getByRole("button", { name: "انجام شد" })).toBeDisabled();
    expect(within(rows[2]).getByText("در لابراتوار")).toBeInTheDocument();
    expect(within(rows[3]).getByText("—")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "پرداخت طرح ۱۲" })).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "پرداخت طرح ۱۳" })).toBeNull();
    expect(screen.getByText("درمان کامل")).toBeInTheDocument();

    const received = stubApi("post", "/dandan/items/i2/lab", undefined);
    await user.click(within(rows[2]).getByRole("button", { name: "دریافت از لابراتوار" }));
    await screen.findByText("کار لابراتوار دریافت شد");
    expect(received[0].body).toEqual({ to: "received" });

    const done = stubApi("post", "/dandan/items/i3/done", { number: 5021 });
    await user.click(within(rows[3]).getByRole("button", { name: "انجام شد" }));
    await screen.findByText("انجام شد — فاکتور ۵۰۲۱");
    expect(done).toHaveLength(1);
  });

  it("sends a plan without a down payment at once: Persian tooth digits, a zero lab fee, an empty count", async () => {
    stubApi("get", "/persons", { items: [PATIENT], total: 1 });
    stubApi("get", "/dandan/plans", []);
    stubApi("get", "/dandan/patients/p1/chart", []);
    stubApi("get", "/items", { items: [{ id: "rct", code: "D03", name: "عصب‌کشی مولر", kind: "service" }], total: 1 });
    stubTreasury();
    const { user } = page();
    await choosePatient(user);
    await user.click((await screen.findAllByRole("button", { name: "طرح درمان" }))[0]);
    const save = await screen.findByRole("button", { name: "ثبت" });
    expect(save).toBeDisabled();
    await user.type(screen.getByLabelText("دندان ردیف ۱"), "۳۶");
    await user.click(screen.getByLabelText("خدمت ردیف ۱"));
    await user.click(await screen.findByRole("option", { name: /عصب‌کشی مولر/ }));
    await user.type(screen.getByLabelText("هزینه لابراتوار ردیف ۱"), "0");
    expect(screen.queryByLabelText("لابراتوار ردیف ۱")).toBeNull();
    expect(save).toBeDisabled(); // three instalments need their first due date
    await user.clear(screen.getByLabelText("تعداد قسط"));
    expect(save).toBeEnabled();

    await user.type(screen.getByLabelText("دندان ردیف ۱"), "a");
    expect(screen.getByText("عدد نامعتبر: ۳۶a")).toBeInTheDocument();
    expect(save).toBeDisabled();
    await user.type(screen.getByLabelText("دندان ردیف ۱"), "{Backspace}");

    const posted = stubApi("post", "/dandan/plans", { number: 7 });
    await user.click(save);
    await screen.findByText("طرح درمان ۷ ثبت شد");
    expect(posted[0].body).toEqual({
      personId: "p1",
      items: [{ tooth: 36, itemId: "rct", labFee: "0", labId: null, toState: null }],
      installmentN: 0,
      firstDue: null,
    });
  });

  it("takes a down payment through the settlement and sends it with the plan", async () => {
    stubApi("get", "/persons", { items: [PATIENT], total: 1 });
    stubApi("get", "/dandan/plans", []);
    stubApi("get", "/dandan/patients/p1/chart", []);
    stubApi("get", "/items", { items: [{ id: "crown", code: "D04", name: "روکش زیرکونیا", kind: "service" }], total: 1 });
    stubTreasury([cashBox("box-1", "صندوق")]);
    const { user } = page();
    await choosePatient(user);
    await user.click((await screen.findAllByRole("button", { name: "طرح درمان" }))[0]);
    await user.click(await screen.findByLabelText("خدمت ردیف ۱"));
    await user.click(await screen.findByRole("option", { name: /روکش زیرکونیا/ }));
    await user.type(screen.getByLabelText("هزینه لابراتوار ردیف ۱"), "12000000");
    await user.selectOptions(screen.getByLabelText("وضعیت پس از درمان ردیف ۱"), "crown");
    await user.clear(screen.getByLabelText("تعداد قسط"));
    await user.type(screen.getByLabelText("تعداد قسط"), "0");
    await user.type(screen.getByLabelText("پیش‌پرداخت"), "20000000");
    const go = screen.getByRole("button", { name: "دریافت پیش‌پرداخت و ثبت" });
    expect(go).toBeDisabled(); // a laboratory fee needs its laboratory
    await user.click(screen.getByLabelText("لابراتوار ردیف ۱"));
    await user.click(await screen.findByRole("option", { name: /مریم احمدی/ }));
    await user.click(go);
    expect(await screen.findByText("پیش‌پرداخت طرح درمان")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const posted = stubApi("post", "/dandan/plans", { number: 8 });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("طرح درمان ۸ ثبت شد");
    expect(posted[0].body).toEqual({
      personId: "p1",
      items: [{ tooth: null, itemId: "crown", labFee: "12000000", labId: "p1", toState: "crown" }],
      installmentN: 0,
      firstDue: null,
      downPayment: [{ method: "cash", amount: "20000000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
  });
});
