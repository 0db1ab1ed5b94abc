import { act, render, screen, within } from "@testing-library/react";
import { HttpResponse } from "msw";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { invoice, invoiceLine } from "@/test/fixtures/invoices";
import { InvoicePrintPage, InvoicePrintView, type PrintBusiness } from "./index";

const nav = vi.hoisted(() => ({ search: "id=inv-1" }));
vi.mock("next/navigation", () => ({ useSearchParams: () => new URLSearchParams(nav.search) }));

const business: PrintBusiness = { name: "فروشگاه", legalName: "", economicCode: "", phone: "021", address: "" };

const rowText = (label: string) => screen.getByText(label).closest("div,tr")!.textContent;

describe("InvoicePrintView", () => {
  it("prints a receipt with no template: thanks at the end, no discount row, tax only when set", () => {
    const { container, rerender } = render(<InvoicePrintView inv={invoice()} business={business} size="58" />);
    const layout = container.querySelector<HTMLElement>("[data-layout=receipt]")!;
    expect(layout.style.width).toBe("48mm");
    expect(layout.lastElementChild).toHaveTextContent("از خرید شما سپاسگزاریم");
    expect(screen.queryByText("تخفیف")).toBeNull();
    expect(screen.queryByText("مالیات")).toBeNull();
    expect(screen.getByText("۲٫۵ × ۱۰٬۰۰۰")).toBeInTheDocument();
    expect(screen.getByText("مشتری: علی رضایی")).toBeInTheDocument();

    rerender(
      <InvoicePrintView
        inv={invoice({ lineDiscount: "1500", discount: "500", taxTotal: "900" })}
        business={business}
        size="80"
        config={{ footer: "به امید دیدار", fontScale: 2 }}
      />,
    );
    expect(container.querySelector<HTMLElement>("[data-layout=receipt]")!.style).toMatchObject({ width: "72mm", fontSize: "12px" });
    expect(rowText("تخفیف")).toContain("۲٬۰۰۰");
    expect(rowText("مالیات")).toContain("۹۰۰");
    expect(screen.getByText("به امید دیدار")).toBeInTheDocument();
  });

  it.each<[number | undefined, string]>([
    [undefined, "13px"],
    [1.2, "15.6px"],
  ])("prints A4 with font scale %s at %s, discount always listed", (fontScale, px) => {
    const inv = invoice({ lines: [invoiceLine({ item: { ...invoiceLine().item!, taxId: "2710000123" } })] });
    const { container } = render(<InvoicePrintView inv={inv} business={business} size="a4" config={fontScale ? { fontScale } : null} />);
    const layout = container.querySelector<HTMLElement>("[data-layout=a4]")!;
    expect(layout.style.fontSize).toBe(px);
    const totals = container.querySelector("[data-totals]")!;
    expect(totals).toHaveTextContent("تخفیف۰");
    expect(totals).not.toHaveTextContent("پرداخت‌شده");
    // The line's tax identifier is drawn as it is, in the code piece.
    expect(screen.getByText("2710000123")).toHaveAttribute("data-kind", "code");
    expect(screen.getByText("مهر و امضای خریدار")).toBeInTheDocument();
    expect(screen.getByText("فروشگاه")).toBeInTheDocument();
    expect(screen.queryByText(/شناسه ملی/)).toBeNull();
  });

  it.each([
    // description typed, item, what the line prints
    ["a typed description over the item's name", "خودکار آبی، بسته ۱۰ تایی", "خودکار", "خودکار آبی، بسته ۱۰ تایی"],
    ["the item's name when no description was typed", "", "خودکار", "خودکار"],
    ["the item's name when the description is only spaces", "  ", "خودکار", "خودکار"],
    ["a free-text line as typed", "هزینه ارسال", null, "هزینه ارسال"],
  ])("names a line by %s, on A4 and on the receipt", (_, description, itemName, printed) => {
    const base = invoiceLine();
    const line = invoiceLine({
      description,
      item: itemName === null ? null : { ...base.item!, name: itemName, taxId: "2710000123" },
    });
    const { container, rerender } = render(<InvoicePrintView inv={invoice({ lines: [line] })} business={business} size="a4" />);
    const cell = container.querySelectorAll("tbody tr td")[1];
    expect(cell.firstChild?.textContent).toBe(printed);
    if (itemName !== null) expect(cell).toHaveTextContent("شناسه: 2710000123");
    rerender(<InvoicePrintView inv={invoice({ lines: [line] })} business={business} size="80" />);
    expect(screen.getByText(printed)).toBeInTheDocument();
  });

  it("gives a second date line only outside Persian Jalali, and the seller box on a purchase", () => {
    const { rerender } = render(
      <InvoicePrintView inv={invoice()} business={{ ...business, regional: { locale: "fa", calendar: "jalali", timeZone: "Asia/Tehran" } }} size="a4" />,
    );
    expect(screen.getByText("تاریخ: ۱۴۰۳/۰۱/۰۱").nextElementSibling).toBeNull();
    rerender(
      <InvoicePrintView
        inv={invoice({ type: "purchase" })}
        business={{ ...business, regional: { locale: "en", calendar: "gregorian", timeZone: "UTC" } }}
        size="a4"
        config={{ showSignatures: false, showTaxId: false }}
      />,
    );
    expect(screen.getByText("تاریخ: ۱۴۰۳/۰۱/۰۱").nextElementSibling).toHaveTextContent("2024");
    expect(screen.getByText("فروشنده")).toBeInTheDocument();
    expect(screen.queryByText("مهر و امضای خریدار")).toBeNull();
  });
});

