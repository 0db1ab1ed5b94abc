import { describe, expect, it, vi, beforeEach } from "vitest";
import { renderHook, screen, waitFor, within } from "@testing-library/react";
import { QueryClientProvider } from "@tanstack/react-query";
import type { ReactNode } from "react";
import { SessionProvider } from "@/frame/session";
import { ToastProvider, todayIso } from "@/frame/ui";
import {
  makeTestQueryClient,
  renderWithProviders,
  seedSession,
  stubApi,
  stubError,
  TEST_TENANT_ID,
  testTenantContext,
} from "@/test";
import { promotionRow } from "@/test/fixtures/promotions";
import { DRAFT_PREFIX, RESTORED_NOTICE } from "@/frame/drafts";
import { tenantQueryKey } from "@/frame/session";
import { PromotionsPage, useActivePromotions, type PromotionRow } from "./index";

// The edition's module list, switchable per test.
const edition = vi.hoisted(() => ({ promotions: true }));
vi.mock("@/framework/edition", async (importOriginal) => {
  const real = await importOriginal<typeof import("@/framework/edition")>();
  return {
    ...real,
    EDITION: {
      ...real.EDITION,
      get modules() {
        const rest = real.EDITION.modules.filter((m) => m !== "promotions");
        return edition.promotions ? [...rest, "promotions"] : rest;
      },
    },
  };
});

beforeEach(() => {
  edition.promotions = true;
});

function row(overrides: Partial<PromotionRow> = {}): PromotionRow {
  return promotionRow({ id: "p-1", name: "تخفیف لبنیات", items: [], percentBp: 1000, ...overrides });
}

function renderPage(permissions = ["*"]) {
  return renderWithProviders(
    <ToastProvider>
      <PromotionsPage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions, mode: "accountant", role: "مدیر" } }) },
  );
}

const noReport = () => stubApi("get", "/promotions/report", []);
const cells = (name: string) => within(screen.getByText(name).closest("tr")!).getAllByRole("cell").map((c) => c.textContent);

describe("promotions list", () => {
  it("shows a failed list as an error with retry, not as the empty list", async () => {
    noReport();
    stubError("get", "/promotions", 500, { message: "سرویس در دسترس نیست" });
    const { user } = renderPage();
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent("سرویس در دسترس نیست");
    expect(screen.queryByText("جشنواره‌ای تعریف نشده")).not.toBeInTheDocument();

    const calls = stubApi("get", "/promotions", []);
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("جشنواره‌ای تعریف نشده")).toBeInTheDocument();
    expect(calls).toHaveLength(1);
  });

  it("shows the empty state with its own new-promotion button", async () => {
    noReport();
    stubApi("get", "/promotions", []);
    const { user } = renderPage();
    expect(await screen.findByText("جشنواره‌ای تعریف نشده")).toBeInTheDocument();
    const buttons = screen.getAllByRole("button", { name: "جشنواره جدید" });
    expect(buttons).toHaveLength(2);
    await user.click(buttons[1]);
    expect(await screen.findByRole("dialog", { name: "جشنواره جدید" })).toBeInTheDocument();
  });

  it("lays out the discount, time and status of each kind", async () => {
    noReport();
    stubApi("get", "/promotions", [
      row({ id: "a", name: "درصدی", percentBp: 1050, membersOnly: true }),
      row({ id: "b", name: "مبلغی", kind: "amount", percentBp: null, amount: "25000", isActive: false }),
      row({ id: "c", name: "دو بخر", kind: "bxgy", percentBp: null, buyQty: 2, getQty: 1, endsOn: "2000-01-01" }),
      row({
        id: "d",
        name: "پلکانی",
        kind: "tiered",
        percentBp: null,
        tiers: [
          { minQty: 10, percentBp: 300 },
          { minQty: 20, percentBp: 550 },
        ],
        startsOn: "2025-03-21",
        endsOn: "2025-04-20",
        weekdays: [4, 6],
        fromMinute: 480,
        toMinute: 1290,
      }),
      row({ id: "e", name: "سبد درصدی", kind: "basket", percentBp: 500, minTotal: "3000000" }),
      row({ id: "f", name: "سبد مبلغی", kind: "basket", percentBp: null, amount: "2000000", fromMinute: 480 }),
    ]);
    renderPage();
    await screen.findByText("درصدی");

    expect(cells("درصدی")).toEqual(["درصدیاعضا", "درصد تخفیف", "۱۰٫۵٪", "همیشه", "در حال اجرا"]);
    expect(cells("مبلغی")).toEqual(["مبلغی", "مبلغ تخفیف هر عدد", "۲۵٬۰۰۰", "همیشه", "غیرفعال"]);
    expect(cells("دو بخر")).toEqual(["دو بخر", "N بخر M ببر", "۲ بخر ۱ ببر", "تا ۱۳۷۸/۱۰/۱۱", "خارج از زمان"]);
    expect(cells("پلکانی")[2]).toBe("۱۰+: ۳٪، ۲۰+: ۵٫۵٪");
    expect(cells("پلکانی")[3]).toBe("۱۴۰۴/۰۱/۰۱ تا ۱۴۰۴/۰۱/۳۱، شنبه، پنجشنبه، ۰۸:۰۰–۲۱:۳۰");
    expect(cells("پلکانی")[4]).toBe("خارج از زمان");
    expect(cells("سبد درصدی")[2]).toBe("۵٪ سبد");
    // Only one end of the window: no time shown (the engine ignores it).
    expect(cells("سبد مبلغی").slice(2, 4)).toEqual(["۲٬۰۰۰٬۰۰۰", "همیشه"]);
  });
});

