import { act, screen, waitFor, within } from "@testing-library/react";
import { REFUSAL_NOTICE, ToastProvider } from "@/frame/ui";
import { holdAnswers, renderWithProviders, stubApi, stubError } from "@/test";
import { PricingPage, type PricePreviewRow } from "./index";

const rows = (n: number): PricePreviewRow[] =>
  Array.from({ length: n }, (_, i) => ({ itemId: `i${i}`, code: `C${i}`, name: `کالا ${i}`, oldPrice: "1000", newPrice: "1100" }));

function renderPage(history: unknown[] = []) {
  stubApi("get", "/item-categories", [{ id: "cat-1", name: "لبنیات" }]);
  stubApi("get", "/pricing/changes", history);
  return renderWithProviders(
    <ToastProvider>
      <PricingPage />
    </ToastProvider>,
  );
}

describe("bulk price changes", () => {
  it.each<[string, number]>([
    ["12.5", 1250],
    ["۱۰", 1000],
    ["12.345", 1235],
    ["۷٫۸۹۱", 789],
    ["-2.506", -251],
  ])("sends the percentage %s as %i bp", async (typed, bp) => {
    const previews = stubApi("post", "/pricing/preview", []);
    const { user } = renderPage();
    const percent = screen.getByLabelText("درصد");
    await user.clear(percent);
    await user.type(percent, typed);
    await user.click(screen.getByRole("button", { name: "پیش‌نمایش" }));
    await waitFor(() => expect(previews).toHaveLength(1));
    expect(previews[0].body).toEqual({ criteria: { base: "salePrice" }, percentBp: bp, roundTo: "10000" });
  });

  it("refuses an unreadable percentage instead of sending it", async () => {
    const previews = stubApi("post", "/pricing/preview", []);
    const { user } = renderPage();
    const percent = screen.getByLabelText("درصد");
    await user.clear(percent);
    await user.type(percent, "1.2.3");
    expect(screen.getByText("عدد نامعتبر: 1.2.3")).toBeInTheDocument();
    // The preview is shut and says why beside it, as the frame draws the page.
    const preview = screen.getByRole("button", { name: "پیش‌نمایش" });
    expect(preview).toBeDisabled();
    expect(preview.parentElement).toHaveTextContent(REFUSAL_NOTICE);
    await user.click(preview);
    expect(previews).toHaveLength(0);
  });

  it("lists 300 of 450 rows and applies the previewed request with the default title", async () => {
    stubApi("post", "/pricing/preview", rows(450));
    const applied = stubApi("post", "/pricing/changes", { changed: 450 });
    const { user } = renderPage();
    await user.clear(screen.getByLabelText("گرد به"));
    await user.click(screen.getByRole("button", { name: "پیش‌نمایش" }));
    const card = (await screen.findByText("۴۵۰ کالا")).closest("section")!;
    expect(within(card).getAllByRole("row")).toHaveLength(301);
    await user.click(within(card).getByRole("button", { name: "اعمال" }));
    expect(await screen.findByText("قیمت ۴۵۰ کالا تغییر کرد")).toBeInTheDocument();
    expect(applied[0].body).toEqual({ criteria: { base: "salePrice" }, percentBp: 1000, roundTo: "0", title: "تغییر 10٪" });
    expect(screen.queryByText("۴۵۰ کالا")).toBeNull();
  });

  it("closes the preview when the criteria change, so nothing unseen is applied", async () => {
    stubApi("post", "/pricing/preview", rows(2));
    const { user } = renderPage();
    await user.click(screen.getByRole("button", { name: "پیش‌نمایش" }));
    expect(await screen.findByText("۲ کالا")).toBeInTheDocument();
    await user.selectOptions(screen.getByLabelText("گروه"), "cat-1");
    expect(screen.queryByRole("button", { name: "اعمال" })).toBeNull();
  });

  it("shows no preview that comes after the criteria changed", async () => {
    const gate = holdAnswers();
    const previews = stubApi("post", "/pricing/preview", async () => {
      await gate.held();
      return rows(2);
    });
    const { user } = renderPage();
    await user.click(screen.getByRole("button", { name: "پیش‌نمایش" }));
    await waitFor(() => expect(previews).toHaveLength(1));
    await user.selectOptions(screen.getByLabelText("گروه"), "cat-1");
    await act(async () => gate.release());
    await waitFor(() => expect(screen.getByRole("button", { name: "پیش‌نمایش" })).toBeEnabled());
    expect(screen.queryByText("۲ کالا")).toBeNull();
    expect(screen.queryByRole("button", { name: "اعمال" })).toBeNull();
  });

  it("reverts a change after asking, reporting the items changed by hand", async () => {
    vi.spyOn(window, "confirm").mockReturnValue(true);
    const reverts = stubApi("post", "/pricing/changes/ch-1/revert", { reverted: 0, skipped: 4 });
    const { user } = renderPage([
      { id: "ch-1", title: "تغییر 10٪", createdAt: "2024-03-20T10:30:00Z", percentBp: 1250, _count: { rows: 4 }, status: "applied" },
      { id: "ch-0", title: "قدیمی", createdAt: "2024-03-19T10:30:00Z", percentBp: 500, _count: { rows: 2 }, status: "reverted" },
    ]);
    expect(await screen.findByText("۱۲٫۵٪")).toBeInTheDocument();
    expect(screen.getByText("برگشت داده شد")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "برگشت" }));
    expect(await screen.findByText("۰ قیمت برگشت داده شد، ۴ مورد بعداً دستی تغییر کرده بود")).toBeInTheDocument();
    expect(reverts).toHaveLength(1);
    vi.restoreAllMocks();
  });

  it("shows a failed history as an error with retry", async () => {
    stubApi("get", "/item-categories", []);
    stubError("get", "/pricing/changes", 500, { message: "خطای سرویس" });
    renderWithProviders(
      <ToastProvider>
        <PricingPage />
      </ToastProvider>,
    );
    expect(await screen.findByRole("alert")).toHaveTextContent("خطای سرویس");
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});
