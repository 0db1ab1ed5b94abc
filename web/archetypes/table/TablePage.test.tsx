import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { inProgramWindow, renderWithProviders, stubApi, stubError, testTenantContext, wholeText } from "@/test";
import { DRAFT_PREFIX, RESTORED_NOTICE } from "@/frame/drafts";
import { TablePage } from "./TablePage";
import type { ModifierGroup } from "./modifiers";
import type { DiningTable, TableOrder, TableOrderLine, TableSettings } from "./orders";

const ITEMS = [
  { id: "i-kebab", name: "کباب", salePrice: "2000000" },
  { id: "i-doogh", name: "دوغ", salePrice: "100000" },
  { id: "i-rice", name: "برنج", salePrice: "500000" },
];

const BREAD: ModifierGroup = {
  id: "g-bread",
  name: "نان",
  minSelect: 1,
  maxSelect: 1,
  options: [
    { name: "لواش", price: "0" },
    { name: "سنگک", price: "20000" },
  ],
};
const SIDES: ModifierGroup = {
  id: "g-sides",
  name: "مخلفات",
  minSelect: 0,
  maxSelect: 2,
  options: [
    { name: "ریحان", price: "0" },
    { name: "ماست", price: "50000" },
  ],
};

const line = (over: Partial<TableOrderLine>): TableOrderLine => ({
  id: "l1",
  name: "کباب",
  qty: "1",
  unitPrice: "2000000",
  modifiers: [],
  note: "",
  kitchenStatus: "new",
  invoiceId: null,
  ...over,
});

const order = (over: Partial<TableOrder>): TableOrder => ({
  id: "o2",
  number: "12",
  type: "dine-in",
  tableName: "میز ۲",
  prepaid: false,
  channel: "",
  deliveryFee: "0",
  lines: [line({})],
  ...over,
});

const TABLES: DiningTable[] = [
  { id: "t1", name: "میز ۱", area: "سالن", seats: 4, order: null },
  { id: "t3", name: "تراس ۱", area: "تراس", seats: 6, order: null },
  { id: "t2", name: "میز ۲", area: "سالن", seats: 2, order: { id: "o2", total: "2000000", ready: 1 } },
];

const SETTINGS: TableSettings = {
  serviceBp: 1000,
  zones: [{ name: "مرکز", fee: "500000", freeAbove: "10000000" }],
  menu: { enabled: false, categoryIds: ["c-food"] },
};

function stubHall({
  tables = TABLES,
  orders = [order({})],
  settings = SETTINGS,
  modifiers = {} as Record<string, ModifierGroup[]>,
}: { tables?: DiningTable[]; orders?: TableOrder[]; settings?: TableSettings; modifiers?: Record<string, ModifierGroup[]> } = {}) {
  stubApi("get", "/x/table/tables", tables);
  stubApi("get", "/x/table/orders", orders);
  stubApi("get", "/x/table/settings", settings);
  stubApi("get", "/x/table/modifiers/item/:id", ({ url }) => modifiers[decodeURIComponent(url.pathname.split("/").pop()!)] ?? []);
  stubApi("get", "/items", ({ url }) => {
    const items = ITEMS.filter((i) => i.name.includes(url.searchParams.get("search") ?? ""));
    return { items, total: items.length };
  });
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

const renderPage = (permissions: string[] = ["*"]) =>
  renderWithProviders(
    <ToastProvider>
      <TablePage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions, mode: "accountant", role: "مدیر" } }) },
  );

type User = ReturnType<typeof renderPage>["user"];

async function pickMenuItem(user: User, name: string) {
  await user.type(screen.getByLabelText("افزودن آیتم منو"), name);
  await user.click(await screen.findByRole("option", { name }));
}

const totalsText = () => screen.getByTestId("order-totals").textContent ?? "";

