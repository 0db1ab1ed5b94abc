import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi } from "@/test";
import { nav } from "@/test/browser";
import { searchOf, stubHeld } from "@/test/held";
import { DocPage } from "./index";

vi.mock("next/navigation", async () => (await import("@/test/browser")).navigationMock);

const goods = (id: string, name: string, barcodes: { barcode: string; unitId: string | null }[], units: { unitId: string; factor: string }[] = []) => ({
  id,
  code: id.toUpperCase(),
  name,
  kind: "goods",
  baseUnitId: "u1",
  units,
  tracking: "none",
  hasExpiry: false,
  salePrice: "0",
  barcodes,
});
const water = goods("w", "آب", [{ barcode: "6261001", unitId: null }]);
const juice = goods("j", "آبمیوه", [{ barcode: "6261002", unitId: null }, { barcode: "6261020", unitId: "u6" }], [{ unitId: "u6", factor: "6" }]);
const soda = goods("s", "نوشابه", [{ barcode: "6261003", unitId: null }]);

describe("stock document: a burst of scans", () => {
  it("makes one line of one per code, in the order scanned, with the focus kept, and sends them in that order", async () => {
    nav.set("/inventory/doc?type=transfer");
    stubApi("get", "/inventory/warehouses", [
      { id: "w1", code: "1", name: "مرکزی", isActive: true, isDefault: true },
      { id: "w2", code: "2", name: "شعبه", isActive: true, isDefault: false },
    ]);
    stubApi("get", "/units", [
      { id: "u1", name: "عدد" },
      { id: "u6", name: "شل" },
    ]);
    stubApi("get", "/accounting/accounts", []);
    // Every answer holds all three items: the scanned one must be found in it.
    const search = stubHeld("get", "/items", () => ({ items: [soda, juice, water], total: 3 }), searchOf);
    const posts = stubApi("post", "/inventory/docs", { id: "d9" });
    stubApi("get", "/inventory/docs/d9", { id: "d9", number: 1, type: "transfer", date: "2026-01-01", warehouseId: "w1", toWarehouseId: "w2", description: null, status: "posted", voucherId: null, lines: [] });
    const { user } = renderWithProviders(
      <ToastProvider>
        <DocPage />
      </ToastProvider>,
    );
    await screen.findAllByRole("option", { name: "شعبه" });
    await user.selectOptions(screen.getByLabelText("انبار مقصد"), "w2");
    const box = screen.getByRole("combobox", { name: "کالا" });
    await user.click(box);
    await user.keyboard("6261002{Enter}6261001{Enter}6261020{Enter}6261003{Enter}");
    await waitFor(() => expect(search.keys().filter((k) => k !== "")).toEqual(["6261002", "6261001", "6261020", "6261003"]));
    expect(box).toHaveFocus();

    await search.release("6261003", "6261020", "6261001", "6261002");
    await waitFor(() => expect(screen.getAllByRole("combobox", { name: "کالا" })).toHaveLength(4));
    expect(screen.getAllByRole("combobox", { name: "کالا" }).map((b) => (b as HTMLInputElement).value)).toEqual([
      "\u2066J\u2069 آبمیوه",
      "\u2066W\u2069 آب",
      "\u2066J\u2069 آبمیوه",
      "\u2066S\u2069 نوشابه",
    ]);
    expect(box).toHaveFocus();

    await user.click(screen.getByRole("button", { name: "ثبت سند" }));
    await screen.findByText("سند انبار ثبت شد");
    const lines = (posts[0].body as { lines: { itemId: string; unitId: string | null; qty: string }[] }).lines;
    expect(lines.map(({ itemId, unitId, qty }) => [itemId, unitId, qty])).toEqual([
      ["j", "u1", "1"],
      ["w", "u1", "1"],
      ["j", "u6", "1"],
      ["s", "u1", "1"],
    ]);
  });
});
