import { beforeEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import { renderWithProviders, stubApi } from "@/test";
import { stubHeld } from "@/test/held";
import { PortalPage, portalTokenKey } from "./index";

const nav = vi.hoisted(() => ({ search: "" }));
vi.mock("next/navigation", () => ({ useSearchParams: () => new URLSearchParams(nav.search) }));

const open = (search: string) => {
  nav.search = search;
  return renderWithProviders(<PortalPage />, { auth: null, tenantId: null, tenant: null });
};

const me = (patch: object = {}) => ({ name: "علی رضایی", balance: "0", isCustomer: true, points: 0, ...patch });

beforeEach(() => {
  nav.search = "";
  stubApi("get", "/portal/v1/b1", { name: "فروشگاه", onlinePayment: true });
});

describe("/portal", () => {
  it("logs in with a code, stores the token for this business only, and sends it on the account calls", async () => {
    localStorage.setItem(portalTokenKey("b2"), "other");
    const request = stubApi("post", "/portal/v1/b1/otp/request", {});
    const verify = stubApi("post", "/portal/v1/b1/otp/verify", { token: "tok-1" });
    const who = stubApi("get", "/portal/v1/b1/me", me());
    stubApi("get", "/portal/v1/b1/invoices", []);
    const { user } = open("t=b1");
    await user.type(await screen.findByLabelText("شماره موبایل"), "۰۹۱۲۳۴۵۶۷۸۹");
    await user.click(screen.getByRole("button", { name: "دریافت کد" }));
    await user.type(await screen.findByLabelText(/کد پیامک‌شده/), "1234");
    await user.click(screen.getByRole("button", { name: "ورود" }));
    expect(await screen.findByText("فاکتوری ندارید")).toBeInTheDocument();
    expect(request[0].body).toEqual({ mobile: "09123456789" });
    expect(verify[0].body).toEqual({ mobile: "09123456789", code: "1234" });
    expect(who[0].headers.get("authorization")).toBe("Bearer tok-1");
    expect(localStorage.getItem(portalTokenKey("b1"))).toBe("tok-1");
    expect(localStorage.getItem(portalTokenKey("b2"))).toBe("other");
  });

  it("a 401 on who-am-I logs out; a 500 keeps the token and shows the message", async () => {
    localStorage.setItem(portalTokenKey("b1"), "old");
    stubApi("get", "/portal/v1/b1/me", () => HttpResponse.json({ message: "خطای سرور" }, { status: 500 }));
    open("t=b1");
    expect(await screen.findByRole("alert")).toHaveTextContent("خطای سرور");
    expect(localStorage.getItem(portalTokenKey("b1"))).toBe("old");
  });

  it("a 401 on who-am-I returns to the login card", async () => {
    localStorage.setItem(portalTokenKey("b1"), "old");
    stubApi("get", "/portal/v1/b1/me", () => HttpResponse.json({}, { status: 401 }));
    open("t=b1");
    expect(await screen.findByText("ورود مشتریان و تأمین‌کنندگان")).toBeInTheDocument();
    expect(localStorage.getItem(portalTokenKey("b1"))).toBeNull();
  });

  it.each([
    ["-250000", true, "طلب شما", false],
    ["0", true, "مانده حساب", false],
    ["500000", false, "بدهی شما", false],
    ["500000", true, "بدهی شما", true],
  ])("balance %s (customer %s) → %s, pay button %s", async (balance, isCustomer, label, payButton) => {
    localStorage.setItem(portalTokenKey("b1"), "tok");
    stubApi("get", "/portal/v1/b1/me", me({ balance, isCustomer }));
    stubApi("get", "/portal/v1/b1/invoices", []);
    open("t=b1");
    expect(await screen.findByText(new RegExp(label))).toBeInTheDocument();
    if (balance === "-250000") expect(screen.getByText("۲۵۰٬۰۰۰")).toBeInTheDocument();
    expect(!!screen.queryByRole("button", { name: "پرداخت آنلاین مانده" })).toBe(payButton);
  });

  it("shows settled rows, asks for the statement and cheques only when their tabs open, and pays a row through the gateway", async () => {
    localStorage.setItem(portalTokenKey("b1"), "tok");
    const assign = vi.fn();
    vi.stubGlobal("location", { ...window.location, assign, origin: "http://app.example" });
    stubApi("get", "/portal/v1/b1/me", me({ balance: "100" }));
    stubApi("get", "/portal/v1/b1/invoices", [
      { id: "i1", type: "sale", number: 5, date: "2025-03-10", total: "100", remaining: "0", publicToken: "pk", fulfillment: null, trackingCode: null },
      { id: "i2", type: "sales-order", number: 6, date: "2025-03-10", total: "100", remaining: "0", publicToken: null, fulfillment: null, trackingCode: null },
      { id: "i3", type: "sale", number: 7, date: "2025-03-10", total: "100", remaining: "100", publicToken: null, fulfillment: null, trackingCode: null },
    ]);
    const statement = stubApi("get", "/portal/v1/b1/statement", []);
    const cheques = stubApi("get", "/portal/v1/b1/cheques", [{ id: "c1", number: "123", dueDate: "2025-04-01", amount: "100", status: "in-hand" }]);
    const pay = stubApi("post", "/portal/v1/b1/pay", { payUrl: "https://bank.example/x" });
    const { user } = open("t=b1");
    expect(await screen.findByText("تسویه")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "مشاهده" })).toHaveAttribute("rel", "noopener noreferrer");
    expect(screen.getAllByText("—").length).toBeGreaterThan(0);
    expect(statement).toHaveLength(0);
    expect(cheques).toHaveLength(0);
    await user.click(screen.getByRole("button", { name: "پرداخت" }));
    await waitFor(() => expect(assign).toHaveBeenCalledWith("https://bank.example/x"));
    expect(pay[0].body).toEqual({ invoiceId: "i3" });
    await user.click(screen.getByRole("tab", { name: "چک‌ها" }));
    expect(await screen.findByText("نزد ما")).toBeInTheDocument();
    expect(statement).toHaveLength(0);
    vi.unstubAllGlobals();
  });

  it("starts one payment at a time: a second press, on the balance or a row, sends nothing", async () => {
    localStorage.setItem(portalTokenKey("b1"), "tok");
    const assign = vi.fn();
    vi.stubGlobal("location", { ...window.location, assign, origin: "http://app.example" });
    stubApi("get", "/portal/v1/b1/me", me({ balance: "100" }));
    stubApi("get", "/portal/v1/b1/invoices", [
      { id: "i3", type: "sale", number: 7, date: "2025-03-10", total: "100", remaining: "100", publicToken: null, fulfillment: null, trackingCode: null },
    ]);
    const pay = stubHeld("post", "/portal/v1/b1/pay", () => ({ payUrl: "https://bank.example/x" }), () => "pay");
    const { user } = open("t=b1");
    const row = await screen.findByRole("button", { name: "پرداخت" });
    const balance = screen.getByRole("button", { name: "پرداخت آنلاین مانده" });
    await user.click(balance);
    await user.click(row);
    await user.click(balance);
    await pay.release("pay");
    await waitFor(() => expect(assign).toHaveBeenCalledTimes(1));
    expect(pay.calls.map((c) => c.body)).toEqual([{ invoiceId: null }]);
    vi.unstubAllGlobals();
  });

  it("a failed invoice list shows the error with a retry, not the empty text", async () => {
    localStorage.setItem(portalTokenKey("b1"), "tok");
    stubApi("get", "/portal/v1/b1/me", me());
    stubApi("get", "/portal/v1/b1/invoices", () => HttpResponse.json({ message: "ناموفق" }, { status: 500 }));
    open("t=b1");
    expect(await screen.findByRole("alert")).toHaveTextContent("ناموفق");
    expect(screen.queryByText("فاکتوری ندارید")).toBeNull();
  });
});

