// The point of sale started again while the service is down, in Chromium
// with an on-disk profile (so the offline store and the kept business are
// there after the restart, as in the program): a first visit pulls 20,000
// items, the browser is closed and opened again on the same profile with the
// service out of reach.
//   cd web && npm run build   (once)
//   cd web && npx vitest run -c bench/engines/vitest.config.mts bench/engines/pos-offline-start.run.ts
// Prints (a) from the barcode box drawn to the first scan's row painted, the
// scan made at once (goal: within 1.5 s), and (b) after the page had a moment
// to itself, the first scan against warm ones that do the same to the page
// (goal: no dearer): a scan into an empty cart turns the empty till into a
// cart, so it is set against later scans into a cart emptied again. The
// first scan against the scans that add rows to the cart is printed beside it.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { chromium, type BrowserContext, type Page } from "playwright-core";
import { agencyContext } from "@/test/fixtures/answers";
import { CHROMIUM, exportDir, stubService } from "@/e2e/browser";
import { startStaticServer, type StaticServer } from "@/e2e/static-server";
import { counterAnswers, FIRST_LOAD_MS, frameAnswers, storeSession } from "@/e2e/steps";
import { activeBarcode, bigPull } from "../pullData";

const RUNS = Number(process.env.OFFLINE_START_RUNS ?? 5);
/** Scans into an empty cart in each warm run: the first after opening and the warm ones after it. */
const EMPTIED = 7;
const BOX = "اسکن بارکد و Enter";

let site: StaticServer;
let profile: string;
beforeAll(async () => {
  site = await startStaticServer(exportDir());
  profile = mkdtempSync(join(tmpdir(), "kelvaro-bench-profile-"));
});
afterAll(async () => {
  await site?.close();
  rmSync(profile, { recursive: true, force: true });
});

/** The browser on the benchmark's profile, as the program's web view keeps its storage. */
const launch = (): Promise<BrowserContext> =>
  chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync"],
    locale: "fa-IR",
    viewport: { width: 1280, height: 800 },
  });

const answers = () => ({ "GET /tenant": agencyContext(), ...frameAnswers(bigPull()), ...counterAnswers });

/**
 * When the barcode box was drawn, and each Enter in it to the frame after the
 * cart's rows changed in number.
 */
const WATCH = `(() => {
  const w = { drawnAt: null, scans: [] };
  window.__startBench = w;
  // The cart draws only the rows in view: a new row shows as a higher row number drawn.
  const rows = () => Math.max(0, ...Array.from(document.querySelectorAll('[data-testid="pos-row"]'), (r) => Number(r.getAttribute("data-index")) + 1));
  new MutationObserver((_m, self) => {
    if (w.drawnAt !== null || !document.querySelector('input[placeholder="${BOX}"]')) return;
    self.disconnect();
    w.drawnAt = performance.now();
  }).observe(document, { childList: true, subtree: true });
  document.addEventListener("keydown", (e) => {
    if (e.key !== "Enter" || !(e.target instanceof HTMLInputElement) || e.target.placeholder !== "${BOX}") return;
    const t0 = performance.now();
    const n0 = rows();
    const seen = new MutationObserver(() => {
      if (rows() === n0) return;
      seen.disconnect();
      requestAnimationFrame(() => setTimeout(() => w.scans.push({ at: t0, ms: performance.now() - t0, paintedAt: performance.now() }), 0));
    });
    seen.observe(document.body, { childList: true, subtree: true });
  }, true);
})();`;

interface Watch {
  drawnAt: number | null;
  scans: { at: number; ms: number; paintedAt: number }[];
}
const watch = (page: Page) => page.evaluate(() => (window as unknown as { __startBench: Watch }).__startBench);

/** A scan as a scanner makes it: the code's keys and Enter, into the box that holds the focus. */
async function scan(page: Page, n: number) {
  const before = (await watch(page)).scans.length;
  await page.keyboard.type(activeBarcode(n));
  await page.keyboard.press("Enter");
  await expect.poll(async () => (await watch(page)).scans.length, { interval: 5, timeout: 30_000 }).toBe(before + 1);
}

