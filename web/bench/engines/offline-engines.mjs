// The offline store in the real engines: applyPull of 20,000 items + 2,000
// persons + 20,000 stock rows into the page's own IndexedDB, and the barcode
// lookup, in Chromium (headless, through Playwright) and in WebKitGTK (the
// engine library the shell's window uses, driven through its MiniBrowser
// under Xvfb, with a persistent data directory of its own):
//   cd web && node bench/engines/offline-engines.mjs [runs] [--chromium|--webkit]
// With --page DIR it only writes the bundled page (index.html + bench.js) to
// DIR; opened in any engine, the page runs by itself and shows its figures as
// JSON in document.title, and posts them to /report (or to --report URL).
// bench/offline-webkit packs that page into the program itself, to measure in
// the shell's own web view.
// Goals: pull under 1 s, lookup under 0.2 ms.
import { spawn } from "node:child_process";
import { createServer } from "node:http";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "esbuild";

const here = dirname(fileURLToPath(import.meta.url));
const web = join(here, "..", "..");
const args = process.argv.slice(2);
const pageDir = args.includes("--page") ? args[args.indexOf("--page") + 1] : null;
const runs = Number(args.find((a) => /^\d+$/.test(a)) ?? 5);
/** Where the self-running page posts its figures: its own /report, or --report URL. */
const reportUrl = args.includes("--report") ? args[args.indexOf("--report") + 1] : "/report";
const LOOKUPS = 2000;
const PULL_GOAL_MS = 1000;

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
const autorun =
  `<script>addEventListener("load",()=>offlineBench.run(${runs},${LOOKUPS}).then(f=>({figures:f,engine:navigator.userAgent}),e=>({error:String(e)}))` +
  `.then(r=>{document.title=JSON.stringify(r);fetch(${JSON.stringify(reportUrl)},{method:"POST",mode:"no-cors",body:JSON.stringify(r)}).catch(()=>{})}))</script>`;
const html = (auto) => `<!doctype html><meta charset="utf-8"><title>offline bench</title><script src="/bench.js"></script>${auto ? autorun : ""}`;

if (pageDir) {
  mkdirSync(pageDir, { recursive: true });
  writeFileSync(join(pageDir, "index.html"), html(true));
  writeFileSync(join(pageDir, "bench.js"), script);
  console.log(`offline bench page written to ${pageDir}`);
  process.exit(0);
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function print(engine, figures) {
  console.log(`${engine}: applyPull 20,000 items + 2,000 persons + 20,000 stock rows, ${runs} runs`);
  console.log(
    `  pull: median ${median(figures.pullMs).toFixed(0)} ms (runs ${figures.pullMs.map((x) => x.toFixed(0)).join(", ")}), goal ${PULL_GOAL_MS} ms, ratio ${(median(figures.pullMs) / PULL_GOAL_MS).toFixed(2)}`,
  );
  console.log(
    `  barcode lookup: ${figures.lookupMs.toFixed(3)} ms per hit (first after opening ${figures.lookupColdMs.toFixed(1)} ms), ${figures.missMs.toFixed(3)} ms per miss; goal 0.2 ms, ratio ${(figures.lookupMs / 0.2).toFixed(2)}`,
  );
}

async function chromiumRun() {
  const { chromium } = await import("playwright-core");
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM_PATH || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu"],
  });
  const page = await (await browser.newContext()).newPage();
  page.on("pageerror", (e) => console.error("page error:", e.message));
  await page.route("http://bench.local/**", (route) => {
    const url = new URL(route.request().url());
    if (url.pathname === "/bench.js") return route.fulfill({ contentType: "text/javascript", body: script });
    return route.fulfill({ contentType: "text/html", body: html(false) });
  });
  await page.goto("http://bench.local/");
  const figures = await page.evaluate(([r, l]) => window.offlineBench.run(r, l), [runs, LOOKUPS]);
  const version = browser.version();
  await browser.close();
  print(`Chromium ${version}`, figures);
}

const MINIBROWSER = process.env.MINIBROWSER_PATH || "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

async function webkitRun() {
  let done;
  const report = new Promise((resolve) => (done = resolve));
  const server = createServer((req, res) => {
    if (req.method === "POST" && req.url === "/report") {
      let body = "";
      req.on("data", (c) => (body += c));
      req.on("end", () => (res.end(), done(JSON.parse(body))));
      return;
    }
    const js = req.url === "/bench.js";
    res.writeHead(200, { "content-type": js ? "text/javascript" : "text/html; charset=utf-8" });
    res.end(js ? script : html(true));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const home = mkdtempSync(join(tmpdir(), "kelvaro-webkit-bench-"));
  const child = spawn("xvfb-run", ["-a", MINIBROWSER, `http://127.0.0.1:${server.address().port}/`], {
    env: { ...process.env, HOME: home, XDG_DATA_HOME: join(home, "data"), XDG_CACHE_HOME: join(home, "cache") },
    stdio: "ignore",
    detached: true,
  });
  const timeout = setTimeout(() => done({ error: "no report within 10 minutes" }), 600_000);
  const result = await report;
  clearTimeout(timeout);
  try {
    process.kill(-child.pid, "SIGTERM");
  } catch {
    // already gone
  }
  server.close();
  rmSync(home, { recursive: true, force: true });
  if (result.error) throw new Error(`WebKitGTK: ${result.error}`);
  print(`WebKitGTK (${/AppleWebKit\/[\d.]+/.exec(result.engine)?.[0] ?? result.engine})`, result.figures);
}

if (!args.includes("--webkit")) await chromiumRun();
if (!args.includes("--chromium")) await webkitRun();
