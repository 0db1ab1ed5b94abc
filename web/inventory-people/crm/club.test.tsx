import { afterEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor, within } from "@testing-library/react";
import { ToastProvider } from "@/frame/ui";
import { renderWithProviders, stubApi, stubError, testTenantContext } from "@/test";
import { cashBox, stubTreasury } from "@/test/fixtures/treasury";
import { nav } from "@/test/browser";
import { audienceOf, CampaignsPage, ClubPage, giftVoidable, messageParts, returnRate, type GiftCard } from "./index";

vi.mock("next/navigation", async () => (await import("@/test/browser")).navigationMock);
afterEach(() => vi.restoreAllMocks());

const renderPage = (ui: React.ReactElement) => renderWithProviders(<ToastProvider>{ui}</ToastProvider>, { tenant: testTenantContext() });
const blank = { segments: [], tagsText: "", birthdayMonth: false, inactiveText: "", minPointsText: "" };

describe("campaign rules", () => {
  it.each([
    [64, 1],
    [65, 2],
    [134, 2],
    [135, 3],
  ])("a text of %i characters is %i parts", (n, parts) => {
    expect(messageParts("x".repeat(n))).toBe(parts);
  });

  it.each([
    ["nothing set", blank, {}],
    ["two tags", { ...blank, tagsText: "vip، کیش ,," }, { tags: ["vip", "کیش"] }],
    ["zero days and points", { ...blank, inactiveText: "0", minPointsText: "0" }, {}],
    ["every member", { segments: ["loyal"], tagsText: "a", birthdayMonth: true, inactiveText: "۹۰", minPointsText: "10" }, { segments: ["loyal"], tags: ["a"], birthdayMonth: true, inactiveDays: 90, minPoints: 10 }],
  ])("audience: %s", (_, form, audience) => {
    expect(audienceOf(form)).toEqual(audience);
  });
});

describe("campaigns page", () => {
  function stubLists() {
    stubApi("get", "/crm/campaigns", []);
    stubApi("get", "/crm/surveys", { sent: 4, answered: 2, avg: 3.5, nps: 20, items: [{ id: "s1", personName: "علی", sentAt: "2026-05-01T00:00:00Z", score: 2, comment: "دیر" }] });
  }

  it("starts from the segment in the address, previews and sends", async () => {
    nav.set("/crm/campaigns?segment=at-risk");
    stubLists();
    const previews = stubApi("post", "/crm/campaigns/preview", (c) =>
      (c.body as { tags?: string[] }).tags ? { count: 3, sample: [{ name: "الف" }, { name: "ب" }, { name: "ج" }, { name: "د" }] } : { count: 0, sample: [] },
    );
    const sends = stubApi("post", "/crm/campaigns", { sent: 3 });
    vi.spyOn(window, "confirm").mockReturnValue(true);
    const { user } = renderPage(<CampaignsPage />);
    expect(screen.getByRole("button", { name: "در خطر ریزش" })).toHaveAttribute("aria-pressed", "true");
    await waitFor(() => expect(previews[0]?.body).toEqual({ segments: ["at-risk"] }));
    expect(await screen.findByText("ارسال ۴، پاسخ ۲، میانگین ۳٫۵، شاخص رضایت ۲۰")).toBeInTheDocument();
    expect(screen.getByText("۲ از ۵")).toBeInTheDocument();
    await user.type(screen.getByLabelText("نام کمپین"), "بازگشت");
    await screen.findByText("تعداد مخاطب: ۰");
    expect(screen.getByRole("button", { name: "ارسال" })).toBeDisabled();
    await user.type(screen.getByLabelText("برچسب‌ها (با ، جدا کنید)"), "vip");
    await screen.findByText("تعداد مخاطب: ۳ (الف، ب، ج…)");
    await user.click(screen.getByRole("button", { name: "ارسال" }));
    await screen.findByText("۳ پیامک ارسال شد");
    expect(window.confirm).toHaveBeenCalledWith("پیامک برای ۳ نفر ارسال شود؟");
    expect(sends[0].body).toEqual({ name: "بازگشت", audience: { segments: ["at-risk"], tags: ["vip"] }, text: "{name} عزیز، " });
  });

  it("shows a failed campaign list with a retry", async () => {
    nav.set("/crm/campaigns");
    stubError("get", "/crm/campaigns", 500, { message: "خطای سرور" });
    stubApi("get", "/crm/surveys", { sent: 0, answered: 0, avg: null, nps: null, items: [] });
    stubApi("post", "/crm/campaigns/preview", { count: 0, sample: [] });
    renderPage(<CampaignsPage />);
    await screen.findByText("خطای سرور");
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    expect(screen.getByText("نظرسنجی‌ای ارسال نشده")).toBeInTheDocument();
  });
});