describe("promotions stored so that they never apply", () => {
  it("are not listed as running: the status says why, and a missing percentage is no «۰٪»", async () => {
    noReport();
    stubApi("get", "/promotions", [
      row({ id: "a", name: "بی‌درصد", percentBp: null }),
      row({ id: "b", name: "بخر هیچ", kind: "bxgy", percentBp: null, buyQty: 0, getQty: 1 }),
      row({ id: "c", name: "بی‌کالا", allItems: false }),
      row({ id: "d", name: "بی‌مبلغ", kind: "amount", percentBp: null, amount: null }),
      row({ id: "e", name: "خاموش", percentBp: null, isActive: false }),
    ]);
    renderPage();
    await screen.findByText("بی‌درصد");
    expect(cells("بی‌درصد").slice(2)).toEqual(["—", "همیشه", "اعمال نمی‌شوددرصد تخفیف ندارد"]);
    expect(cells("بخر هیچ")[4]).toBe("اعمال نمی‌شودتعداد «بخر» یا «ببر» کمتر از یک است");
    expect(cells("بی‌کالا")[4]).toBe("اعمال نمی‌شودکالا یا گروهی ندارد");
    expect(cells("بی‌مبلغ").slice(2)).toEqual(["—", "همیشه", "اعمال نمی‌شودمبلغ تخفیف ندارد"]);
    expect(cells("خاموش")[4]).toBe("غیرفعال");
    expect(screen.queryByText("در حال اجرا")).toBeNull();
  });
});

describe("a stored promotion missing members the list does not check", () => {
  it("opens in the editor with an empty name", async () => {
    noReport();
    stubApi("get", "/item-categories", []);
    const bare = row({ id: "x" }) as Partial<PromotionRow>;
    delete bare.name;
    stubApi("get", "/promotions", [bare]);
    const { user } = renderPage();
    await user.click(await screen.findByText("۱۰٪"));
    const dialog = await screen.findByRole("dialog", { name: "ویرایش جشنواره" });
    expect(within(dialog).getByLabelText("نام (روی رسید چاپ می‌شود)")).toHaveValue("");
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();
  });
});

