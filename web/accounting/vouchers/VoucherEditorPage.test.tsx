import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { configure, fireEvent, screen, waitFor, within } from "@testing-library/react";
import type { UserEvent } from "@testing-library/user-event";
import { REFUSAL_NOTICE, ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError } from "@/test";
import { contextWith, stubLookups } from "@/test/fixtures/ledger";
import { nav } from "@/test/browser";
import type { Voucher } from "@/shared/account-lookups";
import { VoucherEditorPage } from "./VoucherEditorPage";
import { isoToJalali, todayIso } from "@/frame/inputs";
import { RIAL_FRACTION_ERROR } from "@/framework/value";
import { DRAFT_PREFIX, KEEP_SAVED_LABEL, RESTORED_NOTICE, STALE_NOTICE, TAKE_UP_LABEL } from "@/frame/drafts";

// The first render of a page can take over a second on a loaded machine.
configure({ asyncUtilTimeout: 5000 });

vi.mock("next/navigation", async () => (await import("@/test/browser")).navigationMock);

const ALL = ["accounting.voucher.create", "accounting.voucher.delete", "accounting.voucher.finalize"];

function voucher(over: Partial<Voucher> = {}): Voucher {
  return {
    id: "v1",
    number: 12,
    date: "2025-03-01T00:00:00Z",
    description: "اجاره",
    status: "draft",
    kind: "manual",
    reversedById: null,
    lines: [
      { accountId: "a-cash", detailId: null, debit: "500", credit: "0", description: "", costCenterId: null, projectId: null },
      { accountId: "a-bank", detailId: null, debit: "0", credit: "500", description: "", costCenterId: null, projectId: null },
    ],
    ...over,
  };
}

function open(href: string, permissions = ALL) {
  nav.set(href);
  return renderWithProviders(
    <ToastProvider>
      <VoucherEditorPage />
    </ToastProvider>,
    { tenant: contextWith(permissions) },
  );
}

const rows = () => screen.getAllByLabelText("حساب");
const debits = () => screen.getAllByLabelText("بدهکار") as HTMLInputElement[];
const credits = () => screen.getAllByLabelText("بستانکار") as HTMLInputElement[];

async function pickAccount(user: UserEvent, row: number, text: string, label: string) {
  await user.click(rows()[row]);
  await user.type(rows()[row], text);
  await user.click(await screen.findByRole("option", { name: label }));
}

beforeEach(() => {
  stubLookups();
});
afterEach(() => vi.restoreAllMocks());