describe("hall plan", () => {
  it("lays the tables out by section in first-seen order and shows each table's state", async () => {
    stubHall();
    renderPage();
    const sections = await screen.findAllByRole("heading", { name: /^(سالن|تراس)$/ });
    expect(sections.map((h) => h.textContent)).toEqual(["سالن", "تراس"]);
    expect(screen.getByRole("button", { name: /^میز ۱/ }).textContent).toBe("میز ۱خالی، ۴ نفر");
    // A table is announced by what it shows, its state and amount too.
    expect(screen.getByRole("button", { name: /^میز ۱/ })).toHaveAccessibleName("میز ۱خالی، ۴ نفر");
    const busy = screen.getByRole("button", { name: /^میز ۲/ });
    expect(busy.textContent).toContain("۲٬۰۰۰٬۰۰۰");
    expect(busy.textContent).toContain("۱ آماده");
    expect(busy).toHaveAccessibleName(/^میز ۲.*۲٬۰۰۰٬۰۰۰.*۱ آماده/);
  });

  it("says how to start when there are no tables, and lists takeaway and delivery orders apart", async () => {
    stubHall({ tables: [], orders: [order({ id: "o7", number: "7", type: "takeaway", tableName: null })] });
    const { user } = renderPage();
    expect(await screen.findByText("میزی تعریف نشده")).toBeInTheDocument();
    await user.click(await screen.findByRole("button", { name: "بیرون‌بر ۷" }));
    expect(screen.getByText("سفارش ۷ — بیرون‌بر")).toBeInTheDocument();
  });
});

describe("cart", () => {
  it("merges the same dish, keeps other options apart, and opens a dine-in order for the table", async () => {
    stubHall({ modifiers: { "i-kebab": [BREAD, SIDES] } });
    const created = stubApi("post", "/x/table/orders", { id: "o9" });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: /^میز ۱/ }));
    expect(screen.getByText("سفارش جدید میز ۱")).toBeInTheDocument();

    await pickMenuItem(user, "دوغ");
    await pickMenuItem(user, "دوغ");
    expect(await screen.findByLabelText("تعداد دوغ")).toHaveValue("2");

    // A required group: nothing can be added until a bread is chosen; the engine's message says why.
    await pickMenuItem(user, "کباب");
    const dialog = await screen.findByRole("dialog", { name: "افزودنی‌های کباب" });
    expect(dialog.textContent).toContain("اجباری");
    expect(dialog.textContent).toContain("اختیاری، تا ۲ مورد");
    const add = within(dialog).getByRole("button", { name: "افزودن" });
    expect(add).toBeDisabled();
    expect(within(dialog).getByRole("alert").textContent).toBe("از «نان» حداقل 1 مورد انتخاب کنید");
    await user.click(within(dialog).getByRole("button", { name: "لواش" }));
    // One-of: another bread replaces the first; clicking it again clears the group.
    await user.click(within(dialog).getByRole("button", { name: "سنگک (+۲۰٬۰۰۰)" }));
    expect(within(dialog).getByRole("button", { name: "لواش" })).toHaveAttribute("aria-pressed", "false");
    await user.click(within(dialog).getByRole("button", { name: "سنگک (+۲۰٬۰۰۰)" }));
    expect(within(dialog).getByRole("button", { name: "افزودن" })).toBeDisabled();
    await user.click(within(dialog).getByRole("button", { name: "سنگک (+۲۰٬۰۰۰)" }));
    await user.click(within(dialog).getByRole("button", { name: "ماست (+۵۰٬۰۰۰)" }));
    await user.click(within(dialog).getByRole("button", { name: "افزودن (+۷۰٬۰۰۰)" }));

    // The same dish with another label is a line of its own.
    await pickMenuItem(user, "کباب");
    const second = await screen.findByRole("dialog", { name: "افزودنی‌های کباب" });
    await user.click(within(second).getByRole("button", { name: "لواش" }));
    await user.click(within(second).getByRole("button", { name: "افزودن" }));
    expect(screen.getAllByLabelText("تعداد کباب")).toHaveLength(2);
    expect(screen.getByText("سنگک، ماست")).toBeInTheDocument();

    await user.type(screen.getAllByLabelText("توضیح کباب")[1], " کم‌نمک ");
    await user.click(screen.getByRole("button", { name: "ارسال به آشپزخانه" }));
    await screen.findByText("به آشپزخانه ارسال شد");
    expect(created[0].body).toEqual({
      type: "dine-in",
      tableId: "t1",
      lines: [
        { itemId: "i-doogh", qty: "2" },
        { itemId: "i-kebab", qty: "1", modifiers: [{ groupId: "g-bread", options: ["سنگک"] }, { groupId: "g-sides", options: ["ماست"] }] },
        { itemId: "i-kebab", qty: "1", note: "کم‌نمک", modifiers: [{ groupId: "g-bread", options: ["لواش"] }] },
      ],
    });
    expect(screen.queryByLabelText("تعداد دوغ")).not.toBeInTheDocument();
  });

  it("reads typed quantities, refuses unreadable ones, and adds to the open order; a line with a note does not merge", async () => {
    stubHall();
    const added = stubApi("post", "/x/table/orders/:id/lines");
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: /^میز ۲/ }));
    await pickMenuItem(user, "دوغ");
    await user.type(screen.getByLabelText("توضیح دوغ"), "خنک");
    await pickMenuItem(user, "دوغ");
    const boxes = screen.getAllByLabelText("تعداد دوغ");
    expect(boxes).toHaveLength(2);
    await user.clear(boxes[0]);
    await user.type(boxes[0], "abc");
    expect(screen.getByRole("button", { name: "ارسال به آشپزخانه" })).toBeDisabled();
    await user.clear(boxes[0]);
    await user.type(boxes[0], "۱٫۵");
    await user.clear(boxes[1]);
    await user.type(boxes[1], "0");
    await user.click(screen.getByRole("button", { name: "ارسال به آشپزخانه" }));
    await waitFor(() => expect(added).toHaveLength(1));
    expect(added[0].url.pathname).toMatch(/\/orders\/o2\/lines$/);
    expect(added[0].body).toEqual({
      lines: [
        { itemId: "i-doogh", qty: "1.5", note: "خنک" },
        { itemId: "i-doogh", qty: "1" },
      ],
    });
  });

  it("adds a dish plain when its option groups come back unreadable, as when they fail", async () => {
    stubHall();
    // An object where a list of groups belongs.
    stubApi("get", "/x/table/modifiers/item/:id", { groups: [] });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: /^میز ۱/ }));
    await pickMenuItem(user, "دوغ");
    expect(await screen.findByLabelText("تعداد دوغ")).toHaveValue("1");
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("sends a new delivery order with its address and zone", async () => {
    stubHall({ tables: [] });
    const created = stubApi("post", "/x/table/orders", { id: "o10" });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "پیک" }));
    expect(screen.getByText("سفارش جدید پیک")).toBeInTheDocument();
    await pickMenuItem(user, "برنج");
    await user.type(screen.getByLabelText("نشانی پیک"), "خیابان آزادی");
    await user.selectOptions(screen.getByLabelText("محدوده پیک"), "مرکز");
    await user.click(screen.getByRole("button", { name: "ارسال به آشپزخانه" }));
    await waitFor(() => expect(created).toHaveLength(1));
    expect(created[0].body).toEqual({
      type: "delivery",
      tableId: null,
      lines: [{ itemId: "i-rice", qty: "1" }],
      address: "خیابان آزادی",
      zone: "مرکز",
    });
  });
});

