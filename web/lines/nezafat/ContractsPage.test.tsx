import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { currentJalaliMonth, formatJalali } from "@/framework/value";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { ContractsPage, visitWindow, type CleaningContract, type CleaningVisit } from "./ContractsPage";

const contract = (extra: Partial<CleaningContract> = {}): CleaningContract => ({
  id: "c1",
  number: "21",
  customer: "شرکت آرین",
  site: "دفتر مرکزی",
  weekdays: [3, 6],
  hoursPerVisit: 4,
  staffCount: 2,
  fee: "120000000",
  billing: "monthly",
  bills: [
    { month: 9, year: 1405, amount: "120000000" },
    { month: 8, year: 1405, amount: "110000000" },
  ],
  ...extra,
});

const DAY = "2026-12-19T08:30:00Z";
const visit = (extra: Partial<CleaningVisit> = {}): CleaningVisit => ({
  id: "v1",
  date: DAY,
  customer: "شرکت آرین",
  site: "دفتر مرکزی",
  status: "planned",
  staffCount: 2,
  hoursPerVisit: 4,
  staff: [],
  wages: null,
  ...extra,
});

function stubPage() {
  stubApi("get", "/nezafat/contracts", [contract(), contract({ id: "c2", number: "22", weekdays: [0, 2, 4], billing: "hourly", fee: "1500000", bills: [] })]);
  const visits = stubApi("get", "/nezafat/visits", [
    visit(),
    visit({ id: "v2", status: "done", staff: [{ name: "رضا", hours: 3.5 }], wages: "2800000" }),
    visit({ id: "v3", status: "skipped" }),
  ]);
  stubApi("get", "/nezafat/workers", [
    { id: "w1", name: "رضا قاسمی", hours30: 28, owed: "22400000" },
    { id: "w2", name: "اکبر نادری", hours30: 0, owed: "0" },
  ]);
  stubApi("get", "/persons", (call) => {
    const all = [
      { id: "p1", displayName: "رضا قاسمی" },
      { id: "p2", displayName: "اکبر نادری" },
    ];
    const search = call.url.searchParams.get("search") ?? "";
    return { items: all.filter((p) => p.displayName.includes(search)), total: 2 };
  });
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  return visits;
}

const renderPage = (permissions = ["*"]) =>
  renderWithProviders(
    <ToastProvider>
      <ContractsPage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions, mode: "full", role: "مدیر" } as never }) },
  );

const row = (text: string) => screen.getByText(text).closest("tr")!;

