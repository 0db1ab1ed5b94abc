// The offline store in the real engines: applyPull of 20,000 items + 2,000
// persons + 20,000 stock rows into the page's own IndexedDB, and the barcode
// lookup, in Chromium (headless, through Playwright):
//   cd web && node bench/engines/offline-engines.mjs [runs]
// With --page DIR it only writes the bundled page (index.html + bench.js) to
// DIR, for running in another engine (the shell's WebKitGTK web view); the
// page then runs by itself and shows its figures as JSON in document.title.
// Goals: pull under 2 s, lookup under 0.2 ms.
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "esbuild";

const here = dirname(fileURLToPath(import.meta.url));
const web = join(here, "..", "..");
const args = process.argv.slice(2);
const pageDir = args.includes("--page") ? args[args.indexOf("--page") + 1] : null;
const runs = Number(args.find((a) => /^\d+$/.test(a)) ?? 5);
const LOOKUPS = 2000;

const bundle = await build({
  entryPoints: [join(here, "offline-page.ts")],
  bundle: true,
  write: false,
  format: "iife",
  target: "es2022",
  minify: true,
  alias: { "@": web },
  define: { "process.env.NODE_ENV": "\"production\"" },
  logLevel: "error",
});
const script = bundle.outputFiles[0].text;
const autorun = `<script>addEventListener("load",()=>offlineBench.run(${runs},${LOOKUPS}).then(f=>{document.title=JSON.stringify(f)},e=>{document.title="error: "+e}))</script>`;
const html = (auto) => `<!doctype html><meta charset="utf-8"><title>offline bench</title><script src="/bench.js"></script>${auto ? autorun : ""}`;

if (pageDir) {
  mkdirSync(pageDir, { recursive: true });
  writeFileSync(join(pageDir, "index.html"), html(true));
  writeFileSync(join(pageDir, "bench.js"), script);
  console.log(`offline bench page written to ${pageDir}`);
  process.exit(0);
}

const { chromium } = await import("playwright-core");
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH || "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-gpu"],
});
const context = await browser.newContext();
const page = await context.newPage();
page.on("pageerror", (e) => console.error("page error:", e.message));
await page.route("http://bench.local/**", (route) => {
  const url = new URL(route.request().url());
  if (url.pathname === "/bench.js") return route.fulfill({ contentType: "text/javascript", body: script });
  return route.fulfill({ contentType: "text/html", body: html(false) });
});
await page.goto("http://bench.local/");
const figures = await page.evaluate(([r, l]) => window.offlineBench.run(r, l), [runs, LOOKUPS]);
await browser.close();

const version = browser.version();
console.log(`Chromium ${version}: applyPull 20,000 items + 2,000 persons + 20,000 stock rows, ${runs} runs`);
console.log(`  pull: median ${median(figures.pullMs).toFixed(0)} ms (runs ${figures.pullMs.map((x) => x.toFixed(0)).join(", ")}), goal 2000 ms, ratio ${(median(figures.pullMs) / 2000).toFixed(2)}`);
console.log(`  barcode lookup: ${figures.lookupMs.toFixed(3)} ms per hit (first after opening ${figures.lookupColdMs.toFixed(1)} ms), ${figures.missMs.toFixed(3)} ms per miss; goal 0.2 ms, ratio ${(figures.lookupMs / 0.2).toFixed(2)}`);
