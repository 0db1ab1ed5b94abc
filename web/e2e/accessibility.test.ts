// The accessibility engine (axe-core: WCAG 2.1 A and AA and best practice,
// names holding the visible words) over the main roads' pages and their main
// dialogs, in the light and the dark theme, with a service that has nothing
// yet: no serious or critical finding, and no moderate one on a page (a page
// without its level-one heading, content outside the landmarks). Beside the
// main roads: pages whose empty or failed state once lacked a heading, a
// landmark or contrast. The sweep over every route is
// e2e/accessibility-sweep.test.ts, run on purpose. A few pages are run again
// with rows drawn (WITH_ROWS).
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { agencyContext } from "@/test/fixtures/answers";
import { axeFindings, failingLines, seriousLines, settled, stubEmptyService } from "./axe";
import { E2E_API_BASE, useSiteAndBrowser } from "./browser";
import { FIRST_LOAD_MS, frameAnswers, storeSession } from "./steps";

const shared = useSiteAndBrowser();

const answers = {
  "GET /tenant": agencyContext({ archetypes: ["N", "B"] }),
  ...frameAnswers(),
  "GET /treasury/shifts/current": { id: "s1", number: 7 },
};

/** A page, and the dialog its main action opens (Alt+N) when it has one. */
const PAGES: { route: string; dialog?: string; session?: false }[] = [
  { route: "/login/", session: false },
  { route: "/businesses/" },
  { route: "/" },
  { route: "/safar/tickets/", dialog: "صدور بلیت" },
  { route: "/pos/" },
  { route: "/invoice/?type=sale" },
  { route: "/sales/invoices/" },
  { route: "/accounting/vouchers/" },
  { route: "/inventory/items/" },
  { route: "/persons/", dialog: "شخص جدید" },
  { route: "/treasury/cheques/" },
  { route: "/integrations/" },
  { route: "/integrations/new/" },
  { route: "/settings/" },
  { route: "/menu/?k=demo", session: false },
  // A link opened without its parts: the page says so, as its heading.
  { route: "/pay/", session: false },
  { route: "/display/", session: false },
  { route: "/i/", session: false },
  { route: "/developers/", session: false },
  { route: "/connect/developer/", session: false },
  { route: "/oauth/authorize/" },
  // A record's page opened without the record, or with its read failed.
  { route: "/crm/customer/" },
  { route: "/payroll/employee/" },
  { route: "/payroll/me/" },
  { route: "/payroll/run/" },
  { route: "/inventory/count/" },
  { route: "/settings/print/" },
];

/**
 * Pages with rows drawn, where the empty answers above hide what the rows
 * draw: row buttons named beside their visible words, a page whose one state
 * lacked its heading, a page of its own with a large figure.
 */
const WITH_ROWS: { route: string; answers: Record<string, unknown>; session?: false }[] = [
  {
    route: "/darookhane/claims/",
    answers: {
      "GET /darookhane/insurers": [
        { personId: "ins-1", name: "تأمین اجتماعی", code: "tamin", coverBp: 7000, isActive: true, pendingCount: 2, pending: "1500000" },
      ],
    },
  },
  {
    route: "/bonakdar/orders/",
    answers: {
      "GET /bonakdar/items": [
        {
          id: "i1",
          name: "روغن مایع",
          code: "W01",
          perCarton: 12,
          stockCartons: 1200,
          stockPieces: 7,
          piecePrice: "1150000",
          tiers: [{ minCartons: 10, cartonPrice: "12900000" }],
        },
      ],
    },
  },
  { route: "/survey/?t=s1", answers: { "GET /public/survey/s1": { store: "نانوایی", answered: true } }, session: false },
  { route: "/no-such-page/", answers: {}, session: false },
];

async function open(page: Page, route: string): Promise<void> {
  await page.goto(`${shared.site.url}${route}`);
  // A page without a visible title (a sign-in form at this width) goes on once nothing loads.
  await page.locator("h1 >> visible=true").first().waitFor({ timeout: FIRST_LOAD_MS / 3 }).catch(() => undefined);
  await settled(page);
}

describe.each(["light", "dark"] as const)("the %s theme", (theme) => {
  it.each(PAGES)("$route passes the accessibility engine", { timeout: 120_000 }, async ({ route, dialog, session }) => {
    const page = await shared.browser.context.newPage();
    try {
      await stubEmptyService(page, E2E_API_BASE, answers);
      const theming: Record<string, string> = theme === "dark" ? { "kelvaro-theme": "dark" } : {};
      if (session === false) {
        await page.goto(`${shared.site.url}/login/`);
        await page.evaluate((entries) => {
          localStorage.clear();
          for (const [k, v] of Object.entries(entries)) localStorage.setItem(k, v);
        }, theming);
      } else {
        await storeSession(page, shared.site.url, "t-safar-1", theming);
      }
      await open(page, route);
      expect(await page.evaluate(() => document.documentElement.classList.contains("dark"))).toBe(theme === "dark");
      expect(failingLines(await axeFindings(page), route), route).toEqual([]);
      if (dialog) {
        await page.keyboard.press("Alt+N");
        await page.getByRole("dialog", { name: dialog }).waitFor({ timeout: FIRST_LOAD_MS });
        await settled(page);
        expect(seriousLines(await axeFindings(page, "dialog[open]")), `${route} ${dialog}`).toEqual([]);
      }
    } finally {
      await page.close();
    }
  });

  it.each(WITH_ROWS)("$route with rows passes the accessibility engine", { timeout: 120_000 }, async ({ route, answers: rows, session }) => {
    const page = await shared.browser.context.newPage();
    try {
      await stubEmptyService(page, E2E_API_BASE, { ...answers, ...rows });
      const theming: Record<string, string> = theme === "dark" ? { "kelvaro-theme": "dark" } : {};
      if (session === false) {
        await page.goto(`${shared.site.url}/login/`);
        await page.evaluate((entries) => {
          localStorage.clear();
          for (const [k, v] of Object.entries(entries)) localStorage.setItem(k, v);
        }, theming);
      } else {
        await storeSession(page, shared.site.url, "t-safar-1", theming);
      }
      await open(page, route);
      expect(failingLines(await axeFindings(page), route), route).toEqual([]);
    } finally {
      await page.close();
    }
  });
});
