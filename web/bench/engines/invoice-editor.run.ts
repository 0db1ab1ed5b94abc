// The invoice editor in Chromium: a saved draft of 10 and of 300 lines from
// a stubbed service, one quantity edited key by key; from each keystroke to
// the next frame painted, and from each preview answer to the frame that
// shows its figures.
//   cd web && npm run build   (once)
//   cd web && npx vitest run -c bench/engines/vitest.config.mts bench/engines/invoice-editor.run.ts
// Prints the medians of each size and their ratio (goal: 300 lines within 1.5× of 10).
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { agencyContext } from "@/test/fixtures/answers";
import { invoice, invoiceLine } from "@/test/fixtures/invoices";
import { stubService, useSiteAndBrowser, type ServiceCall } from "@/e2e/browser";
import { FIRST_LOAD_MS, frameAnswers, storeSession } from "@/e2e/steps";

const shared = useSiteAndBrowser();
const RUNS = Number(process.env.INVOICE_BENCH_RUNS ?? 2);
const KEYS = Number(process.env.INVOICE_BENCH_KEYS ?? 12);
/** Time left after each key for its preview to be asked and drawn. */
const SETTLE_MS = 700;

const item = (i: number) => ({ id: `it-${i}`, code: `K${i}`, name: `کالای ${i}`, baseUnitId: "u-1", tracking: "none", hasExpiry: false, taxId: null });

function draft(lines: number) {
  return invoice({
    status: "draft",
    lines: Array.from({ length: lines }, (_v, i) =>
      invoiceLine({ id: `l-${i}`, row: i + 1, item: item(i), description: "", qty: String((i % 5) + 1), unitPrice: String(10_000 + i), lineTotal: "0" }),
    ),
  });
}

type DraftBody = { lines: { qty: string; unitPrice: string | null }[] };
function priced(body: DraftBody) {
  const lines = body.lines.map((l) => {
    const price = BigInt(l.unitPrice ?? "10000");
    const qty = BigInt(Math.round(Number(l.qty ?? "0")));
    return { unitPrice: price.toString(), taxAmount: ((price * qty) / 10n).toString(), lineTotal: ((price * qty * 11n) / 10n).toString() };
  });
  const total = lines.reduce((s, l) => s + BigInt(l.lineTotal), 0n).toString();
  return { lines, subtotal: total, lineDiscount: "0", taxTotal: "0", chargesTotal: "0", rounding: "0", total };
}

/**
 * Times every keystroke (taken as it is dispatched, before the page's own
 * handlers) to the frame after it, and every preview answer (its body read)
 * to the frame after the page's next change of the document.
 */
const WATCH = `(() => {
  const w = { keys: [], answers: [] };
  window.__invoiceBench = w;
  const afterPaint = (f) => requestAnimationFrame(() => setTimeout(f, 0));
  document.addEventListener("keydown", () => {
    const t0 = performance.now();
    afterPaint(() => w.keys.push(performance.now() - t0));
  }, true);
  const fetch0 = window.fetch;
  window.fetch = async (...args) => {
    const answer = await fetch0(...args);
    const url = String(args[0] && args[0].url ? args[0].url : args[0]);
    if (url.includes("/invoices/preview")) {
      await answer.clone().arrayBuffer();
      const t0 = performance.now();
      const seen = new MutationObserver(() => {
        seen.disconnect();
        afterPaint(() => w.answers.push(performance.now() - t0));
      });
      seen.observe(document.body, { childList: true, subtree: true, characterData: true });
    }
    return answer;
  };
})();`;

interface Watch {
  keys: number[];
  answers: number[];
}
const watch = (page: Page) => page.evaluate(() => (window as unknown as { __invoiceBench: Watch }).__invoiceBench);

async function measure(lines: number): Promise<{ keys: number[]; answers: number[] }> {
  const page = await shared.browser.context.newPage();
  const service = await stubService(page, {
    ...frameAnswers(),
    "GET /tenant": agencyContext(),
    "GET /invoices/inv-1": draft(lines),
    "GET /units": [{ id: "u-1", name: "عدد" }],
    "GET /inventory/warehouses": [],
    "GET /items": { items: [], total: 0 },
    "GET /treasury/cashboxes": [],
    "GET /treasury/banks": [],
    "GET /treasury/pos": [],
    "GET /crm/invoices/inv-1/credits": [],
    "POST /invoices/preview": ({ body }: ServiceCall) => ({ body: priced(body as DraftBody) }),
  });
  await storeSession(page, shared.site.url, "t-safar-1");
  await page.addInitScript(WATCH);
  await page.goto(`${shared.site.url}/invoice/?id=inv-1`);
  const rows = page.locator("tr[data-row]");
  await rows.first().waitFor({ timeout: FIRST_LOAD_MS });
  // The first preview drawn: the first line shows its total.
  await expect.poll(() => rows.first().locator("[data-cell=total]").textContent(), { timeout: FIRST_LOAD_MS }).not.toBe("—");
  await page.waitForTimeout(SETTLE_MS);
  // A line in the first screen, the same for both sizes.
  const qty = rows.nth(5).getByLabel("مقدار");
  await qty.click();
  await qty.press("End");
  await page.waitForTimeout(SETTLE_MS);
  const before = await watch(page);
  const [keys0, answers0] = [before.keys.length, before.answers.length];
  for (let k = 0; k < KEYS; k++) {
    await page.keyboard.press(k % 2 === 0 ? "7" : "Backspace");
    await page.waitForTimeout(SETTLE_MS);
  }
  const w = await watch(page);
  const asked = service.calls.filter((c) => c.method === "POST" && c.path === "/invoices/preview");
  expect((asked.at(-1)!.body as DraftBody).lines).toHaveLength(lines);
  await page.close();
  return { keys: w.keys.slice(keys0), answers: w.answers.slice(answers0) };
}

const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

describe("invoice editor in Chromium", () => {
  it("a keystroke and a preview answer: 10 against 300 lines", async () => {
    const keys: Record<number, number[]> = { 10: [], 300: [] };
    const answers: Record<number, number[]> = { 10: [], 300: [] };
    // One unmeasured load first: the export's scripts into the cache.
    await measure(10);
    for (let run = 0; run < RUNS; run++) {
      for (const n of [10, 300]) {
        const m = await measure(n);
        keys[n].push(...m.keys);
        answers[n].push(...m.answers);
      }
    }
    const [k10, k300] = [median(keys[10]), median(keys[300])];
    const [a10, a300] = [median(answers[10]), median(answers[300])];
    console.log(
      [
        `invoice editor in Chromium ${shared.browser.context.browser()?.version() ?? ""}, a quantity edited key by key, ${RUNS} loads × ${KEYS} keys each:`,
        `  keystroke to painted: 10 lines median ${k10.toFixed(1)} ms, 300 lines median ${k300.toFixed(1)} ms, ratio ${(k300 / k10).toFixed(2)} (goal ≤ 1.5)`,
        `  preview answer to painted: 10 lines median ${a10.toFixed(1)} ms, 300 lines median ${a300.toFixed(1)} ms, ratio ${(a300 / a10).toFixed(2)}`,
      ].join("\n"),
    );
  });
});