describe("an occupied table whose order the list of open orders lacks", () => {
  // The tables say میز ۲ holds order o2; the orders list is read apart and may lag or fail.
  const failed = () => new Response(JSON.stringify({ message: "سرویس در دسترس نیست" }), { status: 503 });

  it.each<[string, () => unknown, string]>([
    ["failed", failed, "سرویس در دسترس نیست"],
    ["read without it", () => [], "این سفارش در فهرست سفارش‌های باز نیست"],
  ])("when the list %s: reads it again, offers no new order, and shows the order after a retry", async (_name, answer, said) => {
    stubHall();
    let ready = false;
    const reads = stubApi("get", "/x/table/orders", () => (ready ? [order({})] : answer()));
    const created = stubApi("post", "/x/table/orders", { id: "o-second" });
    const { user } = renderPage();
    await screen.findByRole("button", { name: /^میز ۲/ });
    const before = reads.length;
    await user.click(screen.getByRole("button", { name: /^میز ۲/ }));
    const card = (await screen.findByRole("heading", { name: "سفارش میز ۲" })).closest("section")!;
    const alert = await within(card).findByRole("alert");
    expect(alert).toHaveTextContent(said);
    expect(reads.length).toBeGreaterThan(before);
    expect(screen.queryByText(/سفارش جدید/)).toBeNull();
    expect(screen.queryByLabelText("افزودن آیتم منو")).toBeNull();

    ready = true;
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("سفارش ۱۲ — میز ۲")).toBeInTheDocument();
    expect(screen.getByLabelText("افزودن آیتم منو")).toBeInTheDocument();
    expect(created).toHaveLength(0);
  });

  it("when the list lags: reads it again at once and adds to that order, never a second one", async () => {
    stubHall();
    let answers = 0;
    // The first read predates the order; the next one has it.
    stubApi("get", "/x/table/orders", () => (answers++ === 0 ? [] : [order({})]));
    const created = stubApi("post", "/x/table/orders", { id: "o-second" });
    const added = stubApi("post", "/x/table/orders/:id/lines");
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: /^میز ۲/ }));
    expect(await screen.findByText("سفارش ۱۲ — میز ۲")).toBeInTheDocument();
    await pickMenuItem(user, "دوغ");
    await user.click(screen.getByRole("button", { name: "ارسال به آشپزخانه" }));
    await waitFor(() => expect(added).toHaveLength(1));
    expect(added[0].url.pathname).toMatch(/\/orders\/o2\/lines$/);
    expect(created).toHaveLength(0);
  });
});

