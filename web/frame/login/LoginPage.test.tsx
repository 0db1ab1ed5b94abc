import { act, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { authStore } from "@/frame/api";
import { ToastProvider } from "@/frame/ui";
import { agencyContext, loginSession, otpRequestAnswer } from "@/test/fixtures/answers";
import { renderWithProviders, stubApi, stubError, stubNetworkError, testAuth } from "@/test";
import { entryBrand } from "./brand";
import { LoginPage } from "./LoginPage";

const nav = vi.hoisted(() => ({ replace: vi.fn(), push: vi.fn() }));
vi.mock("next/navigation", () => ({ useRouter: () => nav, usePathname: () => "/login" }));

beforeEach(() => {
  nav.replace.mockReset();
  // Once logged in with a business stored, the session asks for its context.
  stubApi("get", "/tenant", agencyContext());
  window.history.replaceState(null, "", "/login");
});

function renderLogin(options: Parameters<typeof renderWithProviders>[1] = { auth: null, tenantId: null }) {
  const result = renderWithProviders(
    <ToastProvider>
      <LoginPage brand={entryBrand()} />
    </ToastProvider>,
    options,
  );
  return result;
}

describe("login by text-message code", () => {
  afterEach(() => vi.useRealTimers());

  it.each([
    [false, "ورود"],
    [true, "ثبت‌نام و ورود"],
  ])("sends Latin digits and logs in (new user: %s)", async (isNewUser, submitLabel) => {
    const requests = stubApi("post", "/auth/otp/request", { isNewUser });
    const verifies = stubApi("post", "/auth/otp/verify", loginSession);
    const { user } = renderLogin();

    const mobile = await screen.findByLabelText("شماره موبایل");
    expect(mobile).toHaveFocus();
    await user.type(mobile, "۰۹۱۲۱۲۳۴۵۶۷");
    await user.click(screen.getByRole("button", { name: "دریافت کد ورود" }));

    expect(await screen.findByText("کد ارسال‌شده به ۰۹۱۲۱۲۳۴۵۶۷ را وارد کنید.")).toBeInTheDocument();
    expect(requests).toHaveLength(1);
    expect(requests[0].body).toEqual({ mobile: "09121234567" });
    expect(requests[0].headers.get("x-tenant-id")).toBeNull();

    const code = screen.getByLabelText("کد تأیید");
    expect(code).toHaveFocus();
    await user.type(code, "۱۲٣٤56");
    if (isNewUser) await user.type(screen.getByLabelText(/نام و نام خانوادگی/), "مریم رضایی");
    else expect(screen.queryByLabelText(/نام و نام خانوادگی/)).toBeNull();
    await user.click(screen.getByRole("button", { name: submitLabel }));

    await waitFor(() => expect(nav.replace).toHaveBeenCalledWith("/businesses"));
    expect(verifies[0].body).toEqual({
      mobile: "09121234567",
      code: "123456",
      ...(isNewUser ? { fullName: "مریم رضایی" } : {}),
      deviceName: navigator.platform || "مرورگر",
    });
    expect(authStore.get()).toEqual(loginSession);
  });

  it("keeps resend disabled for 60 seconds after each code request", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const requests = stubApi("post", "/auth/otp/request", otpRequestAnswer);
    renderLogin();
    const user = userEvent.setup({ advanceTimers: vi.advanceTimersByTime.bind(vi) });

    await user.type(await screen.findByLabelText("شماره موبایل"), "09121234567");
    const asked = Date.now();
    await user.click(screen.getByRole("button", { name: "دریافت کد ورود" }));
    expect(await screen.findByRole("button", { name: "ارسال دوباره (60)" })).toBeDisabled();
    // The count is drawn before the effect that starts its clock has run: let it run.
    await act(async () => vi.advanceTimersByTime(0));

    // The test's clock also moves with real time, which a busy machine can
    // stretch past a second between two steps: each step is checked against
    // the count before it and the clock, not against the number of steps.
    const counting = () => screen.queryByRole("button", { name: /^ارسال دوباره \(\d+\)$/ });
    let left = 60;
    const seen: number[] = [];
    for (let step = 0; step < 70 && counting(); step++) {
      expect(counting()).toBeDisabled();
      await act(async () => vi.advanceTimersByTime(1000));
      const now = counting();
      if (!now) break;
      const shown = Number(/\((\d+)\)/.exec(now.textContent ?? "")![1]);
      expect(shown).toBeLessThan(left);
      seen.push((left = shown));
    }
    expect(seen).toContain(1);
    expect(counting()).toBeNull();
    expect(Date.now() - asked).toBeGreaterThanOrEqual(60_000);

    await user.click(screen.getByRole("button", { name: "ارسال دوباره کد" }));
    expect(await screen.findByRole("button", { name: "ارسال دوباره (60)" })).toBeDisabled();
    expect(requests).toHaveLength(2);
    expect(requests[1].body).toEqual({ mobile: "09121234567" });
  });

  it("goes back to the number, keeping it, with تغییر شماره", async () => {
    stubApi("post", "/auth/otp/request", otpRequestAnswer);
    const { user } = renderLogin();
    await user.type(await screen.findByLabelText("شماره موبایل"), "09121234567");
    await user.click(screen.getByRole("button", { name: "دریافت کد ورود" }));
    await user.click(await screen.findByRole("button", { name: "تغییر شماره" }));
    expect(screen.getByLabelText("شماره موبایل")).toHaveValue("09121234567");
  });

  it.each([
    ["a refusal", () => stubError("post", "/auth/otp/request", 429, { message: "تعداد درخواست‌ها زیاد است" }), "تعداد درخواست‌ها زیاد است"],
    ["no connection", () => stubNetworkError("post", "/auth/otp/request"), "ارتباط با سرور برقرار نشد. اتصال اینترنت را بررسی کنید."],
  ])("shows %s of the code request as a notice and stays on the number", async (_case, stub, message) => {
    stub();
    const { user } = renderLogin();
    await user.type(await screen.findByLabelText("شماره موبایل"), "09121234567");
    await user.click(screen.getByRole("button", { name: "دریافت کد ورود" }));
    expect(await screen.findByText(message)).toBeInTheDocument();
    expect(screen.getByLabelText("شماره موبایل")).toBeInTheDocument();
  });

  it("a code request answered without isNewUser shows the unreadable-reply notice and stays on the number", async () => {
    stubApi("post", "/auth/otp/request", { isNew: true });
    const { user } = renderLogin();
    await user.type(await screen.findByLabelText("شماره موبایل"), "09121234567");
    await user.click(screen.getByRole("button", { name: "دریافت کد ورود" }));
    expect(await screen.findByText("پاسخ سرور قابل خواندن نیست")).toBeInTheDocument();
    expect(screen.queryByLabelText("کد تأیید")).toBeNull();
  });

  it.each([
    ["without a user", { accessToken: "a", refreshToken: "r" }],
    ["with a refresh token that is a number", { ...loginSession, refreshToken: 5 }],
  ])("a login answer %s stores nothing and shows the unreadable-reply notice", async (_name, answer) => {
    stubApi("post", "/auth/otp/request", otpRequestAnswer);
    stubApi("post", "/auth/otp/verify", answer);
    const { user } = renderLogin();
    await user.type(await screen.findByLabelText("شماره موبایل"), "09121234567");
    await user.click(screen.getByRole("button", { name: "دریافت کد ورود" }));
    await user.type(await screen.findByLabelText("کد تأیید"), "111111");
    await user.click(screen.getByRole("button", { name: "ورود" }));
    expect(await screen.findByText("پاسخ سرور قابل خواندن نیست")).toBeInTheDocument();
    expect(authStore.get()).toBeNull();
    expect(nav.replace).not.toHaveBeenCalled();
  });

  it("shows a refused code as a notice and keeps the step", async () => {
    stubApi("post", "/auth/otp/request", otpRequestAnswer);
    stubError("post", "/auth/otp/verify", 400, { code: "OTP_INVALID", message: "کد نادرست است" });
    const { user } = renderLogin();
    await user.type(await screen.findByLabelText("شماره موبایل"), "09121234567");
    await user.click(screen.getByRole("button", { name: "دریافت کد ورود" }));
    await user.type(await screen.findByLabelText("کد تأیید"), "111111");
    await user.click(screen.getByRole("button", { name: "ورود" }));
    expect(await screen.findByText("کد نادرست است")).toBeInTheDocument();
    expect(screen.getByLabelText("کد تأیید")).toHaveValue("111111");
    expect(nav.replace).not.toHaveBeenCalled();
  });
});