describe("/portal: malformed answers", () => {
  it("who-am-I with a balance that is a number shows the error and keeps the token; the retry reads the account", async () => {
    localStorage.setItem(portalTokenKey("b1"), "tok");
    let answer: unknown = me({ balance: 500000 });
    stubApi("get", "/portal/v1/b1/me", () => answer);
    stubApi("get", "/portal/v1/b1/invoices", []);
    const { user } = open("t=b1");
    expect(await screen.findByRole("alert")).toHaveTextContent("پاسخ سرور قابل خواندن نیست");
    expect(localStorage.getItem(portalTokenKey("b1"))).toBe("tok");
    answer = me({ balance: "500000" });
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText(/بدهی شما/)).toBeInTheDocument();
    expect(screen.queryByText("برنامه با مشکل روبه‌رو شد")).toBeNull();
  });

  it("an invoice list that is an object, or a row with a bad date, shows the list's error with a retry", async () => {
    localStorage.setItem(portalTokenKey("b1"), "tok");
    const row = { id: "i1", type: "sale", number: 5, date: "1403/01/01", total: "100", remaining: "0", publicToken: null, fulfillment: null, trackingCode: null };
    const answers: unknown[] = [{ items: [row] }, [row], [{ ...row, date: "2025-03-10" }]];
    let n = 0;
    const calls = stubApi("get", "/portal/v1/b1/invoices", () => answers[n++]);
    stubApi("get", "/portal/v1/b1/me", me());
    const { user } = open("t=b1");
    for (let i = 1; i <= 2; i++) {
      await waitFor(() => expect(calls).toHaveLength(i));
      expect(await screen.findByRole("alert")).toHaveTextContent("پاسخ سرور قابل خواندن نیست");
      await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    }
    expect(await screen.findByText("تسویه")).toBeInTheDocument();
  });

  it("a business information answer without a name shows the unreadable-reply error", async () => {
    stubApi("get", "/portal/v1/b1", { onlinePayment: true });
    open("t=b1");
    expect(await screen.findByRole("alert")).toHaveTextContent("پاسخ سرور قابل خواندن نیست");
  });
});