describe("print page", () => {
  afterEach(() => vi.useRealTimers());

  it("shows an error without retry when the document cannot be loaded", async () => {
    nav.search = "id=inv-1";
    stubError("get", "/invoices/inv-1", 404, { message: "فاکتور یافت نشد" });
    stubApi("get", "/print-templates", []);
    renderWithProviders(<InvoicePrintPage />);
    expect(await screen.findByRole("alert")).toHaveTextContent("فاکتور یافت نشد");
    expect(screen.queryByRole("button", { name: "تلاش دوباره" })).toBeNull();
    expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent("چاپ فاکتور");
  });

  it("asks again after a failure of the service, and shows the invoice it then gets", async () => {
    nav.search = "id=inv-1";
    let calls = 0;
    stubApi("get", "/invoices/inv-1", () =>
      ++calls === 1 ? HttpResponse.json({ message: "Internal Server Error" }, { status: 500 }) : invoice({ id: "inv-1", number: 77 }),
    );
    stubApi("get", "/print-templates", []);
    const { user } = renderWithProviders(<InvoicePrintPage />);
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent("خطای سرور؛ دوباره تلاش کنید");
    await user.click(within(alert).getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText(/۷۷/)).toBeInTheDocument();
    expect(calls).toBe(2);
  });

  it("prints once, 300 ms after load, with the default receipt template; size links drop auto", async () => {
    nav.search = "id=inv-1&size=80&auto=1";
    const print = vi.spyOn(window, "print").mockImplementation(() => {});
    stubApi("get", "/invoices/inv-1", invoice());
    const templates = stubApi("get", "/print-templates", [
      { id: "t1", kind: "receipt", name: "a", isDefault: false, config: { footer: "اول" } },
      { id: "t2", kind: "receipt", name: "b", isDefault: true, config: { footer: "پیش‌فرض" } },
    ]);
    const { rerender } = renderWithProviders(<InvoicePrintPage />);
    expect(await screen.findByText("پیش‌فرض")).toBeInTheDocument();
    expect(templates[0].url.searchParams.get("kind")).toBe("receipt");
    expect(print).not.toHaveBeenCalled();
    await act(() => new Promise((r) => setTimeout(r, 350)));
    expect(print).toHaveBeenCalledTimes(1);
    rerender(<InvoicePrintPage />);
    await act(() => new Promise((r) => setTimeout(r, 350)));
    expect(print).toHaveBeenCalledTimes(1);
    expect(screen.getByRole("link", { name: "A4" })).toHaveAttribute("href", "?id=inv-1&size=a4");
    expect(screen.getByRole("link", { name: "80 میلی‌متر" })).toHaveAttribute("aria-current", "page");
    print.mockRestore();
  });

  it("without an invoice in the address asks for none and says so", async () => {
    nav.search = "";
    const asked = stubApi("get", "/invoices/:id", invoice());
    stubApi("get", "/print-templates", []);
    renderWithProviders(<InvoicePrintPage />);
    expect(await screen.findByRole("alert")).toHaveTextContent("فاکتوری برای چاپ انتخاب نشده");
    expect(asked).toHaveLength(0);
  });

  it("stays loading without a login", () => {
    nav.search = "id=inv-1";
    renderWithProviders(<InvoicePrintPage />, { auth: null });
    expect(screen.getByText("در حال بارگذاری…")).toBeInTheDocument();
  });
});

describe("identifiers on the A4 print", () => {
  it("draws the economic and postal codes as they are, in the code piece", () => {
    const base = invoice();
    const inv = invoice({ person: { ...base.person!, economicCode: "411111111111", address: "تهران", postalCode: "1111111111" } });
    render(<InvoicePrintView inv={inv} business={{ ...business, economicCode: "422222222222" }} size="a4" config={null} />);
    for (const code of ["422222222222", "411111111111", "1111111111"]) {
      expect(screen.getByText(code)).toHaveAttribute("data-kind", "code");
    }
  });
});
