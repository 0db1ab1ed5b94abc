// Steps the browser tests share: logging in, picking a business, entering a
// page with a stored session, and the answers the logged-in frame asks for
// around every page.
import type { Page } from "playwright-core";
import type { AuthSession } from "@/frame/api";
import { loginSession, myTenants, otpRequestAnswer } from "@/test/fixtures/answers";
import type { ServiceAnswer } from "./browser";

/** The first load of a page fetches its chunks with a cold cache: give it room. */
export const FIRST_LOAD_MS = 30_000;

/** The service's answers for logging in by one-time code and listing the user's businesses. */
export const loginAnswers: Record<string, ServiceAnswer> = {
  "POST /auth/otp/request": otpRequestAnswer,
  "POST /auth/otp/verify": loginSession,
  "GET /tenants/mine": myTenants,
};

/** A pull with nothing to store. */
export const emptyPull = { full: true, items: [], persons: [], stock: [], settings: {}, cursor: "c0" };

/**
 * What the logged-in frame asks for besides the business's context: the
 * offline engine's pull, the announcements and (under a desktop or Android
 * host) the latest version.
 */
export function frameAnswers(pull: ServiceAnswer = emptyPull): Record<string, ServiceAnswer> {
  return {
    "GET /sync/pull": pull,
    "GET /support/announcements": [],
    "GET /public/versions/latest": { updateAvailable: false, mandatory: false, latest: null },
    // The home page after a login: no widgets and a finished set-up guide.
    "GET /dashboard": [],
    "GET /help/onboarding": { dismissed: true, total: 0, done: 0, steps: [] },
  };
}

/** What the point of sale asks for around a sale: the shift, tax rates, promotions and the treasury lists. */
export const counterAnswers: Record<string, ServiceAnswer> = {
  "GET /treasury/shifts/current": { id: "s1", number: 7 },
  "GET /tax/rates": [],
  "GET /promotions/active": [],
  "GET /treasury/cashboxes": [{ id: "cb1", code: "1", name: "صندوق اصلی", kind: "cash", detailAccountId: null, isActive: true }],
  "GET /treasury/banks": [],
  "GET /treasury/pos": [],
};

/**
 * Logs in from the login page with a one-time code and waits on the business
 * list. The mobile and the code are typed in Persian digits, as a user would.
 */
export async function logInByCode(page: Page, siteUrl: string): Promise<void> {
  await page.goto(`${siteUrl}/login/`);
  await page.getByLabel("شماره موبایل").waitFor({ timeout: FIRST_LOAD_MS });
  await page.getByLabel("شماره موبایل").fill("۰۹۱۲۱۲۳۴۵۶۷");
  await page.getByRole("button", { name: "دریافت کد ورود" }).click();
  await page.getByText("کد ارسال‌شده به ۰۹۱۲۱۲۳۴۵۶۷ را وارد کنید.").waitFor();
  await page.getByRole("button", { name: "ارسال دوباره (60)" }).waitFor();
  await page.getByLabel("کد تأیید").fill("۱۲۳۴۵۶");
  await page.getByRole("button", { name: "ورود", exact: true }).click();
  await page.waitForURL(/\/businesses\/?$/);
}

/** Picks a business on the business list and waits for the frame's menu. */
export async function pickBusiness(page: Page, name: string): Promise<void> {
  const button = page.getByRole("button", { name: new RegExp(name) });
  await button.waitFor();
  await button.click();
  await menu(page).getByRole("link", { name: "داشبورد" }).waitFor({ timeout: FIRST_LOAD_MS });
}

/** The frame's side menu. */
export const menu = (page: Page) => page.locator('[data-tour="nav"]');

/**
 * Stores a session and a selected business as a previous login would have,
 * with `extra` local-storage entries stored as they are given, without
 * loading any page of the frame yet.
 */
export async function storeSession(
  page: Page,
  siteUrl: string,
  tenantId: string,
  extra: Record<string, string> = {},
  session: AuthSession = loginSession,
): Promise<void> {
  await page.goto(`${siteUrl}/login/`);
  const entries = Object.entries({
    "kelvaro.auth": JSON.stringify(session),
    "kelvaro.tenant": JSON.stringify(tenantId),
    ...extra,
  });
  await page.evaluate((list) => {
    for (const [key, value] of list) localStorage.setItem(key, value);
  }, entries);
}

/** Calls of one endpoint, in the order the stub received them. */
export function sent<C extends { method: string; path: string }>(calls: readonly C[], key: string): C[] {
  return calls.filter((c) => `${c.method} ${c.path}` === key);
}
