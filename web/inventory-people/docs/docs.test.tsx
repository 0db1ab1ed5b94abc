import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { holdAnswers, renderWithProviders, stubApi, testTenantContext } from "@/test";
import { nav } from "@/test/browser";
import { CountPage, CountsPage, DocPage, countDifference, startWarehouse, stockDocBody, type DocLine, qtyText, STOCK_QTY_RULE } from "./index";
import { readTypedNumber } from "@/framework/value";
import { DRAFT_PREFIX, RESTORED_NOTICE } from "@/frame/drafts";

vi.mock("next/navigation", async () => (await import("@/test/browser")).navigationMock);
afterEach(() => vi.restoreAllMocks());

const render = (ui: React.ReactElement) =>
  renderWithProviders(<ToastProvider>{ui}</ToastProvider>, { tenant: testTenantContext() });

const warehouses = [
  { id: "w0", code: "0", name: "قدیمی", isActive: false, isDefault: true },
  { id: "w1", code: "1", name: "مرکزی", isActive: true, isDefault: false },
  { id: "w2", code: "2", name: "شعبه", isActive: true, isDefault: true },
];
const item = { id: "i1", code: "10", name: "آب", kind: "goods", baseUnitId: "u1", units: [], tracking: "serial", hasExpiry: false, salePrice: "0" };

describe("stock document rules", () => {
  it.each([
    ["12,500", "12500"],
    ["۱۲", "12"],
    ["1٫5", "1.5"],
    ["-3.5", "-3.5"],
    ["۱٫۵", "1.5"],
  ])("quantity %s is sent as %s", (typed, sent) => expect(qtyText(typed)).toBe(sent));

  it.each([
    ["four fraction digits", "1.2345"],
    ["two points", "1.2.3"],
    ["letters", "abc"],
    ["a grouping mark that does not group by threes", "12,5"],
  ])("a quantity box refuses %s", (_name, typed) => expect(readTypedNumber(typed, STOCK_QTY_RULE).ok).toBe(false));

  const line: DocLine = { key: 1, item: { ...item, stockQty: null }, unitId: "u1", qty: "2", unitCost: 500n, batchNo: "", expiryDate: null, serials: "a b،c,,d" };
  const head = { date: "2026-01-01", warehouseId: "w1", toWarehouseId: "w2", counterAccountId: "a1", description: "" };

  it.each([
    ["opening", { unitCost: "500" }, null, null],
    ["receipt", { unitCost: "500" }, null, "a1"],
    ["issue", {}, null, "a1"],
    ["transfer", {}, "w2", null],
    ["adjustment", {}, null, null],
  ] as const)("%s: cost, destination and counter account", (type, cost, to, counter) => {
    const body = stockDocBody({ ...head, type }, [line, { ...line, key: 2, qty: " " }, { ...line, key: 3, item: null }]) as {
      toWarehouseId: unknown;
      counterAccountId: unknown;
      lines: Record<string, unknown>[];
    };
    expect(body.toWarehouseId).toBe(to);
    expect(body.counterAccountId).toBe(counter);
    expect(body.lines).toHaveLength(1);
    expect("unitCost" in body.lines[0]).toBe("unitCost" in cost);
    if ("unitCost" in cost) expect(body.lines[0].unitCost).toBe(cost.unitCost);
    expect(body.lines[0].serials).toEqual(["a", "b", "c", "d"]);
  });

  it("leaves serials out when none, starts on the default active warehouse, differences exact", () => {
    const body = stockDocBody({ ...head, type: "opening" }, [{ ...line, serials: "  " }]) as { lines: Record<string, unknown>[] };
    expect(body.lines[0]).not.toHaveProperty("serials");
    expect(startWarehouse(warehouses)).toBe("w2");
    expect(startWarehouse(warehouses.map((w) => ({ ...w, isDefault: false })))).toBe("w1");
    expect(countDifference("1.2", "1.5")).toBe(-300n);
  });
});

