import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { REFUSAL_NOTICE, ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { JobsPage } from "./JobsPage";
import { jobCustomerName, readJobSettings, type JobCard } from "./model";

const modules = vi.hoisted(() => ({ enabled: [] as string[] }));
vi.mock("@/frame/menu", async (original) => ({
  ...(await original<typeof import("@/frame/menu")>()),
  isVerticalModuleEnabled: (id: string) => modules.enabled.includes(id),
}));

afterEach(() => {
  modules.enabled = [];
  vi.restoreAllMocks();
});

const CARD: JobCard = {
  id: "j-7",
  number: "7",
  subject: "پژو ۴۰۵",
  subjectKey: "12B345",
  km: 120000,
  problem: "صدای ترمز",
  person: { displayName: "رضا کریمی" },
  status: "open",
  stage: "پذیرش",
  next: "تعمیر",
  stages: ["پذیرش", "تعمیر", "آماده"],
  totals: { parts: "1500000", labor: "500000", total: "2000000" },
  lines: [
    { id: "l-1", kind: "part", name: "لنت جلو", qty: "1.5", unitPrice: "1000001", technician: "" },
    { id: "l-2", kind: "labor", name: "تعویض لنت", qty: "1", unitPrice: "500000", technician: "علی" },
  ],
  events: [{ createdAt: "2025-03-21T08:00:00Z", stage: "پذیرش", note: "با بیمه" }],
};

function stubPage({ settings = {}, cards = [CARD], card = CARD }: { settings?: object | null; cards?: JobCard[]; card?: JobCard } = {}) {
  // The later stub answers first: the card path would take "settings" for an id.
  stubApi("get", "/x/jobs/:id", card);
  stubApi("get", "/x/jobs/settings", settings);
  const lists = stubApi("get", "/x/jobs", cards);
  const reminders = stubApi("get", "/x/jobs/reminders", []);
  const commissions = stubApi("get", "/x/jobs/commissions", []);
  stubApi("get", "/persons", {
    items: [
      { id: "p-1", displayName: "رضا کریمی" },
      { id: "p-2", displayName: "علی تکنسین" },
    ],
    total: 2,
  });
  stubApi("get", "/items", { items: [{ id: "i-1", name: "لنت جلو", salePrice: "1000000" }], total: 1 });
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  return { lists, reminders, commissions };
}

const renderPage = (opts: Parameters<typeof renderWithProviders>[1] = {}) =>
  renderWithProviders(
    <ToastProvider>
      <JobsPage />
    </ToastProvider>,
    opts,
  );

async function openCard(user: ReturnType<typeof renderPage>["user"]) {
  await user.click(await screen.findByText("پژو ۴۰۵", { selector: "td div" }));
  return screen.findByRole("heading", { name: "کارت ۷ — پژو ۴۰۵" });
}

describe("job settings and names", () => {
  it.each<[unknown, { subjectLabel: string; plate: boolean; stages: string[] }]>([
    [null, { subjectLabel: "موضوع", plate: false, stages: [] }],
    [{ subjectLabel: "خودرو", intervalKm: 5000 }, { subjectLabel: "خودرو", plate: false, stages: [] }],
    [{ subjectLabel: " ", plate: "yes", stages: "x" }, { subjectLabel: "موضوع", plate: false, stages: [] }],
    [{ subjectLabel: "گوشی", plate: true, stages: ["پذیرش", 3, "آماده"] }, { subjectLabel: "گوشی", plate: true, stages: ["پذیرش", "آماده"] }],
  ])("reads %o leniently", (raw, expected) => {
    expect(readJobSettings(raw)).toEqual(expected);
  });

  it.each<[Partial<JobCard>, string]>([
    [{ customer: "مهدی", person: { displayName: "رضا" } }, "مهدی"],
    [{ customer: "", person: { displayName: "رضا" } }, "رضا"],
    [{ person: null }, ""],
  ])("names the customer of %o as %o", (job, name) => {
    expect(jobCustomerName(job)).toBe(name);
  });
});

describe("the card list", () => {
  it("heads with موضوع without settings, asks open cards, همه without status, and the search", async () => {
    const { lists } = stubPage({ settings: {} });
    const { user } = renderPage();
    expect(await screen.findByRole("heading", { name: "پذیرش و کارت کار موضوع" })).toBeInTheDocument();
    const row = (await screen.findByText("پژو ۴۰۵", { selector: "td div" })).closest("tr")!;
    expect(row.textContent).toContain("رضا کریمی");
    expect(within(row).getByText("پذیرش")).toBeInTheDocument();
    expect(lists[0].url.searchParams.get("status")).toBe("open");
    await user.selectOptions(screen.getByLabelText("وضعیت کارت‌ها"), "all");
    await waitFor(() => expect(lists).toHaveLength(2));
    expect(lists[1].url.searchParams.has("status")).toBe(false);
    await user.type(screen.getByLabelText("جستجوی کارت کار"), "پژو");
    await waitFor(() => expect(lists.at(-1)!.url.searchParams.get("search")).toBe("پژو"));
    expect(lists.at(-1)!.url.searchParams.has("status")).toBe(false);
  });

  it("shows a failed list as an error with a retry, not as no cards", async () => {
    stubPage();
    stubError("get", "/x/jobs", 500, { message: "سرویس در دسترس نیست" });
    const { user } = renderPage();
    expect(await screen.findByText("سرویس در دسترس نیست")).toBeInTheDocument();
    expect(screen.queryByText("کارت کاری نیست")).not.toBeInTheDocument();
    stubApi("get", "/x/jobs", []);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("کارت کاری نیست")).toBeInTheDocument();
  });
});

