// Writes frame/ui/classGroups.generated.ts: the class groups `cn` merges by,
// cut down to the class names this program's source can hold.
//
// Tailwind only draws a class written whole in a file its `content` globs
// list, so `cn` never meets another one. This script reads the same files,
// takes every candidate class name from them (Tailwind's own extractor and,
// more broadly, every run of characters between whitespace and quotes),
// classifies each through tailwind-merge's full default configuration and
// writes, per class group met, the class names found in it, with the
// conflict tables cut down to those groups. `cn` then merges with that small
// table and gives the same string the full configuration gives, without
// shipping the full configuration.
//
//   node scripts/gen-class-groups.mjs           write the file
//   node scripts/gen-class-groups.mjs --check   exit 1 when the committed file is stale
import { existsSync, readFileSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join, relative, sep } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { getDefaultConfig } from "tailwind-merge";
import { createClassGroupUtils, createParseClassName } from "tailwind-merge/unstable-do-not-import";

const require = createRequire(import.meta.url);
const web = join(dirname(fileURLToPath(import.meta.url)), "..");
const target = join(web, "frame", "ui", "classGroups.generated.ts");

/**
 * The content globs of web/tailwind.config.ts: its `content` list, which
 * holds only string literals (anything else there stops the script).
 */
export function contentGlobs() {
  const text = readFileSync(join(web, "tailwind.config.ts"), "utf8");
  const list = /\bcontent:\s*\[([^\]]*)\]/.exec(text)?.[1];
  const strings = /\s*("(?:[^"\\]|\\.)*")\s*,?/gy;
  const globs = [];
  let m;
  while (list !== undefined && strings.lastIndex < list.length && (m = strings.exec(list))) globs.push(JSON.parse(m[1]));
  if (list === undefined || globs.length === 0 || strings.lastIndex < list.trimEnd().length) {
    throw new Error("gen-class-groups: tailwind.config.ts `content` is not a plain list of globs");
  }
  return globs;
}