describe("a cart not yet sent", () => {
  it("comes back with its table after a reload, sending nothing, and is gone once sent", async () => {
    stubHall();
    const created = stubApi("post", "/x/table/orders", { id: "o9" });
    const first = renderPage();
    await first.user.click(await screen.findByRole("button", { name: /^میز ۱/ }));
    await pickMenuItem(first.user, "دوغ");
    await pickMenuItem(first.user, "دوغ");
    await first.user.type(await screen.findByLabelText("توضیح دوغ"), "خنک");
    const kept = () => Object.keys(localStorage).filter((k) => k.startsWith(DRAFT_PREFIX));
    await waitFor(() => expect(localStorage.getItem(kept()[0] ?? "")).toContain("خنک"));
    first.unmount();

    const { user } = renderPage();
    expect(await screen.findByText(RESTORED_NOTICE)).toBeInTheDocument();
    expect(await screen.findByText("سفارش جدید میز ۱")).toBeInTheDocument();
    expect(screen.getByLabelText("تعداد دوغ")).toHaveValue("2");
    expect(screen.getByLabelText("توضیح دوغ")).toHaveValue("خنک");
    expect(created).toHaveLength(0);
    await user.click(screen.getByRole("button", { name: "ارسال به آشپزخانه" }));
    await waitFor(() => expect(created).toHaveLength(1));
    expect(created[0].body).toEqual({ type: "dine-in", tableId: "t1", lines: [{ itemId: "i-doogh", qty: "2", note: "خنک" }] });
    await waitFor(() => expect(kept()).toEqual([]));
    expect(screen.queryByText(RESTORED_NOTICE)).toBeNull();
  });
});

