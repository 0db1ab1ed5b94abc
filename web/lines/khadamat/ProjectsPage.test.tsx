import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { ProjectsPage, budgetTone, readHours, type ServiceProject } from "./ProjectsPage";

const project = (id: string, extra: Partial<ServiceProject> = {}): ServiceProject => ({
  id,
  code: "P-" + id,
  title: "پروژه " + id,
  customer: "شرکت آلفا",
  defaultBillRate: "2500000",
  hours: 40,
  budgetPct: null,
  billed: "0",
  unbilled: "100000000",
  unbilledHours: 40,
  cost: "40000000",
  profit: "-1000000",
  marginPct: 12.5,
  ...extra,
});

function stubPage(projects = [project("1"), project("2", { budgetPct: 81, unbilledHours: 0 }), project("3", { budgetPct: 101 })]) {
  stubApi("get", "/khadamat/projects", projects);
  stubApi("get", "/khadamat/staff", [
    { id: "w1", name: "نیما", hours: 12, owed: "12000000" },
    { id: "w2", name: "سارا", hours: 0, owed: "0" },
  ]);
  stubApi("get", "/persons", { items: [{ id: "p1", displayName: "نیما" }], total: 1 });
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

const renderPage = (permissions = ["*"]) =>
  renderWithProviders(
    <ToastProvider>
      <ProjectsPage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions, mode: "full", role: "مدیر" } as never }) },
  );

describe("figures", () => {
  it.each([
    [80, "neutral"],
    [81, "amber"],
    [100, "amber"],
    [101, "red"],
  ])("a budget use of %s %% is %s", (pct, tone) => {
    expect(budgetTone(pct)).toBe(tone);
  });

  it.each([
    ["۷٫۵", 7.5],
    ["8", 8],
    ["0", null],
    ["", null],
    ["abc", null],
  ])("hours %j read as %j", (text, hours) => {
    expect(readHours(text)).toBe(hours);
  });
});

describe("projects", () => {
  it("shows the budget badge only with a budget and billing only with unbilled hours", async () => {
    stubPage();
    const bills = stubApi("post", "/khadamat/projects/1/bill", { number: "908" });
    const { user } = renderPage();
    const row = (title: string) => screen.getAllByText(title)[0].closest("tr")!;
    await screen.findAllByText("پروژه 3");
    expect(within(row("پروژه 1")).queryByText(/بودجه/)).not.toBeInTheDocument();
    expect(within(row("پروژه 2")).getByText("۸۱٪ بودجه")).toHaveClass("bg-amber-100");
    expect(within(row("پروژه 3")).getByText("۱۰۱٪ بودجه")).toHaveClass("bg-red-100");
    expect(within(row("پروژه 2")).queryByRole("button", { name: "صورت‌حساب پروژه 2" })).not.toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "صورت‌حساب پروژه 1" }));
    await screen.findByText("صورت‌حساب صادر شد — فاکتور ۹۰۸");
    expect(bills[0].body).toEqual({});
  });

  it("records time with Persian hours", async () => {
    stubPage();
    const entries = stubApi("post", "/khadamat/projects/1/entries", undefined);
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "ثبت کارکرد پروژه 1" }));
    await user.click(await screen.findByLabelText("فرد"));
    await user.click(await screen.findByRole("option", { name: /نیما/ }));
    const hours = screen.getByLabelText("ساعت");
    const save = screen.getByRole("button", { name: "ثبت" });
    await user.clear(hours);
    await user.type(hours, "0");
    expect(save).toBeDisabled();
    await user.clear(hours);
    await user.type(hours, "۷٫۵");
    await user.click(save);
    await screen.findByText("کارکرد ثبت شد");
    expect(entries[0].body).toMatchObject({ personId: "p1", hours: 7.5, costRate: "1000000", billRate: "2500000", billable: true });
    expect(entries[0].body).not.toHaveProperty("description");
  });

  it("creates a project without a budget", async () => {
    stubPage();
    const created = stubApi("post", "/khadamat/projects", { code: "P-9" });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "+ پروژه" }));
    await user.click(await screen.findByLabelText("کارفرما"));
    await user.click(await screen.findByRole("option", { name: /نیما/ }));
    await user.type(screen.getByLabelText("عنوان"), "حسابرسی");
    await user.type(screen.getByLabelText("نرخ صورت‌حساب هر ساعت"), "3000000");
    await user.click(screen.getByRole("button", { name: "ثبت" }));
    await screen.findByText("پروژه P-9 ثبت شد");
    expect(created[0].body).toEqual({ customerId: "p1", title: "حسابرسی", defaultBillRate: "3000000", budgetHours: null });
  });

  it("shows a failed project list with a retry", async () => {
    stubPage();
    stubError("get", "/khadamat/projects", 500, { message: "خطا" });
    renderPage();
    expect(await screen.findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});

describe("staff", () => {
  it("pays what is owed, needing the right to pay", async () => {
    stubPage();
    const pays = stubApi("post", "/khadamat/staff/w1/pay", undefined);
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "تسویه نیما" }));
    expect(screen.queryByRole("button", { name: "تسویه سارا" })).not.toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("پرداخت ثبت شد");
    expect(pays[0].body).toMatchObject({ payments: [{ amount: "12000000" }] });
  });

  it("offers no payment to a user who only receives", async () => {
    stubPage();
    renderPage(["sales.invoice.create", "treasury.receive"]);
    await screen.findByText("نیما");
    expect(screen.queryByRole("button", { name: "تسویه نیما" })).not.toBeInTheDocument();
  });
});