describe("intake", () => {
  it.each([
    { km: "", key: "", expected: { km: null } },
    { km: "۱۲۰۰۰", key: "۱۲ ب ۳۴۵", expected: { km: 12000, subjectKey: "۱۲ ب ۳۴۵" } },
  ])("sends km $km and key $key as the body says, then selects the new card", async ({ km, key, expected }) => {
    stubPage({ settings: { subjectLabel: "خودرو", plate: true } });
    const posts = stubApi("post", "/x/jobs", { id: "j-7", number: "7" });
    const { user } = renderPage();
    await screen.findByRole("heading", { name: "پذیرش و کارت کار خودرو" });
    await user.click(screen.getByRole("button", { name: "پذیرش جدید" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByLabelText("پلاک")).toHaveAttribute("placeholder", "۱۲ ب ۳۴۵ ایران ۶۷");
    await user.click(within(dialog).getByLabelText("مشتری پذیرش"));
    await user.click(await screen.findByRole("option", { name: /رضا کریمی/ }));
    await user.type(within(dialog).getByLabelText("شرح خودرو"), "پژو ۴۰۵");
    if (key) await user.type(within(dialog).getByLabelText("پلاک"), key);
    if (km) await user.type(within(dialog).getByLabelText("کیلومتر"), km);
    const save = within(dialog).getByRole("button", { name: "ثبت پذیرش" });
    await user.type(within(dialog).getByLabelText("شرح ایراد"), "x");
    expect(save).toBeDisabled();
    await user.type(within(dialog).getByLabelText("شرح ایراد"), "y");
    await user.click(save);
    await screen.findByText("کارت کار ۷ ثبت شد");
    expect(posts[0].body).toEqual({
      personId: "p-1",
      subject: "پژو ۴۰۵",
      problem: "xy",
      technicianId: null,
      estimate: null,
      ...expected,
    });
    expect(await screen.findByRole("heading", { name: "کارت ۷ — پژو ۴۰۵" })).toBeInTheDocument();
  });

  it("refuses a kilometre reading it cannot read", async () => {
    stubPage();
    const posts = stubApi("post", "/x/jobs", { id: "j-7", number: "7" });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "پذیرش جدید" }));
    const dialog = await screen.findByRole("dialog");
    await user.click(within(dialog).getByLabelText("مشتری پذیرش"));
    await user.click(await screen.findByRole("option", { name: /رضا کریمی/ }));
    await user.type(within(dialog).getByLabelText("شرح موضوع"), "گوشی");
    await user.type(within(dialog).getByLabelText("شرح ایراد"), "صفحه شکسته");
    await user.type(within(dialog).getByLabelText("کیلومتر"), "12a");
    expect(within(dialog).getByText("عدد نامعتبر: 12a")).toBeInTheDocument();
    expect(within(dialog).getByRole("button", { name: "ثبت پذیرش" })).toBeDisabled();
    expect(posts).toHaveLength(0);
  });
});

