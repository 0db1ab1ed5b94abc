import { afterEach, describe, expect, it, vi } from "vitest";
import { act, screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { formatJalali } from "@/framework/value";
import { holdAnswers, inProgramWindow, renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { bankAccount, stubTreasury } from "@/test/fixtures/treasury";
import { PaymentLinksPage, type PaymentConfig, type PaymentLink } from "./index";

afterEach(() => vi.restoreAllMocks());

function renderPage(permissions = ["*"]) {
  return renderWithProviders(
    <ToastProvider>
      <PaymentLinksPage />
    </ToastProvider>,
    { tenant: testTenantContext({ me: { permissions, mode: "accountant", role: "حسابدار" } }) },
  );
}

const config = (over: Partial<PaymentConfig> = {}): PaymentConfig => ({ bankAccountId: "k1", portalEnabled: true, hasGateway: false, testMode: false, ...over });

function link(over: Partial<PaymentLink> & { id: string }): PaymentLink {
  return {
    personName: "علی کریمی",
    description: null,
    amount: "500000",
    source: "staff",
    createdAt: "2026-04-21T08:00:00Z",
    paidAt: null,
    status: "open",
    expired: false,
    url: "https://pay.example/l/1",
    ...over,
  };
}

describe("payment links", () => {
  it("is not ready until the service holds a bank account, and saves without an untyped merchant", async () => {
    stubTreasury([], [bankAccount("k1", "ملت", "جاری")]);
    stubApi("get", "/payments/config", config({ bankAccountId: null, testMode: true }));
    stubApi("get", "/payment-links", []);
    const puts = stubApi("put", "/payments/config", {});
    const { user } = renderPage();
    await screen.findByText("ابتدا حساب بانکی واریز را انتخاب کنید");
    expect(screen.getByText("در محیط آزمایشی، درگاه شبیه‌ساز استفاده می‌شود")).toBeInTheDocument();
    await waitFor(() => expect(screen.getByRole("option", { name: "ملت - جاری" })).toBeInTheDocument());
    await user.selectOptions(screen.getByLabelText("واریز به حساب بانکی"), "k1");
    expect(screen.queryByRole("button", { name: "لینک پرداخت جدید" })).toBeNull();
    expect(screen.queryByRole("button", { name: "ارسال یادآور" })).toBeNull();
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("تنظیمات پرداخت ذخیره شد");
    expect(puts[0].body).toEqual({ bankAccountId: "k1", portalEnabled: true });
  });

  it("empties the merchant box once its id is saved, and sends it only once", async () => {
    stubTreasury([], [bankAccount("k1", "ملت", "جاری")]);
    // The settings read the same before and after: only the save itself can empty the box.
    stubApi("get", "/payments/config", config({ hasGateway: true }));
    stubApi("get", "/payment-links", []);
    const puts = stubApi("put", "/payments/config", {});
    const { user } = renderPage();
    const merchant = await screen.findByLabelText("مرچنت زرین‌پال");
    await user.type(merchant, "ZP-123");
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("تنظیمات پرداخت ذخیره شد");
    await waitFor(() => expect(merchant).toHaveValue(""));
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await waitFor(() => expect(puts).toHaveLength(2));
    expect(puts.map((p) => p.body)).toEqual([
      { bankAccountId: "k1", portalEnabled: true, zarinpalMerchant: "ZP-123" },
      { bankAccountId: "k1", portalEnabled: true },
    ]);
  });

  it("keeps a merchant id typed while the save was on its way", async () => {
    stubTreasury([], [bankAccount("k1", "ملت", "جاری")]);
    stubApi("get", "/payments/config", config({ hasGateway: true }));
    stubApi("get", "/payment-links", []);
    const gate = holdAnswers();
    stubApi("put", "/payments/config", async () => {
      await gate.held();
      return {};
    });
    const { user } = renderPage();
    const merchant = await screen.findByLabelText("مرچنت زرین‌پال");
    await user.type(merchant, "ZP-123");
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await user.type(merchant, "4");
    await act(async () => gate.release());
    await screen.findByText("تنظیمات پرداخت ذخیره شد");
    expect(merchant).toHaveValue("ZP-1234");
  });

  it("shows a failed settings load with a retry and no save", async () => {
    stubTreasury();
    stubError("get", "/payments/config", 500, { message: "تنظیمات خوانده نشد" });
    stubApi("get", "/payment-links", []);
    renderPage();
    await screen.findByText("تنظیمات خوانده نشد");
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "ذخیره" })).toBeNull();
    expect(screen.getByText("ابتدا حساب بانکی واریز را انتخاب کنید")).toBeInTheDocument();
  });

  it("shows expired, paid and open links with the right date and actions, and says when a copy failed", async () => {
    stubTreasury();
    stubApi("get", "/payments/config", config());
    stubApi("get", "/payment-links", [
      link({ id: "l1", personName: "منقضی‌شده", expired: true }),
      link({ id: "l2", personName: "پرداخت‌کرده", status: "paid", paidAt: "2026-04-22T10:15:00Z", source: "reminder" }),
      link({ id: "l3", personName: "باز" }),
    ]);
    const cancels = stubApi("post", "/payment-links/:id/cancel");
    const { user } = renderPage();
    const expired = (await screen.findByText("منقضی‌شده")).closest("tr")!;
    expect(within(expired).getByText("منقضی")).toBeInTheDocument();
    expect(within(expired).queryAllByRole("button")).toEqual([]);
    const paid = screen.getByText("پرداخت‌کرده").closest("tr")!;
    expect(within(paid).getByText(formatJalali("2026-04-22T10:15:00Z", "yyyy/MM/dd HH:mm"))).toBeInTheDocument();
    expect(within(paid).getByText("یادآور بدهی")).toBeInTheDocument();
    const open = screen.getByText("باز").closest("tr")!;
    expect(within(open).getByText(formatJalali("2026-04-21T08:00:00Z", "yyyy/MM/dd HH:mm"))).toBeInTheDocument();

    vi.spyOn(navigator.clipboard, "writeText").mockRejectedValueOnce(new Error("denied"));
    await user.click(within(open).getByRole("button", { name: "کپی لینک" }));
    await screen.findByText("کپی نشد");
    expect(screen.queryByText("لینک کپی شد")).toBeNull();
    await user.click(within(open).getByRole("button", { name: "کپی لینک" }));
    await screen.findByText("لینک کپی شد");
    await expect(navigator.clipboard.readText()).resolves.toBe("https://pay.example/l/1");

    await user.click(within(open).getByRole("button", { name: "لغو" }));
    await waitFor(() => expect(cancels).toHaveLength(1));
  });

  it("makes a link for the whole debt, and keeps it on screen when it could not be copied", async () => {
    stubTreasury();
    stubApi("get", "/payments/config", config());
    stubApi("get", "/payment-links", []);
    stubApi("get", "/persons", { items: [{ id: "p1", code: "1", kind: "real", displayName: "علی کریمی", mobile: null }], total: 1 });
    const posts = stubApi("post", "/payment-links", { url: "https://pay.example/l/9" });
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "لینک پرداخت جدید" }));
    const dialog = await screen.findByRole("dialog", { name: "لینک پرداخت جدید" });
    const make = within(dialog).getByRole("button", { name: "ساخت لینک" });
    expect(make).toBeDisabled();
    await user.click(within(dialog).getByRole("combobox", { name: "شخص لینک" }));
    await user.click(await within(dialog).findByRole("option", { name: /علی کریمی/ }));
    await user.click(within(dialog).getByRole("checkbox", { name: "ارسال پیامکی برای شخص" }));
    vi.spyOn(navigator.clipboard, "writeText").mockRejectedValueOnce(new Error("denied"));
    await user.click(make);
    await within(dialog).findByText("لینک ساخته شد؛ آن را دستی کپی کنید");
    expect(within(dialog).getByLabelText("لینک پرداخت")).toHaveValue("https://pay.example/l/9");
    expect(posts[0].body).toEqual({ personId: "p1", amount: null, sendSms: false });
    expect(screen.queryByText("لینک کپی شد")).toBeNull();
  });

  it("sends debt reminders after the confirmation with the threshold", async () => {
    stubTreasury();
    stubApi("get", "/payments/config", config());
    stubApi("get", "/payment-links", []);
    const reminds = stubApi("post", "/payment-links/remind", { sent: 4 });
    vi.spyOn(window, "confirm").mockReturnValue(true);
    const { user } = renderPage();
    await user.click(await screen.findByRole("button", { name: "ارسال یادآور" }));
    await screen.findByText("یادآور برای 4 بدهکار ارسال شد");
    expect(reminds[0].body).toEqual({ minBalance: "1000000" });
  });

  it("disables the settings for a user who may not manage them", async () => {
    stubTreasury();
    stubApi("get", "/payments/config", config());
    stubApi("get", "/payment-links", []);
    renderPage(["treasury.receive"]);
    await waitFor(() => expect(screen.getByLabelText("واریز به حساب بانکی")).toBeDisabled());
    expect(screen.queryByRole("button", { name: "ذخیره" })).toBeNull();
  });
});

describe("the customers' portal address", () => {
  it.each<[string, string | undefined, string]>([
    ["the set public address", "https://pay.shop.example", "https://pay.shop.example/portal?t=tenant-1"],
    ["no address where none is set", undefined, ""],
  ])("in the program's window is %s", async (_, base, address) => {
    inProgramWindow(base);
    stubTreasury([], [bankAccount("k1", "ملت", "جاری")]);
    stubApi("get", "/payments/config", config());
    stubApi("get", "/payment-links", []);
    renderPage();
    const box = await screen.findByLabelText("نشانی پورتال مشتریان");
    expect(box).toHaveValue(address);
    const missing = screen.queryByText("نشانی عمومی صفحه‌ها تنظیم نشده است");
    if (base === undefined) expect(missing).toBeInTheDocument();
    else expect(missing).toBeNull();
    expect(within(box.closest("[data-field]")!.parentElement!).getByRole("button", { name: "کپی" })).toHaveProperty("disabled", base === undefined);
  });
});
