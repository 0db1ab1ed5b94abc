import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { DISCARD_LABEL, DRAFT_PREFIX, KEEP_SAVED_LABEL, RESTORED_NOTICE, STALE_NOTICE, TAKE_UP_LABEL } from "@/frame/drafts";
import { renderWithProviders, stubApi, type StubCall } from "@/test";
import { invoice, invoiceLine } from "@/test/fixtures/invoices";
import { InvoicePage } from "./index";

const nav = vi.hoisted(() => ({ search: "type=sale", replace: vi.fn() }));
vi.mock("next/navigation", () => ({
  useRouter: () => ({ replace: nav.replace, push: vi.fn(), back: vi.fn(), prefetch: vi.fn() }),
  useSearchParams: () => new URLSearchParams(nav.search),
  usePathname: () => "/invoice",
}));

const item = (id: string, code: string, name: string, salePrice: string) => ({
  id,
  code,
  name,
  kind: "goods",
  salePrice,
  baseUnitId: "u-1",
  units: [{ unitId: "u-2", factor: "12" }],
  tracking: "none",
  hasExpiry: false,
});
const pen = item("pen", "P1", "خودکار", "10000");
const pencil = item("pencil", "P2", "مداد", "4000");
const customer = { id: "c-7", displayName: "مریم کاظمی", mobile: "09123334444" };

function stubService() {
  stubApi("get", "/items", (c: StubCall) => {
    const search = c.url.searchParams.get("search") ?? "";
    return { items: [pen, pencil].filter((i) => i.name.startsWith(search)), total: 2 };
  });
  stubApi("get", "/persons", { items: [customer], total: 1 });
  stubApi("get", "/units", [
    { id: "u-1", name: "عدد" },
    { id: "u-2", name: "بسته" },
  ]);
  stubApi("get", "/inventory/warehouses", []);
  stubApi("get", "/treasury/cashboxes", []);
  stubApi("get", "/treasury/banks", []);
  stubApi("get", "/treasury/pos", []);
  stubApi("post", "/invoices/preview", (c: StubCall) => {
    const lines = (c.body as { lines: unknown[] }).lines.map(() => ({ unitPrice: "10000", taxAmount: "0", lineTotal: "10000" }));
    return { lines, subtotal: "0", lineDiscount: "0", taxTotal: "0", chargesTotal: "0", rounding: "0", total: "0" };
  });
}

function open(search = "type=sale") {
  nav.search = search;
  return renderWithProviders(
    <ToastProvider>
      <InvoicePage />
    </ToastProvider>,
  );
}

const rows = () => screen.getAllByRole("row").filter((r) => r.hasAttribute("data-row"));
const keptKeys = () => Object.keys(localStorage).filter((k) => k.startsWith(DRAFT_PREFIX));
const leaveAsked = () => {
  const event = new Event("beforeunload", { cancelable: true });
  window.dispatchEvent(event);
  return event.defaultPrevented;
};

async function choose(user: ReturnType<typeof open>["user"], row: number, typed: string, name: RegExp) {
  const box = within(rows()[row]).getByRole("combobox", { name: "کالا" });
  await user.click(box);
  await user.type(box, typed);
  await user.click(await screen.findByRole("option", { name }));
}

/** A new sale with a customer and two lines (three pens and a pencil at 3,500), kept. */
async function typeSale() {
  const view = open();
  const { user } = view;
  expect(leaveAsked()).toBe(false);
  const party = await screen.findByRole("combobox", { name: "شخص" });
  await user.click(party);
  await user.type(party, "مریم");
  await user.click(await screen.findByRole("option", { name: /مریم کاظمی/ }));
  await choose(user, 0, "خود", /خودکار/);
  const qty = within(rows()[0]).getByLabelText("مقدار");
  await user.clear(qty);
  await user.type(qty, "3");
  await choose(user, 1, "مد", /مداد/);
  await user.type(within(rows()[1]).getByLabelText("فی (ریال)"), "3500");
  await waitFor(() => expect(localStorage.getItem(keptKeys()[0] ?? "")).toContain('"3500"'));
  return view;
}

beforeEach(() => nav.replace.mockReset());