describe("a new voucher", () => {
  it("starts with two empty lines, today and only the draft save enabled", async () => {
    open("/accounting/voucher");
    expect(await screen.findByRole("heading", { name: "سند جدید" })).toBeInTheDocument();
    // The keys in the description are drawn as keys, left to right.
    expect(screen.getByText("Ctrl+Enter")).toHaveAttribute("dir", "ltr");
    expect(rows()).toHaveLength(2);
    expect(screen.getByRole("button", { name: /ثبت موقت/ })).toBeDisabled();
    expect(screen.getByRole("button", { name: "ذخیره پیش‌نویس" })).toBeEnabled();
    expect(screen.queryByRole("button", { name: "قطعی کردن" })).toBeNull();
    const date = screen.getByLabelText("تاریخ") as HTMLInputElement;
    expect(date.value).toBe(isoToJalali(todayIso()));
  });

  it("balances by double-click, saves as temporary and moves to the stored voucher", async () => {
    const posts = stubApi("post", "/accounting/vouchers", (c) => ({ ...voucher({ id: "v7", number: 7, status: "temporary" }), ...(c.body as object) }));
    stubApi("get", "/accounting/vouchers/v7", voucher({ id: "v7", number: 7, status: "temporary" }));
    const { user } = open("/accounting/voucher");
    await screen.findByRole("heading", { name: "سند جدید" });
    await pickAccount(user, 0, "1101", "1101 صندوق");
    await user.type(debits()[0], "500");
    await pickAccount(user, 1, "1102", "1102 بانک ملت");
    await user.type(credits()[1], "300");
    expect(screen.getByText("(اختلاف ۲۰۰)")).toBeInTheDocument();
    await user.dblClick(credits()[1]);
    expect(credits()[1].value).toBe("500");
    expect(screen.queryByText(/اختلاف/)).toBeNull();
    await user.click(screen.getByRole("button", { name: /ثبت موقت/ }));
    expect(await screen.findByText("سند ۷ ذخیره شد")).toBeInTheDocument();
    expect(posts[0].body).toMatchObject({
      description: "",
      status: "temporary",
      lines: [
        { accountId: "a-cash", detailId: null, debit: "500", credit: "0", description: "", costCenterId: null, projectId: null },
        { accountId: "a-bank", debit: "0", credit: "500" },
      ],
    });
    expect(posts[0].body).not.toHaveProperty("kind");
    expect(nav.history).toEqual([{ how: "replace", href: "/accounting/voucher?id=v7" }]);
    expect(await screen.findByRole("heading", { name: /سند شماره ۷/ })).toBeInTheDocument();
  });

  it("balances an empty third line by the difference", async () => {
    const { user } = open("/accounting/voucher");
    await screen.findByRole("heading", { name: "سند جدید" });
    await user.type(debits()[0], "500");
    await user.type(credits()[1], "300");
    await user.click(screen.getByRole("button", { name: "ردیف جدید" }));
    await user.dblClick(debits()[2]);
    expect(credits()[2].value).toBe("200");
    expect(debits()[2].value).toBe("");
  });

  it("fills the debit from a foreign amount and rate", async () => {
    const { user } = open("/accounting/voucher");
    await screen.findByRole("heading", { name: "سند جدید" });
    await pickAccount(user, 0, "1103", "1103 حساب ارزی");
    expect((screen.getByLabelText("ارز") as HTMLSelectElement).value).toBe("USD");
    expect(screen.getByLabelText("ارز")).toBeDisabled();
    await user.type(screen.getByLabelText("مبلغ ارزی"), "12.5");
    expect(debits()[0].value).toBe("7٬500٬000");
  });
});

describe("by keyboard alone", () => {
  /** A new voucher of two lines, the second credited `credit`. */
  async function typeVoucher(credit: string) {
    const posts = stubApi("post", "/accounting/vouchers", voucher({ id: "v7", number: 7, status: "temporary" }));
    stubApi("get", "/accounting/vouchers/v7", voucher({ id: "v7", number: 7, status: "temporary" }));
    const { user } = open("/accounting/voucher");
    await screen.findByRole("heading", { name: "سند جدید" });
    await pickAccount(user, 0, "1101", "1101 صندوق");
    await user.type(debits()[0], "500");
    await pickAccount(user, 1, "1102", "1102 بانک ملت");
    await user.type(credits()[1], credit);
    return { user, posts };
  }

  it("Tab reaches the save, and Ctrl+S saves the voucher once", async () => {
    const { user, posts } = await typeVoucher("500");
    const save = screen.getByRole("button", { name: /ثبت موقت/ });
    let reached = false;
    for (let i = 0; i < 40 && !reached; i++) {
      await user.tab();
      reached = document.activeElement === save;
    }
    expect(reached).toBe(true);
    rows()[1].focus();
    await user.keyboard("{Control>}s{/Control}");
    expect(await screen.findByText("سند ۷ ذخیره شد")).toBeInTheDocument();
    expect(posts).toHaveLength(1);
    expect(posts[0].body).toMatchObject({ status: "temporary" });
  });

  it("Ctrl+S saves a voucher out of balance as temporary, and the service's refusal shows as a notice; the button waits", async () => {
    const posts = stubError("post", "/accounting/vouchers", 422, { message: "سند تراز نیست" });
    const { user } = open("/accounting/voucher");
    await screen.findByRole("heading", { name: "سند جدید" });
    await pickAccount(user, 0, "1101", "1101 صندوق");
    await user.type(debits()[0], "500");
    await pickAccount(user, 1, "1102", "1102 بانک ملت");
    await user.type(credits()[1], "300");
    expect(screen.getByRole("button", { name: /ثبت موقت/ })).toBeDisabled();
    await user.keyboard("{Control>}s{/Control}");
    expect(await screen.findByText("سند تراز نیست")).toBeInTheDocument();
    expect(posts).toHaveLength(1);
    expect(posts[0].body).toMatchObject({ status: "temporary", lines: [{ debit: "500" }, { credit: "300" }] });
    expect(screen.getByText("(اختلاف ۲۰۰)")).toBeInTheDocument();
  });
});

