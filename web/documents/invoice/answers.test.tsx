import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi } from "@/test";
import { invoice } from "@/test/fixtures/invoices";
import { InvoicePage } from "./index";

// The editor and the document view meeting service answers that do not read.

const nav = vi.hoisted(() => ({ search: "type=sale", replace: vi.fn(), push: vi.fn() }));
vi.mock("next/navigation", () => ({
  useRouter: () => ({ replace: nav.replace, push: nav.push, back: vi.fn(), prefetch: vi.fn() }),
  useSearchParams: () => new URLSearchParams(nav.search),
  usePathname: () => "/invoice",
}));

const pen = { id: "pen", code: "P1", name: "خودکار", kind: "goods", salePrice: "10000", baseUnitId: "u-1", units: [], tracking: "none", hasExpiry: false };
const cashBox = { id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true };
const preview = { lines: [{ unitPrice: "10000", taxAmount: "0", lineTotal: "10000" }], subtotal: "10000", lineDiscount: "0", taxTotal: "0", chargesTotal: "0", rounding: "0", total: "10000" };

function stubLookups() {
  stubApi("get", "/items", { items: [pen], total: 1 });
  stubApi("get", "/units", [{ id: "u-1", name: "عدد" }]);
  stubApi("get", "/inventory/warehouses", [{ id: "w-1", name: "انبار مرکزی", isActive: true }]);
  stubApi("get", "/treasury/cashboxes", [cashBox]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  stubApi("post", "/invoices/preview", preview);
}

function renderPage(search: string) {
  nav.search = search;
  return renderWithProviders(
    <ToastProvider>
      <InvoicePage />
    </ToastProvider>,
  );
}

async function choosePen(user: ReturnType<typeof renderPage>["user"]) {
  const box = screen.getAllByRole("combobox", { name: "کالا" })[0];
  await user.click(box);
  await user.type(box, "خود");
  await user.click(await screen.findByRole("option", { name: /خودکار/ }));
}

describe("invoice editor: treasury lists that do not read", () => {
  it.each<[string, string, object]>([
    ["cash boxes as an object", "/treasury/cashboxes", { items: [cashBox] }],
    ["a bank account without its title", "/treasury/banks", [{ id: "k1", bankName: "ملت", isActive: true }]],
    ["a card terminal whose id is a number", "/treasury/pos", [{ id: 3, name: "کارت‌خوان", bankAccountId: null, isActive: true }]],
  ])("%s: the settlement shows the error with its retry, and the retry loads the lists", async (_case, path, answer) => {
    stubLookups();
    stubApi("get", path, answer);
    const { user } = renderPage("type=sale");
    await choosePen(user);
    const register = screen.getByRole("button", { name: /ثبت و تسویه/ });
    await waitFor(() => expect(register).toBeEnabled());
    await user.click(register);

    const dialog = await screen.findByRole("dialog", { name: "دریافت از مشتری" });
    expect(await within(dialog).findByText("پاسخ سرور قابل خواندن نیست")).toBeInTheDocument();
    expect(screen.getByRole("heading", { name: "فاکتور فروش جدید" })).toBeInTheDocument();

    const good: Record<string, object> = { "/treasury/cashboxes": [cashBox], "/treasury/banks": [], "/treasury/pos": [] };
    stubApi("get", path, good[path]);
    await user.click(within(dialog).getByRole("button", { name: "تلاش دوباره" }));
    await waitFor(() => expect(within(dialog).queryByText("پاسخ سرور قابل خواندن نیست")).toBeNull());
    expect((within(dialog).getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1");
  });
});

describe("invoice page: a document that does not read", () => {
  it("shows the error with its retry instead of the editor, and the retry opens the document", async () => {
    stubLookups();
    const broken = { ...invoice({ id: "inv-7", status: "draft" }), lines: [{ id: "l-1", qty: 2 }] };
    stubApi("get", "/invoices/inv-7", broken, { once: true });
    const { user } = renderPage("id=inv-7");
    expect(await screen.findByText("پاسخ سرور قابل خواندن نیست")).toBeInTheDocument();

    stubApi("get", "/invoices/inv-7", invoice({ id: "inv-7", number: 7, status: "draft" }));
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByRole("heading", { name: /فاکتور فروش ۷/ })).toBeInTheDocument();
  });
});
