import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { DuesPage } from "./DuesPage";
import type { DuesBill, DuesRule } from "./model";

afterEach(() => vi.restoreAllMocks());

const bill = (id: string, personId: string, person: string, due: string, extra: Partial<DuesBill> = {}): DuesBill => ({
  id,
  number: id,
  title: "شارژ آذر",
  unit: "واحد " + id,
  person,
  personId,
  amount: "300",
  due,
  paid: "0",
  dueDate: "2026-12-26",
  overdue: false,
  status: "open",
  ...extra,
});

const BILLS = [
  bill("1", "p1", "رضا کریمی", "200"),
  bill("2", "p1", "رضا کریمی", "150", { paid: "150", overdue: true }),
  bill("3", "p2", "مینا راد", "300"),
  bill("4", "p1", "رضا کریمی", "250"),
];
const ACTIVE_RULE: DuesRule = { id: "r1", name: "نظافت", method: "equal", amount: "1200000", isActive: true };

function stubPage({ rules = [ACTIVE_RULE], bills = BILLS }: { rules?: DuesRule[]; bills?: DuesBill[] } = {}) {
  const summary = stubApi("get", "/x/dues/summary", { billed: "900", collected: "300", outstanding: "600", donations: "0", openBills: 3 });
  stubApi("get", "/x/dues/units", []);
  stubApi("get", "/x/dues/rules", rules);
  const preview = stubApi("get", "/x/dues/preview", [{ unitId: "u1", unit: "واحد ۱", lines: [{ name: "نظافت" }, { name: "آسانسور" }], amount: "400000" }]);
  const billLists = stubApi("get", "/x/dues/bills", (call) =>
    call.url.searchParams.get("status") === "paid" ? bills.map((b) => ({ ...b, status: "paid", due: "0" })) : bills,
  );
  stubApi("get", "/x/dues/donations", []);
  stubApi("get", "/persons", { items: [{ id: "p9", displayName: "علی ساکن" }], total: 1 });
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  return { summary, preview, billLists };
}

const renderPage = (permissions: string[] = ["*"]) =>
  renderWithProviders(
    <ToastProvider>
      <DuesPage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions, mode: "full", role: "مدیر" } as never }) },
  );

const rowOf = (id: string) => screen.getByText("واحد " + id).closest("tr")!;

describe("receipts and voids", () => {
  it("offers the debtor's open bills together and names a surplus", async () => {
    stubPage();
    const pays = stubApi("post", "/x/dues/pay", { surplus: "50" });
    const { user } = renderPage();
    await screen.findByText("واحد 4");
    await user.click(within(rowOf("2")).getByRole("button", { name: "دریافت" }));
    expect(await screen.findByText("دریافت شارژ — رضا کریمی")).toBeInTheDocument();
    expect(screen.getByRole("dialog")).toHaveTextContent("۶۰۰");
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("دریافت ثبت شد؛ مازاد به‌عنوان بستانکاری ماند");
    expect(pays[0].body).toMatchObject({ personId: "p1", payments: [{ amount: "600" }] });
  });

  it("voids only an unpaid open bill, after a reason", async () => {
    stubPage();
    const voids = stubApi("post", "/x/dues/bills/1/void", {});
    const { user } = renderPage();
    await screen.findByText("واحد 4");
    expect(within(rowOf("2")).queryByRole("button", { name: "ابطال" })).not.toBeInTheDocument();
    expect(within(rowOf("2")).getByText("سررسید گذشته")).toBeInTheDocument();
    vi.spyOn(window, "prompt").mockReturnValueOnce(null).mockReturnValueOnce("ثبت اشتباه");
    await user.click(within(rowOf("1")).getByRole("button", { name: "ابطال" }));
    expect(voids).toHaveLength(0);
    await user.click(within(rowOf("1")).getByRole("button", { name: "ابطال" }));
    await waitFor(() => expect(voids[0]?.body).toEqual({ reason: "ثبت اشتباه" }));
  });

  it("offers no receipt on paid bills, and asks all bills without a status", async () => {
    const { billLists } = stubPage();
    const { user } = renderPage();
    await screen.findByText("واحد 4");
    expect(billLists[0].url.searchParams.get("status")).toBe("open");
    await user.selectOptions(screen.getByLabelText("وضعیت صورت‌حساب"), "paid");
    await waitFor(() => expect(screen.getAllByText("پرداخت‌شده", { selector: "span" }).length).toBe(4));
    expect(screen.queryByRole("button", { name: "دریافت" })).not.toBeInTheDocument();
    await user.selectOptions(screen.getByLabelText("وضعیت صورت‌حساب"), "all");
    await waitFor(() => expect(billLists.at(-1)!.url.searchParams.has("status")).toBe(false));
  });
});

describe("rules and issuing", () => {
  it("fetches no preview without an active rule and keeps issuing disabled", async () => {
    const { preview } = stubPage({ rules: [{ ...ACTIVE_RULE, isActive: false }] });
    renderPage();
    await screen.findByText(/نظافت:/);
    expect(screen.getByRole("button", { name: "صدور شارژ این ماه" })).toBeDisabled();
    expect(preview).toHaveLength(0);
  });

  it("issues with the due date ten days on, showing the preview's rule names", async () => {
    stubPage();
    const issued = stubApi("post", "/x/dues/issue", { count: 12 });
    const { user } = renderPage();
    expect(await screen.findByText("نظافت، آسانسور")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "صدور شارژ این ماه" }));
    await screen.findByText("۱۲ صورت‌حساب شارژ صادر شد");
    const due = new Date(Date.now() + 10 * 86400000);
    const iso = `${due.getFullYear()}-${String(due.getMonth() + 1).padStart(2, "0")}-${String(due.getDate()).padStart(2, "0")}`;
    expect(issued[0].body).toEqual({ dueDate: iso });
  });

  it("shows the summary only to a user who reads reports", async () => {
    const { summary } = stubPage();
    renderPage(["persons.manage"]);
    await screen.findByText("واحد 4");
    expect(screen.queryByRole("group", { name: "مانده بدهی" })).not.toBeInTheDocument();
    expect(summary).toHaveLength(0);
  });
});

describe("units", () => {
  it("saves a unit with only a resident, refusing letters in its occupants", async () => {
    stubPage();
    const saved = stubApi("post", "/x/dues/units", {});
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "واحد جدید" }));
    const save = await screen.findByRole("button", { name: "ذخیره واحد" });
    await user.type(screen.getByLabelText("نام واحد"), "واحد ۵");
    expect(save).toBeDisabled();
    await user.click(screen.getByLabelText("ساکن (اختیاری)"));
    await user.click(await screen.findByRole("option", { name: /علی ساکن/ }));
    expect(save).toBeEnabled();
    await user.type(screen.getByLabelText("نفرات"), "سه");
    await user.click(save);
    expect(saved).toHaveLength(0);
    await user.clear(screen.getByLabelText("نفرات"));
    await user.type(screen.getByLabelText("نفرات"), "۳");
    await user.click(save);
    await screen.findByText("واحد ذخیره شد");
    expect(saved[0].body).toEqual({
      name: "واحد ۵",
      ownerId: null,
      residentId: "p9",
      area: "0",
      occupants: 3,
      coefficient: "1",
      isActive: true,
    });
  });
});

it("shows a failed bill list with a retry", async () => {
  stubPage();
  stubError("get", "/x/dues/bills", 500, { message: "خطای سرور" });
  renderPage();
  expect(await screen.findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
});
