// Moves the static export (web/out) to web-dist at the repository root, the
// directory the shell's build packs into the executable, with the start
// page's decision first in the start page's head (scripts/start-first.mjs).
import { cpSync, existsSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { startDecisionFirst } from "./start-first.mjs";

const web = join(dirname(fileURLToPath(import.meta.url)), "..");
const out = join(web, "out");
const dist = join(web, "..", "web-dist");
if (!existsSync(join(out, "index.html"))) {
  console.error("export-dist: web/out/index.html is missing; did next build run?");
  process.exit(1);
}
const startPage = startDecisionFirst(readFileSync(join(out, "index.html"), "utf8"));
if (startPage === null) {
  console.error('export-dist: web/out/index.html has no <script id="start-page"> in a <head>');
  process.exit(1);
}
rmSync(dist, { recursive: true, force: true });
cpSync(out, dist, { recursive: true });
writeFileSync(join(dist, "index.html"), startPage);
console.log(`export-dist: ${out} -> ${dist}`);
