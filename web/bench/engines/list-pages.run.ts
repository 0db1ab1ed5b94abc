// A long list page in Chromium: the stock balances of the built export fed
// 1,000 and 50,000 rows by a stubbed service, from the answer to the first
// screen of rows painted with the main thread quiet; then the long list
// scrolled, counting the long tasks it causes.
//   cd web && npm run build   (once)
//   cd web && npx vitest run -c bench/engines/vitest.config.mts bench/engines/list-pages.run.ts
// Prints the median of each size and their ratio (goal: 50,000 within 2× of 1,000).
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { agencyContext } from "@/test/fixtures/answers";
import { stubService, useSiteAndBrowser } from "@/e2e/browser";
import { FIRST_LOAD_MS, frameAnswers, storeSession } from "@/e2e/steps";

const shared = useSiteAndBrowser();
const RUNS = Number(process.env.LIST_BENCH_RUNS ?? 3);
/** The main thread counts as quiet after this long without a long task. */
const QUIET_MS = 1000;

function balances(n: number) {
  return Array.from({ length: n }, (_v, i) => ({
    itemId: `it-${i}`,
    warehouseId: i % 2 === 0 ? "w-1" : "w-2",
    qty: String((i % 97) + 1),
    reserved: "0",
    available: String((i % 97) + 1),
    avgCost: String(10_000 + i),
    value: String((10_000 + i) * ((i % 97) + 1)),
    item: { code: String(100_000 + i), name: `کالای نمونه شماره ${i}` },
  }));
}

/**
 * Watches the page from its start: when the stock answer arrived (its body
 * read), when the first row of the list was painted, and every long task.
 */
const WATCH = `(() => {
  const w = { answerAt: null, rowsAt: null, longTasks: [] };
  window.__listBench = w;
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) w.longTasks.push([e.startTime, e.startTime + e.duration]);
  }).observe({ type: "longtask", buffered: true });
  const fetch0 = window.fetch;
  window.fetch = async (...args) => {
    const answer = await fetch0(...args);
    const url = String(args[0] && args[0].url ? args[0].url : args[0]);
    if (url.includes("/inventory/balances")) {
      // The answer is in once its whole body has arrived (reading it is the page's work).
      await answer.clone().arrayBuffer();
      w.answerAt = performance.now();
    }
    return answer;
  };
  const seen = () => {
    if (w.rowsAt !== null || !document.querySelector("tbody tr[data-index]")) return;
    requestAnimationFrame(() => setTimeout(() => { if (w.rowsAt === null) w.rowsAt = performance.now(); }, 0));
  };
  new MutationObserver(seen).observe(document, { childList: true, subtree: true });
})();`;

interface Watch {
  answerAt: number | null;
  rowsAt: number | null;
  longTasks: [number, number][];
}

const watch = (page: Page) => page.evaluate(() => (window as unknown as { __listBench: Watch }).__listBench);

async function waitQuiet(page: Page): Promise<Watch> {
  for (;;) {
    const w = await watch(page);
    const lastEnd = Math.max(0, ...w.longTasks.map(([, end]) => end));
    const now = await page.evaluate(() => performance.now());
    if (w.rowsAt !== null && now - Math.max(lastEnd, w.rowsAt) >= QUIET_MS) return w;
    await page.waitForTimeout(100);
  }
}