describe("order totals", () => {
  it.each<[string, TableOrder, number, string[], string[]]>([
    [
      "1.5 × 10001 truncates to 15001",
      order({ type: "takeaway", tableName: null, lines: [line({ qty: "1.5", unitPrice: "10001", modifierPrice: undefined })] }),
      0,
      ["جمع۱۵٬۰۰۱", "قابل پرداخت۱۵٬۰۰۱"],
      ["حق سرویس"],
    ],
    [
      "dine-in at 1000 bp charges 2001 on 20005",
      order({ lines: [line({ unitPrice: "20000", modifierPrice: "5" })] }),
      1000,
      ["جمع۲۰٬۰۰۵", "حق سرویس۲٬۰۰۱", "قابل پرداخت۲۲٬۰۰۶"],
      [],
    ],
    [
      "takeaway pays no service, delivery adds its fee; cancelled and settled lines are left out",
      order({
        type: "delivery",
        tableName: null,
        deliveryFee: "300",
        lines: [
          line({ unitPrice: "20005" }),
          line({ id: "l2", unitPrice: "999", kitchenStatus: "cancelled" }),
          line({ id: "l3", unitPrice: "777", invoiceId: "inv-1" }),
        ],
      }),
      1000,
      ["جمع۲۰٬۰۰۵", "پیک۳۰۰", "قابل پرداخت۲۰٬۳۰۵"],
      ["حق سرویس"],
    ],
  ])("%s", async (_name, current, serviceBp, shown, hidden) => {
    stubHall({ orders: [current], settings: { ...SETTINGS, serviceBp } });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: current.type === "dine-in" ? /^میز ۲/ : /^(بیرون‌بر|پیک) ۱۲$/ }));
    await waitFor(() => expect(totalsText()).toContain(shown[shown.length - 1]));
    for (const text of shown) expect(totalsText()).toContain(text);
    for (const text of hidden) expect(totalsText()).not.toContain(text);
  });

  it("shows the lines with their options, note and kitchen state, and serves or cancels them", async () => {
    stubHall({
      orders: [
        order({
          lines: [
            line({ id: "r", name: "کباب", kitchenStatus: "ready", modifiers: { label: "سنگک" }, note: "کم‌نمک" }),
            line({ id: "n", name: "سالاد", qty: "1.5", kitchenStatus: "new" }),
            line({ id: "c", name: "دوغ", kitchenStatus: "cancelled" }),
            line({ id: "s", name: "چای", kitchenStatus: "served", invoiceId: "inv-1" }),
          ],
        }),
      ],
    });
    const moves = stubApi("post", "/x/table/kitchen/lines/:id");
    const { user } = renderPage(["sales.*"]);
    await user.click(await screen.findByRole("button", { name: /^میز ۲/ }));
    const ready = (await screen.findByText("۱× کباب (سنگک — کم‌نمک)")).closest("li")!;
    expect(ready.textContent).toContain("آماده");
    expect(screen.getByText("۱× چای").closest("li")!.textContent).toContain("تسویه‌شده");
    expect(screen.getByText("۱× دوغ")).toHaveClass("line-through");
    // Only open lines can be ticked for a share.
    expect(screen.getAllByRole("checkbox").map((c) => c.getAttribute("aria-label"))).toEqual(["سهم کباب", "سهم سالاد"]);
    await user.click(within(ready).getByRole("button", { name: "سرو" }));
    await waitFor(() => expect(moves[0]?.body).toEqual({ to: "served" }));
    await user.click(within(screen.getByText("۱٫۵× سالاد").closest("li")!).getByRole("button", { name: "لغو" }));
    await waitFor(() => expect(moves[1]?.body).toEqual({ to: "cancelled" }));
    expect(moves.map((m) => m.url.pathname.split("/").pop())).toEqual(["r", "n"]);
  });

  it("offers no cancel without the right to void", async () => {
    stubHall();
    const { user } = renderPage(["sales.create"]);
    await user.click(await screen.findByRole("button", { name: /^میز ۲/ }));
    await screen.findByText("۱× کباب");
    expect(screen.queryByRole("button", { name: "لغو" })).not.toBeInTheDocument();
    expect(screen.queryByText("میز جدید")).not.toBeInTheDocument();
  });
});

