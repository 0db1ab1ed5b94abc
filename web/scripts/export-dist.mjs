// Moves the static export (web/out) to web-dist at the repository root, the
// directory the shell's build packs into the executable.
import { cpSync, existsSync, rmSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const web = join(dirname(fileURLToPath(import.meta.url)), "..");
const out = join(web, "out");
const dist = join(web, "..", "web-dist");
if (!existsSync(join(out, "index.html"))) {
  console.error("export-dist: web/out/index.html is missing; did next build run?");
  process.exit(1);
}
rmSync(dist, { recursive: true, force: true });
cpSync(out, dist, { recursive: true });
console.log(`export-dist: ${out} -> ${dist}`);