/** Turns one glob (`*`, `**` and `{a,b}`) into a matcher for paths relative to web/. */
function globMatcher(glob) {
  const pattern = glob.replace(/^\.\//, "");
  let re = "";
  for (let i = 0; i < pattern.length; i++) {
    const c = pattern[i];
    if (c === "*" && pattern[i + 1] === "*") {
      // `**/` is any number of folders, none included.
      if (pattern[i + 2] === "/") {
        re += "(?:[^/]+/)*";
        i += 2;
      } else {
        re += ".*";
        i += 1;
      }
    } else if (c === "*") re += "[^/]*";
    else if (c === "?") re += "[^/]";
    else if (c === "{") {
      const end = pattern.indexOf("}", i);
      if (end < 0 || /[*?{[]/.test(pattern.slice(i + 1, end))) throw new Error(`gen-class-groups: unsupported glob ${glob}`);
      re += "(?:" + pattern.slice(i + 1, end).split(",").map((s) => s.replace(/[.+^$()|[\]\\]/g, "\\$&")).join("|") + ")";
      i = end;
    } else if ("[]!()+@".includes(c)) throw new Error(`gen-class-groups: unsupported glob ${glob}`);
    else re += c.replace(/[.^$|\\]/g, "\\$&");
  }
  const base = pattern.slice(0, pattern.search(/[*?{]|$/)).replace(/[^/]*$/, "");
  const matcher = new RegExp(`^${re}$`);
  return { base, test: (rel) => matcher.test(rel) };
}

function walk(dir, found) {
  if (!existsSync(dir)) return;
  for (const name of readdirSync(dir)) {
    if (name === "node_modules") continue;
    const path = join(dir, name);
    if (statSync(path).isDirectory()) walk(path, found);
    else found.push(path);
  }
}

/** The files Tailwind scans (those a glob lists and no `!` glob leaves out), sorted. */
export function contentFiles() {
  const globs = contentGlobs();
  const skipped = globs.filter((g) => g.startsWith("!")).map((g) => globMatcher(g.slice(1)).test);
  const files = new Set();
  for (const glob of globs.filter((g) => !g.startsWith("!"))) {
    const { base, test } = globMatcher(glob);
    const found = [];
    walk(join(web, base), found);
    for (const file of found) {
      const rel = relative(web, file).split(sep).join("/");
      if (test(rel) && !skipped.some((skip) => skip(rel))) files.add(file);
    }
  }
  return [...files].sort();
}

let extractor;
/** Tailwind's own candidate extractor (the one its `content` scan runs), without prefix, `:` between variants. */
function tailwindCandidates(text) {
  if (!extractor) {
    const { defaultExtractor } = require("tailwindcss/lib/lib/defaultExtractor");
    extractor = defaultExtractor({ tailwindConfig: { separator: ":", prefix: "" } });
  }
  return extractor(text);
}

/**
 * Every candidate class name in these texts (by default, the files Tailwind
 * scans), sorted: what Tailwind's extractor finds, and every run of
 * characters between whitespace, quotes and backticks (a class name written
 * in a string literal is one of those). No candidate of Tailwind's holds
 * whitespace, so the extractor runs once per distinct whitespace-separated
 * piece and finds what it finds in the whole text.
 */
export function scanClassTokens(texts = contentFiles().map((file) => readFileSync(file, "utf8"))) {
  const pieces = new Set();
  for (const text of texts) for (const piece of text.split(/\s+/)) if (piece) pieces.add(piece);
  const tokens = new Set();
  for (const piece of pieces) {
    for (const t of tailwindCandidates(piece)) tokens.add(t);
    for (const t of piece.split(/["'`]+/)) if (t) tokens.add(t);
  }
  return [...tokens].sort();
}

/**
 * The class-group tables for these class names, under tailwind-merge's full
 * default configuration: for every base class name a merge looks up (the
 * name without its variants and `!`, with and without a `/` postfix), its
 * group; the conflict tables and the order-sensitive variants cut down to
 * the groups and variants met.
 */
export function classGroupTables(tokens) {
  const full = getDefaultConfig();
  const parse = createParseClassName(full);
  const { getClassGroupId } = createClassGroupUtils(full);
  const groups = new Map();
  const modifiers = new Set();
  for (const token of tokens) {
    const parsed = parse(token);
    for (const m of parsed.modifiers) modifiers.add(m);
    const base = parsed.baseClassName;
    const looked = [base];
    if (parsed.maybePostfixModifierPosition) looked.push(base.slice(0, parsed.maybePostfixModifierPosition));
    for (const name of looked) {
      // Arbitrary properties (`[mask-type:alpha]`) take their group from the
      // name itself, not from the table.
      if (name.startsWith("[") && name.endsWith("]")) continue;
      const group = getClassGroupId(name);
      if (!group) continue;
      // A leading `-` (a negative value) is skipped by the lookup.
      const parts = name.split("-");
      const key = parts[0] === "" && parts.length > 1 ? parts.slice(1).join("-") : name;
      if (key === "" || /\s/.test(key)) throw new Error(`gen-class-groups: cannot table ${JSON.stringify(name)}`);
      if (!groups.has(group)) groups.set(group, new Set());
      groups.get(group).add(key);
    }
  }
  const used = (g) => groups.has(g) || g.startsWith("arbitrary..");
  const cut = (table) => {
    const out = {};
    for (const g of Object.keys(table).sort()) {
      if (!groups.has(g)) continue;
      const list = table[g].filter(used);
      if (list.length > 0) out[g] = list;
    }
    return out;
  };
  // Per group: the prefix its class names share (up to a `-`), then what follows it in each.
  const classGroups = {};
  for (const g of [...groups.keys()].sort()) {
    const names = [...groups.get(g)].sort();
    let prefix = names[0];
    for (const name of names) while (!name.startsWith(prefix)) prefix = prefix.slice(0, -1);
    prefix = prefix.slice(0, prefix.lastIndexOf("-") + 1);
    classGroups[g] = [prefix, ...names.map((name) => name.slice(prefix.length))].join(" ");
  }
  return {
    cacheSize: full.cacheSize,
    classGroups,
    conflictingClassGroups: cut(full.conflictingClassGroups),
    conflictingClassGroupModifiers: cut(full.conflictingClassGroupModifiers ?? {}),
    postfixLookupClassGroups: (full.postfixLookupClassGroups ?? []).filter((g) => groups.has(g)),
    orderSensitiveModifiers: full.orderSensitiveModifiers.filter((m) => modifiers.has(m)),
  };
}

export function renderModule(tables) {
  const json = (v) => JSON.stringify(v);
  const lines = (obj) => Object.entries(obj).map(([k, v]) => `  ${json(k)}: ${json(v)},\n`).join("");
  return (
    "// Generated by scripts/gen-class-groups.mjs from the files Tailwind scans. Do not edit;\n" +
    "// run `node scripts/gen-class-groups.mjs` (npm run build, test and dev run it).\n" +
    "// Per class group, the class names found in it, without a leading `-`: space-separated,\n" +
    "// the first word the prefix they share and each other word what follows it.\n" +
    `export const cacheSize = ${json(tables.cacheSize)};\n\n` +
    "export const classGroups: Record<string, string> = {\n" + lines(tables.classGroups) + "};\n\n" +
    "export const conflictingClassGroups: Record<string, readonly string[]> = {\n" +
    lines(tables.conflictingClassGroups) + "};\n\n" +
    "export const conflictingClassGroupModifiers: Record<string, readonly string[]> = {\n" +
    lines(tables.conflictingClassGroupModifiers) + "};\n\n" +
    `export const postfixLookupClassGroups: readonly string[] = ${json(tables.postfixLookupClassGroups)};\n\n` +
    `export const orderSensitiveModifiers: readonly string[] = ${json(tables.orderSensitiveModifiers)};\n`
  );
}

/** Writes the file (or, with `check`, only compares); returns whether it was up to date. */
export function generate({ check = false, tokens = scanClassTokens() } = {}) {
  const text = renderModule(classGroupTables(tokens));
  const current = existsSync(target) ? readFileSync(target, "utf8") : null;
  if (current === text) return true;
  if (!check) {
    writeFileSync(target, text);
    console.log(`gen-class-groups: wrote ${relative(web, target)}`);
  }
  return false;
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const check = process.argv.includes("--check");
  if (!generate({ check }) && check) {
    console.error("gen-class-groups: frame/ui/classGroups.generated.ts is stale; run `node scripts/gen-class-groups.mjs`.");
    process.exit(1);
  }
}
