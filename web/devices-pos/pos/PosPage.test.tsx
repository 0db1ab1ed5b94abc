import { act, cleanup, screen, waitFor, within } from "@testing-library/react";
import { HttpResponse } from "msw";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ArchetypeCode } from "@/framework/edition";
import { ToastProvider } from "@/frame/ui";
import { keepContext } from "@/frame/session";
import { DEVICE_SETTINGS_KEY } from "@/devices-pos/platform";
import { setReceiptCanvasHost } from "@/devices-pos/receipt";
import { nodeCanvasHost } from "@/devices-pos/receipt/nodeCanvas";
import { getSyncEngine, resetSyncEngines } from "@/devices-pos/offline";
import {
  holdAnswers,
  renderWithProviders,
  stubApi,
  stubError,
  stubNetworkError,
  testAuth,
  testTenantContext,
  watchTransactions,
  type StubCall,
} from "@/test";
import { pen } from "@/test/fixtures/items";
import { promotionRow } from "@/test/fixtures/promotions";
import { FrameLayout, isFrameKeySuspended } from "@/frame/shell";
import { PosPage } from "./PosPage";

const nav = vi.hoisted(() => ({ push: vi.fn() }));
vi.mock("next/navigation", () => ({
  useRouter: () => ({ push: nav.push, replace: vi.fn(), back: vi.fn(), prefetch: vi.fn() }),
  usePathname: () => "/pos",
  useSearchParams: () => new URLSearchParams(),
}));

// The persons page is in this build, so that the menu's F4 leads there.
vi.mock("@/frame/menu/routes.generated", () => ({ MENU_ROUTES_PRESENT: ["/", "/pos", "/persons"] }));

// ---- the stubbed service's records ----------------------------------------

const milk = {
  id: "milk",
  code: "M1",
  name: "شیر",
  salePrice: "50000",
  categoryId: null,
  trackInventory: true,
  tracking: "none",
  units: [{ unitId: "box", factor: "12", salePrice: null }],
  vatExempt: true,
};
const phone = { ...pen, id: "phone", code: "PH", name: "گوشی", salePrice: "9000000", tracking: "serial" };
const cashBox = { id: "cb1", code: "1", name: "صندوق اصلی", kind: "cash", detailAccountId: null, isActive: true };
const customer = { id: "c1", displayName: "مریم کاظمی", mobile: "09121112233" };

/** The offline copy of the pen, as GET /sync/pull delivers it. */
const pulledPen = { ...pen, isActive: true, searchKey: "خودکار p1", barcodes: [{ barcode: "626001", unitId: null }] };

/** The invoice POST /invoices/quick answers with. */
function invoiceFor(body: { lines: { itemId: string; qty: string; unitPrice: string }[] }) {
  const total = body.lines.reduce((s, l) => s + BigInt(l.unitPrice) * BigInt(Number(l.qty)), 0n).toString();
  return {
    id: "inv-1",
    type: "sale",
    status: "final",
    number: 1024,
    person: null,
    lines: body.lines.map((l) => ({ description: l.itemId, qty: l.qty, unitPrice: l.unitPrice, lineTotal: total })),
    lineDiscount: "0",
    discount: "0",
    taxTotal: "0",
    total,
    paidAmount: total,
  };
}

interface BridgeCall {
  command: string;
  args: Record<string, unknown>;
}

let bridgeCalls: BridgeCall[];
let seq = 0;

/** The page alone, or inside the frame with its function-key navigation. */
function renderPos(archetypes: ArchetypeCode[] = ["A"], inFrame = false) {
  return renderWithProviders(
    <ToastProvider>{inFrame ? <FrameLayout><PosPage /></FrameLayout> : <PosPage />}</ToastProvider>,
    { tenantId: `pos-${Date.now()}-${++seq}`, tenant: testTenantContext({ archetypes }) },
  );
}