describe("a card", () => {
  it("shows the lines with their amounts and posts a chosen stage", async () => {
    stubPage();
    const stages = stubApi("post", "/x/jobs/:id/stage");
    const { user } = renderPage();
    const card = (await openCard(user)).closest("section")!;
    expect(within(card).getByTestId("job-summary").textContent).toBe("رضا کریمی، صدای ترمز، ۱۲۰۰۰۰ کیلومتر");
    const part = within(card).getByText("لنت جلو").closest("tr")!;
    expect(part.textContent).toContain("۱٫۵");
    expect(part.textContent).toContain("۱٬۵۰۰٬۰۰۱");
    expect(within(card).getByText("اجرت: تعویض لنت")).toBeInTheDocument();
    expect(within(card).getByRole("button", { name: "پذیرش" })).toBeDisabled();
    await user.click(within(card).getByRole("button", { name: "آماده" }));
    await waitFor(() => expect(stages[0]?.body).toEqual({ stage: "آماده" }));
    expect(stages[0].url.pathname).toMatch(/\/x\/jobs\/j-7\/stage$/);
  });

  it.each<[string, number | null | "refused"]>([
    ["", null],
    ["12.5", 1250],
    ["۱۲٫۵", 1250],
    ["12,5", "refused"],
  ])("a labour line with commission %o sends %o", async (percent, bp) => {
    stubPage();
    const posts = stubApi("post", "/x/jobs/:id/lines");
    const { user } = renderPage();
    const card = (await openCard(user)).closest("section")!;
    await user.type(within(card).getByLabelText("شرح اجرت"), "سرویس ترمز");
    await user.type(within(card).getByLabelText("مبلغ اجرت"), "800000");
    if (percent) await user.type(within(card).getByLabelText("درصد پورسانت"), percent);
    const add = within(card).getByRole("button", { name: "افزودن اجرت" });
    if (bp === "refused") {
      expect(add).toBeDisabled();
      return;
    }
    await user.click(add);
    await waitFor(() => expect(posts).toHaveLength(1));
    expect(posts[0].body).toEqual({
      kind: "labor",
      description: "سرویس ترمز",
      qty: "1",
      unitPrice: "800000",
      technicianId: null,
      commissionBp: bp,
    });
    await waitFor(() => expect(within(card).getByLabelText("شرح اجرت")).toHaveValue(""));
    expect(within(card).getByLabelText("درصد پورسانت")).toHaveValue(percent.replace(/(\d)\.(\d)/g, "$1٫$2")); // the box draws "." between digits as "٫"
  });

  it("adds a part with its typed quantity and resets the row", async () => {
    stubPage();
    const posts = stubApi("post", "/x/jobs/:id/lines");
    const { user } = renderPage();
    const card = (await openCard(user)).closest("section")!;
    const add = within(card).getByRole("button", { name: "افزودن" });
    expect(add).toBeDisabled();
    await user.click(within(card).getByLabelText("قطعه مصرفی"));
    await user.click(await screen.findByRole("option", { name: /لنت جلو/ }));
    await user.clear(within(card).getByLabelText("تعداد قطعه"));
    await user.type(within(card).getByLabelText("تعداد قطعه"), "۲٫۵");
    await user.click(add);
    await waitFor(() => expect(posts[0]?.body).toEqual({ kind: "part", itemId: "i-1", qty: "2.5" }));
    await waitFor(() => expect(within(card).getByLabelText("تعداد قطعه")).toHaveValue("1"));
  });

  it.each([
    ["درصد پورسانت", "افزودن اجرت", "افزودن"],
    ["تعداد قطعه", "افزودن", "افزودن اجرت"],
  ])("a refused %o shuts %o only: %o and the delivery stay open", async (box, shut, other) => {
    stubPage();
    const { user } = renderPage();
    const card = (await openCard(user)).closest("section")!;
    await user.click(within(card).getByLabelText("قطعه مصرفی"));
    await user.click(await screen.findByRole("option", { name: /لنت جلو/ }));
    await user.type(within(card).getByLabelText("شرح اجرت"), "سرویس ترمز");
    await user.type(within(card).getByLabelText("مبلغ اجرت"), "800000");
    await user.type(within(card).getByLabelText(box), "12a");
    expect(within(card).getByRole("button", { name: shut })).toBeDisabled();
    expect(within(card).getByRole("button", { name: other })).toBeEnabled();
    expect(within(card).getAllByText(REFUSAL_NOTICE)).toHaveLength(1);
    await user.click(within(card).getByRole("button", { name: "تحویل و صدور فاکتور" }));
    expect(await screen.findByText("تحویل کارت ۷")).toBeInTheDocument();
  });

  it("cannot deliver a card without lines", async () => {
    stubPage({ card: { ...CARD, lines: [], totals: { parts: "0", labor: "0", total: "0" } } });
    const { user } = renderPage();
    const card = (await openCard(user)).closest("section")!;
    expect(within(card).getByRole("button", { name: "تحویل و صدور فاکتور" })).toBeDisabled();
  });

  it("shows a total the service sends unreadable as an error and does not deliver at 0", async () => {
    stubPage({ card: { ...CARD, totals: { parts: "1500000", labor: "500000", total: "2,000,000" } } });
    const { user } = renderPage();
    const card = (await openCard(user)).closest("section")!;
    expect(within(card).getByRole("alert")).toHaveTextContent("جمع این کارت از سرویس خوانا نیست");
    expect(within(card).getByRole("button", { name: "تحویل و صدور فاکتور" })).toBeDisabled();
  });

  it("delivers against payment and retries with the same key", async () => {
    stubPage();
    const failed = stubError("post", "/x/jobs/:id/deliver", 500, { message: "خطای سرور" });
    const { user } = renderPage();
    const card = (await openCard(user)).closest("section")!;
    await user.click(within(card).getByRole("button", { name: "تحویل و صدور فاکتور" }));
    expect(await screen.findByText("تحویل کارت ۷")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("خطای سرور");
    const done = stubApi("post", "/x/jobs/:id/deliver", { invoice: { number: "1024" } });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("تحویل شد؛ فاکتور ۱۰۲۴");
    const first = failed[0].body as { payments: unknown; opId: string };
    expect(first).toEqual({ payments: [expect.objectContaining({ method: "cash", amount: "2000000" })], opId: expect.any(String) });
    expect(done[0].body).toEqual(first);
  });

  it("deletes a line only when confirmed", async () => {
    stubPage();
    const deletes = stubApi("delete", "/x/jobs/:id/lines/:lineId");
    const confirm = vi.spyOn(window, "confirm").mockReturnValue(false);
    const { user } = renderPage();
    const card = (await openCard(user)).closest("section")!;
    await user.click(within(card).getByRole("button", { name: "حذف لنت جلو" }));
    expect(deletes).toHaveLength(0);
    confirm.mockReturnValue(true);
    await user.click(within(card).getByRole("button", { name: "حذف لنت جلو" }));
    await waitFor(() => expect(deletes[0]?.url.pathname).toMatch(/\/x\/jobs\/j-7\/lines\/l-1$/));
  });

  it("keeps a delivered card read-only", async () => {
    stubPage({ card: { ...CARD, status: "delivered" } });
    const { user } = renderPage();
    const card = (await openCard(user)).closest("section")!;
    expect(within(card).queryByRole("button", { name: "تحویل و صدور فاکتور" })).not.toBeInTheDocument();
    expect(within(card).queryByRole("button", { name: "آماده" })).not.toBeInTheDocument();
    expect(within(card).queryByLabelText("شرح اجرت")).not.toBeInTheDocument();
  });
});

describe("the device lock code", () => {
  it("is not offered without the repair-secrets module", async () => {
    stubPage();
    const secrets = stubApi("get", "/mobile/repair/:id/secret", { exists: false, kind: null });
    const { user } = renderPage();
    await openCard(user);
    expect(screen.queryByLabelText("رمز دستگاه")).not.toBeInTheDocument();
    expect(secrets).toHaveLength(0);
  });

  it("stores a code, clears the box, and reveals a stored one to a manager", async () => {
    modules.enabled = ["repair-secrets"];
    stubPage();
    stubApi("get", "/mobile/repair/:id/secret", { exists: true, kind: "pattern" });
    const puts = stubApi("put", "/mobile/repair/:id/secret");
    stubApi("post", "/mobile/repair/:id/secret/reveal", { value: "1-5-9" });
    const { user } = renderPage();
    await openCard(user);
    expect(await screen.findByText("ثبت شده (الگو (ترتیب نقاط ۱ تا ۹))")).toBeInTheDocument();
    const box = screen.getByLabelText("رمز دستگاه");
    expect(box).toHaveAttribute("type", "password");
    expect(box).toHaveAttribute("autocomplete", "off");
    await user.selectOptions(screen.getByLabelText("نوع رمز دستگاه"), "pin");
    await user.type(box, "4321");
    await user.click(screen.getByRole("button", { name: "جایگزینی" }));
    await screen.findByText("رمز دستگاه رمزنگاری و ذخیره شد");
    expect(puts[0].body).toEqual({ kind: "pin", value: "4321" });
    expect(box).toHaveValue("");
    await user.click(screen.getByRole("button", { name: "نمایش (ثبت در لاگ)" }));
    expect((await screen.findByTestId("revealed-code")).textContent).toBe("۱-۵-۹");
  });

  it("offers no reveal without the item manager's right", async () => {
    modules.enabled = ["repair-secrets"];
    stubPage();
    stubApi("get", "/mobile/repair/:id/secret", { exists: true, kind: "pin" });
    const { user } = renderPage({ tenant: testTenantContext({ me: { permissions: ["reports.sales"], mode: "accountant", role: "کاربر" } }) });
    await openCard(user);
    expect(await screen.findByText("ثبت شده (پین عددی)")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: /نمایش/ })).not.toBeInTheDocument();
  });
});