describe("invoice editor: kept draft", () => {
  it("puts the customer and lines back after a reload, with the notice, and sends nothing by itself", async () => {
    stubService();
    const saves = stubApi("post", "/invoices", invoice({ id: "inv-5", status: "draft" }));
    const first = await typeSale();
    expect(leaveAsked()).toBe(true);
    first.unmount();

    open();
    expect(await screen.findByText(RESTORED_NOTICE)).toBeInTheDocument();
    expect(screen.getByRole("combobox", { name: "شخص" })).toHaveValue("مریم کاظمی");
    expect(within(rows()[0]).getByRole("combobox", { name: "کالا" })).toHaveValue("\u2066P1\u2069 خودکار");
    expect(within(rows()[0]).getByLabelText("مقدار")).toHaveValue("3");
    expect(within(rows()[1]).getByRole("combobox", { name: "کالا" })).toHaveValue("\u2066P2\u2069 مداد");
    expect(within(rows()[1]).getByLabelText("فی (ریال)")).toHaveValue("3٬500");
    expect(rows()).toHaveLength(3);
    await new Promise((r) => setTimeout(r, 400));
    expect(saves).toHaveLength(0);
  });

  it("a restored draft saves as typed, and the kept draft goes with the save", async () => {
    stubService();
    const saves = stubApi("post", "/invoices", invoice({ id: "inv-5", status: "draft" }));
    (await typeSale()).unmount();
    const { user } = open();
    await screen.findByText(RESTORED_NOTICE);
    await user.click(screen.getByRole("button", { name: /ذخیره پیش‌نویس/ }));
    await waitFor(() => expect(saves).toHaveLength(1));
    expect(saves[0].body).toMatchObject({
      type: "sale",
      personId: "c-7",
      lines: [
        { itemId: "pen", qty: "3", unitPrice: null },
        { itemId: "pencil", qty: "1", unitPrice: "3500" },
      ],
    });
    await waitFor(() => expect(nav.replace).toHaveBeenCalledWith("/invoice?id=inv-5"));
    expect(keptKeys()).toEqual([]);
    expect(leaveAsked()).toBe(false);
  });

  it("throwing the draft away leaves an empty editor and nothing kept", async () => {
    stubService();
    (await typeSale()).unmount();
    const { user, unmount } = open();
    await user.click(await screen.findByRole("button", { name: DISCARD_LABEL }));
    expect(screen.queryByText(RESTORED_NOTICE)).toBeNull();
    expect(screen.getByRole("combobox", { name: "شخص" })).toHaveValue("");
    expect(rows()).toHaveLength(1);
    expect(within(rows()[0]).getByRole("combobox", { name: "کالا" })).toHaveValue("");
    expect(keptKeys()).toEqual([]);
    expect(leaveAsked()).toBe(false);
    await new Promise((r) => setTimeout(r, 400));
    expect(keptKeys()).toEqual([]);
    unmount();
    open();
    await screen.findByRole("combobox", { name: "شخص" });
    expect(screen.queryByText(RESTORED_NOTICE)).toBeNull();
  });

  it("keeps a saved draft's edits under its own id: a new sale does not get them", async () => {
    stubService();
    stubApi("get", "/invoices/d-1", invoice({ id: "d-1", status: "draft", number: 7, discount: "0" }));
    const first = open("id=d-1");
    await screen.findByText("فاکتور فروش ۷ (پیش‌نویس)");
    expect(leaveAsked()).toBe(false);
    await first.user.type(screen.getByLabelText("توضیحات"), "تحویل فردا");
    await waitFor(() => expect(keptKeys()).toHaveLength(1));
    first.unmount();

    const fresh = open();
    await screen.findByText("فاکتور فروش جدید");
    expect(screen.queryByText(RESTORED_NOTICE)).toBeNull();
    fresh.unmount();

    open("id=d-1");
    expect(await screen.findByText(RESTORED_NOTICE)).toBeInTheDocument();
    expect(screen.getByLabelText("توضیحات")).toHaveValue("تحویل فردا");
    expect(within(rows()[0]).getByLabelText("مقدار")).toHaveValue("2٫5");
  });

  // Someone else saved the document after this device's draft was typed over it.
  it.each<[string, string | null, { lines: { itemId: string; qty: string }[]; notes: string }]>([
    ["saved before any choice: the document as it now stands", null, { lines: [{ itemId: "pen", qty: "2.5" }, { itemId: "pencil", qty: "1" }], notes: "یادداشت همکار" }],
    ["the saved document kept", KEEP_SAVED_LABEL, { lines: [{ itemId: "pen", qty: "2.5" }, { itemId: "pencil", qty: "1" }], notes: "یادداشت همکار" }],
    ["the draft taken up", TAKE_UP_LABEL, { lines: [{ itemId: "pen", qty: "4" }], notes: "" }],
  ])("a draft over a document changed since is not put back by itself; %s", async (_case, choice, sent) => {
    stubService();
    stubApi("get", "/invoices/d-1", invoice({ id: "d-1", status: "draft", number: 7 }));
    const first = open("id=d-1");
    await screen.findByText("فاکتور فروش ۷ (پیش‌نویس)");
    const qty = within(rows()[0]).getByLabelText("مقدار");
    await first.user.clear(qty);
    await first.user.type(qty, "4");
    await waitFor(() => expect(localStorage.getItem(keptKeys()[0] ?? "")).toContain('"qty":"4"'));
    first.unmount();

    const pencilLine = invoiceLine({
      id: "l-2",
      row: 2,
      item: { id: "pencil", code: "P2", name: "مداد", baseUnitId: "u-1", tracking: "none", hasExpiry: false, taxId: null },
      description: "مداد",
      qty: "1",
      unitPrice: "4000",
    });
    const newer = invoice({ id: "d-1", status: "draft", number: 7, notes: "یادداشت همکار", lines: [invoiceLine(), pencilLine] });
    stubApi("get", "/invoices/d-1", newer);
    const saves = stubApi("patch", "/invoices/d-1", newer);
    const { user } = open("id=d-1");
    expect(await screen.findByText(STALE_NOTICE)).toBeInTheDocument();
    expect(screen.queryByText(RESTORED_NOTICE)).toBeNull();
    // The document as it now stands is on the screen.
    expect(screen.getByLabelText("توضیحات")).toHaveValue("یادداشت همکار");
    expect(within(rows()[1]).getByRole("combobox", { name: "کالا" })).toHaveValue("\u2066P2\u2069 مداد");

    if (choice !== null) await user.click(screen.getByRole("button", { name: choice }));
    if (choice === TAKE_UP_LABEL) expect(await screen.findByText(RESTORED_NOTICE)).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: /ذخیره پیش‌نویس/ }));
    await waitFor(() => expect(saves).toHaveLength(1));
    expect(screen.queryByText(STALE_NOTICE)).toBeNull();
    const body = saves[0].body as { lines: { itemId: string; qty: string }[]; notes: string };
    expect(body.lines.map(({ itemId, qty }) => ({ itemId, qty }))).toEqual(sent.lines);
    expect(body.notes).toBe(sent.notes);
    await waitFor(() => expect(keptKeys()).toEqual([]));
  });
});