describe("a kept draft", () => {
  it("puts a new voucher's typing back after a reload, sending nothing, and goes once it is saved", async () => {
    const posts = stubApi("post", "/accounting/vouchers", voucher({ id: "v7", number: 7, status: "draft" }));
    stubApi("get", "/accounting/vouchers/v7", voucher({ id: "v7", number: 7, status: "draft" }));
    const first = open("/accounting/voucher");
    await screen.findByRole("heading", { name: "سند جدید" });
    await typeVoucher(first.user);
    await waitFor(() => expect(Object.keys(localStorage).some((k) => k.startsWith(DRAFT_PREFIX))).toBe(true));
    first.unmount();

    const { user } = open("/accounting/voucher");
    expect(await screen.findByText(RESTORED_NOTICE)).toBeInTheDocument();
    expect(screen.getByLabelText("شرح سند")).toHaveValue("تنخواه");
    expect(debits()[0].value).toBe("1٬250٬000");
    expect(rows()[0]).toHaveValue("\u20661101\u2069 صندوق");
    expect(rows()).toHaveLength(2);
    expect(posts).toHaveLength(0);

    await user.click(screen.getByRole("button", { name: "ذخیره پیش‌نویس" }));
    await waitFor(() => expect(posts).toHaveLength(1));
    expect(posts[0].body).toMatchObject({ description: "تنخواه", lines: [{ accountId: "a-cash", debit: "1250000", credit: "0" }] });
    await screen.findByRole("heading", { name: /سند شماره ۷/ });
    expect(Object.keys(localStorage).filter((k) => k.startsWith(DRAFT_PREFIX))).toEqual([]);
  });

  const kept = () => Object.keys(localStorage).filter((k) => k.startsWith(DRAFT_PREFIX));

  // Another user added a third line and a new description after this device's draft was typed.
  it.each<[string, string, { description: string; accounts: string[] }]>([
    ["the saved voucher kept", KEEP_SAVED_LABEL, { description: "اجاره و کارمزد", accounts: ["a-cash", "a-bank", "a-bank"] }],
    ["the draft taken up", TAKE_UP_LABEL, { description: "اجاره دی", accounts: ["a-cash", "a-bank"] }],
  ])("a draft over a voucher changed since waits for the user's choice: %s", async (_case, choice, sent) => {
    stubApi("get", "/accounting/vouchers/v1", voucher());
    const first = open("/accounting/voucher?id=v1");
    await first.user.type(await screen.findByLabelText("شرح سند"), " دی");
    await waitFor(() => expect(localStorage.getItem(kept()[0] ?? "")).toContain("اجاره دی"));
    first.unmount();

    const lines = voucher().lines;
    const newer = voucher({
      description: "اجاره و کارمزد",
      lines: [{ ...lines[0], debit: "600" }, lines[1], { ...lines[1], credit: "100", description: "کارمزد" }],
    });
    stubApi("get", "/accounting/vouchers/v1", newer);
    const puts = stubApi("put", "/accounting/vouchers/v1", newer);
    const { user } = open("/accounting/voucher?id=v1");
    expect(await screen.findByText(STALE_NOTICE)).toBeInTheDocument();
    expect(screen.queryByText(RESTORED_NOTICE)).toBeNull();
    expect(screen.getByLabelText("شرح سند")).toHaveValue("اجاره و کارمزد");
    expect(rows()).toHaveLength(3);

    await user.click(screen.getByRole("button", { name: choice }));
    expect(screen.queryByText(STALE_NOTICE)).toBeNull();
    await user.click(screen.getByRole("button", { name: "ذخیره پیش‌نویس" }));
    await waitFor(() => expect(puts).toHaveLength(1));
    const body = puts[0].body as { description: string; lines: { accountId: string }[] };
    expect(body.description).toBe(sent.description);
    expect(body.lines.map((l) => l.accountId)).toEqual(sent.accounts);
    await waitFor(() => expect(kept()).toEqual([]));
  });

  it("typing after this page's own save comes back without the question", async () => {
    const saved = voucher({ description: "اجاره اسفند" });
    stubApi("get", "/accounting/vouchers/v1", voucher(), { once: true });
    stubApi("put", "/accounting/vouchers/v1", saved);
    const first = open("/accounting/voucher?id=v1");
    const description = await screen.findByLabelText("شرح سند");
    await first.user.type(description, " اسفند");
    stubApi("get", "/accounting/vouchers/v1", saved);
    await first.user.click(screen.getByRole("button", { name: "ذخیره پیش‌نویس" }));
    await screen.findByText("سند ۱۲ ذخیره شد");
    await first.user.type(description, " ۱۴۰۳");
    await waitFor(() => expect(localStorage.getItem(kept()[0] ?? "")).toContain("اجاره اسفند ۱۴۰۳"));
    first.unmount();

    open("/accounting/voucher?id=v1");
    expect(await screen.findByText(RESTORED_NOTICE)).toBeInTheDocument();
    expect(screen.queryByText(STALE_NOTICE)).toBeNull();
    expect(screen.getByLabelText("شرح سند")).toHaveValue("اجاره اسفند ۱۴۰۳");
  });

  async function typeVoucher(user: UserEvent) {
    await user.type(screen.getByLabelText("شرح سند"), "تنخواه");
    await pickAccount(user, 0, "1101", "1101 صندوق");
    await user.type(debits()[0], "1250000");
  }
});