describe("new stock document", () => {
  beforeEach(() => {
    stubApi("get", "/inventory/warehouses", warehouses);
    stubApi("get", "/units", [{ id: "u1", name: "عدد" }]);
    stubApi("get", "/accounting/accounts", []);
  });

  it("a transfer never offers its source as destination", async () => {
    nav.set("/inventory/doc?type=transfer");
    render(<DocPage />);
    const source = await screen.findByLabelText("انبار مبدأ");
    await waitFor(() => expect((source as HTMLSelectElement).value).toBe("w2"));
    const dest = screen.getByLabelText("انبار مقصد");
    expect(within(dest).getAllByRole("option").map((o) => o.textContent)).toEqual(["انتخاب کنید", "مرکزی"]);
  });

  it("records an opening line typed with Persian digits and a decimal mark", async () => {
    nav.set("/inventory/doc?type=opening");
    stubApi("get", "/items", { items: [{ ...item, tracking: "none" }], total: 1 });
    const posts = stubApi("post", "/inventory/docs", { id: "d9" });
    stubApi("get", "/inventory/docs/d9", { id: "d9", number: 1, type: "opening", date: "2026-01-01", warehouseId: "w2", toWarehouseId: null, description: null, status: "posted", voucherId: null, lines: [] });
    const { user } = render(<DocPage />);
    await user.click(await screen.findByLabelText("کالا"));
    await user.click(await screen.findByRole("option", { name: /آب/ }));
    await user.type(screen.getByLabelText("مقدار"), "۱۲٫۵");
    await user.type(screen.getByLabelText("بهای واحد"), "1000");
    await user.click(screen.getByRole("button", { name: "ثبت سند" }));
    await screen.findByText("سند انبار ثبت شد");
    expect(posts[0].body).toMatchObject({
      type: "opening",
      warehouseId: "w2",
      toWarehouseId: null,
      counterAccountId: null,
      lines: [{ itemId: "i1", unitId: "u1", qty: "12.5", unitCost: "1000", batchNo: null, expiryDate: null }],
    });
    expect(nav.history.at(-1)).toEqual({ how: "replace", href: "/inventory/doc?id=d9" });
  });

  it("takes scanned serials one per Enter, keeps the focus in their box and sends them in order", async () => {
    nav.set("/inventory/doc?type=opening");
    stubApi("get", "/items", { items: [item], total: 1 });
    const posts = stubApi("post", "/inventory/docs", { id: "d9" });
    stubApi("get", "/inventory/docs/d9", { id: "d9", number: 1, type: "opening", date: "2026-01-01", warehouseId: "w2", toWarehouseId: null, description: null, status: "posted", voucherId: null, lines: [] });
    const { user } = render(<DocPage />);
    await user.click(await screen.findByLabelText("کالا"));
    await user.click(await screen.findByRole("option", { name: /آب/ }));
    await user.type(screen.getByLabelText("مقدار"), "4");
    await user.type(screen.getByLabelText("بهای واحد"), "1000");
    const box = screen.getByLabelText("سریال‌ها");
    await user.type(box, "356938035643809{Enter}356938035643810{Enter}۳۵۶۹۳۸۰۳۵۶۴۳۸۱۱{Enter}A-1 A-2{Enter}");
    expect(document.activeElement).toBe(box);
    expect(box).toHaveValue("");
    await user.click(screen.getByRole("button", { name: "حذف A-2" }));
    await user.type(box, "A-3");
    await user.click(screen.getByRole("button", { name: "ثبت سند" }));
    await screen.findByText("سند انبار ثبت شد");
    expect((posts[0].body as { lines: { serials: string[] }[] }).lines[0].serials).toEqual([
      "356938035643809",
      "356938035643810",
      "356938035643811",
      "A-1",
      "A-3",
    ]);
  });
});

