// Writes lines/README.md: the map of the business lines. Each folder under
// lines/ with its trade in English and Persian, the archetypes the catalogue
// gives it and the archetype folders its pages are built from, its routes
// under app/, whether it carries a configuration of its own, and whether it
// has a room index.
//
//   node scripts/gen-lines-map.mjs           write the file
//   node scripts/gen-lines-map.mjs --check   exit 1 when the committed file is stale
//
// The Persian trade and the archetype codes come from the catalogue
// (framework/edition/catalogue.ts), the archetype kinds from
// framework/edition/archetypes.ts, the routes from app/ (as gen-routes.mjs
// reads them). Only the English trade is written here: a new line needs a row
// in TRADE_EN, and the generator fails until it has one.
import { existsSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { collectRoutes } from "./gen-routes.mjs";

const web = join(dirname(fileURLToPath(import.meta.url)), "..");
const target = join(web, "lines", "README.md");

/** Each line folder's trade in English (the folder names are Persian words in Latin letters). */
export const TRADE_EN = {
  abmive: "juice and ice-cream bar",
  abzar: "tools and hardware",
  ahan: "steel merchant",
  ajans: "taxi and car-service agency",
  ajil: "nuts and dried fruit",
  akkasi: "photo studio",
  amlak: "real-estate agency",
  amoozeshgah: "training institute",
  arayeshi: "cosmetics and toiletries",
  "asbab-bazi": "toy shop",
  attari: "herbalist",
  barbari: "freight and removals",
  bashgah: "gym and sports club",
  bazargani: "trading and import",
  bonakdar: "wholesaler",
  boomgardi: "eco-lodge and villa rental",
  cafe: "café",
  carwash: "car wash",
  catering: "catering",
  chap: "printing and advertising",
  choob: "wood and MDF",
  clinic: "doctor's office and clinic",
  computer: "computer shop",
  damdari: "livestock farm",
  dampezeshki: "veterinary clinic and pet shop",
  dandan: "dental practice",
  darookhane: "pharmacy",
  "ejare-khodro": "car rental",
  electric: "electrical and lighting",
  estakhr: "swimming pool and sports complex",
  farsh: "carpets and rug washing",
  fastfood: "fast food",
  gamenet: "game centre and amusement",
  ghannadi: "pastry shop",
  ghassabi: "butcher",
  gol: "florist and plants",
  gold: "gold and jewellery",
  golkhane: "greenhouse",
  hotel: "hotel and guesthouse",
  kafsh: "bags and shoes",
  "kargah-khayati": "garment workshop",
  kashi: "tiles and ceramics",
  keshavarzi: "farming and orchards",
  ketab: "books and stationery",
  khadamat: "services",
  khanegi: "home appliances",
  kheirie: "charity",
  "khorak-dam": "animal and poultry feed",
  khoshkshooi: "dry cleaner",
  labaniat: "dairy",
  lastik: "tyres and batteries",
  mahd: "nursery school",
  masaleh: "building materials",
  mekaniki: "car repair shop",
  mezon: "tailor and fashion house",
  mobile: "mobile phones",
  mobl: "furniture",
  "modiriat-sakhteman": "building management",
  morghdari: "poultry farm",
  nahade: "farm inputs",
  namayeshgah: "car dealership",
  nanvaei: "bakery",
  nezafat: "cleaning services",
  optic: "optician",
  pakhsh: "distribution",
  parche: "fabric shop",
  peymankari: "contracting",
  physio: "physiotherapy and rehabilitation",
  pishkhan: "government service office",
  pooshak: "clothing",
  ranandegi: "driving school",
  rang: "paint and tools",
  saat: "watches",
  sakhteman: "property developer",
  salon: "beauty salon",
  "sanaye-dasti": "handicrafts",
  sandogh: "family interest-free loan fund",
  sarrafi: "currency exchange",
  shishe: "glass and mirrors",
  "tajhizat-pezeshki": "medical equipment",
  talar: "banquet hall",
  tamirat: "repair shop",
  tarebar: "greengrocer",
  tasisat: "plumbing and fittings",
  tolid: "manufacturing",
  varzeshi: "sporting goods",
  yadak: "car spare parts",
  zibaei: "cosmetic clinic",
  zivar: "costume jewellery and accessories",
  zoroof: "tableware and crystal",
};

/** The archetype folders under archetypes/ and the archetype kind each holds (shared holds what several use). */
export const ARCHETYPE_FOLDERS = {
  appointments: "appointment",
  brokerage: "brokerage",
  cases: "case-file",
  contracts: "project",
  cycles: "lifecycle",
  dimensional: "dimensional",
  dues: "dues",
  field: "field-sales",
  jobs: "job-card",
  matrix: "matrix",
  members: "membership",
  menu: "table-service",
  production: "production",
  rates: "daily-price",
  rentals: "rental",
  serial: "serial",
  table: "table-service",
  visit: "field-sales",
  weighted: "weighted",
};

/** The catalogue's rows: id, Persian trade, archetype codes. */
function readCatalogue() {
  const text = readFileSync(join(web, "framework", "edition", "catalogue.ts"), "utf8");
  const rows = new Map();
  for (const m of text.matchAll(/\["([a-z-]+)", "([^"]+)", "([A-Z]+)"\]/g)) rows.set(m[1], { fa: m[2], codes: [...m[3]] });
  return rows;
}

/** Archetype code → kind, from the edition's table. */
function readKinds() {
  const text = readFileSync(join(web, "framework", "edition", "archetypes.ts"), "utf8");
  const block = text.slice(text.indexOf("ARCHETYPE_KINDS"));
  const kinds = new Map();
  for (const m of block.slice(0, block.indexOf("}")).matchAll(/([A-R]): "([a-z-]+)"/g)) kinds.set(m[1], m[2]);
  return kinds;
}

/** The archetype folders a line's own files import. */
function archetypesUsed(dir) {
  const used = new Set();
  const walk = (d) => {
    for (const entry of readdirSync(d, { withFileTypes: true })) {
      const path = join(d, entry.name);
      if (entry.isDirectory()) walk(path);
      else if (/\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name)) {
        for (const m of readFileSync(path, "utf8").matchAll(/@\/archetypes\/([a-z-]+)/g)) if (m[1] !== "shared") used.add(m[1]);
      }
    }
  };
  walk(dir);
  return [...used].sort();
}

export function renderMap() {
  const catalogue = readCatalogue();
  const kinds = readKinds();
  const routes = [...collectRoutes()].sort();
  const folders = readdirSync(join(web, "lines"), { withFileTypes: true })
    .filter((e) => e.isDirectory())
    .map((e) => e.name)
    .sort();
  const problems = [];
  const rows = folders.map((id) => {
    const entry = catalogue.get(id);
    if (!entry) problems.push(`lines/${id} is not in the catalogue (framework/edition/catalogue.ts)`);
    if (!TRADE_EN[id]) problems.push(`lines/${id} has no English trade in TRADE_EN (scripts/gen-lines-map.mjs)`);
    const dir = join(web, "lines", id);
    const own = routes.filter((r) => r.startsWith(`/${id}/`) || r === `/${id}`);
    const codes = entry ? entry.codes.map((c) => `${c} ${kinds.get(c) ?? "?"}`).join(", ") : "—";
    const used = archetypesUsed(dir);
    return [
      `\`${id}\``,
      TRADE_EN[id] ?? "—",
      entry?.fa ?? "—",
      codes,
      used.length ? used.map((u) => `\`${u}\``).join(", ") : "—",
      own.length ? own.map((r) => `\`${r}\``).join(", ") : "—",
      existsSync(join(dir, "config.ts")) ? "yes" : "no",
      existsSync(join(dir, "index.ts")) ? "yes" : "no",
    ];
  });
  if (problems.length) throw new Error(problems.join("\n"));
  const builtOn = rows.filter((r) => r[4] !== "—").length;

  const archetypeRows = Object.entries(ARCHETYPE_FOLDERS).map(([folder, kind]) => {
    const codes = [...kinds].filter(([, k]) => k === kind).map(([c]) => c);
    return `| \`${folder}\` | ${kind} | ${codes.join(", ") || "—"} |`;
  });
  const table = (head, body) => [`| ${head.join(" | ")} |`, `|${head.map(() => "---").join("|")}|`, ...body].join("\n");
  return [
    "# The business lines",
    "",
    "Generated by `web/scripts/gen-lines-map.mjs` from the catalogue",
    "(`framework/edition/catalogue.ts`), the archetype table",
    "(`framework/edition/archetypes.ts`) and the routes under `app/`. Do not edit;",
    "run `node scripts/gen-lines-map.mjs` after adding a line or a route. The test",
    "run fails while this page is stale. How to add a line: `web/HOUSE.md`.",
    "",
    "Each folder is the line's trade in Persian, written in Latin letters. The",
    "travel agency itself (`safar`) is the edition's own room, `web/travel/`.",
    "",
    "- **archetypes**: the codes the catalogue gives the line, with their kind",
    "  (what a business of that trade is offered when it starts).",
    "- **built on**: the archetype folders the line's pages import (all of them",
    "  may use `archetypes/shared`).",
    "- **config**: the line has its own product configuration (`config.ts`:",
    "  name, palette, menu, dashboard, help, demo data), taken by its pages",
    "  through `LineGate`.",
    "- **index**: the line has a room index (`index.ts`) naming what its tests",
    "  and other rooms may take; route files never import it.",
    "",
    `${builtOn} of the ${rows.length} lines import an archetype folder; the others are`,
    "drawn from the UI kit, the shared floor and `archetypes/shared` alone.",
    "",
    "## How a line page is reached",
    "",
    "By its address alone: typed, kept as a bookmark, or followed from a link on",
    "another page (most often a page of the same line). A line page shows once",
    "its route file `app/(frame)/<line>/<page>/page.tsx` exists; nothing else",
    "opens or hides it.",
    "",
    "The sidebar, the search (Ctrl+K), the dashboard's tiles and the function keys",
    "are all drawn from this edition's menu (`EDITION.menu`,",
    "`framework/edition/travel.ts`, cut by `filterMenu` in `frame/menu`): the",
    "common pages, the archetype tools under `/x/` (each shown when the",
    "business's archetypes, sent by the service with the business, include its",
    "letter) and the travel pages. No line page is in it. `MENU_ROUTES`",
    "(`scripts/gen-routes.mjs`) only lets a menu entry through when its page",
    "exists: a route listed there that no menu entry names shows nowhere. A line's own",
    "`config.ts` menu is read by nothing but `LineGate`'s check.",
    "",
    table(["folder", "trade", "صنف", "archetypes", "built on", "routes", "config", "index"], rows.map((r) => `| ${r.join(" | ")} |`)),
    "",
    "## Archetype ids and folders",
    "",
    "The catalogue names archetypes by a letter, the edition by a kind; the",
    "folders under `archetypes/` are named by what they draw:",
    "",
    table(["folder", "kind", "code"], archetypeRows),
    "",
  ].join("\n");
}

const invokedDirectly = process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href;
if (invokedDirectly) {
  const text = renderMap();
  if (process.argv.includes("--check")) {
    const current = existsSync(target) ? readFileSync(target, "utf8") : "";
    if (current !== text) {
      console.error("lines/README.md is stale: run `node scripts/gen-lines-map.mjs`");
      process.exit(1);
    }
  } else {
    writeFileSync(target, text);
    console.log(`gen-lines-map: ${target}`);
  }
}
