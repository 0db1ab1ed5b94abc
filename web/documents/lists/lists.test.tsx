import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, type StubCall } from "@/test";
import { DocumentList, PurchaseInvoicesPage, type InvoiceListRow } from "./index";

const nav = vi.hoisted(() => ({ push: vi.fn() }));
vi.mock("next/navigation", () => ({
  useRouter: () => ({ push: nav.push, replace: vi.fn(), back: vi.fn(), prefetch: vi.fn() }),
  useSearchParams: () => new URLSearchParams(),
  usePathname: () => "/sales/invoices",
}));
const edition = vi.hoisted(() => ({ ai: true }));
vi.mock("@/framework/edition", async (importOriginal) => {
  const real = await importOriginal<typeof import("@/framework/edition")>();
  return {
    ...real,
    EDITION: {
      ...real.EDITION,
      get modules() {
        const rest = real.EDITION.modules.filter((m) => m !== "ai-assistant");
        return edition.ai ? [...rest, "ai-assistant"] : rest;
      },
    },
  };
});

const row = (n: number, overrides: Partial<InvoiceListRow> = {}): InvoiceListRow => ({
  id: `i-${n}`,
  number: n,
  date: "2024-03-20",
  personName: null,
  status: "final",
  type: "sale",
  total: "1000",
  paidAmount: "1000",
  ...overrides,
});

function stubList(count: number, rows: InvoiceListRow[] = []) {
  return stubApi("get", "/invoices", (c: StubCall) => {
    const skip = Number(c.url.searchParams.get("skip"));
    const items = rows.length ? rows : Array.from({ length: Math.min(50, count - skip) }, (_, i) => row(skip + i + 1));
    return { items, total: count, sumTotal: "90000", sumPaid: "30000" };
  });
}

const renderList = (type: "sale" | "quote" | "purchase" = "sale") =>
  renderWithProviders(
    <ToastProvider>
      <DocumentList type={type} title="فهرست" />
    </ToastProvider>,
  );

beforeEach(() => {
  edition.ai = true;
  nav.push.mockReset();
});

describe("document lists", () => {
  it.each([
    [50, false],
    [51, true],
  ])("%i documents: pager %s", async (count, pager) => {
    stubList(count);
    renderList();
    // The page's rows are in (the list draws the first screen of them).
    expect(await screen.findByText("۱")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "بعدی" }) !== null).toBe(pager);
  });

  it("goes back to the first page when asking for unsettled documents, and sums from the service", async () => {
    const calls = stubList(120);
    const { user } = renderList();
    await user.click(await screen.findByRole("button", { name: "بعدی" }));
    await waitFor(() => expect(calls.at(-1)!.url.searchParams.get("skip")).toBe("50"));
    expect(calls.at(-1)!.url.searchParams.get("unpaid")).toBeNull();
    await user.click(screen.getByLabelText("فقط تسویه‌نشده"));
    await waitFor(() => expect(calls.at(-1)!.url.searchParams.get("unpaid")).toBe("true"));
    expect(calls.at(-1)!.url.searchParams.get("skip")).toBe("0");
    expect(calls.at(-1)!.url.searchParams.get("type")).toBe("sale");
    const foot = screen.getByText("جمع ثبت‌شده‌ها").closest("tr")!;
    expect(foot).toHaveTextContent("۹۰٬۰۰۰۶۰٬۰۰۰");
  });

  it("shows the remainder only on a registered sale or purchase with something left", async () => {
    stubList(4, [
      row(1, { paidAmount: "400" }),
      row(2, { type: "sale-return", paidAmount: "0" }),
      row(3, { status: "draft", paidAmount: "0" }),
      row(4, { status: "void", paidAmount: "0" }),
    ]);
    renderList();
    await screen.findByText("۴");
    const cells = [...document.querySelectorAll("[data-cell=remaining]")].map((c) => c.textContent);
    expect(cells).toEqual(["۶۰۰", "—", "—", "—"]);
  });

  it("an empty book says there is nothing yet and offers the new document; only a search finds nothing", async () => {
    const asked = stubList(0);
    const { user } = renderList();
    expect(await screen.findByText("هنوز فاکتور فروش ثبت نشده است")).toBeInTheDocument();
    expect(screen.queryByText("موردی یافت نشد")).toBeNull();
    // Beside the header's button, the empty list offers it too.
    const offered = screen.getAllByRole("button", { name: "فاکتور فروش جدید" });
    expect(offered).toHaveLength(2);
    await user.click(offered[1]);
    expect(nav.push).toHaveBeenCalledWith("/invoice?type=sale");

    await user.type(screen.getByLabelText("شماره"), "۷۷");
    await waitFor(() => expect(asked.at(-1)!.url.searchParams.get("search")).toBe("۷۷"));
    expect(await screen.findByText("موردی یافت نشد")).toBeInTheDocument();
    expect(screen.queryByText("هنوز فاکتور فروش ثبت نشده است")).toBeNull();
    // Only the header's button is left.
    expect(screen.getAllByRole("button", { name: "فاکتور فروش جدید" })).toHaveLength(1);
  });

  it.each([
    ["a status", async (user: ReturnType<typeof renderList>["user"]) => user.selectOptions(screen.getByLabelText("وضعیت"), "draft")],
    ["only the unsettled", async (user: ReturnType<typeof renderList>["user"]) => user.click(screen.getByLabelText("فقط تسویه‌نشده"))],
  ])("an empty answer to %s is a search that found nothing", async (_, filter) => {
    stubList(0);
    const { user } = renderList();
    await screen.findByText("هنوز فاکتور فروش ثبت نشده است");
    await filter(user);
    expect(await screen.findByText("موردی یافت نشد")).toBeInTheDocument();
  });

  it("shows a failed list as an error with retry", async () => {
    stubError("get", "/invoices", 500, { message: "سرویس در دسترس نیست" });
    const { user } = renderList();
    expect(await screen.findByRole("alert")).toHaveTextContent("سرویس در دسترس نیست");
    stubList(1);
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("۱")).toBeInTheDocument();
  });
});