describe("promotion editor", () => {
  async function openNew() {
    noReport();
    stubApi("get", "/item-categories", [
      { id: "cat-1", name: "لبنیات" },
      { id: "cat-2", name: "نوشیدنی" },
    ]);
    stubApi("get", "/promotions", []);
    const saved = stubApi("post", "/promotions", { id: "new" });
    const rendered = renderPage();
    await screen.findByText("جشنواره‌ای تعریف نشده");
    await rendered.user.click(screen.getAllByRole("button", { name: "جشنواره جدید" })[0]);
    const dialog = await screen.findByRole("dialog", { name: "جشنواره جدید" });
    await rendered.user.type(within(dialog).getByLabelText("نام (روی رسید چاپ می‌شود)"), "جشنواره تست");
    return { ...rendered, dialog, saved };
  }

  type Fill = (d: HTMLElement, user: Awaited<ReturnType<typeof openNew>>["user"]) => Promise<void>;
  const kind = (k: string): Fill => async (d, user) => {
    await user.selectOptions(within(d).getByLabelText("نوع"), k);
  };
  const type = (label: string, text: string): Fill => async (d, user) => {
    const box = within(d).getByLabelText(label);
    await user.clear(box);
    await user.type(box, text);
  };

  it.each<[string, Fill[], Record<string, unknown>]>([
    [
      "percent with Persian digits and a decimal sign",
      [type("درصد تخفیف", "۱۲٫۵")],
      { kind: "percent", percentBp: 1250, amount: null, buyQty: null, getQty: null, tiers: [], minTotal: null },
    ],
    [
      "amount off each unit typed in Persian digits",
      [kind("amount"), type("مبلغ تخفیف هر عدد", "۱۵۰۰۰")],
      { kind: "amount", percentBp: null, amount: "15000", minTotal: null },
    ],
    [
      "basket with a percentage sends no amount",
      [kind("basket"), type("درصد تخفیف سبد (یا مبلغ در کادر بعد)", "5"), type("مبلغ تخفیف سبد", "100000"), type("حداقل مبلغ خرید", "۳۰۰۰۰۰۰")],
      { kind: "basket", percentBp: 500, amount: null, minTotal: "3000000" },
    ],
    [
      "basket without a percentage sends the amount",
      [kind("basket"), type("مبلغ تخفیف سبد", "200000"), type("حداقل مبلغ خرید", "3000000")],
      { kind: "basket", percentBp: null, amount: "200000", minTotal: "3000000" },
    ],
    [
      "buy N get M",
      [kind("bxgy"), type("بخر", "۳"), type("ببر", "1")],
      { kind: "bxgy", buyQty: 3, getQty: 1, percentBp: null, amount: null, tiers: [] },
    ],
    [
      "a daily window",
      [type("درصد تخفیف", "10"), type("از ساعت", "08:30"), type("تا ساعت", "۱۲:۰۰")],
      { fromMinute: 510, toMinute: 720 },
    ],
  ])("sends %s", async (_name, fills, expected) => {
    const { dialog, user, saved } = await openNew();
    await user.click(within(dialog).getByLabelText("همه کالاها"));
    for (const fill of fills) await fill(dialog, user);
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(saved).toHaveLength(1));
    expect(saved[0].body).toMatchObject({
      name: "جشنواره تست",
      priority: 0,
      isActive: true,
      membersOnly: false,
      startsOn: todayIso(),
      endsOn: null,
      weekdays: [],
      allItems: true,
      itemIds: [],
      categoryIds: [],
      ...expected,
    });
    expect(await screen.findByText("جشنواره ذخیره شد")).toBeInTheDocument();
  });

  it("drops half-filled tiers and keeps at least one tier row", async () => {
    const { dialog, user, saved } = await openNew();
    await user.selectOptions(within(dialog).getByLabelText("نوع"), "tiered");
    await user.click(within(dialog).getByLabelText("همه کالاها"));
    await user.click(within(dialog).getByRole("button", { name: "پله" }));
    const mins = within(dialog).getAllByLabelText("حداقل مقدار");
    await user.type(mins[2], "50");
    const deletes = within(dialog).getAllByRole("button", { name: "حذف پله" });
    await user.click(deletes[0]);
    await user.click(within(dialog).getAllByRole("button", { name: "حذف پله" })[0]);
    await user.click(within(dialog).getAllByRole("button", { name: "حذف پله" })[0]);
    // One tier left (the half-filled one); it cannot be removed.
    expect(within(dialog).getAllByRole("button", { name: "حذف پله" })).toHaveLength(1);
    expect(within(dialog).getByRole("button", { name: "حذف پله" })).toBeDisabled();
    await user.click(within(dialog).getByRole("button", { name: "پله" }));
    const [, min2] = within(dialog).getAllByLabelText("حداقل مقدار");
    const [, pct2] = within(dialog).getAllByLabelText("درصد");
    await user.type(min2, "۱۲");
    await user.type(pct2, "7.5");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(saved).toHaveLength(1));
    expect(saved[0].body).toMatchObject({ kind: "tiered", tiers: [{ minQty: 12, percentBp: 750 }] });
  });

  it("adds each item and category once", async () => {
    const items = stubApi("get", "/items", { items: [{ id: "i-1", code: "A1", name: "شیر" }], total: 1 });
    const { dialog, user, saved } = await openNew();
    for (let n = 0; n < 2; n++) {
      await user.click(within(dialog).getByRole("combobox", { name: "افزودن کالا" }));
      await user.keyboard("شیر");
      await user.click(await screen.findByRole("option", { name: /شیر/ }));
    }
    expect(items.at(-1)!.url.searchParams.get("take")).toBe("20");
    const category = within(dialog).getByLabelText("افزودن گروه کالا");
    await waitFor(() => expect(within(category).getByRole("option", { name: "لبنیات" })).toBeInTheDocument());
    await user.selectOptions(category, "cat-1");
    await user.selectOptions(category, "cat-1");
    expect(within(dialog).getAllByText("شیر")).toHaveLength(1);
    expect(within(dialog).getByText("گروه لبنیات")).toBeInTheDocument();
    await user.type(within(dialog).getByLabelText("درصد تخفیف"), "10");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(saved).toHaveLength(1));
    expect(saved[0].body).toMatchObject({ itemIds: ["i-1"], categoryIds: ["cat-1"] });
  });

  it("a new promotion closed without saving comes back when opened again, and goes once it is saved", async () => {
    stubApi("get", "/items", { items: [{ id: "i-1", code: "A1", name: "شیر" }], total: 1 });
    const { dialog, user, saved } = await openNew();
    await user.selectOptions(within(dialog).getByLabelText("نوع"), "amount");
    await user.type(within(dialog).getByLabelText("مبلغ تخفیف هر عدد"), "15000");
    await user.click(within(dialog).getByRole("combobox", { name: "افزودن کالا" }));
    await user.keyboard("شیر");
    await user.click(await screen.findByRole("option", { name: /شیر/ }));
    await waitFor(() => expect(Object.keys(localStorage).some((k) => k.startsWith(DRAFT_PREFIX))).toBe(true));
    await user.click(within(dialog).getByRole("button", { name: "انصراف" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());

    await user.click(screen.getAllByRole("button", { name: "جشنواره جدید" })[0]);
    const again = await screen.findByRole("dialog", { name: "جشنواره جدید" });
    expect(within(again).getByText(RESTORED_NOTICE)).toBeInTheDocument();
    expect(within(again).getByLabelText("نام (روی رسید چاپ می‌شود)")).toHaveValue("جشنواره تست");
    expect(within(again).getByLabelText("مبلغ تخفیف هر عدد")).toHaveValue("15٬000");
    expect(within(again).getByText("شیر")).toBeInTheDocument();
    expect(saved).toHaveLength(0);
    await user.click(within(again).getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(saved).toHaveLength(1));
    expect(saved[0].body).toMatchObject({ name: "جشنواره تست", kind: "amount", amount: "15000", itemIds: ["i-1"] });
    expect(Object.keys(localStorage).filter((k) => k.startsWith(DRAFT_PREFIX))).toEqual([]);
  });

  it("keeps save disabled for a name under two letters and refuses an unreadable number", async () => {
    const { dialog, user, saved } = await openNew();
    const name = within(dialog).getByLabelText("نام (روی رسید چاپ می‌شود)");
    await user.clear(name);
    await user.type(name, " ا ");
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();
    await user.type(name, "ب");
    await user.type(within(dialog).getByLabelText("درصد تخفیف"), "ده");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    expect(await screen.findByText(/عدد نامعتبر: ده/)).toBeInTheDocument();
    expect(saved).toHaveLength(0);
    expect(screen.getByRole("dialog", { name: "جشنواره جدید" })).toBeInTheDocument();
  });

  it("loads a row into the form, saves it back with PUT and reloads the list", async () => {
    noReport();
    stubApi("get", "/item-categories", [{ id: "cat-1", name: "لبنیات" }]);
    const list = stubApi("get", "/promotions", [
      row({
        id: "p-9",
        name: "شیر ۲ بخر ۱ ببر",
        kind: "bxgy",
        percentBp: null,
        buyQty: 2,
        getQty: 1,
        allItems: false,
        itemIds: ["i-1"],
        items: [{ id: "i-1", name: "شیر پرچرب" }],
        categoryIds: ["cat-1"],
        startsOn: "2025-03-21",
        weekdays: [5],
        fromMinute: 480,
        toMinute: 1320,
        priority: 3,
        membersOnly: true,
      }),
    ]);
    const put = stubApi("put", "/promotions/p-9", { id: "p-9" });
    const { user, queryClient } = renderPage();
    // The point of sale's copy must be reloaded too.
    queryClient.setQueryData(["promotions-active"], []);
    await user.click(await screen.findByText("شیر ۲ بخر ۱ ببر"));
    const dialog = await screen.findByRole("dialog", { name: "ویرایش جشنواره" });
    expect(within(dialog).getByLabelText("از ساعت")).toHaveValue("۰۸:۰۰");
    expect(within(dialog).getByText("شیر پرچرب")).toBeInTheDocument();
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(put).toHaveLength(1));
    expect(put[0].body).toEqual({
      name: "شیر ۲ بخر ۱ ببر",
      kind: "bxgy",
      priority: 3,
      isActive: true,
      membersOnly: true,
      startsOn: "2025-03-21",
      endsOn: null,
      weekdays: [5],
      fromMinute: 480,
      toMinute: 1320,
      allItems: false,
      itemIds: ["i-1"],
      categoryIds: ["cat-1"],
      percentBp: null,
      amount: null,
      buyQty: 2,
      getQty: 1,
      tiers: [],
      minTotal: null,
    });
    await waitFor(() => expect(screen.queryByRole("dialog")).not.toBeInTheDocument());
    await waitFor(() => expect(list).toHaveLength(2));
    expect(queryClient.getQueryState(["promotions-active"])?.isInvalidated).toBe(true);
  });

  it.each<[string, Fill[], string, string]>([
    ["an emptied «بخر»", [kind("bxgy"), type("بخر", " ")], "«بخر» و «ببر» دست‌کم یک است", "بخر"],
    ["a percent rule with no percentage", [], "«درصد تخفیف» باید بیشتر از صفر باشد", "درصد تخفیف"],
    ["a percentage of zero", [type("درصد تخفیف", "۰")], "«درصد تخفیف» باید بیشتر از صفر باشد", "درصد تخفیف"],
    ["an amount rule with no amount", [kind("amount")], "«مبلغ تخفیف هر عدد» باید بیشتر از صفر باشد", "مبلغ تخفیف هر عدد"],
    ["a basket with neither percentage nor amount", [kind("basket")], "درصد یا مبلغ تخفیف سبد را بیشتر از صفر وارد کنید", "درصد تخفیف سبد (یا مبلغ در کادر بعد)"],
    ["a window with only its start", [type("درصد تخفیف", "10"), type("از ساعت", "08:30")], "برای ذخیره، «تا ساعت» را پر کنید", "تا ساعت"],
    ["a window with only its end", [type("درصد تخفیف", "10"), type("تا ساعت", "12:00")], "برای ذخیره، «از ساعت» را پر کنید", "از ساعت"],
  ])("refuses to save %s, says why beside the action and takes Enter to the box", async (_name, fills, why, box) => {
    const { dialog, user, saved } = await openNew();
    await user.click(within(dialog).getByLabelText("همه کالاها"));
    for (const fill of fills) await fill(dialog, user);
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();
    expect(within(dialog).getByText(why)).toBeInTheDocument();
    await user.type(within(dialog).getByLabelText("نام (روی رسید چاپ می‌شود)"), "{Enter}");
    expect(within(dialog).getByLabelText(box)).toHaveFocus();
    expect(saved).toHaveLength(0);
  });

  it("refuses a rule on items that covers none, and saves a switched-off rule as it is", async () => {
    const { dialog, user, saved } = await openNew();
    await user.type(within(dialog).getByLabelText("درصد تخفیف"), "10");
    expect(within(dialog).getByText("کالا یا گروه کالا را بیفزایید یا «همه کالاها» را بزنید")).toBeInTheDocument();
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();
    await user.clear(within(dialog).getByLabelText("درصد تخفیف"));
    await user.click(within(dialog).getByLabelText("فعال"));
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(saved).toHaveLength(1));
    expect(saved[0].body).toMatchObject({ isActive: false, percentBp: null, allItems: false, itemIds: [] });
  });

  it("shows a refused save as an error notice and keeps the dialog", async () => {
    const { dialog, user } = await openNew();
    await user.click(within(dialog).getByLabelText("همه کالاها"));
    await user.type(within(dialog).getByLabelText("درصد تخفیف"), "10");
    stubError("post", "/promotions", 422, { message: "نام تکراری است" });
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    expect(await screen.findByText("نام تکراری است")).toBeInTheDocument();
    expect(screen.getByRole("dialog", { name: "جشنواره جدید" })).toBeInTheDocument();
  });
});