describe("club rules", () => {
  it.each([
    [100000n, 1000n, "1.00"],
    [0n, 5n, "500.00"],
    [3n, 1n, "33.33"],
  ])("earn %s, worth %s: %s%%", (earn, value, rate) => {
    expect(returnRate(earn, value)).toBe(rate);
  });

  it.each([
    ["active, untouched", { status: "active", amount: "100", balance: "100" }, true],
    ["active, partly spent", { status: "active", amount: "100", balance: "40" }, false],
    ["void", { status: "void", amount: "100", balance: "100" }, false],
  ])("%s", (_, card, voidable) => {
    expect(giftVoidable(card)).toBe(voidable);
  });
});

describe("club page", () => {
  const card = (over: Partial<GiftCard> & { id: string }): GiftCard => ({ code: "1234567890123456", amount: "5000000", balance: "5000000", expiresAt: null, status: "active", ...over });

  it("groups gift codes, cancels only an untouched card and saves the settings", async () => {
    stubApi("get", "/crm/loyalty/settings", { enabled: true, earnPer: "100000", pointValue: "1000", minRedeem: 50 });
    stubApi("get", "/crm/loyalty/members", [{ id: "p1", displayName: "علی", mobile: "0912", points: 40 }]);
    stubApi("get", "/crm/gift-cards", [card({ id: "g1" }), card({ id: "g2", code: "9999888877776666", balance: "1000" })]);
    const voids = stubApi("post", "/crm/gift-cards/:id/void", {});
    const puts = stubApi("put", "/crm/loyalty/settings", {});
    vi.spyOn(window, "confirm").mockReturnValue(true);
    const { user } = renderPage(<ClubPage />);
    const first = (await screen.findByText("1234-5678-9012-3456")).closest("tr")!;
    const spent = screen.getByText("9999-8888-7777-6666").closest("tr")!;
    expect(within(spent).queryByRole("button", { name: "ابطال" })).toBeNull();
    await user.click(within(first).getByRole("button", { name: "ابطال" }));
    await screen.findByText("کارت باطل شد");
    expect(voids[0].url.pathname).toMatch(/\/crm\/gift-cards\/g1\/void$/);
    expect(screen.getByText(/هر ۱۰۰٬۰۰۰ ریال خرید ۱٬۰۰۰ ریال اعتبار می‌سازد \(۱٫۰۰٪ بازگشت\)/)).toBeInTheDocument();
    await user.clear(screen.getByLabelText("ارزش هر امتیاز (ریال)"));
    await user.click(screen.getByRole("button", { name: "ذخیره" }));
    await screen.findByText("تنظیمات باشگاه ذخیره شد");
    expect(puts[0].body).toEqual({ enabled: true, earnPer: "100000", pointValue: "0", minRedeem: 50 });
  });

  it("offers no settings save when they cannot be loaded", async () => {
    stubError("get", "/crm/loyalty/settings", 500, { message: "خطای سرور" });
    stubApi("get", "/crm/loyalty/members", []);
    stubApi("get", "/crm/gift-cards", []);
    renderPage(<ClubPage />);
    await screen.findByText("خطای سرور");
    expect(screen.getByRole("button", { name: "تلاش دوباره" })).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "ذخیره" })).toBeNull();
    expect(screen.getByText("کارت هدیه‌ای صادر نشده")).toBeInTheDocument();
  });

  it("sells a gift card to the buyer picked in the box named «خریدار کارت»", async () => {
    stubApi("get", "/crm/loyalty/settings", { enabled: false, earnPer: "0", pointValue: "0", minRedeem: 0 });
    stubApi("get", "/crm/loyalty/members", []);
    stubApi("get", "/crm/gift-cards", []);
    stubApi("get", "/persons", { items: [{ id: "p-1", displayName: "رضا کریمی" }], total: 1 });
    stubTreasury([cashBox("c1", "صندوق اصلی")]);
    const sales = stubApi("post", "/crm/gift-cards", { code: "1234567890123456", amount: "5000000" });
    const { user } = renderPage(<ClubPage />);
    await user.click(await screen.findByRole("button", { name: "فروش کارت هدیه" }));
    const dialog = await screen.findByRole("dialog", { name: "فروش کارت هدیه" });
    expect(within(dialog).getByText("خریدار (اختیاری)")).toBeInTheDocument();
    await user.type(within(dialog).getByLabelText("مبلغ کارت"), "5000000");
    await user.type(within(dialog).getByRole("combobox", { name: "خریدار کارت" }), "رضا");
    await user.click(await screen.findByRole("option", { name: /رضا کریمی/ }));
    await waitFor(() => expect(screen.getByRole("option", { name: /صندوق اصلی/ })).toBeInTheDocument());
    await user.selectOptions(within(dialog).getByLabelText("صندوق"), "c1");
    await user.click(within(dialog).getByRole("button", { name: "صدور کارت" }));
    await waitFor(() => expect(sales).toHaveLength(1));
    expect(sales[0].body).toMatchObject({ personId: "p-1" });
  });

  it("sells a gift card with one key across a retry and shows its code", async () => {
    stubApi("get", "/crm/loyalty/settings", { enabled: false, earnPer: "0", pointValue: "0", minRedeem: 0 });
    stubApi("get", "/crm/loyalty/members", []);
    stubApi("get", "/crm/gift-cards", []);
    stubTreasury([cashBox("c1", "صندوق اصلی")]);
    let fail = true;
    const sales = stubApi("post", "/crm/gift-cards", () => {
      if (fail) {
        fail = false;
        return new Response(JSON.stringify({ message: "قطع ارتباط" }), { status: 503 });
      }
      return { code: "1234567890123456", amount: "5000000" };
    });
    const { user } = renderPage(<ClubPage />);
    await user.click(await screen.findByRole("button", { name: "فروش کارت هدیه" }));
    const dialog = await screen.findByRole("dialog", { name: "فروش کارت هدیه" });
    await user.type(within(dialog).getByLabelText("مبلغ کارت"), "5000000");
    await waitFor(() => expect(screen.getByRole("option", { name: /صندوق اصلی/ })).toBeInTheDocument());
    await user.selectOptions(within(dialog).getByLabelText("صندوق"), "c1");
    await user.click(within(dialog).getByRole("button", { name: "صدور کارت" }));
    await screen.findByText("قطع ارتباط");
    await user.click(within(dialog).getByRole("button", { name: "صدور کارت" }));
    // The issued card is shown in a dialog of its own, with the same title.
    expect(await screen.findByText("1234-5678-9012-3456")).toBeInTheDocument();
    const issued = screen.getByRole("dialog", { name: "فروش کارت هدیه" });
    expect(within(issued).getByText("۵٬۰۰۰٬۰۰۰ ریال")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "صدور کارت" })).toBeNull();
    const [a, b] = sales.map((s) => s.body as Record<string, unknown>);
    expect(a).toMatchObject({ amount: "5000000", expiresAt: null, personId: null, lines: [{ method: "cash", amount: "5000000", cashBoxId: "c1", bankAccountId: null }] });
    expect(a.opId).toBeTruthy();
    expect(b.opId).toBe(a.opId);
  });
});
