// Prints, per exported page, the JavaScript a browser loads before the page
// runs (the page's module scripts, gzip), against the first-load goals, and
// the root layout's share (what every page loads). Reads the static export in
// web/out, so it runs after `next build`. The goals reached are held: the
// root's share or the login page over its goal fails the build, and so does
// any page over the ceiling; the other page goals are still only reported
// (many logged-in pages are not within them yet).
import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import { dirname, join, relative, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const web = join(dirname(fileURLToPath(import.meta.url)), "..");
const out = process.argv[2] ?? join(web, "out");

/**
 * First-load goals in bytes (gzip): what every page loads (the root layout's
 * share, React and Next's runtime among it), the login page (the one every
 * start waits for) and any other page.
 */
export const ROOT_BUDGET = 110 * 1024;
export const BUDGET = { default: 180 * 1024, "/login": 120 * 1024 };
/** No page may load more than this (gzip): the build fails above it. */
export const CEILING = 215 * 1024;
/** The pages whose goal fails the build (the others are reported). */
const HELD = new Set(["/login"]);

const gzipCache = new Map();
function gzipSize(file) {
  let size = gzipCache.get(file);
  if (size === undefined) {
    size = gzipSync(readFileSync(file), { level: 9 }).length;
    gzipCache.set(file, size);
  }
  return size;
}

function pages(dir) {
  const found = [];
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    if (name === "_next") continue;
    if (statSync(path).isDirectory()) found.push(...pages(path));
    else if (name === "index.html" || name === "404.html") found.push(path);
  }
  return found;
}

function route(file) {
  const rel = relative(out, file).split(sep).join("/");
  if (rel === "404.html") return "/404";
  return "/" + rel.replace(/(^|\/)index\.html$/, "");
}

/** Module scripts of one page: every <script src> but the old-browser polyfills. */
function scripts(html) {
  const srcs = [];
  for (const m of html.matchAll(/<script\b([^>]*)>/g)) {
    const attrs = m[1];
    if (/\bnoModule\b/i.test(attrs)) continue;
    const src = /\bsrc="([^"]+)"/.exec(attrs)?.[1];
    if (src && src.startsWith("/_next/")) srcs.push(src.split("?")[0]);
  }
  return [...new Set(srcs)];
}

if (!existsSync(join(out, "index.html"))) {
  console.error(`bundle-sizes: ${out}/index.html is missing; did next build run?`);
  process.exit(1);
}

const byName = new Map();
for (const file of pages(out)) {
  const name = (route(file) || "/").replace(/(.)\/$/, "$1");
  // 404.html and 404/index.html are the same page.
  if (!byName.has(name)) byName.set(name, file);
}
const rows = [...byName]
  .map(([name, file]) => {
    const srcs = scripts(readFileSync(file, "utf8"));
    const bytes = srcs.reduce((sum, src) => sum + gzipSize(join(out, src)), 0);
    return { name, srcs, bytes, budget: BUDGET[name] ?? BUDGET.default };
  })
  .sort((a, b) => a.name.localeCompare(b.name));

// The root layout's share: the scripts every page loads.
const everywhere = rows.slice(1).reduce((common, r) => common.filter((src) => r.srcs.includes(src)), rows[0].srcs);
const rootBytes = everywhere.reduce((sum, src) => sum + gzipSize(join(out, src)), 0);

const kb = (n) => (n / 1024).toFixed(1).padStart(6) + " kB";
const width = Math.max(...rows.map((r) => r.name.length), 5);
console.log(`\nFirst-load JavaScript per page (gzip)\n${"page".padEnd(width)}  ${"size".padStart(9)}  ${"budget".padStart(9)}`);
let over = 0;
let failed = 0;
for (const r of rows) {
  const mark = r.bytes > r.budget ? "  OVER" : "";
  if (mark) over++;
  const ceiling = r.bytes > CEILING ? `  OVER THE CEILING (${kb(CEILING).trim()})` : "";
  if ((mark && HELD.has(r.name)) || ceiling) failed++;
  console.log(`${r.name.padEnd(width)}  ${kb(r.bytes)}  ${kb(r.budget)}${mark}${ceiling}`);
}
const sizes = rows.map((r) => r.bytes).sort((a, b) => a - b);
const largest = rows.reduce((a, b) => (b.bytes > a.bytes ? b : a));
const rootOver = rootBytes > ROOT_BUDGET;
console.log(`\nroot layout's share (every page)  ${kb(rootBytes)}  goal ${kb(ROOT_BUDGET)}${rootOver ? "  OVER" : ""}`);
console.log(`median page ${kb(sizes[Math.floor(sizes.length / 2)]).trim()}, largest ${largest.name} ${kb(largest.bytes).trim()}`);
console.log(over === 0 ? "All pages within budget.\n" : `${over} page(s) over budget.\n`);
if (failed > 0 || rootOver) {
  console.error("bundle-sizes: the root layout's share, a held page or a page over the ceiling is over its goal.");
  process.exit(1);
}
