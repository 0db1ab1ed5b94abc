import { act, screen, waitFor, within } from "@testing-library/react";
import { REFUSAL_NOTICE, ToastProvider } from "@/frame/ui";
import { holdAnswers, renderWithProviders, stubApi, stubError, testTenantContext, type StubCall } from "@/test";
import { invoice } from "@/test/fixtures/invoices";
import { InvoicePage } from "./index";
import { RIAL_FRACTION_ERROR } from "@/framework/value";

const nav = vi.hoisted(() => ({ search: "type=sale", replace: vi.fn(), push: vi.fn() }));
vi.mock("next/navigation", () => ({
  useRouter: () => ({ replace: nav.replace, push: nav.push, back: vi.fn(), prefetch: vi.fn() }),
  useSearchParams: () => new URLSearchParams(nav.search),
  usePathname: () => "/invoice",
}));

const pen = {
  id: "pen",
  code: "P1",
  name: "خودکار",
  kind: "goods",
  salePrice: "10000",
  lastPurchasePrice: "7000",
  baseUnitId: "u-1",
  units: [{ unitId: "u-2", factor: "12" }],
  tracking: "none",
  hasExpiry: false,
  trackInventory: true,
  stockQty: "40",
};

const preview = (total: string, lines = [{ unitPrice: "10000", taxAmount: "0", lineTotal: total }]) => ({
  lines,
  subtotal: total,
  lineDiscount: "0",
  taxTotal: "0",
  chargesTotal: "0",
  rounding: "0",
  total,
});

function stubLookups() {
  stubApi("get", "/items", { items: [pen], total: 1 });
  stubApi("get", "/units", [
    { id: "u-1", name: "عدد" },
    { id: "u-2", name: "بسته" },
  ]);
  stubApi("get", "/inventory/warehouses", [{ id: "w-1", name: "انبار مرکزی", isActive: true }]);
  stubApi("get", "/treasury/cashboxes", [{ id: "box-1", code: "1", name: "صندوق", kind: "cash", detailAccountId: null, isActive: true }]);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
}

function renderEditor(search = "type=sale") {
  nav.search = search;
  return renderWithProviders(
    <ToastProvider>
      <InvoicePage />
    </ToastProvider>,
  );
}

const rows = () => screen.getAllByRole("row").filter((r) => r.hasAttribute("data-row"));

async function choosePen(user: ReturnType<typeof renderEditor>["user"], row = 0) {
  const box = within(rows()[row]).getByRole("combobox", { name: "کالا" });
  await user.click(box);
  await user.type(box, "خود");
  await user.click(await screen.findByRole("option", { name: /خودکار/ }));
}

beforeEach(() => {
  nav.replace.mockReset();
  nav.push.mockReset();
});

describe("invoice editor: lists still coming", () => {
  it("shows a loading sign while the units are awaited, gone once they come", async () => {
    stubLookups();
    const gate = holdAnswers();
    stubApi("get", "/units", async () => {
      await gate.held();
      return [{ id: "u-1", name: "عدد" }];
    });
    renderEditor();
    expect(await screen.findByText("در حال بارگذاری…")).toBeInTheDocument();
    gate.release();
    await waitFor(() => expect(screen.queryByText("در حال بارگذاری…")).toBeNull());
  });
});

describe("invoice editor: by keyboard alone", () => {
  it("Tab reaches the draft's save, and Ctrl+S from the item box saves", async () => {
    stubLookups();
    stubApi("post", "/invoices/preview", preview("10000"));
    const created = stubApi("post", "/invoices", invoice({ id: "d-1", status: "draft" }));
    const { user } = renderEditor();
    const save = await screen.findByRole("button", { name: /ذخیره پیش‌نویس/ });
    let reached = false;
    for (let i = 0; i < 30 && !reached; i++) {
      await user.tab();
      reached = document.activeElement === save;
    }
    expect(reached).toBe(true);
    await choosePen(user);
    within(rows()[0]).getByRole("combobox", { name: "کالا" }).focus();
    await user.keyboard("{Control>}s{/Control}");
    await waitFor(() => expect(created).toHaveLength(1));
  });
});

