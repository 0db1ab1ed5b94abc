/**
 * The rooms of web/ and the one direction imports go between them (low → high):
 *
 *   framework → frame → shared → features → archetypes → lines → app
 *
 * features: accounting, documents, devices-pos, inventory-people, tools, travel.
 * A room imports only the rooms below it. Features do not import each other,
 * except the few pairs listed in EXCEPTIONS (one feature plainly built on
 * another); no line imports another line. Tests live in their room and keep
 * its rules; they may also import the helpers in test/ and the build scripts.
 * Because every allowed import between rooms goes down, no two rooms can
 * import each other: a cycle between rooms always breaks one of these rules.
 *
 * Run: npm run check:rooms
 */

const FEATURES = ["accounting", "documents", "devices-pos", "inventory-people", "tools", "travel"];
const ROOMS_ABOVE = (...rooms) => `^(${rooms.join("|")})/`;
const FEATURE = ROOMS_ABOVE(...FEATURES);

/** Feature → feature imports that stay, each because one feature is built on the other. */
const EXCEPTIONS = {
  tools: [
    // the print settings page previews, and the public invoice link shows, the invoice print itself
    "^documents/print/",
    // the settings page hosts this device's own printer and scale card
    "^devices-pos/hardware/",
  ],
};

/** Test files that import above their room, and why. */
const TEST_EXCEPTIONS = [
  // The frame's layout test renders the header as the app's layout fills it, with the offline sync badge.
  "^frame/shell/FrameLayout\\.test\\.tsx$",
];

const sideways = FEATURES.map((room) => ({
  name: `no-sideways-from-${room}`,
  comment: `${room} imports the shared floor and below, not another feature room`,
  severity: "error",
  from: { path: `^${room}/` },
  to: {
    path: ROOMS_ABOVE(...FEATURES.filter((r) => r !== room)),
    pathNot: EXCEPTIONS[room] ?? [],
  },
}));

module.exports = {
  forbidden: [
    {
      name: "resource-modules-import-no-component",
      comment:
        "a resource's module (queries, api, model, schemas, types) holds its types, keys, reads and writes; it imports no page or dialog, not even for a type",
      severity: "error",
      from: { path: "(^|/)(queries|api|model|schemas|types)\\.ts$" },
      to: { path: "\\.tsx$" },
    },
    {
      name: "framework-imports-no-room",
      comment: "framework is the ground: it imports no other room",
      severity: "error",
      from: { path: "^framework/" },
      to: { path: ROOMS_ABOVE("frame", "shared", ...FEATURES, "archetypes", "lines", "app") },
    },
    {
      name: "frame-imports-only-framework",
      comment: "frame imports framework only; what the business rooms put in it comes in from app/ as props",
      severity: "error",
      from: { path: "^frame/", pathNot: TEST_EXCEPTIONS },
      to: { path: ROOMS_ABOVE("shared", ...FEATURES, "archetypes", "lines", "app") },
    },
    {
      name: "shared-floor-below-features",
      comment: "the shared floor imports frame and framework only",
      severity: "error",
      from: { path: "^shared/" },
      to: { path: ROOMS_ABOVE(...FEATURES, "archetypes", "lines", "app") },
    },
    ...sideways,
    {
      name: "features-below-archetypes",
      comment: "a feature room imports no archetype, line or route",
      severity: "error",
      from: { path: FEATURE },
      to: { path: ROOMS_ABOVE("archetypes", "lines", "app") },
    },
    {
      name: "archetypes-below-lines",
      comment: "archetypes import no line or route",
      severity: "error",
      from: { path: "^archetypes/" },
      to: { path: ROOMS_ABOVE("lines", "app") },
    },
    {
      name: "no-line-imports-another",
      comment: "a line imports no other line: what two lines share goes to their archetype or archetypes/shared",
      severity: "error",
      from: { path: "^lines/([^/]+)/" },
      to: { path: "^lines/", pathNot: "^lines/$1/" },
    },
    {
      name: "route-imports-its-page",
      comment:
        "a route file imports its page from the page's own module, not a room's index: through an index, every client page the index names joins that route's first load",
      severity: "error",
      from: { path: "^app/.+/page\\.tsx$" },
      to: { path: "/index\\.tsx?$" },
    },
    {
      name: "line-config-loaded-apart",
      comment:
        "a line's pages take its configuration through LineGate's loader (import(\"./config\")): imported outright, the configuration, its demo data and the edition's checker join the page's first load",
      severity: "error",
      from: { path: "^lines/[^/]+/", pathNot: ["/index\\.ts$", "Dialogs\\.tsx$", "\\.test\\.tsx?$"] },
      to: { path: "^lines/[^/]+/config\\.ts$", dependencyTypesNot: ["dynamic-import"] },
    },
    {
      name: "lines-below-app",
      comment: "a line imports no route file",
      severity: "error",
      from: { path: "^lines/" },
      to: { path: "^app/" },
    },
    {
      name: "test-helpers-only-in-tests",
      comment: "the helpers in test/ are for tests only",
      severity: "error",
      from: { path: ROOMS_ABOVE("framework", "frame", "shared", ...FEATURES, "archetypes", "lines", "app"), pathNot: "\\.test\\.tsx?$" },
      to: { path: "^test/" },
    },
  ],
  options: {
    doNotFollow: { path: "node_modules" },
    exclude: { path: "^(node_modules|\\.next|out|e2e|bench)/" },
    tsPreCompilationDeps: true,
    tsConfig: { fileName: "tsconfig.json" },
    enhancedResolveOptions: {
      exportsFields: ["exports"],
      conditionNames: ["import", "require", "node", "default", "types"],
      extensions: [".ts", ".tsx", ".mts", ".js", ".mjs", ".jsx", ".json"],
    },
  },
};
