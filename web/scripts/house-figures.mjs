// Figures of the house, read from the source: where writes are spelled out,
// which forms are described, which functions have grown long, which pages
// draw by hand what the kit has. `node scripts/house-figures.mjs` prints them;
// `--list <name>` prints the places behind one figure. The house test
// (`scripts/house.test.ts`) holds the ones that must stay at zero.
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join, relative, dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import ts from "typescript";

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const SKIP_DIRS = new Set(["node_modules", ".next", "out", "e2e", "bench", "test", "scripts", "public"]);
/** The kit draws what pages draw from; its own pieces are not counted. */
const KIT = /^frame\/(ui|inputs)\//;

function walk(dir, out = []) {
  for (const name of readdirSync(dir)) {
    if (SKIP_DIRS.has(name) && dir === ROOT) continue;
    const path = join(dir, name);
    if (statSync(path).isDirectory()) {
      if (name === "node_modules" || name === "fixtures" || name === "__fixtures__") continue;
      walk(path, out);
    } else if (/\.(ts|tsx)$/.test(name) && !/\.(test|spec|bench)\.tsx?$/.test(name) && !name.endsWith(".d.ts")) {
      out.push(relative(ROOT, path));
    }
  }
  return out;
}

/** A module that holds a resource's types, keys, reads and writes. */
export const isResourceModule = (file) => /(^|\/)(queries|model|schemas|types|api)\.ts$/.test(file);
/** A component module: a page, a dialog, a piece drawn on screen. */
export const isComponent = (file) => file.endsWith(".tsx") && !KIT.test(file);

