import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, type StubCall } from "@/test";
import { searchOf, stubHeld } from "@/test/held";
import { InvoicePage } from "./index";

vi.mock("next/navigation", () => ({
  useRouter: () => ({ replace: vi.fn(), push: vi.fn(), back: vi.fn(), prefetch: vi.fn() }),
  useSearchParams: () => new URLSearchParams("type=sale"),
  usePathname: () => "/invoice",
}));

const goods = (id: string, code: string, name: string, barcode: string, pack?: string) => ({
  id,
  code,
  name,
  kind: "goods",
  salePrice: "10000",
  baseUnitId: "u-1",
  units: pack ? [{ unitId: "u-2", factor: "12" }] : [],
  tracking: "none",
  hasExpiry: false,
  trackInventory: false,
  barcodes: [{ barcode, unitId: null }, ...(pack ? [{ barcode: pack, unitId: "u-2" }] : [])],
});
const pen = goods("pen", "P1", "خودکار", "6260001");
const pencil = goods("pencil", "P2", "مداد", "6260002");
// Its box of twelve carries a barcode of its own.
const eraser = goods("eraser", "E5", "پاک‌کن", "6260005", "6260055");
const ALL = [pen, pencil, eraser];

/** The item search, each answer held until released; the service matches more than the code scanned. */
function heldSearch() {
  const search = stubHeld("get", "/items", (call) => {
    const text = searchOf(call);
    // A number matches inside every barcode: the answer holds all the items, the scanned one anywhere in it.
    if (text === "5555") return new Response(JSON.stringify({ message: "سرویس در دسترس نیست" }), { status: 503 });
    const items = text === "" || /^\d/.test(text) ? ALL : ALL.filter((i) => i.code.includes(text));
    return { items, total: items.length };
  }, searchOf);
  return { searched: search.keys, release: search.release };
}

const rows = () => screen.getAllByRole("row").filter((r) => r.hasAttribute("data-row"));
const itemBox = (row: number) => within(rows()[row]).getByRole("combobox", { name: "کالا" });

function renderEditor() {
  stubApi("get", "/units", [
    { id: "u-1", name: "عدد" },
    { id: "u-2", name: "بسته" },
  ]);
  stubApi("get", "/inventory/warehouses", []);
  for (const path of ["/treasury/cashboxes", "/treasury/banks", "/treasury/pos"]) stubApi("get", path, []);
  stubApi("post", "/invoices/preview", (c: StubCall) => {
    const lines = (c.body as { lines: unknown[] }).lines.map(() => ({ unitPrice: "10000", taxAmount: "0", lineTotal: "10000" }));
    return { lines, subtotal: "0", lineDiscount: "0", taxTotal: "0", chargesTotal: "0", rounding: "0", total: "0" };
  });
  return renderWithProviders(
    <ToastProvider>
      <InvoicePage />
    </ToastProvider>,
  );
}

describe("invoice editor: a burst of scans", () => {
  it("fills one row per code, in the order scanned, whatever order the answers come in, and keeps the focus", async () => {
    const search = heldSearch();
    const { user } = renderEditor();
    const first = itemBox(0);
    await user.click(first);
    // A scanner: each code and Enter, with no wait between them.
    await user.keyboard("6260002{Enter}E5{Enter}6260001{Enter}");
    await waitFor(() => expect(search.searched()).toEqual(expect.arrayContaining(["6260002", "E5", "6260001"])));
    expect(search.searched().filter((s) => s !== "")).toEqual(["6260002", "E5", "6260001"]);
    expect(rows()).toHaveLength(1);
    expect(first).toHaveFocus();

    await search.release("6260001", "E5", "6260002");
    await waitFor(() => expect(rows()).toHaveLength(4));
    expect(rows().map((_, i) => (itemBox(i) as HTMLInputElement).value)).toEqual([
      "\u2066P2\u2069 مداد",
      "\u2066E5\u2069 پاک‌کن",
      "\u2066P1\u2069 خودکار",
      "",
    ]);
    expect(first).toHaveFocus();

    // The next scan in the filled row starts a row of its own; the row's label is not run on.
    // A box's barcode puts its row in boxes.
    await user.keyboard("6260055{Enter}");
    await search.release("6260055");
    await waitFor(() => expect(rows()).toHaveLength(5));
    expect((itemBox(0) as HTMLInputElement).value).toBe("\u2066P2\u2069 مداد");
    expect((itemBox(3) as HTMLInputElement).value).toBe("\u2066E5\u2069 پاک‌کن");
    expect(within(rows()[3]).getByLabelText("واحد")).toHaveValue("u-2");
    expect(within(rows()[1]).getByLabelText("واحد")).toHaveValue("");
    expect(first).toHaveFocus();
  });

  it("a code that finds nothing, or whose search fails, amid the burst is a notice naming it; the codes after it are still added", async () => {
    const search = heldSearch();
    const { user } = renderEditor();
    await user.click(itemBox(0));
    await user.keyboard("6260001{Enter}9999{Enter}5555{Enter}E5{Enter}");
    await search.release("E5", "5555", "9999", "6260001");
    await waitFor(() => expect(rows()).toHaveLength(3));
    expect((itemBox(0) as HTMLInputElement).value).toBe("\u2066P1\u2069 خودکار");
    expect((itemBox(1) as HTMLInputElement).value).toBe("\u2066E5\u2069 پاک‌کن");
    expect(screen.getByText("کالا یافت نشد: \u20669999\u2069")).toBeInTheDocument();
    expect(screen.getByText("\u20665555\u2069: سرویس در دسترس نیست")).toBeInTheDocument();
  });
});
