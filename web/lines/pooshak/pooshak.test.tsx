import { describe, expect, it } from "vitest";
import { render, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { CollectionsPage, SellThrough } from "./CollectionsPage";
import type { CollectionStats } from "./queries";
import { ExchangePage, voucherCodeText } from "./ExchangePage";

const STATS: CollectionStats = {
  collections: [
    { collection: "تابستان ۱۴۰۵", season: "تابستان", models: 2, onHand: 40, stockValue: "80000000", sold: 10, sales: "30000000", sellThrough: 20 },
    { collection: "بدون کالکشن", season: "", models: 1, onHand: 0, stockValue: "0", sold: 0, sales: "0", sellThrough: null },
  ],
  models: [
    { id: "m1", code: "TS-1", name: "تیشرت نخی", collection: "تابستان ۱۴۰۵", variants: 6, onHand: 30, sold: 8, sellThrough: 21 },
    { id: "m2", code: "TS-2", name: "شلوارک", collection: "تابستان ۱۴۰۵", variants: 4, onHand: 10, sold: 2, sellThrough: 17 },
    { id: "m3", code: "X-1", name: "جوراب", collection: "", variants: 1, onHand: 0, sold: 0, sellThrough: null },
  ],
};

const wrap = (ui: React.ReactElement) => renderWithProviders(<ToastProvider>{ui}</ToastProvider>);

describe("collections", () => {
  it.each<[number | null, string, string]>([
    [60, "۶۰٪", "green"],
    [30, "۳۰٪", "amber"],
    [29, "۲۹٪", "red"],
    [null, "—", "gray"],
  ])("badges a sell-through of %s", (value, text, tone) => {
    render(<SellThrough value={value} />);
    expect(screen.getByText(text).className).toContain(tone);
  });

  it("filters the models by the clicked collection and sends the markdown it follows", async () => {
    const loads = stubApi("get", "/pooshak/collections", STATS);
    const posted = stubApi("post", "/pooshak/markdown", { promotions: [{ id: 1 }, { id: 2 }, { id: 3 }], items: 12 });
    const { user } = wrap(<CollectionsPage />);
    await user.click(await screen.findByText("بدون کالکشن"));
    expect(screen.getByText("مدل‌های بدون کالکشن")).toBeInTheDocument();
    expect(screen.getByText("جوراب")).toBeInTheDocument();
    expect(screen.queryByText("تیشرت نخی")).toBeNull();
    expect((screen.getByLabelText("کالکشن") as HTMLSelectElement).value).toBe("");
    expect(screen.getByRole("button", { name: "ساخت حراج" })).toBeDisabled();

    await user.click(screen.getAllByText("تابستان ۱۴۰۵")[0]);
    expect(screen.getByText("مدل‌های تابستان ۱۴۰۵")).toBeInTheDocument();
    expect((screen.getByLabelText("کالکشن") as HTMLSelectElement).value).toBe("تابستان ۱۴۰۵");
    const percent = screen.getByLabelText("درصد مرحله ۲");
    await user.clear(percent);
    await user.type(percent, "۱۲٫۵");
    await user.click(screen.getByRole("button", { name: "ساخت حراج" }));
    expect(await screen.findByText("۳ مرحله حراج برای ۱۲ کالا ساخته شد")).toBeInTheDocument();
    expect(posted[0].body).toMatchObject({
      collection: "تابستان ۱۴۰۵",
      steps: [
        { days: 7, percentBp: 2000 },
        { days: 7, percentBp: 1250 },
        { days: 14, percentBp: 5000 },
      ],
    });
    expect((posted[0].body as { start: string }).start).toMatch(/^\d{4}-\d{2}-\d{2}$/);
    const first = loads[0].url.searchParams;
    expect(first.get("from")! < first.get("to")!).toBe(true);

    // A cleared date asks for nothing.
    await user.clear(screen.getByLabelText("از"));
    await waitFor(() => expect(screen.queryByText("مدل‌های تابستان ۱۴۰۵")).toBeNull());
    expect(loads).toHaveLength(1);
  });

  it.each([
    ["0", "مرحله ۲: تعداد روز دست‌کم ۱ است"],
    ["", "مرحله ۲: تعداد روز را وارد کنید"],
  ])("sends no markdown with a step of %j days", async (typed, notice) => {
    stubApi("get", "/pooshak/collections", STATS);
    const posted = stubApi("post", "/pooshak/markdown", { promotions: [], items: 0 });
    const { user } = wrap(<CollectionsPage />);
    await user.click((await screen.findAllByText("تابستان ۱۴۰۵"))[0]);
    const days = screen.getByLabelText("مرحله ۲: روز");
    await user.clear(days);
    if (typed) await user.type(days, typed);
    await user.click(screen.getByRole("button", { name: "ساخت حراج" }));
    expect(await screen.findByText(notice)).toBeInTheDocument();
    expect(posted).toHaveLength(0);
  });

  it("adds steps a week at ten percent deeper, up to eight", async () => {
    stubApi("get", "/pooshak/collections", STATS);
    const { user } = wrap(<CollectionsPage />);
    const add = await screen.findByRole("button", { name: "مرحله" });
    for (let i = 0; i < 5; i++) await user.click(add);
    expect((screen.getByLabelText("درصد مرحله ۴") as HTMLInputElement).value).toBe("60");
    expect((screen.getByLabelText("مرحله ۴: روز") as HTMLInputElement).value).toBe("7");
    expect((screen.getByLabelText("درصد مرحله ۸") as HTMLInputElement).value).toBe("100");
    expect(add).toBeDisabled();
    await user.click(screen.getByRole("button", { name: "حذف مرحله ۱" }));
    expect(screen.queryByLabelText("درصد مرحله ۸")).toBeNull();
    expect(add).toBeEnabled();
  });

  it.each<[string, Partial<CollectionStats>, string[]]>([
    ["an empty answer", {}, ["مدلی تعریف نشده", "مدلی نیست"]],
    ["an answer without models", { collections: STATS.collections }, ["تابستان ۱۴۰۵", "مدلی نیست"]],
    ["an answer without collections", { models: STATS.models }, ["مدلی تعریف نشده", "تیشرت نخی"]],
  ])("reads %s as empty lists", async (_name, answer, shown) => {
    stubApi("get", "/pooshak/collections", answer);
    wrap(<CollectionsPage />);
    for (const text of shown) expect((await screen.findAllByText(text)).length).toBeGreaterThan(0);
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("shows a failed load with a retry", async () => {
    stubError("get", "/pooshak/collections", 500, { message: "خطای سرور" });
    wrap(<CollectionsPage />);
    expect(await screen.findByRole("button", { name: /تلاش دوباره/ })).toBeInTheDocument();
  });
});

describe("exchange", () => {
  it.each([
    ["1234567890123456", "1234 5678 9012 3456"],
    ["1234567890", "1234 5678 90"],
  ])("groups the voucher code %s", (code, text) => {
    expect(voucherCodeText(code)).toBe(text);
  });

  const INVOICE = {
    id: "inv-1",
    number: 1205,
    personId: "p1",
    lines: [
      { id: "l1", itemId: "i1", description: "تیشرت نخی", qty: "2", lineTotal: "4000000" },
      { id: "l2", itemId: "i2", description: "شلوارک", qty: "1", lineTotal: "3000000" },
      { id: "l3", itemId: null, description: "هزینه بسته‌بندی", qty: "1", lineTotal: "100000" },
    ],
  };

  it("finds an invoice by its digits, returns the lines above zero and shows the voucher", async () => {
    const search = stubApi("get", "/invoices", {
      items: [{ id: "inv-1", number: 1205, date: "2026-06-01", personName: "نرگس امینی" }],
      total: 1,
    });
    stubApi("get", "/invoices/inv-1", INVOICE);
    const posted = stubApi("post", "/pooshak/exchange", { card: { code: "1234567890123456", amount: "2000000" } });
    const { user } = wrap(<ExchangePage />);
    const field = screen.getByLabelText("شماره فاکتور");
    await user.type(field, "abc");
    expect(screen.getByText("فاکتوری انتخاب نشده")).toBeInTheDocument();
    await user.clear(field);
    await user.type(field, "۱۲۰۵");
    expect(field).toHaveValue("1205");
    await user.click(await screen.findByRole("button", { name: /نرگس امینی/ }));
    expect(search.every((c) => /^\d+$/.test(c.url.searchParams.get("search")!))).toBe(true);
    expect(search[0].url.searchParams.get("type")).toBe("sale");
    expect(search[0].url.searchParams.get("status")).toBe("final");

    await screen.findByText("تیشرت نخی");
    expect(screen.queryByText("هزینه بسته‌بندی")).toBeNull();
    const send = screen.getByRole("button", { name: "ثبت برگشت و صدور بن خرید" });
    await user.type(screen.getByLabelText("برگشتی شلوارک"), "0");
    expect(send).toBeDisabled();
    await user.type(screen.getByLabelText("برگشتی تیشرت نخی"), "x");
    expect(screen.getByText("عدد نامعتبر: x")).toBeInTheDocument();
    await user.clear(screen.getByLabelText("برگشتی تیشرت نخی"));
    await user.type(screen.getByLabelText("برگشتی تیشرت نخی"), "۱");
    await user.click(send);
    expect(await screen.findByText("برگشت ثبت و بن خرید صادر شد")).toBeInTheDocument();
    expect(posted[0].body).toEqual({ invoiceId: "inv-1", lines: [{ lineId: "l1", qty: "1" }] });
    const voucher = screen.getByTestId("voucher");
    expect(voucher).toHaveClass("print-area");
    expect(within(voucher).getByText("1234 5678 9012 3456")).toHaveAttribute("data-kind", "code");
    expect(screen.getByLabelText("برگشتی تیشرت نخی")).toHaveValue("");
    await user.click(within(voucher).getByRole("button", { name: "تعویض دیگر" }));
    expect(screen.queryByTestId("voucher")).toBeNull();
  });

  it("refuses a voucher for an invoice without a customer", async () => {
    stubApi("get", "/invoices", { items: [{ id: "inv-1", number: 7, date: "2026-06-01", personName: null }], total: 1 });
    stubApi("get", "/invoices/inv-1", { ...INVOICE, personId: null });
    const { user } = wrap(<ExchangePage />);
    await user.type(screen.getByLabelText("شماره فاکتور"), "7");
    await user.click(await screen.findByRole("button", { name: /۷/ }));
    expect(await screen.findByText("فاکتور مشتری ندارد")).toBeInTheDocument();
    await waitFor(() => expect(screen.queryByRole("button", { name: "ثبت برگشت و صدور بن خرید" })).toBeNull());
  });

  it.each([
    ["a number no invoice carries", { items: [], total: 0 }, null, "فاکتوری با این شماره یافت نشد"],
    ["an invoice with no goods to return", { items: [{ id: "inv-1", number: 8, date: "2026-06-01", personName: "نرگس امینی" }], total: 1 }, { ...INVOICE, lines: [INVOICE.lines[2]] }, "این فاکتور کالایی برای برگشت ندارد"],
  ])("%s is said with the way on, never as a blank card", async (_name, found, invoice, text) => {
    stubApi("get", "/invoices", found);
    if (invoice) stubApi("get", "/invoices/inv-1", invoice);
    const { user } = wrap(<ExchangePage />);
    await user.type(screen.getByLabelText("شماره فاکتور"), "8");
    if (invoice) await user.click(await screen.findByRole("button", { name: /نرگس امینی/ }));
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "ثبت برگشت و صدور بن خرید" })).toBeNull();
  });
});
