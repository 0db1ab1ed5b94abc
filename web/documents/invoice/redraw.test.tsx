import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, type StubCall } from "@/test";
import { invoice, invoiceLine } from "@/test/fixtures/invoices";
import { InvoicePage } from "./index";

// The quantity boxes drawn, by the text each was drawn with: a line drawn
// again draws its quantity box again.
const drawn = vi.hoisted(() => ({ qty: [] as string[] }));
vi.mock("@/frame/ui", async (importOriginal) => {
  const ui = await importOriginal<typeof import("@/frame/ui")>();
  const NumberInput = (props: Parameters<typeof ui.NumberInput>[0]) => {
    if (props["aria-label"] === "مقدار") drawn.qty.push(props.text);
    return <ui.NumberInput {...props} />;
  };
  return { ...ui, NumberInput };
});

vi.mock("next/navigation", () => ({
  useRouter: () => ({ replace: vi.fn(), push: vi.fn(), back: vi.fn(), prefetch: vi.fn() }),
  useSearchParams: () => new URLSearchParams("id=d-1"),
  usePathname: () => "/invoice",
}));

const LINES = 40;
const item = (i: number) => ({ id: `it-${i}`, code: `K${i}`, name: `کالای ${i}`, baseUnitId: "u-1", tracking: "none", hasExpiry: false, taxId: null });

/** The line i has the quantity 10 + i, so every box is drawn with a text of its own. */
const draft = invoice({
  id: "d-1",
  status: "draft",
  lines: Array.from({ length: LINES }, (_v, i) =>
    invoiceLine({ id: `l-${i}`, row: i + 1, item: item(i), description: "", qty: String(10 + i), unitPrice: "1000", lineTotal: "0" }),
  ),
});

/** Each line priced at 1,000 rials a unit. */
function priced(call: StubCall) {
  const lines = (call.body as { lines: { qty: string }[] }).lines.map((l) => ({
    unitPrice: "1000",
    taxAmount: "0",
    lineTotal: String(Number(l.qty) * 1000),
  }));
  const total = String(lines.reduce((s, l) => s + Number(l.lineTotal), 0));
  return { lines, subtotal: total, lineDiscount: "0", taxTotal: "0", chargesTotal: "0", rounding: "0", total };
}

const rows = () => screen.getAllByRole("row").filter((r) => r.hasAttribute("data-row"));
const totalOf = (row: number) => rows()[row].querySelector("[data-cell=total]");

it("a key typed in one line of a long draft, and the preview answer it brings, draw that line alone again", async () => {
  stubApi("get", "/invoices/d-1", draft);
  stubApi("get", "/units", [{ id: "u-1", name: "عدد" }]);
  stubApi("get", "/inventory/warehouses", []);
  stubApi("get", "/items", { items: [], total: 0 });
  stubApi("get", "/treasury/cashboxes", []);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  const previews = stubApi("post", "/invoices/preview", priced);
  const { user } = renderWithProviders(
    <ToastProvider>
      <InvoicePage />
    </ToastProvider>,
  );
  await waitFor(() => expect(totalOf(0)).toHaveTextContent("۱۰٬۰۰۰"));
  expect(rows().length).toBeLessThan(LINES);
  const qty = within(rows()[2]).getByLabelText("مقدار");
  await user.click(qty);
  drawn.qty.length = 0;

  await user.keyboard("{End}5");
  await waitFor(() => expect(totalOf(2)).toHaveTextContent("۱۲۵٬۰۰۰"));
  expect(previews.at(-1)!.body).toMatchObject({ lines: expect.arrayContaining([expect.objectContaining({ qty: "125" })]) });
  // Only the third line's box was drawn again: for the key, and for its new figures.
  expect(drawn.qty.length).toBeGreaterThan(0);
  expect(new Set(drawn.qty)).toEqual(new Set(["125"]));
  expect(totalOf(1)).toHaveTextContent("۱۱٬۰۰۰");
});
