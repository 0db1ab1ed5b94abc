// Copies the brand faces from their npm packages into public/brand-fonts/,
// where public/brand-fonts/brand-fonts.css names them. Runs before every build.
//
//   body:     Vazirmatn in its Persian-digit cut ("Vazirmatn FD"), package vazirmatn
//   codes and receipts: Vazirmatn in its Latin-digit cut, one variable file
//             ("Vazirmatn Variable"), fetched only when a code or a receipt is drawn
//   headings: Lalezar, package @fontsource/lalezar
import { copyFileSync, existsSync, mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const web = join(dirname(fileURLToPath(import.meta.url)), "..");
const modules = join(web, "node_modules");
const target = join(web, "public", "brand-fonts");

const vazirFd = join(modules, "vazirmatn", "misc", "Farsi-Digits", "fonts", "webfonts");
const vazir = join(modules, "vazirmatn", "fonts", "webfonts");
const lalezar = join(modules, "@fontsource", "lalezar", "files");

/** [source, name under brand-fonts/] */
const FILES = [
  ...["Light", "Regular", "Medium", "SemiBold", "Bold", "ExtraBold", "Black"].map((w) => [
    join(vazirFd, `Vazirmatn-FD-${w}.woff2`),
    `Vazirmatn-FD-${w}.woff2`,
  ]),
  [join(vazir, "Vazirmatn[wght].woff2"), "Vazirmatn-Variable.woff2"],
  ...["arabic", "latin", "latin-ext"].map((subset) => [
    join(lalezar, `lalezar-${subset}-400-normal.woff2`),
    `lalezar-${subset}-400-normal.woff2`,
  ]),
  // The faces are under the SIL Open Font License, which travels with them.
  [join(modules, "vazirmatn", "OFL.txt"), "OFL-Vazirmatn.txt"],
  [join(modules, "@fontsource", "lalezar", "LICENSE"), "OFL-Lalezar.txt"],
];

const missing = FILES.filter(([source]) => !existsSync(source)).map(([source]) => source);
if (missing.length > 0) {
  console.error("copy-brand-fonts: missing (run npm install):\n  " + missing.join("\n  "));
  process.exit(1);
}
mkdirSync(target, { recursive: true });
for (const [source, name] of FILES) copyFileSync(source, join(target, name));
console.log(`copy-brand-fonts: ${FILES.length} files -> ${target}`);