describe("promotions report", () => {
  it("asks for today's period and lays out the rows", async () => {
    stubApi("get", "/promotions", []);
    const report = stubApi("get", "/promotions/report", [
      { id: "p-1", name: "تخفیف لبنیات", invoices: 12, sales: "4500000", discount: "450000" },
    ]);
    renderPage();
    expect(await screen.findByText("تخفیف لبنیات")).toBeInTheDocument();
    expect(report[0].url.searchParams.get("from")).toBe(todayIso());
    expect(report[0].url.searchParams.get("to")).toBe(todayIso());
    expect(cells("تخفیف لبنیات")).toEqual(["تخفیف لبنیات", "۱۲", "۴٬۵۰۰٬۰۰۰", "۴۵۰٬۰۰۰"]);
  });

  it("tells an empty period from a failed one", async () => {
    stubApi("get", "/promotions", []);
    stubApi("get", "/promotions/report", []);
    const { unmount } = renderPage();
    expect(await screen.findByText("در این بازه فروشی با جشنواره نبوده است")).toBeInTheDocument();
    unmount();

    stubError("get", "/promotions/report", 500, { message: "گزارش در دسترس نیست" });
    renderPage();
    expect(await screen.findByText("گزارش در دسترس نیست")).toBeInTheDocument();
    expect(screen.queryByText("در این بازه فروشی با جشنواره نبوده است")).not.toBeInTheDocument();
  });

  it("is not shown without reports.sales", async () => {
    stubApi("get", "/promotions", []);
    const report = stubApi("get", "/promotions/report", []);
    renderPage(["sales.*"]);
    await screen.findByText("جشنواره‌ای تعریف نشده");
    expect(screen.queryByText("اثر جشنواره‌ها")).not.toBeInTheDocument();
    expect(report).toHaveLength(0);
  });
});