/** A write spelled out: its method, or the path of a request a settlement sends. */
const WRITE = /method:\s*["'`](POST|PUT|PATCH|DELETE)["'`]|\bpath:\s*["'`]\//g;
/**
 * A request's address handed to a piece: a `path` prop (`path={…}`,
 * `path="/…"`) or a `path: (x) => …` option. A piece takes the write its
 * resource names instead.
 */
const PATH_PROP = /\spath=[{"]|\bpath:\s*\(/g;
/** A method written out as a word, anywhere in a component, the kit's own pieces too. */
const METHOD = /["'`](POST|PUT|PATCH|DELETE)["'`]/g;
/** A request sent from a component: reads and downloads are named in the resource's module too. */
const REQUEST = /\b(apiRead|apiRequest|apiBlob|apiFetch|downloadAuthenticated)\(/g;

function importsOf(file, text) {
  const found = [];
  const re = /(?:import|export)\s+(?:type\s+)?(?:[^'";]*?\sfrom\s+)?["']([^"']+)["']|import\(\s*["']([^"']+)["']\s*\)/g;
  for (const m of text.matchAll(re)) {
    const spec = m[1] ?? m[2];
    let base;
    if (spec.startsWith("@/")) base = join(ROOT, spec.slice(2));
    else if (spec.startsWith(".")) base = resolve(ROOT, dirname(file), spec);
    else continue;
    for (const ext of [".tsx", ".ts", "/index.tsx", "/index.ts"]) {
      try {
        if (statSync(base + ext).isFile()) {
          found.push(relative(ROOT, base + ext));
          break;
        }
      } catch {
        /* not this one */
      }
    }
  }
  return found;
}

function longFunctions(file, text, min) {
  const src = ts.createSourceFile(file, text, ts.ScriptTarget.Latest, true, file.endsWith("x") ? ts.ScriptKind.TSX : ts.ScriptKind.TS);
  const out = [];
  const visit = (node) => {
    if (ts.isFunctionDeclaration(node) || ts.isArrowFunction(node) || ts.isFunctionExpression(node) || ts.isMethodDeclaration(node)) {
      const start = src.getLineAndCharacterOfPosition(node.getStart(src)).line;
      const end = src.getLineAndCharacterOfPosition(node.getEnd()).line;
      const lines = end - start + 1;
      if (lines >= min) {
        let name = node.name?.getText(src);
        if (!name && ts.isVariableDeclaration(node.parent)) name = node.parent.name.getText(src);
        if (!name && ts.isCallExpression(node.parent) && ts.isVariableDeclaration(node.parent.parent)) name = node.parent.parent.name.getText(src);
        out.push({ file, name: name ?? "(anonymous)", lines, line: start + 1 });
      }
    }
    ts.forEachChild(node, visit);
  };
  visit(src);
  return out;
}

export function houseFigures() {
  const files = walk(ROOT);
  const texts = new Map(files.map((f) => [f, readFileSync(join(ROOT, f), "utf8")]));
  const f = {
    resourceImportsComponent: [],
    writesInComponents: [],
    requestsInComponents: [],
    bareInvalidateInComponents: [],
    formDialogs: [],
    describedForms: [],
    longFunctions: [],
    rawCheckboxes: [],
    handTheads: [],
    handLoading: [],
    longComponentFiles: [],
  };
  for (const [file, text] of texts) {
    if (isResourceModule(file)) {
      for (const dep of importsOf(file, text)) if (dep.endsWith(".tsx")) f.resourceImportsComponent.push(`${file} → ${dep}`);
    }
    if (file.endsWith(".tsx")) {
      // The kit's pieces send no request of their own either: a method in one counts.
      const written = new Set();
      for (const re of isComponent(file) ? [WRITE, PATH_PROP, METHOD] : [METHOD]) {
        for (const m of text.matchAll(re)) written.add(`${file}:${text.slice(0, m.index).split("\n").length}`);
      }
      f.writesInComponents.push(...written);
    }
    if (isComponent(file)) {
      // Staleness is the named write's own: neither a bare invalidation nor `invalidateAfterWrite` in a component.
      for (const m of text.matchAll(REQUEST)) f.requestsInComponents.push(`${file}:${text.slice(0, m.index).split("\n").length}`);
      for (const m of text.matchAll(/\.invalidateQueries\(|\binvalidateAfterWrite\(/g))
        f.bareInvalidateInComponents.push(`${file}:${text.slice(0, m.index).split("\n").length}`);
      for (const m of text.matchAll(/<(FormDialog|SettleFormDialog)\b([\s\S]*?)>/g)) {
        // the opening tag ends at the first ">" not inside braces
        const open = openingTag(text, m.index);
        const where = `${file}:${text.slice(0, m.index).split("\n").length}`;
        f.formDialogs.push(where);
        if (/\sfields=\{/.test(open)) f.describedForms.push(where);
      }
      for (const m of text.matchAll(/<input\b[^>]*type=["']checkbox["']/g)) f.rawCheckboxes.push(`${file}:${text.slice(0, m.index).split("\n").length}`);
      for (const m of text.matchAll(/<thead\b/g)) f.handTheads.push(`${file}:${text.slice(0, m.index).split("\n").length}`);
      const lines = text.split("\n").length - (text.endsWith("\n") ? 1 : 0);
      if (lines > 400) f.longComponentFiles.push({ file, lines });
      for (const m of text.matchAll(/\.(isLoading|isError)\b|\.isPending\s*\?|\.isPending\s*&&/g))
        f.handLoading.push(`${file}:${text.slice(0, m.index).split("\n").length}`);
    }
    if (!KIT.test(file)) f.longFunctions.push(...longFunctions(file, text, 150));
  }
  return f;
}

/** The text of the JSX opening tag starting at `at`, braces balanced. */
function openingTag(text, at) {
  let depth = 0;
  for (let i = at; i < text.length; i++) {
    const c = text[i];
    if (c === "{") depth++;
    else if (c === "}") depth--;
    else if (c === ">" && depth === 0 && text[i - 1] !== "=") return text.slice(at, i + 1);
  }
  return text.slice(at);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const f = houseFigures();
  const list = process.argv.indexOf("--list");
  if (list > 0) {
    const name = process.argv[list + 1];
    const items = f[name];
    for (const i of items) console.log(typeof i === "string" ? i : i.line ? `${i.file}:${i.line} ${i.name} ${i.lines}` : `${i.file} ${i.lines}`);
  } else {
    for (const [k, v] of Object.entries(f)) console.log(`${k}: ${v.length}`);
    console.log(`described share: ${((100 * f.describedForms.length) / f.formDialogs.length).toFixed(1)}%`);
  }
}
