import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { holdAnswers, renderWithProviders, stubApi, testTenantContext } from "@/test";
import { stubHeld } from "@/test/held";
import { nav } from "@/test/browser";
import { ItemsPage, ItemPage, itemBody, itemToForm, emptyItemForm, type ItemRecord, type ItemRow } from "./index";

vi.mock("next/navigation", async () => (await import("@/test/browser")).navigationMock);

afterEach(() => vi.restoreAllMocks());

const render = (ui: React.ReactElement, permissions = ["*"]) =>
  renderWithProviders(<ToastProvider>{ui}</ToastProvider>, {
    tenant: testTenantContext({ me: { permissions, mode: "accountant", role: "مدیر" } }),
  });

const row = (over: Partial<ItemRow> & { id: string }): ItemRow => ({
  code: "1",
  name: "کالا " + over.id,
  kind: "goods",
  tracking: "none",
  category: null,
  stockQty: "5",
  reorderPoint: null,
  trackInventory: true,
  salePrice: "1000",
  ...over,
});

describe("item list", () => {
  it("pages by 50, goes back to page 1 when a filter changes, sends lowStock only when ticked", async () => {
    stubApi("get", "/item-categories", []);
    const calls = stubApi("get", "/items", (c) => ({
      items: [row({ id: "p" + c.url.searchParams.get("skip") })],
      total: 120,
    }));
    const { user } = render(<ItemsPage />);
    await screen.findByText("۱ از ۳");
    expect(calls[0].url.searchParams.has("lowStock")).toBe(false);
    await user.click(screen.getByRole("button", { name: "بعدی" }));
    await user.click(await screen.findByRole("button", { name: "بعدی" }));
    await screen.findByText("۳ از ۳");
    await user.click(screen.getByLabelText("فقط زیر نقطه سفارش"));
    await screen.findByText("۱ از ۳");
    const last = calls[calls.length - 1].url.searchParams;
    expect(last.get("lowStock")).toBe("true");
    expect(last.get("skip")).toBe("0");
    expect(last.get("take")).toBe("50");
  });

  it("a burst of scanned barcodes searches the last alone, its answer shown whatever order the answers come in", async () => {
    stubApi("get", "/item-categories", []);
    const CODES = ["6260100012345", "6261002", "6269990001"];
    const calls = stubHeld("get", "/items", ({ url }) => {
      const search = url.searchParams.get("search") ?? "";
      return { items: [row({ id: search || "all", name: `کالای ${search || "همه"}` })], total: 1 };
    }, ({ url }) => url.searchParams.get("search") ?? "");
    const { user } = render(<ItemsPage />);
    const box = screen.getByPlaceholderText("جستجو: نام، کد، بارکد…");
    await user.click(box);
    await user.keyboard(CODES.map((code) => code + "{Enter}").join(""));
    expect(box).toHaveValue(CODES[2]);
    expect(box).toHaveFocus();
    await calls.releaseAll();
    expect(calls.keys().at(-1)).toBe(CODES[2]);
    // Each search was a code as far as typed, never one code run on after another.
    expect(calls.keys().every((k) => CODES.some((code) => code.startsWith(k)))).toBe(true);
    expect(await screen.findByText(`کالای ${CODES[2]}`)).toBeInTheDocument();
    expect(screen.queryByText(`کالای ${CODES[1]}`)).toBeNull();
  });

  it("shows low stock in red only with a reorder point, and no stock or kardex for a service", async () => {
    stubApi("get", "/item-categories", []);
    stubApi("get", "/items", {
      items: [
        row({ id: "a", name: "کم", stockQty: "5", reorderPoint: "5" }),
        row({ id: "b", name: "بی‌نقطه", stockQty: "-2", reorderPoint: null }),
        row({ id: "c", name: "سفر", kind: "service", trackInventory: false, stockQty: null }),
      ],
      total: 3,
    });
    render(<ItemsPage />);
    const low = await screen.findByText("۵");
    expect(low.className).toContain("text-red-600");
    expect(screen.getByText("-۲").className).not.toContain("text-red-600");
    const service = screen.getByText("سفر").closest("tr")!;
    expect(within(service).getAllByText("—")).toHaveLength(2);
    expect(within(service).queryByRole("button", { name: "کاردکس" })).toBeNull();
    expect(screen.getAllByRole("button", { name: "کاردکس" })).toHaveLength(2);
  });
});