describe("useActivePromotions", () => {
  function renderActive(permissions: string[]) {
    const queryClient = makeTestQueryClient();
    seedSession();
    queryClient.setQueryData(
      tenantQueryKey(TEST_TENANT_ID),
      testTenantContext({ me: { permissions, mode: "accountant", role: "صندوقدار" } }),
    );
    const wrapper = ({ children }: { children: ReactNode }) => (
      <QueryClientProvider client={queryClient}>
        <SessionProvider>{children}</SessionProvider>
      </QueryClientProvider>
    );
    return renderHook(() => useActivePromotions(), { wrapper });
  }

  it("turns amount and minTotal into big integers and keeps nulls", async () => {
    const calls = stubApi("get", "/promotions/active", [
      row({ id: "a", kind: "amount", amount: "25000", minTotal: null }),
      row({ id: "b", kind: "basket", amount: null, minTotal: "3000000" }),
    ]);
    const { result } = renderActive(["sales.read"]);
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(calls).toHaveLength(1);
    expect(result.current.data!.map((p) => [p.amount, p.minTotal])).toEqual([
      [25000n, null],
      [null, 3000000n],
    ]);
  });

  it.each([
    ["without the promotions module", false, ["*"]],
    ["without sales.read", true, ["reports.sales", "sales.invoice.create"]],
  ])("is not asked %s", async (_name, module, permissions) => {
    edition.promotions = module;
    const calls = stubApi("get", "/promotions/active", []);
    const { result } = renderActive(permissions);
    await new Promise((r) => setTimeout(r, 30));
    expect(calls).toHaveLength(0);
    expect(result.current.fetchStatus).toBe("idle");
  });
});

