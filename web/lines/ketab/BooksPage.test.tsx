import { beforeEach, describe, expect, it } from "vitest";
import { act, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { holdAnswers, renderWithProviders, stubApi, stubError } from "@/test";
import { BooksPage, type PublisherConsignment } from "./index";

const page = () =>
  renderWithProviders(
    <ToastProvider>
      <BooksPage />
    </ToastProvider>,
  );

const BOOF = { isbn: "9786001191701", item: { name: "بوف کور", author: "صادق هدایت", coverPrice: "2200000" } };

const P2: PublisherConsignment = {
  id: "p2",
  name: "پخش ققنوس",
  remaining: 5,
  dueQty: 3,
  dueAmount: "10080000",
  overdue: 2,
  lines: [
    { intakeId: "i1", isbn: "9780306406157", title: "صد سال تنهایی", received: 8, returned: 0, sold: 3, settled: 0, remaining: 5, returnBy: null },
  ],
};

const stubCash = () => stubTreasury([cashBox("box-1", "صندوق")]);

async function pickPublisher(user: ReturnType<typeof page>["user"]) {
  await user.click(screen.getByLabelText("ناشر / پخش"));
  await user.click(await screen.findByRole("option", { name: /نشر چشمه/ }));
}

describe("bookshop intake", () => {
  beforeEach(stubCash);

  it("focuses the scan field, refuses a bad ISBN without a request, and counts a second scan on its line", async () => {
    stubApi("get", "/ketab/consignments", []);
    const lookups = stubApi("get", "/ketab/isbn", BOOF);
    const { user } = page();
    const field = screen.getByLabelText("شابک");
    expect(field).toHaveFocus();
    await user.type(field, "9786001191702{Enter}");
    expect(await screen.findByText("شابک معتبر نیست")).toBeInTheDocument();
    expect(lookups).toHaveLength(0);

    await user.clear(field);
    await user.type(field, "978-600-119170-1{Enter}");
    const line = await screen.findByTestId("book-9786001191701");
    expect(field).toHaveValue("");
    expect(lookups[0].url.searchParams.get("q")).toBe("978-600-119170-1");
    expect(within(line).getByText("978-600-119170-1")).toBeInTheDocument();
    expect(within(line).getByText("۱٬۶۵۰٬۰۰۰")).toBeInTheDocument();
    await user.type(field, "۹۷۸۶۰۰۱۱۹۱۷۰۱");
    await user.click(screen.getByRole("button", { name: "افزودن" }));
    await waitFor(() => expect(screen.getByLabelText("تعداد 9786001191701")).toHaveValue("2"));
    expect(screen.getAllByTestId(/^book-/)).toHaveLength(1);
    expect(screen.getByTestId("intake-total")).toHaveTextContent("جمع خرید ۳٬۳۰۰٬۰۰۰");
    // Copies are whole: a fraction is refused by its box, never counted.
    await user.clear(screen.getByLabelText("تعداد 9786001191701"));
    await user.type(screen.getByLabelText("تعداد 9786001191701"), "۲٫۵");
    expect(screen.getByLabelText("تعداد 9786001191701")).toHaveAttribute("aria-invalid", "true");
    expect(screen.getByTestId("intake-total")).toHaveTextContent("جمع خرید ۰");
    await user.clear(screen.getByLabelText("تعداد 9786001191701"));
    await user.type(screen.getByLabelText("تعداد 9786001191701"), "۳");
    expect(screen.getByTestId("intake-total")).toHaveTextContent("جمع خرید ۴٬۹۵۰٬۰۰۰");
    expect(await screen.findByText("کتاب امانی بازی نیست")).toBeInTheDocument();
  });

  it("looks up a burst of scanned ISBNs one after another while the answers are slow, each on its line, the focus kept", async () => {
    stubApi("get", "/ketab/consignments", []);
    const gate = holdAnswers();
    const books: Record<string, { name: string; coverPrice: string }> = {
      "9786001191701": BOOF.item,
      "9780306406157": { name: "صد سال تنهایی", coverPrice: "4800000" },
      "9780131103627": { name: "زبان C", coverPrice: "3000000" },
    };
    const lookups = stubApi("get", "/ketab/isbn", async (call) => {
      await gate.held();
      const isbn = call.url.searchParams.get("q")!;
      return { isbn, item: books[isbn] };
    });
    const { user } = page();
    const field = screen.getByLabelText("شابک");
    await user.type(field, "9786001191701{Enter}9780306406157{Enter}۹۷۸۰۱۳۱۱۰۳۶۲۷{Enter}9786001191701{Enter}");
    expect(field).toHaveValue("");
    expect(document.activeElement).toBe(field);
    await act(async () => gate.release());
    await waitFor(() => expect(lookups).toHaveLength(4));
    expect(lookups.map((l) => l.url.searchParams.get("q"))).toEqual(["9786001191701", "9780306406157", "9780131103627", "9786001191701"]);
    await waitFor(() => expect(screen.getByLabelText("تعداد 9786001191701")).toHaveValue("2"));
    expect(screen.getAllByTestId(/^book-/).map((row) => row.dataset.testid)).toEqual([
      "book-9786001191701",
      "book-9780306406157",
      "book-9780131103627",
    ]);
    expect(document.activeElement).toBe(field);
  });

  it("posts a consignment at once without payments, returnBy null without a date; a new book needs a title and a cover price", async () => {
    stubApi("get", "/ketab/consignments", []);
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "نشر چشمه", mobile: null }], total: 1 });
    stubApi("get", "/ketab/isbn", { isbn: "9780306406157", item: null });
    const { user } = page();
    await pickPublisher(user);
    await user.selectOptions(screen.getByLabelText("نوع"), "consignment");
    await user.clear(screen.getByLabelText("تخفیف ناشر (درصد)"));
    await user.type(screen.getByLabelText("تخفیف ناشر (درصد)"), "30");
    await user.type(screen.getByLabelText("شابک"), "0306406152{Enter}");
    const line = await screen.findByTestId("book-9780306406157");
    expect(within(line).getByText("جدید")).toBeInTheDocument();
    expect(within(line).getByText("—")).toBeInTheDocument();
    const register = screen.getByRole("button", { name: "ثبت دریافت امانی" });
    expect(register).toBeDisabled();
    await user.type(screen.getByLabelText("پشت جلد 9780306406157"), "4800000");
    expect(register).toBeDisabled();
    await user.type(screen.getByLabelText("عنوان 9780306406157"), "صد سال تنهایی");
    expect(register).toBeEnabled();
    await user.clear(screen.getByLabelText("تخفیف ناشر (درصد)"));
    await user.type(screen.getByLabelText("تخفیف ناشر (درصد)"), "100");
    expect(register).toBeDisabled();
    await user.clear(screen.getByLabelText("تخفیف ناشر (درصد)"));
    await user.type(screen.getByLabelText("تخفیف ناشر (درصد)"), "30");

    const failed = stubError("post", "/ketab/intakes", 500, { message: "خطای سرور" });
    await user.click(register);
    expect(await screen.findByText("خطای سرور")).toBeInTheDocument();
    const posted = stubApi("post", "/ketab/intakes", { invoiceNumber: 402 });
    await user.click(register);
    await screen.findByText("دریافت ثبت شد — فاکتور خرید ۴۰۲");
    expect(posted[0].body).toEqual({
      publisherId: "p1",
      consignment: true,
      returnBy: null,
      discountBp: 3000,
      lines: [{ isbn: "9780306406157", title: "صد سال تنهایی", coverPrice: "4800000", qty: 1 }],
      opId: (failed[0].body as { opId: string }).opId,
    });
    await waitFor(() => expect(screen.queryByTestId("book-9780306406157")).toBeNull());
    expect(screen.getByLabelText("نوع")).toHaveValue("consignment");
  });

  it.each(["1.5", "۲٫۵", "دو"])("keeps a count of %j copies unregistered until it is whole", async (typed) => {
    stubApi("get", "/ketab/consignments", []);
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "نشر چشمه", mobile: null }], total: 1 });
    stubApi("get", "/ketab/isbn", BOOF);
    const { user } = page();
    await pickPublisher(user);
    await user.selectOptions(screen.getByLabelText("نوع"), "consignment");
    await user.type(screen.getByLabelText("شابک"), "9786001191701{Enter}");
    const qty = await screen.findByLabelText("تعداد 9786001191701");
    await user.clear(qty);
    await user.type(qty, typed);
    const register = screen.getByRole("button", { name: "ثبت دریافت امانی" });
    expect(qty).toHaveAttribute("aria-invalid", "true");
    expect(register).toBeDisabled();
    await user.clear(qty);
    await user.type(qty, "۲");
    const posted = stubApi("post", "/ketab/intakes", { invoiceNumber: 403 });
    await user.click(register);
    await screen.findByText("دریافت ثبت شد — فاکتور خرید ۴۰۳");
    expect((posted[0].body as { lines: unknown }).lines).toEqual([expect.objectContaining({ isbn: "9786001191701", qty: 2 })]);
  });

  it("pays an outright purchase through the settlement", async () => {
    stubApi("get", "/ketab/consignments", []);
    stubApi("get", "/persons", { items: [{ id: "p1", displayName: "نشر چشمه", mobile: null }], total: 1 });
    stubApi("get", "/ketab/isbn", BOOF);
    const { user } = page();
    await pickPublisher(user);
    await user.type(screen.getByLabelText("شابک"), "9786001191701{Enter}");
    await screen.findByTestId("book-9786001191701");
    await user.click(screen.getByRole("button", { name: "پرداخت و ثبت خرید" }));
    expect(await screen.findByText("پرداخت خرید کتاب")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const posted = stubApi("post", "/ketab/intakes", { invoiceNumber: 401 });
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("دریافت ثبت شد — فاکتور خرید ۴۰۱");
    expect(posted[0].body).toMatchObject({
      consignment: false,
      returnBy: null,
      discountBp: 2500,
      lines: [{ isbn: "9786001191701", title: "بوف کور", author: "صادق هدایت", coverPrice: "2200000", qty: 1 }],
      payments: [{ amount: "1650000" }],
    });
  });
});

