import { describe, expect, it } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { renderWithProviders, stubApi } from "@/test";
import { FreshPage, type FreshBatch } from "./index";

const batch = (over: Partial<FreshBatch> & { itemId: string; batchNo: string }): FreshBatch => ({
  name: "رز هلندی قرمز",
  qty: 10,
  salePrice: "450000",
  state: "fresh",
  daysLeft: 4,
  ...over,
});

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <FreshPage />
    </ToastProvider>,
  );

describe("freshness and waste", () => {
  it.each([
    [
      "counts only the wilted rows",
      [
        batch({ itemId: "rose", batchNo: "B-1", state: "expired", qty: 12 }),
        batch({ itemId: "lily", batchNo: "B-1", state: "expired", qty: 8 }),
        batch({ itemId: "rose", batchNo: "B-2", state: "last-day", qty: 30 }),
        batch({ itemId: "rose", batchNo: "B-3", qty: 50 }),
      ],
      "ثبت ضایعات پژمرده (۲۰)",
      true,
    ],
    ["is disabled without a wilted row", [batch({ itemId: "rose", batchNo: "B-3" })], "ثبت ضایعات پژمرده", false],
  ])("the write-off %s", async (_name, rows, label, enabled) => {
    stubApi("get", "/gol/fresh", rows);
    const { user } = page();
    const button = await screen.findByRole("button", { name: label });
    if (!enabled) {
      expect(await screen.findByText(/۴ روز/)).toBeInTheDocument();
      expect(button).toBeDisabled();
      return;
    }
    const posted = stubApi("post", "/gol/fresh/waste", { stems: 20 });
    await user.click(button);
    await screen.findByText("ضایعات ۲۰ شاخه ثبت شد");
    expect(posted).toHaveLength(1);
  });

  it("receives only complete rows: a row without a price keeps the pay button disabled", async () => {
    stubApi("get", "/gol/fresh", []);
    stubApi("get", "/persons", { items: [{ id: "farm", displayName: "گلخانه بهار", mobile: null }], total: 1 });
    stubApi("get", "/items", { items: [{ id: "rose", code: "F01", name: "رز هلندی قرمز" }], total: 1 });
    stubTreasury([cashBox("box-1", "صندوق")]);
    const { user } = page();
    expect(await screen.findByText("گل شاخه‌ای موجود نیست")).toBeInTheDocument();
    await user.click(screen.getAllByRole("button", { name: "دریافت گل" })[0]); // the header's: the empty list offers the same
    await user.click(await screen.findByLabelText("بار گل / گلخانه"));
    await user.click(await screen.findByRole("option", { name: /گلخانه بهار/ }));
    await user.click(screen.getByLabelText("گل ردیف ۱"));
    await user.click(await screen.findByRole("option", { name: /رز هلندی/ }));
    await user.type(screen.getByLabelText("قیمت ردیف ۱"), "250000");
    expect(screen.getByRole("button", { name: "پرداخت و ثبت (۱۲٬۵۰۰٬۰۰۰)" })).toBeEnabled();

    await user.click(screen.getByRole("button", { name: "ردیف" }));
    await user.click(screen.getByLabelText("گل ردیف ۲"));
    await user.click(await screen.findByRole("option", { name: /رز هلندی/ }));
    expect(screen.getByLabelText("شاخه ردیف ۲")).toHaveValue("50");
    expect(screen.getByRole("button", { name: "پرداخت و ثبت (۱۲٬۵۰۰٬۰۰۰)" })).toBeDisabled();
    await user.type(screen.getByLabelText("قیمت ردیف ۲"), "0");
    const pay = screen.getByRole("button", { name: "پرداخت و ثبت (۱۲٬۵۰۰٬۰۰۰)" });
    expect(pay).toBeEnabled();

    await user.click(pay);
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const posted = stubApi("post", "/gol/fresh/receive", { batchNo: "B-1403-12" });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("دریافت ثبت شد — بچ B-1403-12");
    expect(posted[0].body).toMatchObject({
      supplierId: "farm",
      lines: [
        { itemId: "rose", qty: 50, unitPrice: "250000" },
        { itemId: "rose", qty: 50, unitPrice: "0" },
      ],
      payments: [{ amount: "12500000" }],
    });
  });

  it.each(["2.5", "۲٫۵", "ده"])("refuses %j stems on a receiving row and pays nothing for it", async (typed) => {
    stubApi("get", "/gol/fresh", []);
    stubTreasury([cashBox("box-1", "صندوق")]);
    stubApi("get", "/persons", { items: [{ id: "farm", displayName: "گلخانه بهار", mobile: null }], total: 1 });
    stubApi("get", "/items", { items: [{ id: "rose", code: "F01", name: "رز هلندی قرمز" }], total: 1 });
    const { user } = page();
    expect(await screen.findByText("گل شاخه‌ای موجود نیست")).toBeInTheDocument();
    await user.click(screen.getAllByRole("button", { name: "دریافت گل" })[0]);
    expect(await screen.findByRole("button", { name: "حذف ردیف ۱" })).toBeDisabled();
    await user.click(screen.getByLabelText("بار گل / گلخانه"));
    await user.click(await screen.findByRole("option", { name: /گلخانه بهار/ }));
    await user.click(screen.getByLabelText("گل ردیف ۱"));
    await user.click(await screen.findByRole("option", { name: /رز هلندی/ }));
    await user.type(screen.getByLabelText("قیمت ردیف ۱"), "250000");
    const stems = screen.getByLabelText("شاخه ردیف ۱");
    await user.clear(stems);
    await user.type(stems, typed);
    expect(stems).toHaveAttribute("aria-invalid", "true");
    expect(screen.getByRole("button", { name: /^پرداخت و ثبت/ })).toBeDisabled();
    await user.clear(stems);
    await user.type(stems, "۳۰");
    expect(screen.getByRole("button", { name: "پرداخت و ثبت (۷٬۵۰۰٬۰۰۰)" })).toBeEnabled();
  });
});
