import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { screen, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import { LoginPage, entryBrand } from "@/frame/login";
import { ToastProvider, isolatedText } from "@/frame/ui";
import { loginSession, otpRequestAnswer } from "@/test/fixtures/answers";
import { renderWithProviders, server, stubApi, stubError, wholeText } from "@/test";
import { ConsentPage } from "./index";

const nav = vi.hoisted(() => ({ replace: vi.fn(), push: vi.fn() }));
vi.mock("next/navigation", () => ({
  useRouter: () => nav,
  usePathname: () => window.location.pathname,
  useSearchParams: () => new URLSearchParams(window.location.search),
}));

const info = { name: "سایت‌ساز", website: "https://agency.example", scopes: [{ scope: "products:read", label: "خواندن کالاها" }] };
const tenants = [
  { id: "t1", name: "فروشگاه یک", role: "مالک", productId: "safar", productName: "آژانس" },
  { id: "t2", name: "فروشگاه دو", role: "مدیر", productId: "omoomi" },
  { id: "t3", name: "فروشگاه سه", role: "حسابدار", productId: "safar" },
];

/** Opens the consent page at `search`, logged in unless told otherwise. */
function openConsent(search: string, loggedIn = true) {
  window.history.replaceState(null, "", "/oauth/authorize/?" + search);
  return renderWithProviders(
    <ToastProvider>
      <ConsentPage />
    </ToastProvider>,
    loggedIn ? { tenantId: null, tenant: null } : { auth: null, tenantId: null, tenant: null },
  );
}

const assign = vi.fn();
function watchNavigation() {
  vi.stubGlobal("location", { ...window.location, assign, pathname: window.location.pathname, search: window.location.search });
}

beforeEach(() => {
  nav.replace.mockReset();
  assign.mockReset();
});
afterEach(() => vi.unstubAllGlobals());

const base = "client_id=c1&redirect_uri=" + encodeURIComponent("https://app.example/cb?x=1") + "&scope=products:read";

describe("consent", () => {
  it("without a login goes to the login page and comes back to the same consent address", async () => {
    const seen: string[] = [];
    server.events.on("request:start", ({ request }) => void seen.push(request.url));
    openConsent(base + "&state=s1", false);
    await waitFor(() => expect(nav.replace).toHaveBeenCalledTimes(1));
    const target = nav.replace.mock.calls[0][0] as string;
    expect(target).toBe("/login?next=" + encodeURIComponent("/oauth/authorize/?" + base + "&state=s1"));
    expect(seen).toEqual([]);

    // The login page, opened at that address, returns there after logging in.
    nav.replace.mockReset();
    stubApi("post", "/auth/otp/request", otpRequestAnswer);
    stubApi("post", "/auth/otp/verify", loginSession);
    window.history.replaceState(null, "", target);
    const { user } = renderWithProviders(<LoginPage brand={entryBrand()} />, { auth: null, tenantId: null });
    await user.type(await screen.findByLabelText("شماره موبایل"), "09121234567");
    await user.click(screen.getByRole("button", { name: "دریافت کد ورود" }));
    await user.type(await screen.findByLabelText("کد تأیید"), "123456");
    await user.click(screen.getByRole("button", { name: "ورود" }));
    await waitFor(() => expect(nav.replace).toHaveBeenCalledWith("/oauth/authorize/?" + base + "&state=s1"));
  });

  it("a refused client or address shows only the error: no allow, no cancel", async () => {
    const infos = stubError("get", "/oauth/authorize-info", 400, { message: "نشانی بازگشت ثبت نشده است" });
    stubApi("get", "/tenants/mine", tenants);
    openConsent(base);
    expect(await screen.findByRole("alert")).toHaveTextContent("نشانی بازگشت ثبت نشده است");
    expect(infos).toHaveLength(1);
    expect(infos[0].url.searchParams.get("redirect_uri")).toBe("https://app.example/cb?x=1");
    expect(infos[0].headers.get("x-tenant-id")).toBeNull();
    expect(screen.queryByRole("button")).toBeNull();
  });

  it("application information of the wrong shape offers nothing: no allow, no cancel", async () => {
    stubApi("get", "/oauth/authorize-info", { ...info, scopes: "products:read" });
    stubApi("get", "/tenants/mine", tenants);
    openConsent(base);
    expect(await screen.findByRole("alert")).toHaveTextContent("پاسخ سرور قابل خواندن نیست");
    expect(screen.queryByRole("button")).toBeNull();
  });

  it("a business list of the wrong shape shows the error with a retry; the retry shows the card", async () => {
    stubApi("get", "/oauth/authorize-info", info);
    let answer: unknown = { items: tenants };
    const lists = stubApi("get", "/tenants/mine", () => answer);
    const { user } = openConsent(base);
    expect(await screen.findByRole("alert")).toHaveTextContent("پاسخ سرور قابل خواندن نیست");
    answer = tenants;
    await user.click(screen.getByRole("button", { name: "تلاش دوباره" }));
    expect(await screen.findByText(wholeText("اتصال «سایت‌ساز» به کلوارو"))).toBeInTheDocument();
    expect(screen.getByRole("option", { name: `${isolatedText("فروشگاه یک")} — ${isolatedText("آژانس")}` })).toBeInTheDocument();
    expect(lists).toHaveLength(2);
  });

  it.each([
    ["without state", "https://app.example/cb", "", "https://app.example/cb?error=access_denied"],
    ["with state, keeping the address's query", "https://app.example/cb?x=1", "a b", "https://app.example/cb?x=1&error=access_denied&state=a+b"],
  ])("cancel %s", async (_name, redirect, state, expected) => {
    stubApi("get", "/oauth/authorize-info", info);
    stubApi("get", "/tenants/mine", tenants);
    const { user } = openConsent(`client_id=c1&redirect_uri=${encodeURIComponent(redirect)}&scope=products:read` + (state ? `&state=${encodeURIComponent(state)}` : ""));
    await screen.findByText(wholeText("اتصال «سایت‌ساز» به کلوارو"));
    watchNavigation();
    await user.click(screen.getByRole("button", { name: "انصراف" }));
    expect(assign).toHaveBeenCalledWith(expected);
  });

  it("refuses a javascript: return address, on cancel and on allow", async () => {
    stubApi("get", "/oauth/authorize-info", info);
    stubApi("get", "/tenants/mine", tenants);
    stubApi("post", "/oauth/authorize", { redirect: "javascript:alert(1)" });
    const { user } = openConsent("client_id=c1&redirect_uri=" + encodeURIComponent("javascript:alert(1)//") + "&scope=products:read");
    await screen.findByText(wholeText("اتصال «سایت‌ساز» به کلوارو"));
    watchNavigation();
    await user.click(screen.getByRole("button", { name: "انصراف" }));
    expect(await screen.findByRole("alert")).toHaveTextContent("نشانی بازگشت اپ نامعتبر است");
    await user.click(screen.getByRole("button", { name: "اجازه می‌دهم" }));
    await waitFor(() => expect(screen.getByRole("button", { name: "اجازه می‌دهم" })).toBeEnabled());
    expect(assign).not.toHaveBeenCalled();
  });

  it("offers owner and manager businesses; allow sends the chosen business and only the members the query has", async () => {
    stubApi("get", "/oauth/authorize-info", info);
    stubApi("get", "/tenants/mine", tenants);
    const posts = stubApi("post", "/oauth/authorize", { redirect: "https://app.example/cb?code=k1&state=s1" });
    const { user } = openConsent(base + "&state=s1&code_challenge=ch&code_challenge_method=S256");
    const select = await screen.findByLabelText("کسب‌وکار");
    expect([...(select as HTMLSelectElement).options].map((o) => o.textContent)).toEqual([`${isolatedText("فروشگاه یک")} — ${isolatedText("آژانس")}`, isolatedText("فروشگاه دو")]);
    expect(screen.getByText("خواندن کالاها")).toBeInTheDocument();
    await user.selectOptions(select, "t2");
    watchNavigation();
    await user.click(screen.getByRole("button", { name: "اجازه می‌دهم" }));
    await waitFor(() => expect(assign).toHaveBeenCalledWith("https://app.example/cb?code=k1&state=s1"));
    expect(posts[0].headers.get("x-tenant-id")).toBe("t2");
    expect(posts[0].headers.get("authorization")).toBe("Bearer access-1");
    expect(posts[0].body).toEqual({
      clientId: "c1",
      redirectUri: "https://app.example/cb?x=1",
      scope: "products:read",
      state: "s1",
      codeChallenge: "ch",
      codeChallengeMethod: "S256",
    });
  });

  it("without state or challenge sends none of them; a refusal shows its message and allows again", async () => {
    stubApi("get", "/oauth/authorize-info", info);
    stubApi("get", "/tenants/mine", tenants);
    const posts = stubApi("post", "/oauth/authorize", () => HttpResponse.json({ message: "دسترسی رد شد" }, { status: 403 }));
    const { user } = openConsent(base);
    await user.click(await screen.findByRole("button", { name: "اجازه می‌دهم" }));
    expect(await screen.findByRole("alert")).toHaveTextContent("دسترسی رد شد");
    expect(screen.getByRole("button", { name: "اجازه می‌دهم" })).toBeEnabled();
    expect(posts[0].body).toEqual({ clientId: "c1", redirectUri: "https://app.example/cb?x=1", scope: "products:read" });
    expect(posts[0].headers.get("x-tenant-id")).toBe("t1");
  });

  it("a user with no owner or manager business sees why and cannot allow", async () => {
    stubApi("get", "/oauth/authorize-info", info);
    stubApi("get", "/tenants/mine", [tenants[2]]);
    openConsent(base);
    expect(await screen.findByText("فقط مالک یا مدیر کسب‌وکار می‌تواند اتصال را تأیید کند.")).toBeInTheDocument();
    expect(screen.queryByLabelText("کسب‌وکار")).toBeNull();
    expect(screen.getByRole("button", { name: "اجازه می‌دهم" })).toBeDisabled();
  });

  it("shows the app's own texts each in a run of its own, and its website's direction controls as codes", async () => {
    const hostile = {
      // A stray pop-isolate and an override in the name; an override that makes the address read as another one.
      name: "اپ\u2069\u202E به کلوارو",
      website: "https://bank.example\u202Emoc.live",
      scopes: [{ scope: "products:read", label: "خواندن\u202E کالاها" }],
    };
    stubApi("get", "/oauth/authorize-info", hostile);
    stubApi("get", "/tenants/mine", [{ ...tenants[0], name: "فروشگاه\u202E یک" }]);
    openConsent(base);
    const title = await screen.findByRole("heading", { level: 1 });
    const name = title.querySelector("bdi")!;
    expect(name.textContent).toBe("اپ\u202E به کلوارو");
    // The quotes and the rest of the sentence stay outside the app's run.
    expect(title.firstChild?.textContent).toBe("اتصال «");
    expect(title.lastChild?.textContent).toBe("» به کلوارو");
    expect(screen.getByText("https://bank.example<U+202E>moc.live").closest("bdi")).toHaveAttribute("dir", "ltr");
    expect(document.body.textContent).not.toContain("bank.example\u202E");
    expect(screen.getByText("خواندن\u202E کالاها").tagName).toBe("BDI");
    const option = (screen.getByLabelText("کسب‌وکار") as HTMLSelectElement).options[0];
    expect(option.textContent).toBe(`${isolatedText("فروشگاه\u202E یک")} — ${isolatedText("آژانس")}`);
  });

  it("inside another page's frame shows no buttons", async () => {
    stubApi("get", "/oauth/authorize-info", info);
    stubApi("get", "/tenants/mine", tenants);
    const top = vi.spyOn(window, "top", "get").mockReturnValue({} as Window);
    openConsent(base);
    expect(await screen.findByText("برای تأیید، این صفحه را مستقیم در مرورگر باز کنید.")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "اجازه می‌دهم" })).toBeNull();
    expect(screen.queryByRole("button", { name: "انصراف" })).toBeNull();
    top.mockRestore();
  });
});