describe("refusals", () => {
  it.each<[string, () => HTMLInputElement]>([
    ["debit", () => debits()[2]],
    ["credit", () => credits()[2]],
  ])("a line whose %s was refused is not dropped: nothing is saved until it reads", async (_name, box) => {
    const posts = stubApi("post", "/accounting/vouchers", voucher());
    const { user } = open("/accounting/voucher");
    await screen.findByRole("heading", { name: "سند جدید" });
    await pickAccount(user, 0, "1101", "1101 صندوق");
    await user.type(debits()[0], "500");
    await pickAccount(user, 1, "1102", "1102 بانک ملت");
    await user.type(credits()[1], "500");
    await user.click(screen.getByRole("button", { name: "ردیف جدید" }));
    await pickAccount(user, 2, "1102", "1102 بانک ملت");
    await user.type(box(), "7.5");

    expect(screen.getByText(RIAL_FRACTION_ERROR)).toBeInTheDocument();
    expect(screen.getByText(REFUSAL_NOTICE)).toBeInTheDocument();
    expect(screen.getByRole("button", { name: /ثبت موقت/ })).toBeDisabled();
    expect(screen.getByRole("button", { name: "ذخیره پیش‌نویس" })).toBeDisabled();
    // Ctrl+S says why in a notice of its own.
    await user.keyboard("{Control>}s{/Control}");
    expect(screen.getAllByText(REFUSAL_NOTICE)).toHaveLength(2);
    expect(posts).toHaveLength(0);

    await user.clear(box());
    expect(screen.getAllByText(REFUSAL_NOTICE)).toHaveLength(1);
    expect(screen.getByRole("button", { name: "ذخیره پیش‌نویس" })).toBeEnabled();
  });

  it.each<[string, (user: UserEvent) => Promise<void>]>([
    ["the draft button", (u) => u.click(screen.getByRole("button", { name: "ذخیره پیش‌نویس" }))],
    ["the temporary button", (u) => u.click(screen.getByRole("button", { name: /ثبت موقت/ }))],
    ["Ctrl+S", (u) => u.keyboard("{Control>}s{/Control}")],
  ])("an amount without an account stops %s", async (_name, press) => {
    const posts = stubApi("post", "/accounting/vouchers", voucher());
    const { user } = open("/accounting/voucher");
    await screen.findByRole("heading", { name: "سند جدید" });
    await pickAccount(user, 0, "1101", "1101 صندوق");
    await user.type(debits()[0], "100");
    await user.type(credits()[1], "100");
    expect(screen.getByRole("button", { name: /ثبت موقت/ })).toBeEnabled();
    await press(user);
    expect(await screen.findByText("ردیف ۲: حساب این ردیف انتخاب نشده است")).toBeInTheDocument();
    expect(screen.getByRole("alert")).toHaveTextContent("حساب این ردیف انتخاب نشده است");
    expect(posts).toHaveLength(0);
  });

  it("an unreadable foreign amount is refused in its box and shuts saving", async () => {
    const posts = stubApi("post", "/accounting/vouchers", voucher());
    stubApi("get", "/accounting/vouchers/v1", voucher());
    const { user } = open("/accounting/voucher");
    await screen.findByRole("heading", { name: "سند جدید" });
    await pickAccount(user, 0, "1103", "1103 حساب ارزی");
    for (const typed of ["12.345", "-3", "1,2"]) {
      await user.clear(screen.getByLabelText("مبلغ ارزی"));
      await user.type(screen.getByLabelText("مبلغ ارزی"), typed);
      expect(screen.getByLabelText("مبلغ ارزی")).toBeInvalid();
      expect(screen.getByRole("button", { name: "ذخیره پیش‌نویس" })).toBeDisabled();
    }
    expect(screen.getByText(/دقت بیش از|عدد نامعتبر/)).toBeInTheDocument();
    expect(posts).toHaveLength(0);
    await user.clear(screen.getByLabelText("مبلغ ارزی"));
    await user.type(screen.getByLabelText("مبلغ ارزی"), "۱۲٫۵");
    await user.click(screen.getByRole("button", { name: "ذخیره پیش‌نویس" }));
    await waitFor(() => expect(posts).toHaveLength(1));
    expect((posts[0].body as { lines: unknown[] }).lines[0]).toMatchObject({ currency: "USD", fxAmount: 1250, fxRate: "600000", debit: "7500000" });
  });

  it("keeps finalising off while edits are unsaved", async () => {
    stubApi("get", "/accounting/vouchers/v1", voucher());
    const finals = stubApi("post", "/accounting/vouchers/finalize", { finalized: 1 });
    const puts = stubApi("put", "/accounting/vouchers/v1", voucher({ description: "اجاره اسفند" }));
    const { user } = open("/accounting/voucher?id=v1");
    const finalize = await screen.findByRole("button", { name: "قطعی کردن" });
    expect(finalize).toBeEnabled();
    await user.type(screen.getByLabelText("شرح سند"), " اسفند");
    expect(finalize).toBeDisabled();
    expect(screen.getByText("برای قطعی کردن، ابتدا تغییرات را ذخیره کنید")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "ذخیره پیش‌نویس" }));
    await screen.findByText("سند ۱۲ ذخیره شد");
    expect(puts[0].body).toMatchObject({ description: "اجاره اسفند", status: "draft" });
    await user.click(screen.getByRole("button", { name: "قطعی کردن" }));
    expect(await screen.findByText("سند قطعی شد")).toBeInTheDocument();
    expect(finals[0].body).toEqual({ ids: ["v1"] });
  });
});