const record = (over: Partial<ItemRecord> = {}): ItemRecord => ({
  id: "i1",
  code: "100",
  name: "آب",
  kind: "goods",
  categoryId: null,
  baseUnitId: "u1",
  brand: null,
  description: "",
  tracking: "none",
  hasExpiry: false,
  taxId: null,
  vatExempt: false,
  reorderPoint: null,
  costingMethod: null,
  salePrice: "1000",
  minSalePrice: null,
  units: [{ unitId: "u2", factor: "12.000000", salePrice: "11000" }],
  barcodes: [],
  prices: [
    { priceLevelId: "L1", price: "900", unitId: null },
    { priceLevelId: "L1", price: "10000", unitId: "u2" },
    { priceLevelId: "L1", price: "500", unitId: "u3" },
  ],
  customFields: {},
  ...over,
});

describe("item body", () => {
  it.each([
    ["empty code is left out", (f: ReturnType<typeof emptyItemForm>) => f, (b: Record<string, unknown>) => expect(b).not.toHaveProperty("code")],
    [
      "empty optional members are null, salePrice 0",
      (f: ReturnType<typeof emptyItemForm>) => f,
      (b: Record<string, unknown>) =>
        expect(b).toMatchObject({ categoryId: null, brand: null, taxId: null, reorderPoint: null, costingMethod: null, salePrice: "0", minSalePrice: null }),
    ],
    [
      "a unit without factor and a blank barcode are not sent",
      (f: ReturnType<typeof emptyItemForm>) => ({
        ...f,
        units: [{ key: 1, unitId: "u2", factor: "", salePrice: null }, { key: 2, unitId: "u3", factor: "6", salePrice: null }],
        barcodes: [{ key: 3, barcode: "  ", unitId: "" }, { key: 4, barcode: "123", unitId: "u3" }],
      }),
      (b: Record<string, unknown>) => {
        expect(b.units).toEqual([{ unitId: "u3", factor: "6", salePrice: null }]);
        expect(b.barcodes).toEqual([{ barcode: "123", unitId: "u3" }]);
      },
    ],
    [
      "an empty level price is not sent",
      (f: ReturnType<typeof emptyItemForm>) => ({ ...f, levelPrices: { L1: null, L2: 700n } }),
      (b: Record<string, unknown>) => expect(b.prices).toEqual([{ priceLevelId: "L2", price: "700" }]),
    ],
    [
      "a service still sends its goods-only members",
      (f: ReturnType<typeof emptyItemForm>) => ({ ...f, kind: "service" as const, tracking: "serial" as const, hasExpiry: true, reorderPoint: "4" }),
      (b: Record<string, unknown>) => expect(b).toMatchObject({ kind: "service", tracking: "serial", hasExpiry: true, reorderPoint: "4" }),
    ],
  ])("%s", (_, change, check) => {
    check(itemBody(change(emptyItemForm())));
  });

  it("keeps the loaded unit prices of units still sent, shortest factors", () => {
    const form = itemToForm(record());
    expect(form.units[0].factor).toBe("12");
    expect(itemBody(form).prices).toEqual([
      { priceLevelId: "L1", price: "900" },
      { priceLevelId: "L1", price: "10000", unitId: "u2" },
    ]);
    expect(itemBody({ ...form, units: [] }).prices).toEqual([{ priceLevelId: "L1", price: "900" }]);
  });
});