describe("contracts", () => {
  it("lists weekdays Saturday first and the latest bill, and plans and bills the current month", async () => {
    const visits = stubPage();
    const plans = stubApi("post", "/nezafat/contracts/c1/plan", { created: 0 });
    const bills = stubApi("post", "/nezafat/contracts/c1/bill", { number: "807" });
    const { user } = renderPage();
    expect(await screen.findByText("شنبه، چهارشنبه")).toBeInTheDocument();
    expect(screen.getByText("یکشنبه، سه‌شنبه، پنج‌شنبه")).toBeInTheDocument();
    expect(screen.getByText("۹/۱۴۰۵، ۱۲۰٬۰۰۰٬۰۰۰")).toBeInTheDocument();
    expect(screen.getByText("هر ساعت")).toBeInTheDocument();
    expect(visits[0].url.searchParams.get("from")).toBe(visitWindow().from);
    expect(Date.parse(visits[0].url.searchParams.get("to")!) - Date.parse(visitWindow().from)).toBe(1_209_600_000);

    await user.click(screen.getByRole("button", { name: "برنامه ماه 21" }));
    await screen.findByText("۰ مراجعه به برنامه اضافه شد");
    await user.click(screen.getByRole("button", { name: "صورت‌حساب ماه 21" }));
    await screen.findByText("صورت‌حساب صادر شد — فاکتور ۸۰۷");
    expect(plans[0].body).toEqual(currentJalaliMonth());
    expect(bills[0].body).toEqual(currentJalaliMonth());
  });

  it("sends weekdays in the order ticked, Persian hours and at least one worker", async () => {
    stubPage();
    const posted = stubApi("post", "/nezafat/contracts", { number: "23" });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "قرارداد" }));
    await user.click(await screen.findByRole("combobox", { name: "کارفرما" }));
    await user.click(await screen.findByRole("option", { name: /رضا قاسمی/ }));
    await user.type(screen.getByLabelText("محل"), "برج آفتاب");
    await user.selectOptions(screen.getByLabelText("نوع صورت‌حساب"), "hourly");
    await user.type(screen.getByLabelText("نرخ هر ساعت"), "1500000");
    for (const day of ["شنبه", "دوشنبه", "چهارشنبه"]) await user.click(screen.getByLabelText(day));
    const save = screen.getByRole("button", { name: "ثبت" });
    expect(save).toBeDisabled();
    await user.click(screen.getByLabelText("چهارشنبه"));
    await user.click(screen.getByLabelText("شنبه"));
    const hours = screen.getByLabelText("ساعت هر مراجعه");
    await user.clear(hours);
    await user.type(hours, "abc");
    expect(save).toBeDisabled();
    await user.clear(hours);
    await user.type(hours, "۳٫۵");
    const staff = screen.getByLabelText("تعداد نیرو");
    await user.clear(staff);
    await user.type(staff, "0");
    await user.click(save);
    await screen.findByText("قرارداد ۲۳ ثبت شد");
    expect(posted[0].body).toEqual({
      customerId: "p1",
      site: "برج آفتاب",
      billing: "hourly",
      fee: "1500000",
      weekdays: [3, 6],
      hoursPerVisit: 3.5,
      staffCount: 1,
    });
  });

  it("shows a failed contract list with a retry", async () => {
    stubPage();
    stubError("get", "/nezafat/contracts", 500, { message: "خطا" });
    renderPage();
    expect(await screen.findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});

describe("visits", () => {
  const day = formatJalali(DAY, "d MMMM");

  it("shows each visit's state and offers actions only for planned ones", async () => {
    stubPage();
    const skips = stubApi("post", "/nezafat/visits/v1/skip", undefined);
    const { user } = renderPage();
    expect(await screen.findByText("رضا (۳٫۵ ساعت)")).toBeInTheDocument();
    expect(screen.getByText("دستمزد ۲٬۸۰۰٬۰۰۰")).toBeInTheDocument();
    expect(screen.getAllByRole("button", { name: `ثبت انجام شرکت آرین ${day}` })).toHaveLength(1);
    await user.click(screen.getByRole("button", { name: `لغو مراجعه ${day} شرکت آرین` }));
    await screen.findByText("مراجعه لغو شد");
    expect(skips).toHaveLength(1);
  });

  it("opens with a row per expected worker at the default rate and sends only rows with a person", async () => {
    stubPage();
    const done = stubApi("post", "/nezafat/visits/v1/done", undefined);
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: `ثبت انجام شرکت آرین ${day}` }));
    expect(await screen.findByText(`ثبت انجام — شرکت آرین (${day})`)).toBeInTheDocument();
    expect(screen.getByLabelText("نرخ ساعتی ۱")).toHaveValue("800٬000");
    expect(screen.getByLabelText("نرخ ساعتی ۲")).toHaveValue("800٬000");
    expect(screen.getByLabelText("ساعت ۲")).toHaveValue("4");
    const save = screen.getByRole("button", { name: "ثبت" });
    expect(save).toBeDisabled();
    await user.click(screen.getByRole("combobox", { name: "نیرو ۱" }));
    await user.click(await screen.findByRole("option", { name: /رضا قاسمی/ }));
    await user.clear(screen.getByLabelText("ساعت ۱"));
    await user.type(screen.getByLabelText("ساعت ۱"), "۳٫۵");
    await user.click(save);
    await screen.findByText("مراجعه ثبت شد");
    expect(done[0].body).toEqual({ staff: [{ personId: "p1", hours: 3.5, rate: "800000" }] });
  });
});

describe("workers", () => {
  it("pays what a worker is owed, with no settlement for one owed nothing", async () => {
    stubPage();
    const pays = stubApi("post", "/nezafat/workers/w1/pay", undefined);
    const { user } = renderPage();
    await screen.findByText("اکبر نادری");
    expect(within(row("اکبر نادری")).queryByRole("button")).not.toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "تسویه رضا قاسمی" }));
    expect(await screen.findByText("تسویه دستمزد رضا قاسمی")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("دستمزد پرداخت شد");
    expect(pays[0].body).toMatchObject({ payments: [{ amount: "22400000" }] });
  });

  it("offers no payment to a user who may only receive", async () => {
    stubPage();
    renderPage(["sales.invoice.create", "treasury.receive"]);
    await screen.findByText("اکبر نادری");
    expect(screen.queryByRole("button", { name: "تسویه رضا قاسمی" })).not.toBeInTheDocument();
  });

  it("shows a failed worker list with a retry", async () => {
    stubPage();
    stubError("get", "/nezafat/workers", 500, { message: "خطا" });
    renderPage();
    expect(await screen.findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});
