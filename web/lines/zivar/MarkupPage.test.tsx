import { describe, expect, it } from "vitest";
import { act, screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { holdAnswers, renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { MarkupPage, piecePrice, type RepriceRow } from "./index";

const PURCHASE = { id: "p1", number: "1024", supplier: "پخش آوا", date: "2024-03-25T08:30:00Z", lines: 3 };
const ROW: RepriceRow = { itemId: "i1", name: "گردنبند قلب", cost: "180000", oldPrice: "400000", newPrice: "450000" };

const page = (tenant = testTenantContext()) =>
  renderWithProviders(
    <ToastProvider>
      <MarkupPage />
    </ToastProvider>,
    { tenant },
  );

describe("quick repricing", () => {
  it.each([
    [2_160_000n, 180_000n],
    [1_000_001n, 83_334n],
  ])("a dozen at %s is %s a piece", (dozen, piece) => {
    expect(piecePrice(dozen)).toBe(piece);
  });

  it("shows the piece price as the dozen price is typed", async () => {
    stubApi("get", "/zivar/purchases", []);
    const { user } = page();
    expect(await screen.findByText("فاکتور خریدی نیست")).toBeInTheDocument();
    await user.type(screen.getByLabelText("قیمت هر جین (۱۲ عدد)"), "1000001");
    expect(await screen.findByText("۸۳٬۳۳۴", { exact: false })).toBeInTheDocument();
  });

  it("previews with the folded multiplier, drops the preview on a change and applies the same request", async () => {
    stubApi("get", "/zivar/purchases", [PURCHASE]);
    const previews = stubApi("post", "/zivar/reprice/preview", [ROW]);
    const applies = stubApi("post", "/zivar/reprice", { changed: 3 });
    const { user } = page();
    expect(await screen.findByRole("option", { name: "۱۰۲۴ — پخش آوا — ۰۱/۰۶ (۳ قلم)" })).toBeInTheDocument();
    const multiplier = screen.getByLabelText("ضریب");
    // The default multiplier is drawn with the Persian decimal sign.
    expect(multiplier).toHaveValue("2٫5");
    await user.clear(multiplier);
    await user.type(multiplier, "۲٫۵");
    await user.click(screen.getByRole("button", { name: "پیش‌نمایش" }));
    expect(await screen.findByText("گردنبند قلب")).toBeInTheDocument();
    expect(previews[0].body).toEqual({ invoiceId: "p1", multiplier: 2.5, roundTo: "50000" });

    await user.type(multiplier, "5");
    expect(screen.queryByText("گردنبند قلب")).not.toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "اعمال قیمت‌ها" })).not.toBeInTheDocument();

    await user.clear(multiplier);
    await user.type(multiplier, "3/5");
    await user.click(screen.getByRole("button", { name: "پیش‌نمایش" }));
    await user.click(await screen.findByRole("button", { name: "اعمال قیمت‌ها" }));
    expect(await screen.findByText("قیمت ۳ قلم ثبت شد")).toBeInTheDocument();
    expect(applies[0].body).toEqual({ invoiceId: "p1", multiplier: 3.5, roundTo: "50000" });
    await waitFor(() => expect(screen.queryByText("گردنبند قلب")).not.toBeInTheDocument());
  });

  it("drops a preview that comes after the multiplier changed, and applies the multiplier previewed", async () => {
    stubApi("get", "/zivar/purchases", [PURCHASE]);
    const gate = holdAnswers();
    const previews = stubApi("post", "/zivar/reprice/preview", async (call) => {
      if ((call.body as { multiplier: number }).multiplier === 2.5) await gate.held();
      return [{ ...ROW, newPrice: (call.body as { multiplier: number }).multiplier === 2.5 ? "450000" : "750000" }];
    });
    const applies = stubApi("post", "/zivar/reprice", { changed: 1 });
    const { user } = page();
    const multiplier = await screen.findByLabelText("ضریب");
    await user.click(screen.getByRole("button", { name: "پیش‌نمایش" }));
    await waitFor(() => expect(previews).toHaveLength(1));
    await user.clear(multiplier);
    await user.type(multiplier, "4");
    await act(async () => gate.release());
    await waitFor(() => expect(screen.getByRole("button", { name: "پیش‌نمایش" })).toBeEnabled());
    // The ×2.5 answer is not the ×4 the box holds: nothing to show, nothing to apply.
    expect(screen.queryByText("گردنبند قلب")).not.toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "اعمال قیمت‌ها" })).not.toBeInTheDocument();

    await user.click(screen.getByRole("button", { name: "پیش‌نمایش" }));
    expect(await screen.findByText("۷۵۰٬۰۰۰")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "اعمال قیمت‌ها" }));
    expect(await screen.findByText("قیمت ۱ قلم ثبت شد")).toBeInTheDocument();
    expect(applies.map((c) => c.body)).toEqual([{ invoiceId: "p1", multiplier: 4, roundTo: "50000" }]);
  });

  it("refuses letters in the multiplier and shows a failed preview", async () => {
    stubApi("get", "/zivar/purchases", [PURCHASE]);
    stubError("post", "/zivar/reprice/preview", 422, { message: "فاکتور قیمت ندارد" });
    const { user } = page();
    const multiplier = await screen.findByLabelText("ضریب");
    await user.type(multiplier, "x");
    expect(screen.getByRole("button", { name: "پیش‌نمایش" })).toBeDisabled();
    await user.clear(multiplier);
    await user.type(multiplier, "2");
    await user.click(screen.getByRole("button", { name: "پیش‌نمایش" }));
    expect(await screen.findByText("فاکتور قیمت ندارد")).toBeInTheDocument();
  });

  it("keeps the apply button from a user without the pricing right", async () => {
    stubApi("get", "/zivar/purchases", [PURCHASE]);
    stubApi("post", "/zivar/reprice/preview", [ROW]);
    const { user } = page(testTenantContext({ me: { permissions: ["purchase.invoice.create"], mode: "accountant", role: "انباردار" } }));
    await user.click(await screen.findByRole("button", { name: "پیش‌نمایش" }));
    expect(await screen.findByText("گردنبند قلب")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "اعمال قیمت‌ها" })).not.toBeInTheDocument();
  });

  it("offers a retry when the purchases fail", async () => {
    stubError("get", "/zivar/purchases", 500, { message: "خطا" });
    page();
    expect(await screen.findByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
  });
});