describe("a new stock document's kept draft", () => {
  it("puts an opening document's lines back after a reload, sending nothing, and goes once it is registered", async () => {
    stubApi("get", "/inventory/warehouses", warehouses);
    stubApi("get", "/units", [{ id: "u1", name: "عدد" }]);
    stubApi("get", "/accounting/accounts", []);
    stubApi("get", "/items", { items: [{ ...item, tracking: "none" }], total: 1 });
    const posts = stubApi("post", "/inventory/docs", { id: "d9" });
    stubApi("get", "/inventory/docs/d9", { id: "d9", number: 1, type: "opening", date: "2026-01-01", warehouseId: "w1", toWarehouseId: null, description: null, status: "posted", voucherId: null, lines: [] });
    nav.set("/inventory/doc?type=opening");
    const first = render(<DocPage />);
    const warehouse = (await screen.findByLabelText("انبار")) as HTMLSelectElement;
    await waitFor(() => expect(warehouse.value).toBe("w2"));
    await first.user.selectOptions(warehouse, "w1");
    await first.user.click(screen.getByLabelText("کالا"));
    await first.user.click(await screen.findByRole("option", { name: /آب/ }));
    await first.user.type(screen.getByLabelText("مقدار"), "۱۲٫۵");
    await first.user.type(screen.getByLabelText("بهای واحد"), "1000");
    await waitFor(() => expect(Object.keys(localStorage).some((k) => k.startsWith(DRAFT_PREFIX))).toBe(true));
    first.unmount();

    const { user } = render(<DocPage />);
    expect(await screen.findByText(RESTORED_NOTICE)).toBeInTheDocument();
    await waitFor(() => expect(screen.getByLabelText("انبار")).toHaveValue("w1"));
    expect(screen.getByLabelText("کالا")).toHaveValue("\u206610\u2069 آب");
    expect(screen.getByLabelText("مقدار")).toHaveValue("۱۲٫۵");
    expect(screen.getByLabelText("بهای واحد")).toHaveValue("1٬000");
    expect(posts).toHaveLength(0);
    await user.click(screen.getByRole("button", { name: "ثبت سند" }));
    await screen.findByText("سند انبار ثبت شد");
    expect(posts[0].body).toMatchObject({ warehouseId: "w1", lines: [{ itemId: "i1", qty: "12.5", unitCost: "1000" }] });
    expect(Object.keys(localStorage).filter((k) => k.startsWith(DRAFT_PREFIX))).toEqual([]);
  });
});