describe("settling", () => {
  const twoLines = order({ lines: [line({ id: "a", name: "کباب" }), line({ id: "b", name: "دوغ", unitPrice: "100000" })] });

  it("shows the share button only for some of the open lines, and clears the ticks on another table", async () => {
    stubHall({
      tables: [...TABLES, { id: "t4", name: "میز ۴", area: "سالن", seats: 4, order: { id: "o4", total: "0", ready: 0 } }],
      orders: [twoLines, order({ id: "o4", number: "14", tableName: "میز ۴" })],
    });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: /^میز ۲/ }));
    const share = () => screen.queryByRole("button", { name: /^تسویه سهم انتخابی/ });
    expect(share()).toBeNull();
    await user.click(await screen.findByLabelText("سهم کباب"));
    expect(share()).toHaveTextContent("تسویه سهم انتخابی (۱ قلم)");
    await user.click(screen.getByLabelText("سهم دوغ"));
    expect(share()).toBeNull();
    await user.click(screen.getByLabelText("سهم دوغ"));
    expect(share()).not.toBeNull();
    await user.click(screen.getByRole("button", { name: /^میز ۴/ }));
    await user.click(screen.getByRole("button", { name: /^میز ۲/ }));
    expect(screen.getByLabelText("سهم کباب")).not.toBeChecked();
    expect(share()).toBeNull();
  });

  it("settles a share at the preview's total and retries the checkout with the same key", async () => {
    stubHall({ orders: [twoLines] });
    const previews = stubApi("post", "/x/table/orders/:id/checkout/preview", { total: "2200000" });
    const checkouts = stubError("post", "/x/table/orders/:id/checkout", 500, { message: "خطای سرور" });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: /^میز ۲/ }));
    await user.click(await screen.findByLabelText("سهم کباب"));
    await user.click(screen.getByRole("button", { name: "تسویه سهم انتخابی (۱ قلم)" }));
    const dialog = await screen.findByRole("dialog", { name: "تسویه سهم از سفارش ۱۲" });
    expect(previews[0].body).toEqual({ lineIds: ["a"] });
    expect(within(dialog).getByText("مبلغ قابل پرداخت").nextSibling!.textContent).toBe("۲٬۲۰۰٬۰۰۰");
    expect(within(dialog).queryByRole("button", { name: "همه نسیه" })).toBeNull();
    await waitFor(() => expect((within(dialog).getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(within(dialog).getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("خطای سرور");
    expect(screen.getByRole("dialog", { name: "تسویه سهم از سفارش ۱۲" })).toBeInTheDocument();

    const retried = stubApi("post", "/x/table/orders/:id/checkout", { invoice: { number: "55" }, closed: false });
    await user.click(within(dialog).getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("فاکتور ۵۵ صادر شد؛ بقیه اقلام باز است");
    expect(checkouts[0].body).toEqual({
      lineIds: ["a"],
      payments: [{ method: "cash", amount: "2200000", cashBoxId: "box-1" }],
      opId: expect.any(String),
    });
    expect(retried[0].body).toEqual(checkouts[0].body);
    await waitFor(() => expect(screen.queryByRole("dialog")).not.toBeInTheDocument());
    // The order stays selected with its ticks cleared.
    expect(screen.getByText("سفارش ۱۲ — میز ۲")).toBeInTheDocument();
    expect(screen.getByLabelText("سهم کباب")).not.toBeChecked();
  });

  it("settles the whole order without line ids and clears the selection once it is closed", async () => {
    stubHall({ orders: [twoLines] });
    const previews = stubApi("post", "/x/table/orders/:id/checkout/preview", { total: "2310000" });
    const checkouts = stubApi("post", "/x/table/orders/:id/checkout", { invoice: { number: "56" }, closed: true });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: /^میز ۲/ }));
    await user.click(await screen.findByRole("button", { name: "تسویه و صدور فاکتور" }));
    const dialog = await screen.findByRole("dialog", { name: "تسویه سفارش ۱۲" });
    expect(previews[0].body).toEqual({});
    await waitFor(() => expect((within(dialog).getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(within(dialog).getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("فاکتور ۵۶ صادر شد");
    expect(checkouts[0].body).toEqual({ payments: [{ method: "cash", amount: "2310000", cashBoxId: "box-1" }], opId: expect.any(String) });
    await screen.findByText("میز یا نوع سفارش را انتخاب کنید.");
  });

  it("hands a prepaid online order over without settling it", async () => {
    stubHall({ orders: [order({ id: "o5", number: "5", type: "delivery", tableName: null, prepaid: true, channel: "اسنپ‌فود" })] });
    const handed = stubApi("post", "/x/table/orders/:id/deliver");
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "پیک ۵" }));
    expect(screen.getByText("سفارش آنلاین (اسنپ‌فود) — فاکتور قبلاً صادر شده است.")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "تسویه و صدور فاکتور" })).toBeNull();
    expect(screen.queryByRole("checkbox", { name: /^سهم/ })).toBeNull();
    await user.click(screen.getByRole("button", { name: "تحویل به پیک و بستن سفارش" }));
    await screen.findByText("سفارش آنلاین تحویل شد");
    expect(handed[0].url.pathname).toMatch(/\/orders\/o5\/deliver$/);
    expect(screen.getByText("میز یا نوع سفارش را انتخاب کنید.")).toBeInTheDocument();
  });
});

