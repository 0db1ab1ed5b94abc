import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { captureDownloads, nav } from "@/test/browser";
import { KardexPage, StockPage, WarehousesPage, kardexLabel, sortBalances, totalValue, type StockBalance } from "./index";

vi.mock("next/navigation", async () => (await import("@/test/browser")).navigationMock);

afterEach(() => vi.restoreAllMocks());

const render = (ui: React.ReactElement, permissions = ["*"]) =>
  renderWithProviders(<ToastProvider>{ui}</ToastProvider>, {
    tenant: testTenantContext({ me: { permissions, mode: "accountant", role: "مدیر" } }),
  });

const warehouses = [
  { id: "w1", code: "1", name: "مرکزی", isActive: true, isDefault: true },
  { id: "w2", code: "2", name: "شعبه", isActive: true, isDefault: false },
];

const bal = (over: Partial<StockBalance>): StockBalance => ({
  itemId: "i1",
  warehouseId: "w1",
  qty: "1",
  reserved: "0",
  available: "1",
  item: { code: "10", name: "ب" },
  ...over,
});

describe("stock", () => {
  it("sorts by Persian name, totals values exactly and exports the raw texts", async () => {
    stubApi("get", "/inventory/warehouses", warehouses);
    const calls = stubApi("get", "/inventory/balances", [
      bal({ itemId: "b", item: { code: "2", name: "پیچ" }, value: "9007199254740993", avgCost: "1" }),
      bal({ itemId: "a", item: { code: "1", name: "آب" }, qty: "-2.500", value: "7" }),
      bal({ itemId: "b", warehouseId: "w2", item: { code: "2", name: "پیچ" } }),
    ]);
    const dl = captureDownloads();
    const { user } = render(<StockPage />);
    await screen.findByText("جمع ارزش");
    expect(calls[0].url.searchParams.get("onlyNonZero")).toBe("true");
    expect(calls[0].url.searchParams.has("warehouseId")).toBe(false);
    const names = screen.getAllByRole("link").map((a) => a.textContent);
    expect(names).toEqual(["آب", "پیچ", "پیچ"]);
    expect(screen.getByText("-۲٫۵").className).toContain("text-red-600");
    const total = screen.getByText("جمع ارزش").closest("tr")!;
    expect(total.textContent).toContain("۹٬۰۰۷٬۱۹۹٬۲۵۴٬۷۴۱٬۰۰۰");
    await user.click(screen.getByRole("button", { name: "خروجی Excel" }));
    expect(dl.saved[0].name).toBe("stock.csv");
    const text = await dl.saved[0].blob.text();
    expect(text.split("\r\n")).toEqual([
      "کد,کالا,انبار,موجودی,رزرو,ارزش",
      "1,آب,مرکزی,-2.500,0,7",
      "2,پیچ,مرکزی,1,0,9007199254740993",
      "2,پیچ,شعبه,1,0,",
    ]);
    dl.restore();
  });

  it("hides the cost columns and the total without values", async () => {
    stubApi("get", "/inventory/warehouses", warehouses);
    stubApi("get", "/inventory/balances", [bal({})]);
    render(<StockPage />);
    await screen.findByText("ب");
    expect(screen.queryByText("ارزش")).toBeNull();
    expect(screen.queryByText("جمع ارزش")).toBeNull();
  });

  it("sorts a nameless item as the empty text and totals missing values as 0", () => {
    const rows = [bal({ item: { code: "1", name: "ج" }, value: "5" }), bal({ item: null })];
    expect(sortBalances(rows)[0].item).toBeNull();
    expect(totalValue(rows)).toBe(5n);
  });
});