describe("a stored voucher", () => {
  it.each<[string, Partial<Voucher>, string[], string[]]>([
    ["manual draft", {}, ["حذف", "ذخیره پیش‌نویس", "ثبت موقت", "قطعی کردن"], ["صدور سند معکوس"]],
    ["final", { status: "final" }, ["صدور سند معکوس"], ["حذف", "ذخیره پیش‌نویس", "ثبت موقت", "قطعی کردن"]],
    ["final and reversed", { status: "final", reversedById: "v9" }, [], ["صدور سند معکوس", "ذخیره پیش‌نویس"]],
    ["automatic temporary", { kind: "auto", status: "temporary" }, ["قطعی کردن"], ["حذف", "ذخیره پیش‌نویس", "ثبت موقت"]],
    ["final reversal", { kind: "reversal", status: "final" }, [], ["صدور سند معکوس"]],
  ])("%s offers its buttons", async (_name, over, shown, hidden) => {
    stubApi("get", "/accounting/vouchers/v1", voucher(over));
    open("/accounting/voucher?id=v1");
    await screen.findByRole("heading", { name: /سند شماره ۱۲/ });
    const named = (name: string) => (name === "ثبت موقت" ? /^ثبت موقت/ : name);
    for (const name of shown) expect(screen.getByRole("button", { name: named(name) })).toBeInTheDocument();
    for (const name of hidden) expect(screen.queryByRole("button", { name: named(name) })).toBeNull();
    if (over.reversedById) expect(screen.getByText("معکوس شده")).toBeInTheDocument();
  });

  it("without permissions shows the voucher read-only", async () => {
    stubApi("get", "/accounting/vouchers/v1", voucher());
    open("/accounting/voucher?id=v1", []);
    await screen.findByRole("heading", { name: /سند شماره ۱۲/ });
    expect(screen.queryAllByRole("button", { name: /^(حذف|ذخیره|ثبت موقت|قطعی|صدور)/ })).toHaveLength(0);
    expect(debits()[0]).toBeDisabled();
    expect(screen.getByLabelText(/مرکز هزینه، پروژه و ارز/)).toBeEnabled();
  });

  it("shows a loaded foreign amount with two decimals and its dimensions", async () => {
    stubApi("get", "/accounting/vouchers/v1", voucher({
      lines: [
        { accountId: "a-usd", detailId: null, debit: "750", credit: "0", description: "", costCenterId: null, projectId: null, currency: "USD", fxAmount: 1250, fxRate: "60" },
        { accountId: "a-bank", detailId: null, debit: "0", credit: "750", description: "", costCenterId: null, projectId: null },
      ],
    }));
    open("/accounting/voucher?id=v1");
    expect(await screen.findByLabelText("مبلغ ارزی")).toHaveValue("12٫50");
    expect(screen.getByLabelText(/مرکز هزینه، پروژه و ارز/)).toBeChecked();
  });

  it("reverses a final voucher and opens the reversal", async () => {
    vi.spyOn(window, "confirm").mockReturnValue(true);
    stubApi("get", "/accounting/vouchers/v1", voucher({ status: "final" }));
    const reversals = stubApi("post", "/accounting/vouchers/v1/reverse", voucher({ id: "v2", number: 13, kind: "reversal", status: "final" }));
    stubApi("get", "/accounting/vouchers/v2", voucher({ id: "v2", number: 13, kind: "reversal", status: "final" }));
    const { user } = open("/accounting/voucher?id=v1");
    await user.click(await screen.findByRole("button", { name: "صدور سند معکوس" }));
    expect(await screen.findByText("سند معکوس صادر شد")).toBeInTheDocument();
    expect(reversals[0].body).toEqual({});
    expect(nav.history).toEqual([{ how: "push", href: "/accounting/voucher?id=v2" }]);
    expect(await screen.findByRole("heading", { name: /سند شماره ۱۳/ })).toBeInTheDocument();
    expect(screen.getByText("معکوس")).toBeInTheDocument();
  });

  it("deletes after the question, and not when it is declined", async () => {
    const confirm = vi.spyOn(window, "confirm").mockReturnValue(false);
    stubApi("get", "/accounting/vouchers/v1", voucher());
    const deletes = stubApi("delete", "/accounting/vouchers/v1");
    const { user } = open("/accounting/voucher?id=v1");
    await user.click(await screen.findByRole("button", { name: "حذف" }));
    expect(deletes).toHaveLength(0);
    confirm.mockReturnValue(true);
    await user.click(screen.getByRole("button", { name: "حذف" }));
    expect(await screen.findByText("سند حذف شد")).toBeInTheDocument();
    expect(nav.history).toEqual([{ how: "replace", href: "/accounting/vouchers" }]);
  });

  it("shows a refused save and a failed load with a retry", async () => {
    stubError("get", "/accounting/vouchers/v1", 404, { message: "سند یافت نشد" });
    const { user } = open("/accounting/voucher?id=v1");
    expect(await screen.findByText("سند یافت نشد")).toBeInTheDocument();
    stubApi("get", "/accounting/vouchers/v1", voucher());
    stubError("put", "/accounting/vouchers/v1", 400, { message: "دوره بسته است" });
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    await user.click(await screen.findByRole("button", { name: "ذخیره پیش‌نویس" }));
    expect(await screen.findByText("دوره بسته است")).toBeInTheDocument();
    const row = screen.getAllByRole("row")[1];
    expect(within(row).getByLabelText("بدهکار")).toHaveValue("500");
    fireEvent.keyDown(window, { key: "Enter", ctrlKey: true });
    expect(rows()).toHaveLength(3);
  });
});
