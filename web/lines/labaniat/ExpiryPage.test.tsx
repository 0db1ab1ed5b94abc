import { describe, expect, it } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { ExpiryPage, type ExpiryBoard, type ExpiryRow } from "./ExpiryPage";

const row = (over: Partial<ExpiryRow>): ExpiryRow => ({
  batchId: "b",
  itemId: "milk",
  item: "شیر",
  batchNo: "M-1",
  expiryDate: "2026-03-01",
  daysLeft: 2,
  qty: 10,
  supplierId: "s1",
  supplier: "پخش پگاه",
  state: "soon",
  stateLabel: "نزدیک انقضا",
  returnable: true,
  ...over,
});

const BOARD: ExpiryBoard = {
  rows: [
    row({ batchId: "b1", item: "ماست", itemId: "yog", batchNo: "Y-7", daysLeft: -3, state: "expired", stateLabel: "منقضی", qty: 4.5 }),
    row({ batchId: "b2", item: "شیر", batchNo: "M-1", daysLeft: 0, state: "today", stateLabel: "امروز", returnable: false }),
    row({ batchId: "b3", item: "پنیر", itemId: "cheese", batchNo: "C-2", supplierId: "s2", supplier: "پخش میهن" }),
    row({ batchId: "b4", item: "کره", itemId: "butter", batchNo: "B-9", state: "ok", stateLabel: "سالم", daysLeft: 30, qty: "1250.5" }),
  ],
  settings: { soonDays: 3, returnWindowDays: 2 },
};

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <ExpiryPage />
    </ToastProvider>,
  );

describe("dairy expiry and returns", () => {
  it("shows days left or past, ticks only returnable rows and write-offs only for expired or today", async () => {
    stubApi("get", "/labaniat/expiry", BOARD);
    page();
    expect(await screen.findByText("۳ روز گذشته")).toBeInTheDocument();
    expect(screen.getByText("۰ روز مانده")).toBeInTheDocument();
    expect(screen.getByText("۱٬۲۵۰٫۵")).toBeInTheDocument();
    expect(screen.getAllByRole("checkbox").map((c) => c.getAttribute("aria-label"))).toEqual([
      "انتخاب ماست بچ Y-7",
      "انتخاب پنیر بچ C-2",
      "انتخاب کره بچ B-9",
    ]);
    expect(screen.getAllByRole("button", { name: /^ضایعات / }).map((b) => b.getAttribute("aria-label"))).toEqual([
      "ضایعات ماست بچ Y-7",
      "ضایعات شیر بچ M-1",
    ]);
  });

  it("keeps the return closed across two distributors and returns one distributor's batches in table order", async () => {
    stubApi("get", "/labaniat/expiry", BOARD);
    const returns = stubApi("post", "/labaniat/returns", { number: 305 });
    const { user } = page();
    await user.click(await screen.findByLabelText("انتخاب کره بچ B-9"));
    await user.click(screen.getByLabelText("انتخاب پنیر بچ C-2"));
    expect(screen.getByText("برای هر پخش جداگانه مرجوعی بزنید.")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "مرجوعی به پخش (۲)" })).toBeDisabled();
    await user.click(screen.getByLabelText("انتخاب پنیر بچ C-2"));
    await user.click(screen.getByLabelText("انتخاب ماست بچ Y-7"));
    await user.click(screen.getByRole("button", { name: "مرجوعی به پخش (۲)" }));
    expect(await screen.findByText("فاکتور مرجوعی ۳۰۵ صادر شد")).toBeInTheDocument();
    expect(returns[0].body).toEqual({
      supplierId: "s1",
      lines: [
        { itemId: "yog", batchNo: "Y-7", qty: 4.5 },
        { itemId: "butter", batchNo: "B-9", qty: "1250.5" },
      ],
    });
    await waitFor(() => expect(screen.getByRole("button", { name: "مرجوعی به پخش" })).toBeDisabled());
  });

  it("keeps the ticks when a return fails", async () => {
    stubApi("get", "/labaniat/expiry", BOARD);
    stubError("post", "/labaniat/returns", 422, { message: "بچ یافت نشد" });
    const { user } = page();
    await user.click(await screen.findByLabelText("انتخاب پنیر بچ C-2"));
    await user.click(screen.getByRole("button", { name: "مرجوعی به پخش (۱)" }));
    expect(await screen.findByText("بچ یافت نشد")).toBeInTheDocument();
    expect(screen.getByLabelText("انتخاب پنیر بچ C-2")).toBeChecked();
  });

  it.each([
    ["۱٫۵", "1.5"],
    ["2/25", "2.25"],
    ["1,5", null],
    ["0", null],
  ])("writes off a quantity typed %s as %s", async (typed, sent) => {
    stubApi("get", "/labaniat/expiry", BOARD);
    const writes = stubApi("post", "/labaniat/write-off", {});
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "ضایعات ماست بچ Y-7" }));
    const dialog = screen.getByRole("dialog", { name: "ضایعات ماست — بچ Y-7" });
    expect(within(dialog).getByLabelText("مقدار ضایعات")).toHaveValue("4٫5");
    await user.clear(within(dialog).getByLabelText("مقدار ضایعات"));
    await user.type(within(dialog).getByLabelText("مقدار ضایعات"), typed);
    const button = within(dialog).getByRole("button", { name: "ثبت" });
    if (sent === null) {
      expect(button).toBeDisabled();
      return;
    }
    await user.click(button);
    expect(await screen.findByText("ضایعات ثبت شد")).toBeInTheDocument();
    expect(writes[0].body).toEqual({ itemId: "yog", batchNo: "Y-7", qty: sent, reason: "تاریخ‌گذشته" });
  });

  it("saves the settings as numbers and refuses letters", async () => {
    stubApi("get", "/labaniat/expiry", BOARD);
    const saves = stubApi("put", "/labaniat/settings", {});
    const { user } = page();
    await user.click(await screen.findByRole("button", { name: "تنظیمات" }));
    const dialog = screen.getByRole("dialog", { name: "تنظیمات انقضا" });
    const soon = within(dialog).getByLabelText("روز نزدیک انقضا");
    expect(soon).toHaveValue("3");
    await user.clear(soon);
    await user.type(soon, "پنج");
    expect(within(dialog).getByRole("button", { name: "ذخیره" })).toBeDisabled();
    await user.clear(soon);
    await user.type(soon, "۵");
    await user.click(within(dialog).getByRole("button", { name: "ذخیره" }));
    expect(await screen.findByText("تنظیمات ذخیره شد")).toBeInTheDocument();
    expect(saves[0].body).toEqual({ soonDays: 5, returnWindowDays: 2 });
  });

  it("shows a failed board with a retry, then the empty state", async () => {
    stubError("get", "/labaniat/expiry", 500, { message: "خطای سرور" });
    const { user } = page();
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    stubApi("get", "/labaniat/expiry", { rows: [], settings: { soonDays: 3, returnWindowDays: 2 } });
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText("بچ موجودی نیست")).toBeInTheDocument();
  });
});