describe("item editor", () => {
  beforeEach(() => {
    stubApi("get", "/units", [
      { id: "u0", name: "کارتن" },
      { id: "u1", name: "عدد" },
      { id: "u2", name: "بسته" },
    ]);
    stubApi("get", "/item-categories", []);
    stubApi("get", "/price-levels", [{ id: "L1", name: "عمده" }]);
    stubApi("get", "/inventory/warehouses", []);
  });

  it("creates an item with base unit عدد, a box of 12 and a barcode; Enter in the barcode does not submit", async () => {
    nav.set("/inventory/item");
    const posts = stubApi("post", "/items", { id: "new1" });
    stubApi("get", "/items/new1", record({ id: "new1" }));
    const { user } = render(<ItemPage />);
    await user.type(await screen.findByLabelText("نام"), "آب معدنی");
    await waitFor(() => expect((screen.getByLabelText("واحد اصلی") as HTMLSelectElement).value).toBe("u1"));
    await user.click(screen.getByRole("button", { name: "افزودن واحد" }));
    await user.selectOptions(screen.getByLabelText("واحد"), "u2");
    await user.type(screen.getByLabelText("ضریب"), "۱۲");
    // A first scan, then the right one: the second replaces the first.
    await user.type(screen.getByLabelText("بارکد"), "5550009{Enter}6260001{Enter}");
    expect(posts).toHaveLength(0);
    await user.selectOptions(screen.getByLabelText("واحد بارکد"), "u2");
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("ذخیره شد");
    expect(posts[0].body).toMatchObject({
      name: "آب معدنی",
      baseUnitId: "u1",
      units: [{ unitId: "u2", factor: "12", salePrice: null }],
      barcodes: [{ barcode: "6260001", unitId: "u2" }],
    });
    expect(nav.history).toEqual([{ how: "replace", href: "/inventory/item?id=new1" }]);
  });

  it.each([
    ["the save button", async (user: ReturnType<typeof render>["user"]) => user.click(screen.getByRole("button", { name: "ذخیره" }))],
    ["Ctrl+S", async (user: ReturnType<typeof render>["user"]) => user.keyboard("{Control>}s{/Control}")],
  ])("an empty name says so in Persian under it and sends nothing (%s)", async (_name, save) => {
    nav.set("/inventory/item");
    const posts = stubApi("post", "/items", { id: "new1" });
    const { user } = render(<ItemPage />);
    const name = await screen.findByLabelText("نام");
    await user.click(screen.getByLabelText("کد"));
    await save(user);
    expect(await screen.findByText("این فیلد را پر کنید")).toBeInTheDocument();
    expect(name).toHaveFocus();
    expect(name.closest("form")).toHaveAttribute("novalidate");
    expect(posts).toHaveLength(0);
  });

  it.each<[string, (user: ReturnType<typeof render>["user"]) => Promise<void>, string]>([
    ["reorder point", async (user) => user.type(screen.getByLabelText("نقطه سفارش"), "abc"), "«نقطه سفارش»: عدد نامعتبر: abc"],
    [
      "unit factor",
      async (user) => {
        await user.click(screen.getByRole("button", { name: "افزودن واحد" }));
        await user.selectOptions(screen.getByLabelText("واحد"), "u2");
        await user.type(screen.getByLabelText("ضریب"), "abc");
      },
      "«ضریب»: عدد نامعتبر: abc",
    ],
  ])("an unreadable %s hidden by turning the item into a service is refused, not sent", async (_name, typeBad, said) => {
    nav.set("/inventory/item");
    const posts = stubApi("post", "/items", { id: "new1" });
    const { user } = render(<ItemPage />);
    await user.type(await screen.findByLabelText("نام"), "نصب");
    await typeBad(user);
    await user.selectOptions(screen.getByLabelText("نوع"), "service");
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    expect(await screen.findByText(said)).toBeInTheDocument();
    expect(posts).toHaveLength(0);
  });

  it("a new item shows a loading sign while the lists it chooses from are awaited, then the base unit عدد", async () => {
    nav.set("/inventory/item");
    const gate = holdAnswers();
    stubApi("get", "/units", async () => {
      await gate.held();
      return [{ id: "u1", name: "عدد" }];
    });
    render(<ItemPage />);
    expect(await screen.findByText("در حال بارگذاری…")).toBeInTheDocument();
    gate.release();
    await waitFor(() => expect((screen.getByLabelText("واحد اصلی") as HTMLSelectElement).value).toBe("u1"));
    expect(screen.queryByText("در حال بارگذاری…")).toBeNull();
  });

  it("without the right every input is disabled and there is no save", async () => {
    nav.set("/inventory/item?id=i1");
    stubApi("get", "/items/i1", record());
    render(<ItemPage />, ["inventory.items.read"]);
    expect(await screen.findByLabelText("نام")).toBeDisabled();
    expect(screen.queryByRole("button", { name: "ذخیره" })).toBeNull();
  });
});
