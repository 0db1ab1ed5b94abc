// Launching the browser and stubbing the remote service for the browser tests.
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium, type BrowserContext, type Page, type Route } from "playwright-core";
import { afterAll, beforeAll } from "vitest";
import { documentedAccess } from "./access";
import { startStaticServer, type StaticServer } from "./static-server";

const web = fileURLToPath(new URL("..", import.meta.url));

/** The service address the export was built with (NEXT_PUBLIC_API_BASE, as the service client reads it). */
export const E2E_API_BASE = (process.env.NEXT_PUBLIC_API_BASE || "http://localhost/api/v1").replace(/\/+$/, "");

export const CHROMIUM = process.env.CHROMIUM_PATH || "/usr/bin/chromium";

/** The built export: $E2E_DIST, else web/out, else ../web-dist. */
export function exportDir(): string {
  const candidates = [process.env.E2E_DIST, join(web, "out"), join(web, "..", "web-dist")].filter(
    (dir): dir is string => !!dir,
  );
  const found = candidates.find((dir) => existsSync(join(dir, "index.html")));
  if (!found) throw new Error(`no built export in ${candidates.join(", ")}: run \`npm run build\` first`);
  return found;
}

export const SCREENSHOTS = join(web, "e2e", "screenshots");

export interface Browser {
  context: BrowserContext;
  close(): Promise<void>;
}

/** Headless Chromium with a fresh profile; `extraArgs` go on its command line after the usual ones. */
export async function launchBrowser(extraArgs: readonly string[] = []): Promise<Browser> {
  const profile = mkdtempSync(join(tmpdir(), "kelvaro-e2e-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      ...extraArgs,
    ],
    locale: "fa-IR",
    viewport: { width: 1280, height: 800 },
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

/**
 * The built export served locally and one browser, for the tests of a file:
 * started before them and closed after them. Read its members inside the tests.
 */
export function useSiteAndBrowser(): { readonly site: StaticServer; readonly browser: Browser } {
  const held = {} as { site: StaticServer; browser: Browser };
  beforeAll(async () => {
    held.site = await startStaticServer(exportDir());
    held.browser = await launchBrowser();
  });
  afterAll(async () => {
    await held.browser?.close();
    await held.site?.close();
  });
  return held;
}

/** One request the stubbed service received. */
export interface ServiceCall {
  method: string;
  path: string;
  url: URL;
  headers: Record<string, string>;
  body: unknown;
  /** The service was unreachable: the request failed at the network level. */
  unreachable: boolean;
}

/** A JSON answer, or a function of the call giving {status, body}. */
export type ServiceAnswer = unknown | ((call: ServiceCall) => { status?: number; body?: unknown });

// What the README says a service allows. Playwright answers the preflights of
// routed pages itself, whatever these say: the tests that must see the
// preflights use the service of service.ts.
const access = documentedAccess();
const CORS = {
  "access-control-allow-origin": "*",
  "access-control-allow-methods": access.methods.join(", "),
  "access-control-allow-headers": access.headers.join(", "),
};

/**
 * Stubs the service for a page: `answers` maps "METHOD /path" to an answer.
 * Every call is recorded in `calls`; an unknown endpoint gets 404 and is
 * listed in `unexpected`. While `reachable` is false every request fails at
 * the network level, as with the connection down (still recorded, marked
 * `unreachable`).
 */
export async function stubService(page: Page, answers: Record<string, ServiceAnswer>) {
  const calls: ServiceCall[] = [];
  const unexpected: string[] = [];
  const network = { reachable: true };
  await page.route(`${E2E_API_BASE}/**`, async (route: Route) => {
    const request = route.request();
    if (request.method() === "OPTIONS") {
      await route.fulfill({ status: 204, headers: CORS });
      return;
    }
    const url = new URL(request.url());
    const path = url.pathname.slice(new URL(E2E_API_BASE).pathname.length);
    const text = request.postData();
    let body: unknown;
    try {
      body = text ? JSON.parse(text) : undefined;
    } catch {
      body = text;
    }
    const unreachable = !network.reachable;
    const call: ServiceCall = { method: request.method(), path, url, headers: await request.allHeaders(), body, unreachable };
    calls.push(call);
    if (unreachable) {
      await route.abort("internetdisconnected");
      return;
    }
    const key = `${call.method} ${path}`;
    if (!(key in answers)) {
      unexpected.push(key);
      await route.fulfill({ status: 404, headers: CORS, contentType: "application/json", body: JSON.stringify({ message: "not stubbed" }) });
      return;
    }
    const answer = answers[key];
    const { status = 200, body: reply } =
      typeof answer === "function" ? (answer as (c: ServiceCall) => { status?: number; body?: unknown })(call) : { body: answer };
    if (reply === undefined) await route.fulfill({ status: status === 200 ? 204 : status, headers: CORS });
    else await route.fulfill({ status, headers: CORS, contentType: "application/json", body: JSON.stringify(reply) });
  });
  return {
    calls,
    unexpected,
    /** Whether requests reach the service; set false to take the connection down. */
    get reachable() {
      return network.reachable;
    },
    set reachable(value: boolean) {
      network.reachable = value;
    },
  };
}