/** A restart while the service is down: the page opened, and `act` on it. */
async function restartOffline<T>(act: (page: Page) => Promise<T>): Promise<T> {
  const context = await launch();
  try {
    const page = await context.newPage();
    const service = await stubService(page, answers());
    service.reachable = false;
    await page.addInitScript(WATCH);
    await page.goto(`${site.url}/pos/`);
    return await act(page);
  } finally {
    await context.close();
  }
}

const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

describe("point of sale started again while the service is down", () => {
  it("first scan after drawing, and the first lookup against warm ones", async () => {
    // The first visit, online: the business kept and 20,000 items pulled.
    {
      const context = await launch();
      const page = await context.newPage();
      await stubService(page, answers());
      await storeSession(page, site.url, "t-safar-1");
      await page.goto(`${site.url}/pos/`);
      await page.getByPlaceholder(BOX).waitFor({ timeout: FIRST_LOAD_MS });
      await page.getByRole("button", { name: /^وضعیت همگام‌سازی:/ }).waitFor({ timeout: 120_000 });
      // The pull's last writes land before the browser closes.
      await page.waitForTimeout(2000);
      await context.close();
    }

    const atOnce: number[] = [];
    const first: number[] = [];
    const warmEmpty: number[] = [];
    const warmAdding: number[] = [];
    for (let run = 0; run < RUNS; run++) {
      atOnce.push(
        await restartOffline(async (page) => {
          await page.getByPlaceholder(BOX).waitFor({ timeout: FIRST_LOAD_MS });
          // The page puts the focus on the box when it arrives.
          await expect.poll(() => page.evaluate((p) => (document.activeElement as HTMLInputElement | null)?.placeholder === p, BOX), { interval: 5 }).toBe(true);
          await scan(page, 1);
          const w = await watch(page);
          return w.scans[0].paintedAt - w.drawnAt!;
        }),
      );
      const [one, emptied, adding] = await restartOffline(async (page) => {
        await page.getByPlaceholder(BOX).waitFor({ timeout: FIRST_LOAD_MS });
        // A moment to itself, as a till has between opening and the first customer.
        await page.waitForTimeout(3000);
        await page.getByPlaceholder(BOX).focus();
        await scan(page, 1);
        // The next customers: the cart emptied, a moment, and a scan into it.
        for (let n = 2; n <= EMPTIED; n++) {
          await page.getByRole("button", { name: "حذف" }).click();
          await expect.poll(() => page.getByTestId("pos-row").count(), { interval: 5 }).toBe(0);
          await page.getByPlaceholder(BOX).focus();
          await page.waitForTimeout(300);
          await scan(page, n);
        }
        // Then rows added to the cart.
        for (let n = EMPTIED + 1; n <= EMPTIED + 9; n++) await scan(page, n);
        const ms = (await watch(page)).scans.map((s) => s.ms);
        return [ms[0], median(ms.slice(1, EMPTIED)), median(ms.slice(EMPTIED))] as const;
      });
      first.push(one);
      warmEmpty.push(emptied);
      warmAdding.push(adding);
    }
    const [a, f, we, wa] = [median(atOnce), median(first), median(warmEmpty), median(warmAdding)];
    console.log(
      [
        `point of sale started again with the service down, Chromium on an on-disk profile, 20,000 items kept, ${RUNS} restarts each:`,
        `  barcode box drawn to the first scan's row painted (scanned at once): median ${a.toFixed(0)} ms (runs ${atOnce.map((x) => x.toFixed(0)).join(", ")}; goal ≤ 1500)`,
        `  after 3 s idle, first scan (into the empty cart) ${f.toFixed(1)} ms against warm scans into a cart emptied again ${we.toFixed(1)} ms (medians; ratio ${(f / we).toFixed(2)}, goal ≤ 1)`,
        `  the same first scan against warm scans adding a row to the cart ${wa.toFixed(1)} ms (ratio ${(f / wa).toFixed(2)}; the empty till turned into a cart is the difference)`,
        `  first scans ${first.map((x) => x.toFixed(1)).join(", ")}; warm into an emptied cart ${warmEmpty.map((x) => x.toFixed(1)).join(", ")}`,
      ].join("\n"),
    );
  }, 900_000);
});
