// Fails when the source writes a colour class that Tailwind draws no rule
// for: `bg-primary` with no `primary` colour in the theme, or a shade the
// palette lacks (`text-gray-450`). Tailwind drops such a class without a
// word, and the text it was meant to colour stands on nothing (white on
// white), so the build and the tests stop here instead.
//
//   node scripts/check-colour-classes.mjs     exit 1 and list them when there are any
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join, relative } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { getDefaultConfig } from "tailwind-merge";
import { createClassGroupUtils, createParseClassName } from "tailwind-merge/unstable-do-not-import";
import { contentFiles, scanClassTokens } from "./gen-class-groups.mjs";

const require = createRequire(import.meta.url);
const web = join(dirname(fileURLToPath(import.meta.url)), "..");

/** The class groups (tailwind-merge's names) whose value is a colour. */
const COLOUR_GROUPS = new Set([
  "bg-color", "text-color", "border-color", "border-color-x", "border-color-y", "border-color-s", "border-color-e",
  "border-color-t", "border-color-r", "border-color-b", "border-color-l", "divide-color", "outline-color",
  "ring-color", "ring-offset-color", "shadow-color", "inset-shadow-color", "inset-ring-color", "caret-color",
  "accent", "fill", "stroke", "decoration-color", "placeholder-color", "gradient-from", "gradient-via", "gradient-to",
]);

/**
 * Words that name a colour when written after a colour utility: Tailwind's
 * own palette and the names themes usually give their colours. Another word
 * (`text-message`, a string that is no class) is not taken for one.
 */
const COLOUR_WORDS = new Set([
  ...Object.keys(require("tailwindcss/colors")),
  "primary", "secondary", "accent", "brand", "surface", "muted", "danger", "success", "warning", "info", "foreground",
  "background", "base", "neutral",
]);

/** The colour classes among `tokens` that the Tailwind configuration `config` draws no rule for, sorted. */
export function undrawnColourClasses(tokens, config) {
  const resolveConfig = require("tailwindcss/resolveConfig");
  const { createContext } = require("tailwindcss/lib/lib/setupContextUtils");
  const context = createContext(resolveConfig(config));
  const merge = getDefaultConfig();
  const parse = createParseClassName(merge);
  const { getClassGroupId } = createClassGroupUtils(merge);
  const candidates = new Set();
  for (const token of tokens) {
    const base = parse(token).baseClassName.replace(/^!|!$/g, "");
    if (base.includes("[")) continue;
    const value = /^[a-z]+(?:-[a-z]+)*?-([a-z]+)(?:-(\d{2,3}|fg))?(?:\/\d{1,3})?$/.exec(base);
    if (!value || !COLOUR_WORDS.has(value[1])) continue;
    const group = getClassGroupId(base.replace(/\/\d{1,3}$/, ""));
    if (group && COLOUR_GROUPS.has(group)) candidates.add(base);
  }
  const list = [...candidates].sort();
  return context
    .getClassOrder(list)
    .filter(([, order]) => order === null)
    .map(([name]) => name);
}

/** The web app's own configuration, as Tailwind loads it. */
export function webConfig() {
  const loadConfig = require("tailwindcss/loadConfig");
  return loadConfig(join(web, "tailwind.config.ts"));
}

/** The files Tailwind scans that draw (tests only assert on classes). */
export function drawingFiles() {
  return contentFiles().filter((file) => !/\.test\.tsx?$/.test(file));
}

/** Each undrawn colour class of the source under `config` (the web app's by default), with the files that write it. */
export function undrawnInSource(config = webConfig()) {
  const texts = drawingFiles().map((file) => ({ file, text: readFileSync(file, "utf8") }));
  const missing = undrawnColourClasses(scanClassTokens(texts.map((t) => t.text)), config);
  return missing.map((name) => ({
    name,
    files: texts.filter((t) => t.text.includes(name)).map((t) => relative(web, t.file)),
  }));
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const missing = undrawnInSource();
  if (missing.length > 0) {
    console.error("check-colour-classes: these colour classes draw nothing (no such colour or shade in the theme):");
    for (const { name, files } of missing) console.error(`  ${name}  (${files.join(", ")})`);
    process.exit(1);
  }
}
