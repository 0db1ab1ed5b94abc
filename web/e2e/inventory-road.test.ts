import { describe, expect, it } from "vitest";
import { agencyContext } from "@/test/fixtures/answers";
import { useSiteAndBrowser, stubService, type ServiceCall } from "./browser";
import { FIRST_LOAD_MS, frameAnswers, sent, storeSession } from "./steps";

const shared = useSiteAndBrowser();

/** The inventory of the service: an item, the opening document that stocks it, its balance and kardex. */
function store() {
  const items: Record<string, unknown>[] = [];
  let qty = "0";
  return {
    "GET /units": [
      { id: "u-box", name: "کارتن" },
      { id: "u-1", name: "عدد" },
    ],
    "GET /item-categories": [],
    "GET /price-levels": [],
    "GET /accounting/accounts": [],
    "GET /inventory/warehouses": [{ id: "w-1", code: "1", name: "انبار مرکزی", isActive: true, isDefault: true }],
    "POST /items": ({ body }: ServiceCall) => {
      items.push({ ...(body as object), id: "it-1", code: "101", tracking: "none", hasExpiry: false, prices: [], trackInventory: true, stock: [] });
      return { body: items[0] };
    },
    "GET /items/it-1": () => ({ body: items[0] }),
    "GET /items": () => ({ body: { items, total: items.length } }),
    "POST /inventory/docs": ({ body }: ServiceCall) => {
      qty = (body as { lines: { qty: string }[] }).lines[0].qty;
      return { body: { id: "d-1" } };
    },
    "GET /inventory/docs/d-1": () => ({
      body: {
        id: "d-1",
        number: 1,
        type: "opening",
        date: "2026-03-21",
        warehouseId: "w-1",
        toWarehouseId: null,
        description: null,
        status: "posted",
        voucherId: null,
        lines: [{ id: "l-1", row: 1, item: { name: "آب معدنی" }, qty, batchNo: null, serials: [] }],
      },
    }),
    "GET /inventory/balances": () => ({
      body: [{ itemId: "it-1", warehouseId: "w-1", qty, reserved: "0", available: qty, item: { code: "101", name: "آب معدنی" } }],
    }),
    "GET /inventory/kardex": () => ({
      body: {
        opening: { qty: "0" },
        rows: [
          { id: "k-1", dateLabel: "1405/01/01", kind: "opening", source: "inventory.doc", sourceId: "d-1", warehouseId: "w-1", qty, balanceQty: qty },
        ],
        closing: { qty },
      },
    }),
  };
}

describe("inventory road", () => {
  it("creates an item with a box of 12 and a barcode, stocks 12.5 by an opening document, and finds it in stock and kardex", async () => {
    const page = await shared.browser.context.newPage();
    const service = await stubService(page, { ...frameAnswers(), "GET /tenant": agencyContext(), ...store() });
    await storeSession(page, shared.site.url, "t-safar-1");

    // ---- the item ----
    await page.goto(`${shared.site.url}/inventory/item/`);
    const name = page.getByRole("textbox", { name: "نام", exact: true });
    await name.waitFor({ timeout: FIRST_LOAD_MS });
    await name.fill("آب معدنی");
    await expect.poll(() => page.getByRole("combobox", { name: "واحد اصلی" }).inputValue()).toBe("u-1");
    await page.getByRole("button", { name: "افزودن واحد" }).click();
    await page.getByRole("combobox", { name: "واحد", exact: true }).selectOption("u-box");
    await page.getByRole("textbox", { name: "ضریب" }).fill("12");
    const barcode = page.getByRole("textbox", { name: "بارکد" });
    await barcode.fill("6260000000012");
    await barcode.press("Enter");
    expect(sent(service.calls, "POST /items")).toHaveLength(0);
    await page.getByRole("button", { name: "ذخیره" }).click();
    await page.getByText("ذخیره شد").first().waitFor();
    const [created] = sent(service.calls, "POST /items");
    expect(created.body).toMatchObject({
      name: "آب معدنی",
      baseUnitId: "u-1",
      units: [{ unitId: "u-box", factor: "12", salePrice: null }],
      barcodes: [{ barcode: "6260000000012", unitId: null }],
    });
    expect(created.body).not.toHaveProperty("code");

    // ---- the opening document ----
    await page.goto(`${shared.site.url}/inventory/doc/?type=opening`);
    const pick = page.getByRole("combobox", { name: "کالا" });
    await pick.waitFor({ timeout: FIRST_LOAD_MS });
    await pick.click();
    await page.getByRole("option", { name: /آب معدنی/ }).click();
    await page.getByRole("textbox", { name: "مقدار" }).pressSequentially("۱۲٫۵");
    // The box keeps what was typed; the document goes out in Latin digits.
    expect(await page.getByRole("textbox", { name: "مقدار" }).inputValue()).toBe("۱۲٫۵");
    await page.getByRole("button", { name: "ثبت سند" }).click();
    await page.getByText("سند انبار ثبت شد").first().waitFor();
    const [doc] = sent(service.calls, "POST /inventory/docs");
    expect(doc.body).toMatchObject({ type: "opening", warehouseId: "w-1", lines: [{ itemId: "it-1", qty: "12.5" }] });
    await page.getByText("موجودی اول دوره شماره ۱").waitFor();

    // ---- stock and kardex ----
    await page.goto(`${shared.site.url}/inventory/stock/`);
    await page.getByRole("heading", { name: "موجودی انبار" }).waitFor({ timeout: FIRST_LOAD_MS });
    const row = page.getByRole("row", { name: /آب معدنی/ });
    await row.waitFor();
    expect(await row.textContent()).toContain("۱۲٫۵");
    await row.getByRole("link", { name: "آب معدنی" }).click();
    await page.getByText("مانده ابتدای دوره").waitFor({ timeout: FIRST_LOAD_MS });
    const move = page.getByRole("row", { name: /اول دوره/ }).last();
    expect(await move.textContent()).toContain("۱۲٫۵");
    expect(await move.getByRole("link", { name: "اول دوره" }).getAttribute("href")).toMatch(/\/inventory\/doc\/?\?id=d-1$/);
    expect(service.unexpected).toEqual([]);
  });
});