describe("invoice editor: Ctrl+S", () => {
  it("saves a typed sale once, and not while the settlement is open over the editor", async () => {
    stubLookups();
    stubApi("post", "/invoices/preview", preview("10000"));
    const created = stubApi("post", "/invoices", invoice({ id: "d-1", status: "draft" }));
    const { user } = renderEditor();
    await choosePen(user);
    await waitFor(() => expect(screen.getByRole("button", { name: /ثبت و تسویه/ })).toBeEnabled());
    await user.keyboard("{F9}");
    const dialog = await screen.findByRole("dialog", { name: "دریافت از مشتری" });
    await user.keyboard("{Control>}s{/Control}");
    await user.click(within(dialog).getByRole("button", { name: "انصراف" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(created).toHaveLength(0);
    await user.keyboard("{Control>}s{/Control}");
    expect(await screen.findByText("فاکتور فروش ۱۲ ذخیره شد")).toBeInTheDocument();
    expect(created).toHaveLength(1);
  });
});

describe("invoice editor: preview", () => {
  it("sends one preview after a burst of typing and ignores an older slow reply", async () => {
    stubLookups();
    const slow: { release?: () => void } = {};
    const previews = stubApi("post", "/invoices/preview", (call: StubCall) => {
      const qty = (call.body as { lines: { qty: string }[] }).lines[0].qty;
      if (qty === "1") return new Promise((r) => (slow.release = () => r(preview("10000"))));
      return preview(String(Number(qty) * 10000));
    });
    const { user } = renderEditor();
    await choosePen(user);
    await waitFor(() => expect(previews).toHaveLength(1));
    const qty = within(rows()[0]).getByLabelText("مقدار");
    await user.clear(qty);
    await user.type(qty, "123");
    await waitFor(() => expect(previews).toHaveLength(2));
    expect((previews[1].body as { lines: { qty: string }[] }).lines[0].qty).toBe("123");
    await waitFor(() => expect(within(rows()[0]).getByText("۱٬۲۳۰٬۰۰۰")).toBeInTheDocument());
    await act(async () => slow.release?.());
    await new Promise((r) => setTimeout(r, 50));
    expect(within(rows()[0]).getByText("۱٬۲۳۰٬۰۰۰")).toBeInTheDocument();
    expect(previews).toHaveLength(2);
  });

  it("asks nothing and holds nothing for an edit in a line that is not sent", async () => {
    stubLookups();
    const previews = stubApi("post", "/invoices/preview", (c: StubCall) =>
      preview("10000", (c.body as { lines: unknown[] }).lines.map(() => ({ unitPrice: "10000", taxAmount: "0", lineTotal: "10000" }))),
    );
    const { user } = renderEditor();
    await choosePen(user);
    await waitFor(() => expect(previews).toHaveLength(1));
    const register = screen.getByRole("button", { name: /ثبت و تسویه/ });
    await waitFor(() => expect(register).toBeEnabled());
    // The empty line after the pen is not sent: typing its quantity changes no draft.
    const spare = within(rows()[1]).getByLabelText("مقدار");
    await user.clear(spare);
    await user.type(spare, "5");
    expect(register).toBeEnabled();
    await new Promise((r) => setTimeout(r, 400));
    expect(register).toBeEnabled();
    expect(previews).toHaveLength(1);
    expect((previews[0].body as { lines: { qty: string }[] }).lines).toEqual([expect.objectContaining({ qty: "1" })]);
  });

  it.each<[string, string | null, string | null]>([
    ["۲", "2", null],
    ["0", null, null],
    ["1.2.3", null, "عدد نامعتبر: 1.2.3"],
    // A grouping mark counts only where it groups by threes: "1,5" is refused, never read as 15.
    ["1,5", null, "عدد نامعتبر: 1,5"],
    ["۱٬۵", null, "عدد نامعتبر: ۱٬۵"],
    ["1,500", "1500", null],
    ["1234567890123456789012345", null, "عدد بیش از ۱۸ رقم است"],
  ])("quantity %s is sent as %s", async (typed, sent, refusal) => {
    stubLookups();
    const previews = stubApi("post", "/invoices/preview", (c: StubCall) =>
      preview("20000", (c.body as { lines: unknown[] }).lines.map(() => ({ unitPrice: "10000", taxAmount: "0", lineTotal: "20000" }))),
    );
    const saves = stubApi("post", "/invoices", invoice({ status: "draft" }));
    const { user } = renderEditor();
    await choosePen(user);
    const qty = within(rows()[0]).getByLabelText("مقدار");
    await user.clear(qty);
    await user.type(qty, typed);
    await new Promise((r) => setTimeout(r, 400));
    const last = previews.at(-1)?.body as { lines: { qty: string }[] } | undefined;
    if (sent) {
      expect(last?.lines[0].qty).toBe(sent);
      await waitFor(() => expect(within(rows()[0]).getByText("۲۰٬۰۰۰")).toBeInTheDocument());
    } else {
      // The row is not sent: the draft has no line, so no preview is asked for it.
      expect(previews.every((p) => (p.body as { lines: { qty: string }[] }).lines[0].qty === "1")).toBe(true);
      expect(rows()[0].querySelector("[data-cell=total]")).toHaveTextContent("—");
      expect(screen.getByRole("button", { name: /ثبت و تسویه/ })).toBeDisabled();
    }
    if (refusal) {
      expect(within(rows()[0]).getByText(refusal)).toBeInTheDocument();
      // The save is shut; Ctrl+S says why in a notice; nothing is saved.
      expect(screen.getByRole("button", { name: /ذخیره پیش‌نویس/ })).toBeDisabled();
      await user.keyboard("{Control>}s{/Control}");
      await waitFor(() => expect(screen.getAllByText(REFUSAL_NOTICE)).toHaveLength(2));
      expect(saves).toHaveLength(0);
    }
  });
});

describe("invoice editor: serials", () => {
  it("takes a burst of scanned IMEIs one per Enter while previews are slow, keeps the focus and saves each in order", async () => {
    const phone = { ...pen, id: "phone", code: "M1", name: "گوشی", tracking: "serial" };
    stubLookups();
    stubApi("get", "/items", { items: [phone], total: 1 });
    const gate = holdAnswers();
    const previews = stubApi("post", "/invoices/preview", async () => {
      await gate.held();
      return preview("10000");
    });
    const saves = stubApi("post", "/invoices", invoice({ id: "inv-9", status: "draft" }));
    const { user } = renderEditor();
    const item = within(rows()[0]).getByRole("combobox", { name: "کالا" });
    await user.click(item);
    await user.type(item, "گو");
    await user.click(await screen.findByRole("option", { name: /گوشی/ }));
    const box = within(rows()[0]).getByLabelText("سریال‌ها");
    await user.click(box);
    await user.type(box, "356938035643809{Enter}356938035643810{Enter}۳۵۶۹۳۸۰۳۵۶۴۳۸۱۱{Enter}");
    expect(document.activeElement).toBe(box);
    expect(box).toHaveValue("");
    await act(async () => gate.release());
    const imeis = ["356938035643809", "356938035643810", "356938035643811"];
    for (const imei of imeis) expect(within(rows()[0]).getByRole("button", { name: `حذف ${imei}` })).toBeInTheDocument();
    // The preview follows the serials too, once its held answers have come.
    await waitFor(() => expect((previews.at(-1)?.body as { lines: { serials?: string[] }[] } | undefined)?.lines[0].serials).toEqual(imeis));
    const save = screen.getByRole("button", { name: /ذخیره پیش‌نویس/ });
    await waitFor(() => expect(save).toBeEnabled());
    await user.click(save);
    await waitFor(() => expect(saves).toHaveLength(1));
    expect((saves[0].body as { lines: { serials?: string[] }[] }).lines[0].serials).toEqual(imeis);
  });
});

describe("invoice editor: registration", () => {
  it("registers an anonymous sale paid in full: POST, finalize with its key, notice and the view", async () => {
    stubLookups();
    stubApi("post", "/invoices/preview", preview("10000"));
    const created = stubApi("post", "/invoices", (c: StubCall) => invoice({ id: "inv-9", status: "draft", ...(c.body as object) }));
    const finals = stubApi("post", "/invoices/inv-9/finalize", invoice({ id: "inv-9", number: 12, status: "final" }));
    const { user } = renderEditor();
    await choosePen(user);
    const register = screen.getByRole("button", { name: /ثبت و تسویه/ });
    await waitFor(() => expect(register).toBeEnabled());
    await user.click(register);
    const dialog = await screen.findByRole("dialog", { name: "دریافت از مشتری" });
    await waitFor(() => expect((within(dialog).getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
    await user.click(within(dialog).getByRole("button", { name: /ثبت نهایی/ }));
    expect(await screen.findByText("فاکتور فروش ۱۲ ثبت شد")).toBeInTheDocument();
    expect(created[0].body).toMatchObject({ type: "sale", personId: null, discount: null, lines: [{ itemId: "pen", qty: "1", unitPrice: null }] });
    expect(finals[0].body).toEqual({
      opId: expect.stringMatching(/^[0-9a-f-]{36}$/),
      payments: [{ method: "cash", amount: "10000", cashBoxId: "box-1" }],
    });
    expect(nav.replace).toHaveBeenCalledWith("/invoice?id=inv-9");
  });

  /** A new sale registered with cash, its first finalize failing with a 500. */
  async function failFirstFinalize() {
    stubLookups();
    stubApi("post", "/invoices/preview", preview("10000"));
    const created = stubApi("post", "/invoices", invoice({ id: "inv-9", status: "draft" }));
    const patched = stubApi("patch", "/invoices/inv-9", invoice({ id: "inv-9", status: "draft" }));
    let n = 0;
    const finals = stubApi("post", "/invoices/inv-9/finalize", () =>
      ++n === 1 ? new Response(JSON.stringify({ message: "خطای موقت" }), { status: 500 }) : invoice({ id: "inv-9", status: "final" }),
    );
    const { user } = renderEditor();
    await choosePen(user);
    const register = screen.getByRole("button", { name: /ثبت و تسویه/ });
    await waitFor(() => expect(register).toBeEnabled());
    const settle = async () => {
      await user.click(register);
      const dialog = await screen.findByRole("dialog", { name: "دریافت از مشتری" });
      await waitFor(() => expect((within(dialog).getByLabelText("صندوق") as HTMLSelectElement).value).toBe("box-1"));
      await user.click(within(dialog).getByRole("button", { name: /ثبت نهایی/ }));
      return dialog;
    };
    const dialog = await settle();
    expect(await screen.findByText(/خطای موقت/)).toBeInTheDocument();
    const opIds = () => finals.map((c) => (c.body as { opId: string }).opId);
    return { user, register, dialog, settle, created, patched, finals, opIds };
  }

  it("after a failed finalize, the second press of an unchanged draft sends the finalize alone, with the same key", async () => {
    const { user, dialog, created, patched, finals, opIds } = await failFirstFinalize();
    // The lost finalize may have registered the document: an edit of it would be refused.
    const refused = stubError("patch", "/invoices/inv-9", 409, { message: "سند ثبت‌شده قابل ویرایش نیست" });
    await user.click(within(dialog).getByRole("button", { name: /ثبت نهایی/ }));
    await waitFor(() => expect(finals).toHaveLength(2));
    expect(await screen.findByText("فاکتور فروش ۱۲ ثبت شد")).toBeInTheDocument();
    expect(created).toHaveLength(1);
    expect(patched).toHaveLength(0);
    expect(refused).toHaveLength(0);
    expect(finals[1].body).toEqual(finals[0].body);
    expect(opIds()[1]).toBe(opIds()[0]);
  });

  it("a draft saved with Ctrl+S and unchanged since is finalized without another save; a changed one is saved first", async () => {
    stubLookups();
    stubApi("post", "/invoices/preview", preview("10000"));
    const created = stubApi("post", "/invoices", invoice({ id: "r-1", type: "sale-return", status: "draft" }));
    const patched = stubApi("patch", "/invoices/r-1", invoice({ id: "r-1", type: "sale-return", status: "draft" }));
    let n = 0;
    const finals = stubApi("post", "/invoices/r-1/finalize", () =>
      ++n === 1 ? new Response(JSON.stringify({ message: "خطای موقت" }), { status: 500 }) : invoice({ id: "r-1", type: "sale-return", number: 3, status: "final" }),
    );
    const { user } = renderEditor("type=sale-return");
    await choosePen(user);
    await user.keyboard("{Control>}s{/Control}");
    await waitFor(() => expect(created).toHaveLength(1));
    await user.click(screen.getByRole("button", { name: /ثبت و تسویه/ }));
    expect(await screen.findByText(/خطای موقت/)).toBeInTheDocument();
    expect(patched).toHaveLength(0);

    await user.type(screen.getByLabelText("توضیحات"), "x");
    await user.click(screen.getByRole("button", { name: /ثبت و تسویه/ }));
    expect(await screen.findByText("برگشت از فروش ۳ ثبت شد")).toBeInTheDocument();
    expect(patched).toHaveLength(1);
    expect(patched[0].body).not.toHaveProperty("type");
    expect(patched[0].body).toMatchObject({ notes: "x" });
    expect(finals).toHaveLength(2);
  });

  it("after a failed finalize, a draft edited in anything, even its notes, is finalized under a new key", async () => {
    const { user, register, dialog, settle, patched, finals, opIds } = await failFirstFinalize();
    await user.click(within(dialog).getByRole("button", { name: "انصراف" }));
    await user.type(screen.getByLabelText("توضیحات"), "تحویل فوری");
    await waitFor(() => expect(register).toBeEnabled());
    await settle();
    await waitFor(() => expect(finals).toHaveLength(2));
    expect(patched[0].body).toMatchObject({ notes: "تحویل فوری" });
    expect(finals[1].body).toEqual({ ...(finals[0].body as object), opId: expect.any(String) });
    expect(opIds()[1]).not.toBe(opIds()[0]);
  });

  it("registers a sales return without the settlement dialog", async () => {
    stubLookups();
    stubApi("post", "/invoices/preview", preview("10000"));
    stubApi("post", "/invoices", invoice({ id: "r-1", type: "sale-return", status: "draft" }));
    const finals = stubApi("post", "/invoices/r-1/finalize", invoice({ id: "r-1", type: "sale-return", number: 3, status: "final" }));
    const { user } = renderEditor("type=sale-return");
    await choosePen(user);
    await user.click(screen.getByRole("button", { name: /ثبت و تسویه/ }));
    expect(await screen.findByText("برگشت از فروش ۳ ثبت شد")).toBeInTheDocument();
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(finals[0].body).not.toHaveProperty("payments");
  });

  it("keeps a sale's register button off while its preview failed, showing why", async () => {
    stubLookups();
    stubError("post", "/invoices/preview", 422, { message: "کالا موجودی ندارد" });
    const { user } = renderEditor();
    await choosePen(user);
    expect(await screen.findByText(/کالا موجودی ندارد/)).toBeInTheDocument();
    expect(screen.getByRole("button", { name: /ثبت و تسویه/ })).toBeDisabled();
    await user.keyboard("{F9}");
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it.each([
    ["a unit price", "فی (ریال)", 0],
    ["a line discount", "تخفیف", 0],
    ["the invoice discount", "تخفیف فاکتور", null],
  ])("saves and registers nothing while %s is refused, and goes on once it reads", async (_, label, row) => {
    stubLookups();
    stubApi("post", "/invoices/preview", preview("10000"));
    const created = stubApi("post", "/invoices", invoice({ id: "inv-9", status: "draft" }));
    const { user } = renderEditor();
    await choosePen(user);
    const register = screen.getByRole("button", { name: /ثبت و تسویه/ });
    const save = screen.getByRole("button", { name: /ذخیره پیش‌نویس/ });
    await waitFor(() => expect(register).toBeEnabled());

    const box = row === null ? screen.getByLabelText(label) : within(rows()[row]).getByLabelText(label);
    await user.type(box, "12.5");
    expect(screen.getByText(RIAL_FRACTION_ERROR)).toBeInTheDocument();
    expect(screen.getByText(REFUSAL_NOTICE)).toBeInTheDocument();
    expect(register).toBeDisabled();
    expect(save).toBeDisabled();
    await user.keyboard("{F9}");
    await user.keyboard("{Control>}s{/Control}");
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(created).toHaveLength(0);

    await user.type(box, "{Backspace}{Backspace}");
    await waitFor(() => expect(register).toBeEnabled());
    await user.click(save);
    await waitFor(() => expect(created).toHaveLength(1));
  });

  it("opens a saved draft with its rows; the unit change empties a sale's price", async () => {
    stubLookups();
    stubApi("post", "/invoices/preview", preview("25000"));
    stubApi("get", "/invoices/d-1", invoice({ id: "d-1", status: "draft", number: 7, discount: "0" }));
    const { user } = renderEditor("id=d-1");
    expect(await screen.findByText("فاکتور فروش ۷ (پیش‌نویس)")).toBeInTheDocument();
    const row = rows()[0];
    expect(within(row).getByLabelText("مقدار")).toHaveValue("2٫5");
    expect(within(row).getByLabelText("فی (ریال)")).toHaveValue("10٬000");
    await choosePen(user);
    expect(within(rows()[0]).getByLabelText("فی (ریال)")).toHaveValue("");
    expect(rows()).toHaveLength(2);
    await user.type(within(rows()[0]).getByLabelText("فی (ریال)"), "9000");
    await user.selectOptions(within(rows()[0]).getByLabelText("واحد"), "u-2");
    expect(within(rows()[0]).getByLabelText("فی (ریال)")).toHaveValue("");
  });
});

describe("invoice editor: a scanned code", () => {
  const scanned = { ...pen, barcodes: [{ barcode: "6260001", unitId: null }] };
  const other = { ...pen, id: "pencil", code: "P10", name: "مداد", barcodes: [{ barcode: "62600012", unitId: null }] };

  it.each([
    ["a barcode", "6260001", "\u2066P1\u2069 خودکار"],
    ["an item code", "P10", "\u2066P10\u2069 مداد"],
    ["a barcode typed in Persian digits", "۶۲۶۰۰۰۱", "\u2066P1\u2069 خودکار"],
  ])("Enter before the search answer adds the exact match of %s when the answer arrives", async (_name, code, chosen) => {
    stubLookups();
    stubApi("post", "/invoices/preview", preview("10000"));
    let release!: () => void;
    const searches = stubApi("get", "/items", () => new Promise<object>((done) => (release = () => done({ items: [other, scanned], total: 2 }))));
    const { user } = renderEditor();
    const box = within(rows()[0]).getByRole("combobox", { name: "کالا" });
    await user.click(box);
    await user.type(box, code + "{Enter}");
    await waitFor(() => expect(searches.map((c) => c.url.searchParams.get("search"))).toContain(code));
    expect(rows()).toHaveLength(1);
    await act(async () => release());
    await waitFor(() => expect(within(rows()[0]).getByRole("combobox", { name: "کالا" })).toHaveValue(chosen));
    expect(rows()).toHaveLength(2);
  });

  it("adds nothing when the answer holds no exact match, and leaves the answer listed", async () => {
    stubLookups();
    let release!: () => void;
    const searches = stubApi("get", "/items", () => new Promise<object>((done) => (release = () => done({ items: [other], total: 1 }))));
    const { user } = renderEditor();
    const box = within(rows()[0]).getByRole("combobox", { name: "کالا" });
    await user.click(box);
    await user.type(box, "626{Enter}");
    await waitFor(() => expect(searches.map((c) => c.url.searchParams.get("search"))).toContain("626"));
    await act(async () => release());
    expect(await screen.findByRole("option", { name: /مداد/ })).toBeInTheDocument();
    expect(box).toHaveValue("626");
    expect(rows()).toHaveLength(1);
  });
});

describe("invoice editor: by type and rights", () => {
  it.each<[string, string[], string[]]>([
    ["type=quote", ["اعتبار تا"], ["انبار"]],
    ["type=purchase-order", ["تاریخ تحویل"], ["انبار"]],
    ["type=sale-return", ["انبار"], ["اعتبار تا", "تاریخ تحویل"]],
  ])("%s shows %j and not %j", async (search, shown, absent) => {
    stubLookups();
    renderEditor(search);
    for (const label of shown) expect(await screen.findByLabelText(label)).toBeInTheDocument();
    for (const label of absent) expect(screen.queryByLabelText(label)).toBeNull();
  });

  it("pre-fills a purchase line with the last purchase price and keeps it on a unit change", async () => {
    stubLookups();
    stubApi("post", "/invoices/preview", preview("7000"));
    const { user } = renderEditor("type=purchase");
    await choosePen(user);
    const price = within(rows()[0]).getByLabelText("فی (ریال)");
    expect(price).toHaveValue("7٬000");
    await user.selectOptions(within(rows()[0]).getByLabelText("واحد"), "u-2");
    expect(price).toHaveValue("7٬000");
    expect(screen.getByText("هزینه‌های جانبی (سرشکن روی بهای کالا)")).toBeInTheDocument();
  });

  it("shows the form without save or register to a user who may not write this type", async () => {
    stubLookups();
    nav.search = "type=purchase";
    renderWithProviders(
      <ToastProvider>
        <InvoicePage />
      </ToastProvider>,
      { tenant: testTenantContext({ me: { permissions: ["sales.invoice.create"], mode: "accountant", role: "فروشنده" } }) },
    );
    expect(await screen.findByText("فاکتور خرید جدید")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: /ذخیره پیش‌نویس/ })).toBeNull();
    expect(screen.queryByRole("button", { name: /ثبت و تسویه/ })).toBeNull();
  });
});