beforeEach(() => {
  stubApi("get", "/treasury/shifts/current", { id: "s1", number: 7 });
  stubApi("get", "/tax/rates", [{ id: "r1", fromDate: "2024-03-20", rateBp: 1000 }]);
  stubApi("get", "/promotions/active", []);
  stubApi("get", "/sync/pull", { full: true, items: [pulledPen], persons: [], stock: [], settings: {}, cursor: "c1" });
  stubApi("get", "/treasury/cashboxes", [cashBox]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  // A desktop shell that records every command; a receipt printer set to print automatically.
  bridgeCalls = [];
  window.__KELVARO__ = {
    invoke: async (command: string, args: Record<string, unknown>) => {
      bridgeCalls.push({ command, args });
      return null;
    },
  };
  localStorage.setItem(
    DEVICE_SETTINGS_KEY,
    JSON.stringify({ printer: { kind: "network", address: "10.0.0.9", paper: "80" }, autoPrint: true }),
  );
  setReceiptCanvasHost(nodeCanvasHost);
});

afterEach(async () => {
  // Let the engine's running pass end while its requests are still answered.
  const engine = await getSyncEngine();
  await engine?.sync().catch(() => undefined);
  resetSyncEngines();
  setReceiptCanvasHost(null);
  delete window.__KELVARO__;
  vi.restoreAllMocks();
});

describe("till: pricing still coming", () => {
  it("shows a loading sign while the tax rate or the promotions are awaited, gone once they come", async () => {
    const gate = holdAnswers();
    stubApi("get", "/promotions/active", async () => {
      await gate.held();
      return [];
    });
    renderPos();
    expect(await screen.findByText("در حال بارگذاری…")).toBeInTheDocument();
    gate.release();
    await waitFor(() => expect(screen.queryByText("در حال بارگذاری…")).toBeNull());
  });
});

// ---- acting as the cashier --------------------------------------------------

type User = ReturnType<typeof renderPos>["user"];

async function scanCode(user: User, code: string) {
  await user.type(screen.getByPlaceholderText("اسکن بارکد و Enter"), code + "{Enter}");
}

const rows = () => screen.queryAllByTestId("pos-row");
const qtyOf = (row: HTMLElement) => (within(row).getByLabelText("مقدار") as HTMLInputElement).value;

async function openSettlement(user: User) {
  await user.click(screen.getByRole("button", { name: /پرداخت/ }));
  const dialog = await screen.findByRole("dialog", { name: "دریافت وجه" });
  const confirm = within(dialog).getByRole("button", { name: /ثبت نهایی/ });
  await waitFor(() => expect(confirm).toBeEnabled());
  return { dialog, confirm };
}

/** Lets the first synchronisation pass of the page's engine finish. */
async function engineReady() {
  const engine = await getSyncEngine();
  if (!engine) throw new Error("no offline engine");
  await act(() => engine.sync());
  return engine;
}

const byCode = (records: Record<string, { item: unknown; unitId?: string | null }>) =>
  stubApi("get", "/items/barcode/:code", ({ url }) => {
    const code = decodeURIComponent(url.pathname.split("/").pop() ?? "");
    return records[code] ?? HttpResponse.json({ code: "NOT_FOUND", message: "یافت نشد" }, { status: 404 });
  });

// ---- the tests --------------------------------------------------------------

describe("point of sale: the cart", () => {
  it("takes the focus on arrival, but not from a dialog the user already opened", async () => {
    renderPos();
    await waitFor(() => expect(screen.getByPlaceholderText("اسکن بارکد و Enter")).toHaveFocus());
    // Its one title, for the page's outline, while the focus goes to the box.
    expect(screen.getAllByRole("heading", { level: 1 }).map((h) => h.textContent)).toEqual(["صفحه فروش"]);
    cleanup();

    const search = document.createElement("input");
    search.setAttribute("aria-label", "search opened before the page loaded");
    document.body.appendChild(search);
    search.focus();
    renderPos();
    await screen.findByPlaceholderText("اسکن بارکد و Enter");
    await act(async () => {});
    expect(search).toHaveFocus();
    search.remove();
  });

  it("keeps one row for the same code scanned twice and one row per scan of a serial item", async () => {
    byCode({ P1: { item: pen, unitId: null }, PH: { item: phone, unitId: null } });
    const { user } = renderPos();

    await scanCode(user, "P1");
    await scanCode(user, "P1");
    await waitFor(() => expect(rows().map(qtyOf)).toEqual(["2"]));

    await scanCode(user, "PH");
    await scanCode(user, "PH");
    await waitFor(() => expect(rows()).toHaveLength(3));
    expect(rows().map(qtyOf)).toEqual(["2", "1", "1"]);
    expect(within(rows()[2]).getByPlaceholderText("سریال/IMEI")).toBeInTheDocument();
  });

  it("shows the empty cart's message and no table until the first row, and again once the cart is emptied", async () => {
    byCode({ P1: { item: pen, unitId: null } });
    vi.spyOn(window, "confirm").mockReturnValue(true);
    const { user } = renderPos();
    const table = () => screen.queryByRole("table");

    expect(screen.getByText("سبد خالی است")).toBeInTheDocument();
    expect(table()).toBeNull();

    await scanCode(user, "P1");
    await waitFor(() => expect(rows()).toHaveLength(1));
    expect(screen.queryByText("سبد خالی است")).toBeNull();
    expect(within(table()!).getAllByRole("columnheader").map((h) => h.textContent)).toEqual(["ردیف", "کالا", "مقدار", "فی", "جمع", "عملیات"]);

    await user.keyboard("{Escape}");
    await waitFor(() => expect(rows()).toHaveLength(0));
    expect(screen.getByText("سبد خالی است")).toBeInTheDocument();
    expect(table()).toBeNull();
  });

  it.each([
    ["no search result", [], "کالا یافت نشد"],
    ["several search results", [pen, milk], "چند کالا یافت شد؛ از جستجو انتخاب کنید"],
  ])("shows the message for %s after the barcode lookup failed", async (_, found, message) => {
    const barcode = byCode({});
    const search = stubApi("get", "/items", { items: found, total: found.length });
    const { user } = renderPos();

    await scanCode(user, "X9");
    expect(await screen.findByText(message)).toBeInTheDocument();
    expect(barcode).toHaveLength(1);
    expect(search[0].url.searchParams.get("search")).toBe("X9");
    expect(search[0].url.searchParams.get("take")).toBe("20");
    expect(rows()).toHaveLength(0);
  });

  it.each<[string, object]>([
    ["without its item", { unitId: null }],
    ["with an item whose id is a number", { item: { ...pen, id: 5 }, unitId: null }],
    ["with an item whose price is not an amount", { item: { ...pen, salePrice: "ده هزار" }, unitId: null }],
  ])("takes a barcode answer %s as a failed lookup and goes on selling", async (_, answer) => {
    byCode({ BAD: answer as { item: unknown }, P1: { item: pen, unitId: null } });
    const search = stubApi("get", "/items", { items: [], total: 0 });
    const { user } = renderPos();

    await scanCode(user, "BAD");
    expect(await screen.findByText("کالا یافت نشد")).toBeInTheDocument();
    expect(search).toHaveLength(1);
    expect(rows()).toHaveLength(0);

    await scanCode(user, "P1");
    await waitFor(() => expect(rows().map(qtyOf)).toEqual(["1"]));
    expect(within(rows()[0]).getByText("خودکار")).toBeInTheDocument();
  });

  it("says the code is not in the offline data when the service cannot be reached", async () => {
    stubNetworkError("get", "/items/barcode/:code");
    const { user } = renderPos();
    await engineReady();

    await scanCode(user, "999");
    expect(await screen.findByText("کالا در داده آفلاین یافت نشد")).toBeInTheDocument();
    expect(rows()).toHaveLength(0);
  });

  it("started while the service is down, asks the offline store first and the service only for what the store lacks", async () => {
    const tenantId = `pos-kept-${Date.now()}`;
    keepContext(testAuth.user!.id, tenantId, testTenantContext());
    stubNetworkError("get", "/tenant");
    const barcode = stubNetworkError("get", "/items/barcode/:code");
    const { user } = renderWithProviders(
      <ToastProvider>
        <PosPage />
      </ToastProvider>,
      { tenantId, tenant: null },
    );
    await screen.findByPlaceholderText("اسکن بارکد و Enter");
    await engineReady();

    await scanCode(user, "626001");
    await waitFor(() => expect(rows().map(qtyOf)).toEqual(["1"]));
    expect(within(rows()[0]).getByText("خودکار")).toBeInTheDocument();
    expect(barcode).toHaveLength(0);

    await scanCode(user, "999");
    expect(await screen.findByText("کالا در داده آفلاین یافت نشد")).toBeInTheDocument();
    expect(barcode.map((c) => c.url.pathname.split("/").pop())).toEqual(["999"]);
  });

  it("reads a weighed-goods label typed in Persian digits when weighed goods are on", async () => {
    const label = "۲۱۲۳۴۵۶۰۰۱۲۵۰";
    const barcode = byCode({});
    const weighed = stubApi("get", "/x/weighted/scan/:code", { item: milk, qty: "1.250" });
    const { user } = renderPos(["A", "B"]);

    await scanCode(user, label);
    await waitFor(() => expect(rows().map(qtyOf)).toEqual(["1.250"]));
    expect(barcode).toHaveLength(1);
    expect(decodeURIComponent(weighed[0].url.pathname)).toBe("/api/v1/x/weighted/scan/" + label);
  });

  it("prices a scanned box at the sale price times the unit's factor, and sells it online with an automatic receipt", async () => {
    byCode({ BOX: { item: milk, unitId: "box" } });
    const sale = stubApi("post", "/invoices/quick", ({ body }) => invoiceFor(body as never));
    const { user } = renderPos();

    await scanCode(user, "BOX");
    await waitFor(() => expect(rows()).toHaveLength(1));
    expect(within(rows()[0]).getByLabelText("فی")).toHaveValue("600٬000");
    expect(screen.getByTestId("pos-payable")).toHaveTextContent("۶۰۰٬۰۰۰");

    const { confirm } = await openSettlement(user);
    await user.click(confirm);

    expect(await screen.findByText("فاکتور ۱۰۲۴ ثبت شد")).toBeInTheDocument();
    expect(sale).toHaveLength(1);
    expect(sale[0].body).toMatchObject({
      type: "sale",
      personId: null,
      discount: null,
      lines: [{ itemId: "milk", unitId: "box", qty: "1", unitPrice: "600000", discount: null }],
      payments: [{ method: "cash", amount: "600000", cashBoxId: "cb1" }],
    });
    expect(sale[0].body).not.toHaveProperty("installments");
    expect(sale[0].body).not.toHaveProperty("approvalId");

    // The receipt goes to the shell as one print_raw of ESC/POS bytes: init, a raster image, a partial cut.
    await waitFor(() => expect(bridgeCalls.map((c) => c.command)).toContain("print_raw"));
    const print = bridgeCalls.find((c) => c.command === "print_raw")!;
    expect(print.args).toMatchObject({ kind: "network", address: "10.0.0.9" });
    const data = Array.from(print.args.data as Uint8Array);
    expect(data.slice(0, 6)).toEqual([0x1b, 0x40, 0x1d, 0x76, 0x30, 0x00]);
    expect(data.slice(-4)).toEqual([0x1d, 0x56, 0x42, 0x00]);

    expect(screen.getByText(/آخرین فاکتور: ۱۰۲۴/)).toBeInTheDocument();
    expect(screen.getByText("سبد خالی است")).toBeInTheDocument();
  });

  it("shows the promotions of a member customer and sends only the typed discount", async () => {
    stubApi("get", "/promotions/active", [
      promotionRow({ id: "pr1", name: "ده درصد اعضا", kind: "percent", membersOnly: true, allItems: true, percentBp: 1000 }),
      promotionRow({ id: "pr2", name: "سبد بالای ۵۰ هزار", kind: "basket", membersOnly: false, allItems: false, amount: "5000", minTotal: "50000" }),
    ]);
    byCode({ P1: { item: pen, unitId: null } });
    stubApi("get", "/persons", { items: [customer], total: 1 });
    const sale = stubApi("post", "/invoices/quick", ({ body }) => invoiceFor(body as never));
    const { user } = renderPos();

    for (let i = 0; i < 6; i++) await scanCode(user, "P1");
    await waitFor(() => expect(rows().map(qtyOf)).toEqual(["6"]));
    // Not a member yet: only the basket promotion (60,000 − 5,000).
    await waitFor(() => expect(screen.getByTestId("pos-payable")).toHaveTextContent("۵۵٬۰۰۰"));
    expect(screen.getByText("تخفیف جشنواره (سبد بالای ۵۰ هزار)")).toBeInTheDocument();
    expect(rows()[0]).not.toHaveTextContent("ده درصد اعضا");

    await user.click(screen.getByRole("combobox", { name: "مشتری" }));
    await user.click(await screen.findByRole("option", { name: /مریم کاظمی/ }));
    // A member: 6,000 off the line, then the basket's 5,000 on the 54,000 left.
    await waitFor(() => expect(screen.getByTestId("pos-payable")).toHaveTextContent("۴۹٬۰۰۰"));
    expect(rows()[0]).toHaveTextContent("ده درصد اعضا: ۶٬۰۰۰ تخفیف");

    const { confirm } = await openSettlement(user);
    await user.click(confirm);
    expect(await screen.findByText("فاکتور ۱۰۲۴ ثبت شد")).toBeInTheDocument();
    expect(sale[0].body).toMatchObject({
      personId: "c1",
      discount: null,
      lines: [{ itemId: "pen", qty: "6", unitPrice: "10000", discount: null }],
      payments: [{ method: "cash", amount: "49000" }],
    });
  });

  it("keeps پرداخت disabled with the reason while the totals cannot be computed", async () => {
    byCode({ P1: { item: pen, unitId: null } });
    const { user } = renderPos();
    await scanCode(user, "P1");
    await waitFor(() => expect(rows()).toHaveLength(1));
    const pay = screen.getByRole("button", { name: /پرداخت/ });
    expect(pay).toBeEnabled();

    const qty = within(rows()[0]).getByLabelText("مقدار");
    await user.clear(qty);
    await user.type(qty, "1.2345");
    expect(pay).toBeDisabled();
    expect(screen.getByRole("alert")).toHaveTextContent("دقت بیش از 3 رقم اعشار مجاز نیست: 1.2345");
    expect(screen.getByTestId("pos-payable")).toHaveTextContent("۰");
    await user.keyboard("{F9}");
    expect(screen.queryByRole("dialog", { name: "دریافت وجه" })).not.toBeInTheDocument();

    await user.clear(qty);
    await user.type(qty, "2");
    expect(pay).toBeEnabled();
    expect(screen.queryByRole("alert")).not.toBeInTheDocument();

    const discount = screen.getByLabelText("تخفیف فاکتور");
    await user.type(discount, "30000");
    expect(pay).toBeDisabled();
    expect(screen.getByRole("alert")).toHaveTextContent("تخفیف فاکتور نامعتبر است");
  });
});

describe("point of sale: the quantity's grouping marks", () => {
  it("refuses 1,5 as the box shows it, and sells 1,500 as 1500", async () => {
    byCode({ P1: { item: pen, unitId: null } });
    const sale = stubApi("post", "/invoices/quick", ({ body }) => invoiceFor(body as never));
    const { user } = renderPos();
    await scanCode(user, "P1");
    await waitFor(() => expect(rows()).toHaveLength(1));
    const pay = screen.getByRole("button", { name: /پرداخت/ });
    const qty = within(rows()[0]).getByLabelText("مقدار");

    for (const [typed, shown] of [["1,5", "1,5"], ["۱٬۵", "1٬5"], ["12,50", "12,50"]]) {
      await user.clear(qty);
      await user.type(qty, typed);
      expect(qty).toHaveValue(shown);
      expect(qty).toHaveAttribute("aria-invalid", "true");
      expect(screen.getByRole("alert")).toHaveTextContent("عدد نامعتبر: " + shown);
      expect(pay).toBeDisabled();
    }

    await user.clear(qty);
    await user.type(qty, "1,500");
    expect(qty).not.toHaveAttribute("aria-invalid");
    expect(screen.getByTestId("pos-payable")).toHaveTextContent("۱۵٬۰۰۰٬۰۰۰");
    const { confirm } = await openSettlement(user);
    await user.click(confirm);
    expect(await screen.findByText("فاکتور ۱۰۲۴ ثبت شد")).toBeInTheDocument();
    expect(sale).toHaveLength(1);
    expect(sale[0].body).toMatchObject({ lines: [{ itemId: "pen", qty: "1500", unitPrice: "10000" }] });
  });
});

describe("point of sale: refused amounts", () => {
  const REFUSED = "مبلغ به ریال است و اعشار ندارد";

  it.each([
    ["a row's price", () => within(rows()[0]).getByLabelText("فی")],
    ["the invoice discount", () => screen.getByLabelText("تخفیف فاکتور")],
  ])("keeps پرداخت disabled while %s holds a text it refused", async (_, box) => {
    byCode({ P1: { item: pen, unitId: null } });
    const { user } = renderPos();
    await scanCode(user, "P1");
    await waitFor(() => expect(rows()).toHaveLength(1));
    const pay = screen.getByRole("button", { name: /پرداخت/ });

    await user.clear(box());
    await user.type(box(), "12.5");
    expect(screen.getByText(REFUSED)).toBeInTheDocument();
    expect(pay).toBeDisabled();
    await user.keyboard("{F9}");
    expect(screen.queryByRole("dialog", { name: "دریافت وجه" })).not.toBeInTheDocument();

    await user.clear(box());
    await user.type(box(), "5000");
    expect(screen.queryByText(REFUSED)).toBeNull();
    expect(pay).toBeEnabled();
  });

  it("takes an emptied discount box as no discount", async () => {
    byCode({ P1: { item: pen, unitId: null } });
    const sale = stubApi("post", "/invoices/quick", ({ body }) => invoiceFor(body as never));
    const { user } = renderPos();
    await scanCode(user, "P1");
    await waitFor(() => expect(rows()).toHaveLength(1));
    const discount = screen.getByLabelText("تخفیف فاکتور");
    await user.type(discount, "12.5");
    expect(screen.getByRole("button", { name: /پرداخت/ })).toBeDisabled();
    await user.clear(discount);
    expect(screen.queryByText(REFUSED)).toBeNull();

    const { confirm } = await openSettlement(user);
    await user.click(confirm);
    expect(await screen.findByText("فاکتور ۱۰۲۴ ثبت شد")).toBeInTheDocument();
    expect(sale[0].body).toMatchObject({ discount: null, lines: [{ itemId: "pen", unitPrice: "10000" }] });
  });
});

describe("point of sale: selling", () => {
  it("queues a sale offline under a temporary number, takes local stock and prints nothing", async () => {
    stubNetworkError("get", "/items/barcode/:code");
    const sale = stubNetworkError("post", "/invoices/quick");
    stubNetworkError("post", "/sync/push");
    const { user } = renderPos();
    const engine = await engineReady();

    await scanCode(user, "626001");
    await waitFor(() => expect(rows()).toHaveLength(1));
    const { confirm } = await openSettlement(user);
    await user.click(confirm);

    expect(
      await screen.findByText(/^اتصال قطع است؛ فروش با شماره موقت T[0-9A-F]{4}-۱ در دستگاه ذخیره شد$/),
    ).toBeInTheDocument();
    const ops = await engine.store.ops();
    expect(ops).toHaveLength(1);
    expect(ops[0]).toMatchObject({ type: "sale", state: "pending" });
    const payload = ops[0].payload as Record<string, unknown>;
    expect(payload).toEqual(sale[0].body);
    expect(payload).toMatchObject({ lines: [{ itemId: "pen", qty: "1", unitPrice: "10000" }], payments: [{ amount: "10000" }] });
    expect(await engine.store.stock("pen", "")).toBe(-1000n);
    expect(bridgeCalls.map((c) => c.command)).not.toContain("print_raw");
    expect(screen.queryByText(/آخرین فاکتور/)).not.toBeInTheDocument();
    expect(screen.getByText("سبد خالی است")).toBeInTheDocument();

    // The next sale is a new submission with its own key.
    await scanCode(user, "626001");
    await waitFor(() => expect(rows()).toHaveLength(1));
    const next = await openSettlement(user);
    await user.click(next.confirm);
    await waitFor(async () => expect(await engine.store.ops()).toHaveLength(2));
    const keys = (await engine.store.ops()).map((op) => (op.payload as { opId: string }).opId);
    expect(keys[1]).not.toBe(keys[0]);
  });

  it("tells of a queued sale only once its strict write has completed", async () => {
    stubNetworkError("get", "/items/barcode/:code");
    stubNetworkError("post", "/invoices/quick");
    stubNetworkError("post", "/sync/push");
    const { user } = renderPos();
    await engineReady();
    await scanCode(user, "626001");
    await waitFor(() => expect(rows()).toHaveLength(1));
    const { confirm } = await openSettlement(user);

    const watch = watchTransactions((t) => t.stores.includes("ops") && t.mode === "readwrite");
    await user.click(confirm);
    await waitFor(() => expect(watch.opened.some((t) => t.stores.includes("ops") && t.mode === "readwrite")).toBe(true));
    const queueWrite = watch.opened.find((t) => t.stores.includes("ops") && t.mode === "readwrite")!;
    expect(queueWrite.durability).toBe("strict");
    await act(() => new Promise((resolve) => setTimeout(resolve, 50)));
    expect(screen.queryByText(/فروش با شماره موقت/)).toBeNull();

    watch.release();
    expect(await screen.findByText(/^اتصال قطع است؛ فروش با شماره موقت T[0-9A-F]{4}-۱ در دستگاه ذخیره شد$/)).toBeInTheDocument();
  });

  it("refuses an instalment plan offline with the network message and queues nothing", async () => {
    byCode({ P1: { item: pen, unitId: null } });
    stubApi("get", "/persons", { items: [customer], total: 1 });
    const sale = stubNetworkError("post", "/invoices/quick");
    const { user } = renderPos();
    const engine = await engineReady();

    await scanCode(user, "P1");
    await waitFor(() => expect(rows()).toHaveLength(1));
    await user.click(screen.getByRole("combobox", { name: "مشتری" }));
    await user.click(await screen.findByRole("option", { name: /مریم کاظمی/ }));

    const { dialog } = await openSettlement(user);
    await user.click(within(dialog).getByRole("button", { name: "همه نسیه" }));
    await user.click(within(dialog).getByLabelText("تقسیط مانده نسیه"));
    await user.type(within(dialog).getByLabelText("سررسید اولین قسط"), "1404/02/01");
    await user.click(within(dialog).getByRole("button", { name: /ثبت نهایی/ }));

    expect(await screen.findByText("ارتباط با سرور برقرار نشد. اتصال اینترنت را بررسی کنید.")).toBeInTheDocument();
    expect(sale).toHaveLength(1);
    expect(sale[0].body).toMatchObject({ personId: "c1", payments: [], installments: { count: 3 } });
    expect(await engine.store.ops()).toHaveLength(0);
    expect(screen.getByRole("dialog", { name: "دریافت وجه" })).toBeInTheDocument();
    expect(rows()).toHaveLength(1);
  });

  it("sends a DISCOUNT_LIMIT refusal to the manager and resends with the same opId and the approval id", async () => {
    byCode({ P1: { item: pen, unitId: null } });
    const sale = stubApi("post", "/invoices/quick", (call: StubCall) =>
      sale.length === 1
        ? HttpResponse.json(
            { code: "DISCOUNT_LIMIT", message: "سقف تخفیف", discountBp: 1500, subtotal: "10000" },
            { status: 403 },
          )
        : invoiceFor(call.body as never),
    );
    const filed = stubApi("post", "/approvals", { id: "ap-1" });
    stubApi("get", "/approvals/:id", { status: "approved" });
    const { user } = renderPos();

    await scanCode(user, "P1");
    await waitFor(() => expect(rows()).toHaveLength(1));
    const { confirm } = await openSettlement(user);
    await user.click(confirm);

    const approval = await screen.findByRole("dialog", { name: "نیاز به تأیید مدیر" });
    expect(approval).toHaveTextContent("تخفیف ۱۵٫۰٪ بیش از سقف مجاز شماست.");
    await user.click(within(approval).getByRole("button", { name: "ارسال درخواست به مدیر" }));

    expect(await screen.findByText("فاکتور ۱۰۲۴ ثبت شد")).toBeInTheDocument();
    expect(filed[0].body).toEqual({ kind: "discount", discountBp: 1500, subtotal: "10000", note: "" });
    expect(sale).toHaveLength(2);
    const [first, second] = sale.map((c) => c.body as Record<string, unknown>);
    expect(first).not.toHaveProperty("approvalId");
    expect(second.approvalId).toBe("ap-1");
    expect(second.opId).toBe(first.opId);
    expect(String(first.opId)).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  });

  it("keeps the cart and the opId after any other refusal, and takes a new opId for the next sale", async () => {
    byCode({ P1: { item: pen, unitId: null } });
    const sale = stubApi("post", "/invoices/quick", (call: StubCall) =>
      sale.length === 1
        ? HttpResponse.json({ code: "NO_STOCK", message: "موجودی کافی نیست" }, { status: 422 })
        : invoiceFor(call.body as never),
    );
    const { user } = renderPos();
    await scanCode(user, "P1");
    await waitFor(() => expect(rows()).toHaveLength(1));

    const { confirm } = await openSettlement(user);
    await user.click(confirm);
    expect(await screen.findByText("موجودی کافی نیست")).toBeInTheDocument();
    expect(rows()).toHaveLength(1);
    await user.click(confirm);
    expect(await screen.findByText("فاکتور ۱۰۲۴ ثبت شد")).toBeInTheDocument();

    await scanCode(user, "P1");
    await waitFor(() => expect(rows()).toHaveLength(1));
    const next = await openSettlement(user);
    await user.click(next.confirm);
    await waitFor(() => expect(sale).toHaveLength(3));
    const ids = sale.map((c) => (c.body as { opId: string }).opId);
    expect(ids[1]).toBe(ids[0]);
    expect(ids[2]).not.toBe(ids[0]);
  });

  // Emptying the cart: Escape, confirmed.
  const emptyCart = async (user: User) => {
    vi.spyOn(window, "confirm").mockReturnValueOnce(true);
    await user.keyboard("{Escape}");
    await waitFor(() => expect(rows()).toHaveLength(0));
    await scanCode(user, "P1");
    await waitFor(() => expect(rows()).toHaveLength(1));
  };
  const lostAnswer = () => HttpResponse.error();
  const serverError = () => HttpResponse.json({ message: "خطای سرور" }, { status: 500 });

  it.each<[string, () => Response, ((user: User) => Promise<void>) | null, boolean]>([
    ["keeps the key: the same cart after a lost answer", lostAnswer, null, true],
    ["keeps the key: the same cart after a 500", serverError, null, true],
    [
      "a new key: an edited cart",
      serverError,
      async (user) => {
        await user.click(within(rows()[0]).getByRole("button", { name: "زیاد" }));
        await waitFor(() => expect(screen.getByTestId("pos-payable")).toHaveTextContent("۲۰٬۰۰۰"));
      },
      false,
    ],
    ["a new key: an emptied cart and a new sale of the same item", serverError, emptyCart, false],
    ["a new key: after a lost answer, an emptied cart and a new sale", lostAnswer, emptyCart, false],
  ])("%s", async (_, failure, between, same) => {
    // Without an offline store a sale the service could not be reached for is not queued.
    stubError("get", "/sync/pull", 403, { code: "FORBIDDEN", message: "دسترسی ندارید" });
    byCode({ P1: { item: pen, unitId: null } });
    const sale = stubApi("post", "/invoices/quick", (call: StubCall) =>
      sale.length === 1 ? failure() : invoiceFor(call.body as never),
    );
    const { user } = renderPos();
    await scanCode(user, "P1");
    await waitFor(() => expect(rows()).toHaveLength(1));

    const first = await openSettlement(user);
    await user.click(first.confirm);
    await waitFor(() => expect(sale).toHaveLength(1));
    await waitFor(() => expect(first.confirm).toBeEnabled());
    await user.click(within(first.dialog).getByRole("button", { name: "انصراف" }));

    await between?.(user);
    const retry = await openSettlement(user);
    await user.click(retry.confirm);
    expect(await screen.findByText("فاکتور ۱۰۲۴ ثبت شد")).toBeInTheDocument();

    expect(sale).toHaveLength(2);
    const [failed, sent] = sale.map((c) => c.body as { opId: string });
    expect(sent.opId === failed.opId).toBe(same);
    // A key never goes out with two bodies.
    if (same) expect(sent).toEqual(failed);
  });

  it("shows the receipt failure and lets the sale stand", async () => {
    byCode({ P1: { item: pen, unitId: null } });
    stubApi("post", "/invoices/quick", ({ body }) => invoiceFor(body as never));
    window.__KELVARO__ = {
      invoke: async () => {
        throw "اتصال به چاپگر: timed out";
      },
    };
    const { user } = renderPos();
    await scanCode(user, "P1");
    await waitFor(() => expect(rows()).toHaveLength(1));
    const { confirm } = await openSettlement(user);
    await user.click(confirm);

    expect(await screen.findByText("فاکتور ۱۰۲۴ ثبت شد")).toBeInTheDocument();
    expect(await screen.findByText("چاپ رسید: اتصال به چاپگر: timed out")).toBeInTheDocument();
  });
});

describe("point of sale: keys", () => {
  it("F9 opens the payment on the first amount and Enter sells the whole total in cash, once", async () => {
    byCode({ BOX: { item: milk, unitId: "box" } });
    const sale = stubApi("post", "/invoices/quick", ({ body }) => invoiceFor(body as never));
    const { user } = renderPos();
    await scanCode(user, "BOX");
    await waitFor(() => expect(rows()).toHaveLength(1));

    await user.keyboard("{F9}");
    const dialog = await screen.findByRole("dialog", { name: "دریافت وجه" });
    await waitFor(() => expect(within(dialog).getByRole("button", { name: /ثبت نهایی/ })).toBeEnabled());
    expect(within(dialog).getByLabelText("مبلغ")).toHaveFocus();
    await user.keyboard("{Enter}");

    expect(await screen.findByText("فاکتور ۱۰۲۴ ثبت شد")).toBeInTheDocument();
    expect(sale).toHaveLength(1);
    expect(sale[0].body).toMatchObject({ payments: [{ method: "cash", amount: "600000", cashBoxId: "cb1" }] });
  });

  it("Escape asks before emptying the cart and does nothing with the settlement open", async () => {
    byCode({ P1: { item: pen, unitId: null } });
    const confirm = vi.spyOn(window, "confirm");
    const { user } = renderPos();

    await user.keyboard("{Escape}");
    expect(confirm).not.toHaveBeenCalled();

    await scanCode(user, "P1");
    await waitFor(() => expect(rows()).toHaveLength(1));
    confirm.mockReturnValueOnce(false);
    await user.keyboard("{Escape}");
    expect(confirm).toHaveBeenCalledWith("سبد خالی شود؟");
    expect(rows()).toHaveLength(1);

    await openSettlement(user);
    confirm.mockClear();
    await user.keyboard("{Escape}");
    expect(confirm).not.toHaveBeenCalled();
  });

  it.each<[string, (user: User) => Promise<HTMLElement>]>([
    [
      "the global search",
      async (user) => {
        await user.keyboard("{Control>}k{/Control}");
        return screen.findByRole("dialog", { name: "جستجوی سراسری" });
      },
    ],
    [
      "the help panel",
      async (user) => {
        await user.keyboard("{F1}");
        return screen.findByRole("dialog", { name: "راهنما" });
      },
    ],
    [
      "the guided tour",
      async (user) => {
        await user.keyboard("{F1}");
        await user.click(await screen.findByRole("button", { name: "شروع راهنمای تعاملی" }));
        return screen.findByRole("dialog", { name: /راهنمای/ });
      },
    ],
  ])("Escape that closes %s leaves the cart alone", async (_, open) => {
    byCode({ P1: { item: pen, unitId: null } });
    stubApi("get", "/support/announcements", []);
    stubApi("get", "/public/versions/latest", { updateAvailable: false, mandatory: false, latest: null });
    stubApi("get", "/help/videos", {});
    const confirm = vi.spyOn(window, "confirm");
    const { user } = renderPos(["A"], true);
    await scanCode(user, "P1");
    await waitFor(() => expect(rows()).toHaveLength(1));

    const overlay = await open(user);
    // The overlay takes the focus a moment after it appears (as the user sees the cursor
    // there); an Escape pressed before that would reach the page, not the overlay.
    await waitFor(() => expect(overlay).toContainElement(document.activeElement as HTMLElement));
    await user.keyboard("{Escape}");
    await waitFor(() => expect(overlay).not.toBeInTheDocument());
    expect(confirm).not.toHaveBeenCalled();
    expect(rows()).toHaveLength(1);
  });

  it("F4 opens the new-customer form, whose saved person becomes the customer; the frame never navigates on F4", async () => {
    byCode({ P1: { item: pen, unitId: null } });
    stubApi("get", "/price-levels", []);
    stubApi("get", "/person-groups", []);
    // What the frame asks for itself.
    stubApi("get", "/support/announcements", []);
    stubApi("get", "/public/versions/latest", { updateAvailable: false, mandatory: false, latest: null });
    const saved = stubApi("post", "/persons", customer);
    const { user, unmount } = renderPos(["A"], true);

    await user.keyboard("{F4}");
    const form = await screen.findByRole("dialog", { name: "شخص جدید" });
    await user.type(within(form).getByLabelText("نام"), "مریم");
    await user.click(within(form).getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(screen.getByRole("combobox", { name: "مشتری" })).toHaveValue("مریم کاظمی"));
    expect(saved).toHaveLength(1);

    // With the settlement open (F9) F4 does nothing.
    await scanCode(user, "P1");
    await waitFor(() => expect(rows()).toHaveLength(1));
    await user.keyboard("{F9}");
    expect(await screen.findByRole("dialog", { name: "دریافت وجه" })).toBeInTheDocument();
    await user.keyboard("{F4}");
    expect(screen.queryByRole("dialog", { name: "شخص جدید" })).not.toBeInTheDocument();
    expect(nav.push).not.toHaveBeenCalled();

    // The frame's other keys still lead on; leaving the page gives F4 back to the frame.
    await user.keyboard("{F2}");
    expect(nav.push).toHaveBeenCalledWith("/pos");
    unmount();
    expect(isFrameKeySuspended("F4")).toBe(false);
  });
});