describe("publishers' consignments", () => {
  it("returns the whole intake and settles the sold copies without credit", async () => {
    stubApi("get", "/ketab/consignments", [P2]);
    stubCash();
    const { user } = page();
    const block = await screen.findByTestId("publisher-p2");
    expect(within(block).getByText("پخش ققنوس، در قفسه ۵ جلد، فروش‌رفته تسویه‌نشده ۳ جلد")).toBeInTheDocument();
    expect(within(block).getByText("مهلت مرجوعی گذشته: ۲")).toBeInTheDocument();

    const returned = stubApi("post", "/ketab/intakes/i1/return", { qty: 5 });
    await user.click(within(block).getByRole("button", { name: "مرجوعی باقیمانده صد سال تنهایی" }));
    await screen.findByText("۵ جلد به ناشر مرجوع شد");
    expect(returned).toHaveLength(1);

    await user.click(within(block).getByRole("button", { name: "تسویه ۱۰٬۰۸۰٬۰۰۰" }));
    expect(await screen.findByText("تسویه امانی — پخش ققنوس")).toBeInTheDocument();
    await waitFor(() => expect((screen.getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    const settled = stubApi("post", "/ketab/publishers/p2/settle", undefined);
    await user.click(screen.getByRole("button", { name: /ثبت نهایی/ }));
    await screen.findByText("تسویه با پخش ققنوس ثبت شد");
    expect(settled[0].body).toMatchObject({ payments: [{ amount: "10080000" }], opId: expect.any(String) });
  });

  it.each(["10,080,000", "12.5", null])("shows a due amount of %j it cannot read as an error, never as a settlement of 0", async (dueAmount) => {
    stubApi("get", "/ketab/consignments", [{ ...P2, dueAmount } as unknown as PublisherConsignment]);
    stubCash();
    const { user } = page();
    const block = await screen.findByTestId("publisher-p2");
    expect(within(block).getByRole("alert")).toHaveTextContent("مبلغ تسویه پخش ققنوس از سرویس خوانا نیست");
    expect(within(block).queryByRole("button", { name: /^تسویه/ })).toBeNull();
    stubApi("get", "/ketab/consignments", [P2]);
    await user.click(within(block).getByRole("button", { name: "تلاش دوباره" }));
    expect(await within(block).findByRole("button", { name: "تسویه ۱۰٬۰۸۰٬۰۰۰" })).toBeInTheDocument();
    expect(within(block).queryByRole("alert")).toBeNull();
  });
});