describe("login by password", () => {
  it("asks for the second-factor code when the service answers TOTP_REQUIRED", async () => {
    const logins = stubApi("post", "/auth/login", (call) => {
      const body = call.body as { totp?: string };
      if (body.totp === undefined) return Response.json({ code: "TOTP_REQUIRED", message: "کد دومرحله‌ای لازم است" }, { status: 401 });
      return loginSession;
    });
    const { user } = renderLogin({ auth: null, tenantId: "t-safar-1" });

    await user.click(await screen.findByRole("button", { name: "ورود با رمز عبور" }));
    expect(screen.getByLabelText("شماره موبایل")).toHaveFocus();
    await user.type(screen.getByLabelText("شماره موبایل"), "۰۹۱۲۱۲۳۴۵۶۷");
    await user.type(screen.getByLabelText("رمز عبور"), "secret");
    await user.click(screen.getByRole("button", { name: "ورود" }));

    const totp = await screen.findByLabelText(/کد ورود دومرحله‌ای/);
    expect(totp).toHaveFocus();
    expect(screen.getByText("از اپلیکیشن احراز هویت")).toBeInTheDocument();
    expect(screen.queryByText("کد دومرحله‌ای لازم است")).toBeNull();
    await user.type(totp, "۴۴۵۵۶۶");
    await user.click(screen.getByRole("button", { name: "ورود" }));

    await waitFor(() => expect(nav.replace).toHaveBeenCalledWith("/"));
    expect(logins.map((c) => c.body)).toEqual([
      { mobile: "09121234567", password: "secret", deviceName: navigator.platform || "مرورگر" },
      { mobile: "09121234567", password: "secret", totp: "445566", deviceName: navigator.platform || "مرورگر" },
    ]);
    expect(logins[0].headers.get("x-tenant-id")).toBeNull();
  });

  it("shows the service's message for a wrong password without renewing any session", async () => {
    // No handler for /auth/refresh: a renewal attempt would fail the test.
    stubError("post", "/auth/login", 401, { code: "BAD_CREDENTIALS", message: "شماره یا رمز عبور نادرست است" });
    const { user } = renderLogin();
    await user.click(await screen.findByRole("button", { name: "ورود با رمز عبور" }));
    await user.type(screen.getByLabelText("شماره موبایل"), "09121234567");
    await user.type(screen.getByLabelText("رمز عبور"), "wrong");
    await user.click(screen.getByRole("button", { name: "ورود" }));
    expect(await screen.findByText("شماره یا رمز عبور نادرست است")).toBeInTheDocument();
    expect(nav.replace).not.toHaveBeenCalled();
  });

  it("returns to the text-message step, keeping the number", async () => {
    const { user } = renderLogin();
    await user.click(await screen.findByRole("button", { name: "ورود با رمز عبور" }));
    await user.type(screen.getByLabelText("شماره موبایل"), "09121234567");
    await user.click(screen.getByRole("button", { name: "ورود با کد پیامکی" }));
    expect(screen.getByRole("button", { name: "دریافت کد ورود" })).toBeInTheDocument();
    expect(screen.getByLabelText("شماره موبایل")).toHaveValue("09121234567");
  });
});