describe("kardex", () => {
  it.each([
    ["sale:void", "فروش (ابطال)"],
    ["transfer-in", "انتقال (ورود)"],
    ["mystery", "mystery"],
  ])("%s → %s", (kind, label) => expect(kardexLabel(kind)).toBe(label));

  it("preselects the item of the address and shows in, out, void and links by source", async () => {
    nav.set("/inventory/kardex?itemId=i1");
    stubApi("get", "/inventory/warehouses", warehouses);
    stubApi("get", "/items/i1", { id: "i1", code: "10", name: "آب" });
    const calls = stubApi("get", "/inventory/kardex", {
      opening: { qty: "10", value: "1000" },
      rows: [
        { id: "r1", dateLabel: "1405/01/02", kind: "sale:void", source: "sales.invoice", sourceId: "s1", warehouseId: "w1", qty: "2", balanceQty: "12", value: "200", balanceValue: "1200" },
        { id: "r2", dateLabel: "1405/01/03", kind: "sale", source: "pos.other", sourceId: "x", warehouseId: "w1", qty: "-2.5", balanceQty: "9.5", value: "-250", balanceValue: "950" },
        { id: "r3", dateLabel: "1405/01/04", kind: "receipt", source: "inventory.doc", sourceId: "d1", warehouseId: "w2", qty: "1", balanceQty: "10.5", value: "100", balanceValue: "1050" },
      ],
      closing: { qty: "10.5", value: "1050" },
    });
    render(<KardexPage />);
    await screen.findByText("مانده ابتدای دوره");
    expect(calls[0].url.searchParams.get("itemId")).toBe("i1");
    expect(screen.getByRole("link", { name: "فروش (ابطال)" })).toHaveAttribute("href", "/invoice?id=s1");
    expect(screen.getByRole("link", { name: "رسید" })).toHaveAttribute("href", "/inventory/doc?id=d1");
    const out = screen.getByText("1405/01/03").closest("tr")!;
    expect(within(out).queryByRole("link")).toBeNull();
    const cells = within(out).getAllByRole("cell").map((c) => c.textContent);
    expect(cells.slice(3, 6)).toEqual(["", "۲٫۵", "۹٫۵"]);
    expect(screen.getByText("ارزش مانده")).toBeInTheDocument();
  });

  it("an item with no movement links to the stock documents", async () => {
    nav.set("/inventory/kardex?itemId=i1");
    stubApi("get", "/inventory/warehouses", warehouses);
    stubApi("get", "/items/i1", { id: "i1", code: "10", name: "آب" });
    stubApi("get", "/inventory/kardex", { opening: { qty: "0", value: "0" }, rows: [], closing: { qty: "0", value: "0" } });
    render(<KardexPage />);
    expect(await screen.findByText("حرکتی ثبت نشده است")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "اسناد انبار" })).toHaveAttribute("href", "/inventory/docs");
  });

  it("shows the opening balance of an item with no movement in the period", async () => {
    nav.set("/inventory/kardex?itemId=i1");
    stubApi("get", "/inventory/warehouses", warehouses);
    stubApi("get", "/items/i1", { id: "i1", code: "10", name: "آب" });
    stubApi("get", "/inventory/kardex", { opening: { qty: "12.5", value: "1250" }, rows: [], closing: { qty: "12.5", value: "1250" } });
    render(<KardexPage />);
    const opening = (await screen.findByText("مانده ابتدای دوره")).closest("tr")!;
    expect(within(opening).getByText("۱۲٫۵")).toBeInTheDocument();
    expect(screen.queryByText("حرکتی ثبت نشده است")).toBeNull();
  });

  it("asks for an item first", async () => {
    nav.set("/inventory/kardex");
    stubApi("get", "/inventory/warehouses", warehouses);
    render(<KardexPage />);
    await screen.findByText("کالا را انتخاب کنید");
  });
});

describe("warehouses", () => {
  it("adds, makes default and switches off; a failed list offers a retry", async () => {
    let fail = true;
    stubApi("get", "/inventory/warehouses", () => (fail ? new Response(JSON.stringify({ message: "خطا" }), { status: 500 }) : warehouses));
    const posts = stubApi("post", "/inventory/warehouses", {});
    const patches = stubApi("patch", "/inventory/warehouses/:id", {});
    const { user } = render(<WarehousesPage />);
    await screen.findByText("خطا");
    fail = false;
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    const row = (await screen.findByText("شعبه")).closest("tr")!;
    expect(screen.getAllByRole("button", { name: "پیش‌فرض" })).toHaveLength(1);
    await user.click(within(row).getByRole("button", { name: "پیش‌فرض" }));
    await waitFor(() => expect(patches[0]?.body).toEqual({ isDefault: true }));
    await user.click(within(row).getByRole("button", { name: "غیرفعال" }));
    await waitFor(() => expect(patches[1]?.body).toEqual({ isActive: false }));
    await user.type(screen.getByLabelText("کد"), "3");
    await user.type(screen.getByLabelText("نام انبار"), "جدید");
    await user.click(screen.getByRole("button", { name: "افزودن" }));
    await screen.findByText("انبار ثبت شد");
    expect(posts[0].body).toEqual({ code: "3", name: "جدید" });
    expect((screen.getByLabelText("کد") as HTMLInputElement).value).toBe("");
  });
});