/** One load of the stock page with `n` rows: ms from the answer to usable, and the page left open. */
async function loadOnce(n: number, rows: unknown[]): Promise<{ ms: number; page: Page }> {
  const page = await shared.browser.context.newPage();
  await stubService(page, {
    ...frameAnswers(),
    "GET /tenant": agencyContext(),
    "GET /inventory/warehouses": [
      { id: "w-1", code: "1", name: "انبار مرکزی", isActive: true, isDefault: true },
      { id: "w-2", code: "2", name: "انبار فروشگاه", isActive: true, isDefault: false },
    ],
    "GET /inventory/balances": rows,
  });
  await storeSession(page, shared.site.url, "t-safar-1");
  await page.addInitScript(WATCH);
  await page.goto(`${shared.site.url}/inventory/stock/`);
  await page.getByRole("heading", { name: "موجودی انبار" }).waitFor({ timeout: FIRST_LOAD_MS });
  const w = await waitQuiet(page);
  expect(w.answerAt).not.toBeNull();
  // Usable: the rows painted and the last long task after the answer over.
  const lastEnd = Math.max(0, ...w.longTasks.filter(([start]) => start >= w.answerAt! - 1).map(([, end]) => end));
  const ms = Math.max(w.rowsAt!, lastEnd) - w.answerAt!;
  const drawn = await page.locator("tbody tr[data-index]").count();
  expect(drawn).toBeGreaterThan(0);
  expect(drawn).toBeLessThan(n === 1000 ? 1001 : 200);
  return { ms, page };
}

/**
 * Scrolls the list's box as a user does: 100 wheel steps of 1,200 px, then
 * the scroll bar dragged to the end; the long tasks during it.
 */
async function scrollThrough(page: Page): Promise<{ steps: number; longTasks: number; worstMs: number }> {
  const box = page.locator("tbody tr[data-index]").first().locator("xpath=ancestor::div[1]");
  const rect = (await box.boundingBox())!;
  await page.mouse.move(rect.x + rect.width / 2, rect.y + rect.height / 2);
  const from = await page.evaluate(() => performance.now());
  const steps = 100;
  for (let i = 0; i < steps; i++) {
    await page.mouse.wheel(0, 1200);
    await page.waitForTimeout(16);
  }
  await box.evaluate((el) => el.scrollTo({ top: el.scrollHeight }));
  await page.waitForTimeout(500);
  const w = await watch(page);
  const during = w.longTasks.filter(([start]) => start >= from);
  expect(await page.locator("tbody tr[data-index]").last().textContent()).toContain("کالای نمونه شماره");
  return { steps, longTasks: during.length, worstMs: Math.max(0, ...during.map(([s, e]) => e - s)) };
}

const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

describe("long list in Chromium", () => {
  it("stock balances: 1,000 against 50,000 rows", async () => {
    const small = balances(1_000);
    const large = balances(50_000);
    const times: Record<number, number[]> = { 1000: [], 50000: [] };
    let scrolled: Awaited<ReturnType<typeof scrollThrough>> | null = null;
    // One unmeasured load first: the export's scripts into the cache.
    await (await loadOnce(1_000, small)).page.close();
    for (let run = 0; run < RUNS; run++) {
      // Taken in turns, so a busy moment of the machine falls on both alike.
      for (const [n, rows] of [
        [1_000, small],
        [50_000, large],
      ] as const) {
        const { ms, page } = await loadOnce(n, rows);
        times[n].push(ms);
        if (n === 50_000 && scrolled === null) scrolled = await scrollThrough(page);
        await page.close();
      }
    }
    const [a, b] = [median(times[1000]), median(times[50000])];
    console.log(
      [
        `stock balances in Chromium ${shared.browser.context.browser()?.version() ?? ""}, answer to first screen painted and main thread quiet, ${RUNS} runs each:`,
        `  1,000 rows: median ${a.toFixed(0)} ms (runs ${times[1000].map((x) => x.toFixed(0)).join(", ")})`,
        `  50,000 rows: median ${b.toFixed(0)} ms (runs ${times[50000].map((x) => x.toFixed(0)).join(", ")})`,
        `  ratio 50,000 / 1,000: ${(b / a).toFixed(2)} (goal ≤ 2)`,
        `  scrolling 50,000 rows (${scrolled!.steps} wheel steps of 1,200 px, then to the end): ${scrolled!.longTasks} long tasks, the longest ${scrolled!.worstMs.toFixed(0)} ms`,
      ].join("\n"),
    );
  });
});