describe("reminders and commissions", () => {
  it("sends reminders while one is pending and hides the button once all were sent", async () => {
    const { reminders } = stubPage();
    const due = {
      id: "r1",
      subject: "پژو ۴۰۵",
      subjectKey: "12B345",
      person: { displayName: "رضا کریمی" },
      nextDueDate: "2025-04-01",
      nextDueKm: 130000,
      remindedAt: null,
    };
    stubApi("get", "/x/jobs/reminders", [due]);
    const sends = stubApi("post", "/x/jobs/reminders/send", { sent: 1 });
    const { user } = renderPage();
    expect(await screen.findByText(/۱۳۰۰۰۰ کیلومتر/)).toBeInTheDocument();
    stubApi("get", "/x/jobs/reminders", [{ ...due, remindedAt: "2025-03-25T10:00:00Z" }]);
    await user.click(screen.getByRole("button", { name: "ارسال پیامک یادآور" }));
    await screen.findByText("۱ یادآور ارسال شد");
    expect(sends[0].body).toEqual({ days: 14 });
    expect(await screen.findByText("یادآوری شد")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "ارسال پیامک یادآور" })).not.toBeInTheDocument();
    expect(reminders).toHaveLength(0);
  });

  it.each<[string, Record<string, unknown>, string]>([
    ["due by distance, the date empty", { nextDueDate: "", nextDueKm: 130000 }, "پژو ۴۰۵ 12B345 — رضا کریمی / ۱۳۰۰۰۰ کیلومتر"],
    ["due by distance, the date null", { nextDueDate: null, nextDueKm: "130000" }, "پژو ۴۰۵ 12B345 — رضا کریمی / ۱۳۰۰۰۰ کیلومتر"],
    ["due by date, the distance left out", { nextDueDate: "2025-04-01" }, "پژو ۴۰۵ 12B345 — رضا کریمی — ۱۴۰۴/۰۱/۱۲"],
    ["due by date, the distance empty", { nextDueDate: "2025-04-01", nextDueKm: "" }, "پژو ۴۰۵ 12B345 — رضا کریمی — ۱۴۰۴/۰۱/۱۲"],
  ])("lists a reminder %s beside the others", async (_name, due, text) => {
    stubPage();
    const other = { id: "r2", subject: "سمند", subjectKey: "", person: { displayName: "مینا" }, nextDueDate: "2025-04-02", nextDueKm: null, remindedAt: null };
    stubApi("get", "/x/jobs/reminders", [{ id: "r1", subject: "پژو ۴۰۵", subjectKey: "12B345", person: { displayName: "رضا کریمی" }, remindedAt: null, ...due }, other]);
    renderPage();
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(screen.getByText("سمند — مینا — ۱۴۰۴/۰۱/۱۳")).toBeInTheDocument();
    expect(screen.queryByText("پاسخ سرور قابل خواندن نیست")).toBeNull();
  });

  it("shows the commission card only with the sales reports right", async () => {
    const { commissions } = stubPage();
    renderPage({ tenant: testTenantContext({ me: { permissions: ["inventory.items.manage"], mode: "accountant", role: "کاربر" } }) });
    await screen.findByText("سرویسی نزدیک نیست");
    expect(screen.queryByText("پورسانت تکنسین‌ها (ماه جاری)")).not.toBeInTheDocument();
    expect(commissions).toHaveLength(0);
  });
});

describe("answers missing what the page draws", () => {
  it.each<[string, { cards?: JobCard[]; card?: JobCard }, boolean]>([
    ["a listed card without its number", { cards: [{ ...CARD, number: undefined } as unknown as JobCard] }, false],
    ["the opened card without its subject", { card: { ...CARD, subject: undefined } as unknown as JobCard }, true],
  ])("%s shows the error with its retry, never «undefined»", async (_case, stubs, open) => {
    stubPage(stubs);
    const { user } = renderPage();
    if (open) await user.click(await screen.findByText("پژو ۴۰۵", { selector: "td div" }));
    expect(await screen.findByText("پاسخ سرور قابل خواندن نیست")).toBeInTheDocument();
    expect(screen.getAllByRole("button", { name: "تلاش دوباره" }).length).toBeGreaterThan(0);
    expect(document.body.textContent).not.toMatch(/undefined|NaN/);
  });
});
