import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { nav } from "@/test/browser";
import { activityBody, CrmPage, CustomerPage, opportunityBody, type Activity, type Opportunities } from "./index";

vi.mock("next/navigation", async () => (await import("@/test/browser")).navigationMock);
afterEach(() => vi.restoreAllMocks());

const activity = (over: Partial<Activity> & { id: string }): Activity => ({
  kind: "task",
  subject: "تماس پیگیری",
  body: null,
  dueAt: null,
  doneAt: null,
  createdAt: "2026-05-01T08:30:00Z",
  personId: "p1",
  person: { displayName: "علی رضایی" },
  ...over,
});
const opportunities: Opportunities = {
  weighted: "7500000",
  pipeline: [{ stage: "lead", count: 1, amount: "10000000" }],
  items: [{ id: "o1", title: "تور کیش", stage: "lead", personId: "p1", personName: "علی رضایی", amount: "10000000", expectedClose: null, lostReason: null }],
};

const renderPage = (ui: React.ReactElement) => renderWithProviders(<ToastProvider>{ui}</ToastProvider>, { tenant: testTenantContext() });

describe("crm hub", () => {
  it("marks an overdue follow-up red, shows — without a due date and closes a task", async () => {
    const yesterday = new Date(Date.now() - 86_400_000).toISOString();
    const lists = stubApi("get", "/crm/activities", [activity({ id: "a1", dueAt: yesterday, subject: "دیروز" }), activity({ id: "a2", subject: "بی‌موعد" })]);
    const patches = stubApi("patch", "/crm/activities/:id", {});
    const { user } = renderPage(<CrmPage />);
    const late = (await screen.findByText("دیروز")).closest("tr")!;
    expect(lists[0].url.searchParams.get("mine")).toBe("1");
    expect(lists[0].url.searchParams.get("open")).toBe("1");
    expect(late.querySelector("td")!.className).toMatch(/text-red/);
    const free = screen.getByText("بی‌موعد").closest("tr")!;
    expect(within(free).getByText("—")).toBeInTheDocument();
    await user.click(within(late).getByRole("button", { name: "انجام شد" }));
    await waitFor(() => expect(patches[0]?.body).toEqual({ done: true }));
    expect(patches[0].url.pathname).toMatch(/\/crm\/activities\/a1$/);
    await waitFor(() => expect(lists.length).toBeGreaterThan(1));
  });

  it("keeps every stage column and cannot save a new opportunity without a customer", async () => {
    stubApi("get", "/crm/activities", []);
    stubApi("get", "/crm/opportunities", opportunities);
    const { user } = renderPage(<CrmPage />);
    await user.click(screen.getByRole("tab", { name: "فرصت‌های فروش" }));
    expect(await screen.findByText("سرنخ (۱)")).toBeInTheDocument();
    const lost = screen.getByRole("region", { name: "ناموفق" });
    expect(within(lost).getByText("ناموفق (۰)")).toBeInTheDocument();
    expect(within(lost).getByText("۰")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "فرصت جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "فرصت فروش جدید" });
    await user.type(within(dialog).getByLabelText("عنوان"), "تور مشهد");
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();
    // the picker shows «مشتری» and is read «مشتری فرصت»; Enter takes the focus to it
    const picker = within(dialog).getByRole("combobox", { name: "مشتری فرصت" });
    expect(within(dialog).getByText("مشتری")).toBeInTheDocument();
    expect(within(dialog).getByText(/«مشتری» را پر کنید/)).toBeInTheDocument();
    await user.keyboard("{Enter}");
    expect(picker).toHaveFocus();
  });

  it("edits an opportunity with PUT and its lost reason", async () => {
    stubApi("get", "/crm/activities", []);
    stubApi("get", "/crm/opportunities", opportunities);
    const puts = stubApi("put", "/crm/opportunities/:id", {});
    const { user } = renderPage(<CrmPage />);
    await user.click(screen.getByRole("tab", { name: "فرصت‌های فروش" }));
    await user.click(await screen.findByRole("button", { name: /تور کیش/ }));
    const dialog = screen.getByRole("dialog", { name: "تور کیش" });
    await user.selectOptions(within(dialog).getByLabelText("مرحله"), "lost");
    await user.type(within(dialog).getByLabelText("دلیل عدم موفقیت"), "گران");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await screen.findByText("ذخیره شد");
    expect(puts[0].body).toEqual({ personId: "p1", title: "تور کیش", stage: "lost", amount: "10000000", expectedClose: null, lostReason: "گران" });
  });

  it("toggles the RFM segment filter with the same card", async () => {
    stubApi("get", "/crm/activities", []);
    stubApi("get", "/crm/rfm", {
      segments: [
        { key: "champions", title: "قهرمانان", count: 1, monetary: "9000000", advice: "پاداش بدهید" },
        { key: "lost", title: "ازدست‌رفته", count: 1, monetary: "100000", advice: "" },
      ],
      customers: [
        { personId: "p1", person: { displayName: "علی" }, segment: "champions", r: 5, f: 4, m: 5, recencyDays: 3, frequency: 9, monetary: "9000000" },
        { personId: "p2", person: { displayName: "مینا" }, segment: "lost", r: 1, f: 1, m: 1, recencyDays: 300, frequency: 1, monetary: "100000" },
      ],
    });
    const { user } = renderPage(<CrmPage />);
    await user.click(screen.getByRole("tab", { name: "تحلیل RFM" }));
    await screen.findByRole("link", { name: "مینا" });
    expect(screen.getByText("۵-۴-۵")).toBeInTheDocument();
    const card = screen.getByRole("button", { name: /قهرمانان/ });
    await user.click(card);
    expect(screen.queryByRole("link", { name: "مینا" })).toBeNull();
    expect(screen.getByRole("link", { name: "پیامک به این گروه" })).toHaveAttribute("href", "/crm/campaigns?segment=champions");
    await user.click(card);
    expect(screen.getByRole("link", { name: "مینا" })).toBeInTheDocument();
  });

  it("shows a failed tab with a retry", async () => {
    stubError("get", "/crm/activities", 500, { message: "خطای سرور" });
    renderPage(<CrmPage />);
    await screen.findByText("خطای سرور");
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});

describe("opportunity and activity bodies", () => {
  it.each([
    ["new", false, { personId: "p1", title: "الف", stage: "lost", amount: "0", expectedClose: null }],
    ["update", true, { personId: "p1", title: "الف", stage: "lost", amount: "0", expectedClose: null, lostReason: "گران" }],
  ])("%s", (_, update, body) => {
    expect(opportunityBody({ personId: "p1", title: " الف ", stage: "lost", amount: null, expectedClose: null, lostReason: "گران" }, update)).toEqual(body);
  });

  it.each([
    ["call", null],
    ["note", null],
    ["task", "2026-06-01"],
    ["meeting", "2026-06-01"],
  ])("a %s keeps its due date: %s", (kind, due) => {
    expect(activityBody({ personId: "p1", kind, subject: "s", body: "", dueAt: "2026-06-01" }).dueAt).toBe(due);
  });
});

describe("customer file", () => {
  function renderCustomer(survey: number | null) {
    nav.set("/crm/customer?id=p1");
    stubApi("get", "/persons/p1", { id: "p1", displayName: "علی رضایی", mobile: "09121234567", tags: ["vip", "کیش"], detailAccountId: "d1" });
    stubApi("get", "/crm/customers/p1", {
      points: 120,
      pointsValue: "1200000",
      wallet: "500000",
      gifts: [{ id: "g1", code: "1234567890123456", balance: "300000" }],
      survey: { avg: survey },
      history: [{ id: "h1", description: "اصلاح", points: -20 }],
    });
    stubApi("get", "/crm/activities", [activity({ id: "a1", doneAt: "2026-05-02T00:00:00Z" })]);
    stubApi("get", "/crm/opportunities", opportunities);
    return renderPage(<CustomerPage />);
  }

  it("without a customer in the address asks for no file, says so and leads back", async () => {
    nav.set("/crm/customer");
    const asked = stubApi("get", "/persons/:id", {});
    stubApi("get", "/crm/opportunities", opportunities);
    renderPage(<CustomerPage />);
    expect(await screen.findByText("مشتری انتخاب نشده")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "پیگیری، فرصت‌ها و RFM" })).toHaveAttribute("href", "/crm");
    expect(screen.queryByRole("status", { name: "در حال بارگذاری" })).toBeNull();
    expect(asked).toHaveLength(0);
  });

  it("shows the cards, the history and no survey answers", async () => {
    renderCustomer(null);
    await screen.findByText("نظری ثبت نشده");
    expect(screen.getByRole("heading", { name: "علی رضایی" }).parentElement).toHaveTextContent("09121234567، vip، کیش");
    expect(screen.getByText("****3456")).toBeInTheDocument();
    expect(screen.getByText("-۲۰").className).toMatch(/text-red/);
    expect(await screen.findByText("تماس پیگیری")).toBeInTheDocument();
    expect(screen.getByText("انجام شد")).toBeInTheDocument();
    expect(await screen.findByText("تور کیش")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "صورت‌حساب" })).toHaveAttribute("href", "/accounting/ledger?detailId=d1");
  });

  it("tops up the wallet with one key across a retry", async () => {
    stubTreasury([cashBox("c1", "صندوق اصلی")]);
    let fail = true;
    const posts = stubApi("post", "/crm/wallet/topup", () => {
      if (fail) {
        fail = false;
        return new Response(JSON.stringify({ message: "قطع ارتباط" }), { status: 503 });
      }
      return {};
    });
    const { user } = renderCustomer(4.25);
    await screen.findByText("۴٫۳ از ۵");
    await user.click(screen.getByRole("button", { name: "شارژ کیف پول" }));
    const dialog = await screen.findByRole("dialog", { name: "شارژ کیف پول" });
    await user.type(within(dialog).getByLabelText("مبلغ"), "200000");
    await waitFor(() => expect(screen.getByRole("option", { name: /صندوق اصلی/ })).toBeInTheDocument());
    await user.selectOptions(within(dialog).getByLabelText("صندوق"), "c1");
    await user.click(within(dialog).getByRole("button", { name: "دریافت و شارژ" }));
    await screen.findByText("قطع ارتباط");
    await user.click(within(dialog).getByRole("button", { name: "دریافت و شارژ" }));
    await screen.findByText("کیف پول شارژ شد");
    const [a, b] = posts.map((p) => p.body as Record<string, unknown>);
    expect(a).toMatchObject({ personId: "p1", lines: [{ method: "cash", amount: "200000", cashBoxId: "c1", bankAccountId: null }] });
    expect(a.opId).toBeTruthy();
    expect(b.opId).toBe(a.opId);
  });

  it("records a follow-up with Enter in its subject, and not while the subject is empty", async () => {
    const posts = stubApi("post", "/crm/activities", {});
    const { user } = renderCustomer(null);
    await user.click(await screen.findByRole("button", { name: "ثبت پیگیری" }));
    const dialog = await screen.findByRole("dialog", { name: "ثبت پیگیری" });
    const subject = within(dialog).getByLabelText("موضوع");
    await user.type(subject, "{Enter}");
    await new Promise((r) => setTimeout(r, 20));
    expect(posts).toHaveLength(0);
    await user.type(subject, "تماس تمدید{Enter}");
    await screen.findByText("ثبت شد");
    expect(posts[0].body).toEqual({ personId: "p1", kind: "call", subject: "تماس تمدید", body: "", dueAt: null });
    expect(screen.queryByRole("dialog", { name: "ثبت پیگیری" })).toBeNull();
  });

  it("grants negative points only with a description", async () => {
    const posts = stubApi("post", "/crm/loyalty/adjust", {});
    const { user } = renderCustomer(null);
    await user.click(await screen.findByRole("button", { name: "امتیاز هدیه/اصلاح" }));
    const dialog = await screen.findByRole("dialog", { name: "امتیاز هدیه یا اصلاح" });
    await user.type(within(dialog).getByLabelText("امتیاز (منفی برای کسر)"), "-۵");
    expect(within(dialog).getByRole("button", { name: "ثبت" })).toBeDisabled();
    await user.type(within(dialog).getByLabelText("شرح"), "اصلاح خطا");
    await user.selectOptions(within(dialog).getByLabelText("نوع"), "adjust");
    await user.click(within(dialog).getByRole("button", { name: "ثبت" }));
    await screen.findByText("ثبت شد");
    expect(posts[0].body).toEqual({ personId: "p1", points: -5, kind: "adjust", description: "اصلاح خطا" });
  });
});