describe("a logged-in user on the login page", () => {
  it.each([
    ["/inventory/items", "t-1", "/inventory/items"],
    ["/inventory/item?id=5#lines", "t-1", "/inventory/item?id=5#lines"],
    [null, "t-1", "/"],
    [null, null, "/businesses"],
    ["//evil.example", "t-1", "/"],
    ["/..//evil.example", "t-1", "/"],
    ["/\\evil.example", "t-1", "/"],
    ["/\\/evil.example", null, "/businesses"],
    ["/\t/evil.example", "t-1", "/"],
    ["/\n/evil.example", "t-1", "/"],
    ["https://evil.example/", "t-1", "/"],
    ["javascript:alert(1)", "t-1", "/"],
    ["inventory/items", "t-1", "/"],
    ["", null, "/businesses"],
  ])("next=%j with business %j goes to %s without seeing the form", async (next, tenantId, target) => {
    if (next !== null) window.history.replaceState(null, "", "/login?next=" + encodeURIComponent(next));
    renderLogin({ auth: testAuth, tenantId, tenant: null });
    await waitFor(() => expect(nav.replace).toHaveBeenCalledWith(target));
    expect(nav.replace).toHaveBeenCalledTimes(1);
    expect(screen.queryByLabelText("شماره موبایل")).toBeNull();
  });
});
