// The offline store's pull in a real engine (Chromium's own IndexedDB): all
// or nothing, and a reload in the middle of a pull. Needs no built export:
// the store is bundled on the spot and served from a stubbed origin.
import { fileURLToPath } from "node:url";
import { build } from "esbuild";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { launchBrowser, type Browser } from "./browser";

const ORIGIN = "http://offline.test";
const ITEMS = 20_000;

let browser: Browser;
let page: Page;

beforeAll(async () => {
  const bundle = await build({
    entryPoints: [fileURLToPath(new URL("./offline-page.ts", import.meta.url))],
    bundle: true,
    write: false,
    format: "iife",
    target: "es2022",
    alias: { "@": fileURLToPath(new URL("..", import.meta.url)) },
    logLevel: "error",
  });
  const script = bundle.outputFiles[0].text;
  browser = await launchBrowser();
  page = await browser.context.newPage();
  await page.route(`${ORIGIN}/**`, (route) =>
    new URL(route.request().url()).pathname === "/store.js"
      ? route.fulfill({ contentType: "text/javascript", body: script })
      : route.fulfill({ contentType: "text/html", body: '<!doctype html><meta charset="utf-8"><script src="/store.js"></script>' }),
  );
  await page.goto(`${ORIGIN}/`);
});

afterAll(async () => {
  await browser?.close();
});

const inspect = () => page.evaluate(() => window.offlineTest.inspect());
const pull = (tag: string, items: number, broken = false) =>
  page.evaluate(([t, n, b]) => window.offlineTest.pull(t, n, b), [tag, items, broken] as const);

/** One generation's rows, whole: every kind at its full count, and the last item found by its barcode. */
const whole = (tag: string, items: number) => ({
  tags: [tag],
  items,
  persons: items / 10,
  stock: items,
  probe: `item-${items - 1}`,
});

describe("a pull into Chromium's IndexedDB", () => {
  it("is all or nothing: a pull with one bad row leaves the previous pull whole", async () => {
    expect(await pull("old", 1000)).toBe("applied");
    expect(await inspect()).toEqual(whole("old", 1000));

    expect(await pull("bad", ITEMS, true)).toBe("failed: DataError");
    expect(await inspect()).toEqual(whole("old", 1000));

    expect(await pull("new", ITEMS)).toBe("applied");
    expect(await inspect()).toEqual(whole("new", ITEMS));
  });

  it("leaves the old data whole when the page reloads during a pull, and the pull completes after", async () => {
    expect(await pull("before", ITEMS)).toBe("applied");

    const reloaded = page.waitForEvent("load");
    await page.evaluate(([n]) => window.offlineTest.pullThenReload("during", n), [ITEMS] as const).catch(() => undefined);
    await reloaded;
    // All or nothing: the page went away before the commit (the rows of the pull
    // before, all of them) or just after it (the new rows, all of them); never a mix.
    const after = await inspect();
    expect([whole("before", ITEMS), whole("during", ITEMS)]).toContainEqual(after);

    expect(await pull("during", ITEMS)).toBe("applied");
    expect(await inspect()).toEqual(whole("during", ITEMS));
  });
});