describe("a refused box holds back its own form only", () => {
  it.each<[string, string, (user: User) => Promise<void>]>([
    [
      "a recipe's quantity",
      "ذخیره رسپی",
      async (user) => {
        stubError("get", "/x/table/recipes/:id", 404, { code: "NOT_FOUND", message: "یافت نشد" });
        await user.type(await screen.findByLabelText("غذای رسپی"), "دوغ");
        await user.click(await screen.findByRole("option", { name: "دوغ" }));
        await user.type(await screen.findByLabelText("ماده اولیه"), "برنج");
        await user.click(await screen.findByRole("option", { name: "برنج" }));
        await user.type(await screen.findByLabelText("مقدار برنج"), "x");
      },
    ],
    [
      "the cart's quantity",
      "ارسال به آشپزخانه",
      async (user) => {
        await pickMenuItem(user, "دوغ");
        await user.type(screen.getByLabelText("تعداد دوغ"), "x");
      },
    ],
  ])("%o shuts %o and leaves the checkout of the order open", async (_, own, refuse) => {
    stubHall();
    const previews = stubApi("post", "/x/table/orders/:id/checkout/preview", { total: "2310000" });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: /^میز ۲/ }));
    await refuse(user);
    expect(screen.getByRole("button", { name: own })).toBeDisabled();
    await user.click(screen.getByRole("button", { name: "تسویه و صدور فاکتور" }));
    await screen.findByRole("dialog", { name: "تسویه سفارش ۱۲" });
    expect(previews).toHaveLength(1);
  });
});

