// The point of sale in Chromium with 20,000 items pulled into its offline
// store and the service out of reach: 1,000 different items scanned one
// after another; from each scan's Enter to the frame that shows its new row.
//   cd web && npm run build   (once)
//   cd web && npx vitest run -c bench/engines/vitest.config.mts bench/engines/pos-cart.run.ts
// Prints the scans around the 10th and the 1,000th and their ratio (goal: within 1.5×).
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { agencyContext } from "@/test/fixtures/answers";
import { stubService, useSiteAndBrowser } from "@/e2e/browser";
import { counterAnswers, FIRST_LOAD_MS, frameAnswers, storeSession } from "@/e2e/steps";
import { activeBarcode, bigPull } from "../pullData";

const shared = useSiteAndBrowser();
const SCANS = Number(process.env.POS_BENCH_SCANS ?? 1000);

/** Times each Enter in the barcode box to the frame after the cart's last row drawn changed. */
const WATCH = `(() => {
  const w = { scans: [] };
  window.__posBench = w;
  // The cart draws only the rows in view: a new row shows as a higher row number drawn.
  const rows = () => Math.max(0, ...Array.from(document.querySelectorAll('[data-testid="pos-row"]'), (r) => Number(r.getAttribute("data-index")) + 1));
  document.addEventListener("keydown", (e) => {
    if (e.key !== "Enter" || !(e.target instanceof HTMLInputElement) || e.target.placeholder !== "اسکن بارکد و Enter") return;
    const t0 = performance.now();
    const n0 = rows();
    const seen = new MutationObserver(() => {
      if (rows() === n0) return;
      seen.disconnect();
      requestAnimationFrame(() => setTimeout(() => w.scans.push(performance.now() - t0), 0));
    });
    seen.observe(document.body, { childList: true, subtree: true });
  }, true);
})();`;

const scansTimed = (page: Page) => page.evaluate(() => (window as unknown as { __posBench: { scans: number[] } }).__posBench.scans.length);

async function scanAll(page: Page): Promise<number[]> {
  const box = page.getByPlaceholder("اسکن بارکد و Enter");
  for (let n = 1; n <= SCANS; n++) {
    await box.fill(activeBarcode(n));
    await box.press("Enter");
    await expect.poll(() => scansTimed(page), { interval: 5, timeout: 30_000 }).toBe(n);
  }
  return page.evaluate(() => (window as unknown as { __posBench: { scans: number[] } }).__posBench.scans);
}

const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

describe("point of sale in Chromium", () => {
  it(`scans into a cart of up to ${SCANS} rows from the offline store`, async () => {
    const page = await shared.browser.context.newPage();
    const service = await stubService(page, {
      "GET /tenant": agencyContext(),
      ...frameAnswers(bigPull()),
      ...counterAnswers,
    });
    await storeSession(page, shared.site.url, "t-safar-1");
    await page.addInitScript(WATCH);
    await page.goto(`${shared.site.url}/pos/`);
    await page.getByPlaceholder("اسکن بارکد و Enter").waitFor({ timeout: FIRST_LOAD_MS });
    // The offline store holds the pull once the sync badge shows.
    await page.getByRole("button", { name: /^وضعیت همگام‌سازی:/ }).waitFor({ timeout: 120_000 });
    service.reachable = false;
    const times = await scanAll(page);
    // The last scan's row is in view, numbered as the cart's last.
    expect(await page.locator(`[data-testid="pos-row"][data-index="${SCANS - 1}"]`).count()).toBe(1);
    await page.close();
    // Ten scans around each point, so one busy moment does not make the figure.
    const around = (n: number) => times.slice(Math.max(0, n - 5), n + 5);
    const [tenth, last] = [median(around(10)), median(times.slice(-10))];
    const mid = SCANS >= 200 ? ` 100th ${median(around(100)).toFixed(1)} ms,` : "";
    console.log(
      [
        `point of sale in Chromium ${shared.browser.context.browser()?.version() ?? ""}, 20,000 items offline, scan (Enter) to its row painted:`,
        `  10th scan ${tenth.toFixed(1)} ms,${mid} ${SCANS}th ${last.toFixed(1)} ms (medians of ten scans around each)`,
        `  ratio ${SCANS}th / 10th: ${(last / tenth).toFixed(2)} (goal ≤ 1.5)`,
      ].join("\n"),
    );
  }, 1_800_000);
});