describe("purchase invoice from a photo", () => {
  const reading = {
    supplier: null,
    supplierName: "پخش البرز",
    invoiceNumber: "7781",
    totalsMatch: false,
    lines: [
      { description: "دفتر ۱۰۰ برگ", item: { id: "nb", name: "دفتر", score: 82 }, qty: 10, unitPrice: 12000.4, total: 120004 },
      { description: "چسب مایع", item: null, qty: 2.5, unitPrice: 5000, total: 12500 },
    ],
  };

  it.each([
    ["no assistant module", false, { enabled: true, features: { ocr: true } }],
    ["no reading feature", true, { enabled: true }],
    ["assistant off", true, { enabled: false, features: { ocr: true } }],
  ])("is absent with %s", async (_, ai, info) => {
    edition.ai = ai;
    stubList(0);
    const infoCalls = stubApi("get", "/ai", info);
    renderWithProviders(
      <ToastProvider>
        <PurchaseInvoicesPage />
      </ToastProvider>,
    );
    await screen.findByText("هنوز فاکتور خرید ثبت نشده است");
    if (ai) await waitFor(() => expect(infoCalls).toHaveLength(1));
    expect(screen.queryAllByLabelText("فاکتور خرید از عکس")).toHaveLength(0);
  });

  it("reads a photo and makes the purchase draft", async () => {
    stubList(0);
    stubApi("get", "/ai", { enabled: true, features: { ocr: true } });
    const reads = stubApi("post", "/ai/read-invoice", reading);
    const made = stubApi("post", "/invoices", { id: "d-7" });
    const { user } = renderWithProviders(
      <ToastProvider>
        <PurchaseInvoicesPage />
      </ToastProvider>,
    );
    // The kit's chooser: a button, reached by the keyboard, opens the hidden field.
    await screen.findByRole("button", { name: "فاکتور خرید از عکس" });
    const picker = screen.getByLabelText("فاکتور خرید از عکس", { selector: "input" });
    await user.upload(picker, new File(["img"], "f.png", { type: "image/png" }));
    const dialog = await screen.findByRole("dialog", { name: "فاکتور خوانده‌شده" });
    expect(reads[0].body).toEqual({ data: btoa("img"), mediaType: "image/png" });
    expect(within(dialog).getByText("پخش البرز (در اشخاص پیدا نشد)")).toBeInTheDocument();
    expect(within(dialog).getByText("جمع ردیف‌ها با جمع کل فاکتور برابر نیست؛ با دقت بررسی کنید.")).toBeInTheDocument();
    await user.click(within(dialog).getByRole("button", { name: "ساخت پیش‌نویس فاکتور خرید" }));
    expect(await screen.findByText("پیش‌نویس فاکتور خرید ساخته شد؛ بررسی و ثبت کنید")).toBeInTheDocument();
    expect(made[0].body).toEqual({
      type: "purchase",
      date: expect.stringMatching(/^\d{4}-\d{2}-\d{2}$/),
      personId: null,
      notes: "فروشنده: پخش البرز، شماره فاکتور فروشنده: 7781، ساخته‌شده از عکس فاکتور",
      lines: [
        { itemId: "nb", qty: "10", unitPrice: "12000" },
        { itemId: null, description: "چسب مایع", qty: "2.5", unitPrice: "5000" },
      ],
    });
    expect(nav.push).toHaveBeenCalledWith("/invoice?id=d-7");
  });
});