describe("hall settings", () => {
  it("sends the zones and the service typed with Persian digits, and refuses an unreadable fee", async () => {
    stubHall();
    const saved = stubApi("put", "/x/table/settings");
    const { user } = renderPage();
    const zones = await screen.findByLabelText("محدوده‌های پیک");
    expect(zones).toHaveValue("مرکز:500000:10000000");
    expect(screen.getByLabelText("حق سرویس")).toHaveValue("10");
    await user.clear(zones);
    await user.type(zones, "مرکز:abc");
    expect(screen.getByText("عدد نامعتبر: abc")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "ذخیره" })).toBeDisabled();
    await user.clear(zones);
    await user.type(zones, " مرکز : ۵۰۰۰۰۰ : ۱۰٬۰۰۰٬۰۰۰ ،، شمال:۳۰۰۰۰۰{Enter}جنوب");
    await user.clear(screen.getByLabelText("حق سرویس"));
    await user.type(screen.getByLabelText("حق سرویس"), "۱۲٫۵");
    await user.click(screen.getByLabelText("منوی دیجیتال عمومی (QR روی میز)"));
    expect(screen.getByText(/لینک منو:/).textContent).toContain("/menu?t=tenant-1");
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("تنظیمات سالن ذخیره شد");
    expect(saved[0].body).toEqual({
      serviceBp: 1250,
      zones: [
        { name: "مرکز", fee: "500000", freeAbove: "10000000" },
        { name: "شمال", fee: "300000" },
        { name: "جنوب", fee: "0" },
      ],
      menu: { enabled: true, categoryIds: ["c-food"] },
    });
  });

  it.each<[string, string | null, number | null]>([
    ["an empty capacity", "", 4],
    ["Persian digits", "۶", 6],
    ["text that is no number", "abc", null],
  ])("adds a table with %s", async (_name, typed, seats) => {
    stubHall();
    const added = stubApi("post", "/x/table/tables");
    const { user } = renderPage();
    await user.type(await screen.findByLabelText("نام میز"), "میز ۹");
    await user.clear(screen.getByLabelText("ظرفیت"));
    if (typed) await user.type(screen.getByLabelText("ظرفیت"), typed);
    const button = screen.getByRole("button", { name: "افزودن میز" });
    if (seats === null) {
      expect(button).toBeDisabled();
      expect(screen.getByText("عدد نامعتبر: abc")).toBeInTheDocument();
      return;
    }
    await user.click(button);
    await waitFor(() => expect(added).toHaveLength(1));
    expect(added[0].body).toEqual({ name: "میز ۹", area: "سالن", seats });
    await waitFor(() => expect(screen.getByLabelText("نام میز")).toHaveValue(""));
    expect(screen.getByLabelText("بخش")).toHaveValue("سالن");
  });

  it("starts a dish without a recipe only on not found; another failure keeps saving off until a retry loads it", async () => {
    stubHall();
    stubError("get", "/x/table/recipes/:id", 500, { message: "خطای سرور" });
    const saves = stubApi("put", "/x/table/recipes/:id");
    const { user } = renderPage();
    const save = screen.getByRole("button", { name: "ذخیره رسپی" });
    await user.type(await screen.findByLabelText("غذای رسپی"), "کباب");
    await user.click(await screen.findByRole("option", { name: "کباب" }));
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    expect(save).toBeDisabled();
    expect(screen.queryByLabelText("ماده اولیه")).not.toBeInTheDocument();

    stubApi("get", "/x/table/recipes/:id", { ingredients: [{ itemId: "i-rice", qty: "0.25" }], yields: 1, station: "گریل" });
    stubApi("get", "/items/:id", ({ url }) => ITEMS.find((i) => url.pathname.endsWith(i.id)));
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByLabelText("مقدار برنج")).toHaveValue("0٫25");
    expect(screen.getByLabelText("ایستگاه")).toHaveValue("گریل");
    await user.clear(screen.getByLabelText("مقدار برنج"));
    await user.type(screen.getByLabelText("مقدار برنج"), "۰٫۳");
    await user.click(save);
    await screen.findByText("رسپی ذخیره شد");
    expect(saves[0].url.pathname).toMatch(/\/recipes\/i-kebab$/);
    expect(saves[0].body).toEqual({ ingredients: [{ itemId: "i-rice", qty: "0.3" }], yields: 1, station: "گریل" });
  });

  it.each<[string, Record<string, unknown>, number]>([
    ["keeps a stored yield of four dishes", { yields: 4 }, 4],
    ["takes a recipe stored without a yield as one dish", {}, 1],
  ])("%s when the recipe is saved again", async (_name, stored, yields) => {
    stubHall();
    stubApi("get", "/x/table/recipes/:id", { ingredients: [{ itemId: "i-rice", qty: "1" }], station: "گریل", ...stored });
    stubApi("get", "/items/:id", ({ url }) => ITEMS.find((i) => url.pathname.endsWith(i.id)));
    const saves = stubApi("put", "/x/table/recipes/:id");
    const { user } = renderPage();
    await user.type(await screen.findByLabelText("غذای رسپی"), "کباب");
    await user.click(await screen.findByRole("option", { name: "کباب" }));
    expect(await screen.findByLabelText("مقدار برنج")).toHaveValue("1");
    await user.click(screen.getByRole("button", { name: "ذخیره رسپی" }));
    await screen.findByText("رسپی ذخیره شد");
    expect(saves[0].body).toEqual({ ingredients: [{ itemId: "i-rice", qty: "1" }], yields, station: "گریل" });
  });

  it("takes a not-found recipe as none and saves the rows added to it", async () => {
    stubHall();
    stubError("get", "/x/table/recipes/:id", 404, { code: "NOT_FOUND", message: "یافت نشد" });
    const saves = stubApi("put", "/x/table/recipes/:id");
    const { user } = renderPage();
    await user.type(await screen.findByLabelText("غذای رسپی"), "دوغ");
    await user.click(await screen.findByRole("option", { name: "دوغ" }));
    await user.type(await screen.findByLabelText("ماده اولیه"), "برنج");
    await user.click(await screen.findByRole("option", { name: "برنج" }));
    expect(await screen.findByLabelText("مقدار برنج")).toHaveValue("1");
    expect(screen.queryByText("یافت نشد")).not.toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "ذخیره رسپی" }));
    await screen.findByText("رسپی ذخیره شد");
    expect(saves[0].body).toEqual({ ingredients: [{ itemId: "i-rice", qty: "1" }], yields: 1, station: null });
  });
});

describe("the public menu's link", () => {
  it.each<[string, string | undefined, string]>([
    ["the set public address", "https://cafe.example", "https://cafe.example/menu?t=tenant-1"],
    ["no address where none is set", undefined, "نشانی عمومی صفحه‌ها تنظیم نشده است"],
  ])("in the program's window gives %s", async (_, base, link) => {
    inProgramWindow(base);
    stubHall();
    const { user } = renderPage();
    await user.click(await screen.findByLabelText("منوی دیجیتال عمومی (QR روی میز)"));
    expect(await screen.findByText(wholeText(`لینک منو: ${link}`))).toBeInTheDocument();
    expect(document.body.textContent).not.toContain(window.location.origin);
  });
});