describe("counts", () => {
  it("a new count goes to the first active warehouse", async () => {
    stubApi("get", "/inventory/warehouses", warehouses);
    stubApi("get", "/inventory/counts", []);
    const posts = stubApi("post", "/inventory/counts", { id: "c1" });
    const { user } = render(<CountsPage />);
    await screen.findByText("انبارگردانی انجام نشده است");
    await user.type(screen.getByLabelText("عنوان"), "پایان سال");
    await waitFor(() => expect((screen.getByLabelText("انبار") as HTMLSelectElement).value).toBe("w1"));
    await user.click(screen.getByRole("button", { name: "شروع شمارش" }));
    await waitFor(() => expect(posts[0]?.body).toMatchObject({ title: "پایان سال", warehouseId: "w1" }));
  });

  it("names each count's warehouse and state in Persian, never the service's raw values", async () => {
    stubApi("get", "/inventory/warehouses", warehouses);
    stubApi("get", "/inventory/counts", [
      { id: "c1", number: 3, title: "میان‌سال", warehouseId: "w1", date: "2026-06-01", status: "open", _count: { lines: 2 } },
      { id: "c2", number: 2, title: "پایان سال", warehouseId: "w2", date: "2026-03-01", status: "closed", _count: { lines: 5 } },
    ]);
    render(<CountsPage />);
    const open = (await screen.findByText("میان‌سال")).closest("tr")!;
    expect(within(open).getByText("مرکزی")).toBeInTheDocument();
    expect(within(open).getByText("در حال شمارش")).toBeInTheDocument();
    expect(within(screen.getByText("پایان سال").closest("tr")!).getByText("بسته")).toBeInTheDocument();
    for (const raw of ["open", "closed", "w1", "w2"]) expect(screen.queryByText(raw)).toBeNull();
  });

  it("three scans add three units, the scan box empties and keeps the focus; a set keeps the quantity", async () => {
    nav.set("/inventory/count?id=c1");
    let counted = 0;
    stubApi("get", "/inventory/counts/c1", () => ({
      title: "پایان سال",
      status: "open",
      adjustmentDocId: null,
      lines: [
        { id: "l1", item: { name: "آب" }, counted: String(counted), systemQty: "1.5" },
        { id: "l2", item: { name: "نان" }, counted: "1.2", systemQty: "1.5" },
      ],
    }));
    const entries = stubApi("post", "/inventory/counts/c1/items", (c) => {
      counted += 1;
      return c.body;
    });
    stubApi("get", "/items", { items: [item], total: 1 });
    const { user } = render(<CountPage />);
    const scan = await screen.findByLabelText("اسکن بارکد");
    for (let i = 0; i < 3; i++) {
      await user.type(scan, " 626 {Enter}");
      await waitFor(() => expect(entries).toHaveLength(i + 1));
      await waitFor(() => expect(scan).toHaveValue(""));
    }
    expect(entries.map((e) => e.body)).toEqual(Array(3).fill({ barcode: "626", qty: "1", mode: "add" }));
    await waitFor(() => expect(screen.getByText("آب").closest("tr")!.textContent).toContain("۱٫۵"));
    expect(scan).toHaveFocus();
    expect(screen.getByText("نان").closest("tr")!.textContent).toContain("-۰٫۳");
    await user.click(screen.getByLabelText("یا جستجوی کالا"));
    await user.click(await screen.findByRole("option", { name: /آب/ }));
    const qty = screen.getByLabelText("مقدار شمارش‌شده");
    await user.clear(qty);
    await user.type(qty, "۲٫۵");
    await user.click(screen.getByRole("button", { name: "ثبت مقدار" }));
    await waitFor(() => expect(entries[3]?.body).toEqual({ itemId: "i1", qty: "2.5", mode: "set" }));
    await waitFor(() => expect(screen.getByRole("button", { name: "ثبت مقدار" })).toBeDisabled());
    // The box keeps what was typed; the service got it in Latin digits.
    expect(qty).toHaveValue("۲٫۵");
  });

  it("a burst of scans while the service is slow: each sent once, in order, the box keeps the focus, closing waits for them", async () => {
    nav.set("/inventory/count?id=c1");
    let counted = 0;
    stubApi("get", "/inventory/counts/c1", () => ({
      title: "پایان سال",
      status: "open",
      adjustmentDocId: null,
      lines: [{ id: "l1", item: { name: "آب" }, counted: String(counted), systemQty: "9" }],
    }));
    const gate = holdAnswers();
    const entries = stubApi("post", "/inventory/counts/c1/items", async (c) => {
      await gate.held();
      counted += 1;
      return c.body;
    });
    const { user } = render(<CountPage />);
    const scan = await screen.findByLabelText("اسکن بارکد");
    await user.type(scan, "626{Enter}627{Enter}۶۲۸{Enter}626{Enter}629{Enter}");
    expect(document.activeElement).toBe(scan);
    const close = screen.getByRole("button", { name: "بستن و صدور سند تعدیل" });
    expect(close).toBeDisabled();
    await act(async () => gate.release());
    await waitFor(() => expect(entries).toHaveLength(5));
    expect(entries.map((e) => e.body)).toEqual(
      ["626", "627", "628", "626", "629"].map((barcode) => ({ barcode, qty: "1", mode: "add" })),
    );
    await waitFor(() => expect(screen.getByText("آب").closest("tr")!.textContent).toContain("۵"));
    await waitFor(() => expect(close).toBeEnabled());
    expect(document.activeElement).toBe(scan);
  });
});
