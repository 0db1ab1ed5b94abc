// The accessibility engine over every route of the built export, in both
// themes, with a service that answers every read with an empty list. The
// README's test command runs it as a step of its own; by hand,
//   KELVARO_AXE_SWEEP=1 npx vitest run -c e2e/vitest.config.mts e2e/accessibility-sweep.test.ts
// (KELVARO_AXE_ROUTES=/a/,/b/ keeps only those routes), and writes
// e2e/screenshots/axe-sweep.json as it goes: each route's findings, then the
// figures. Four pages of one browser share the routes, one theme after the
// other (the theme is kept in the browser's storage, which its pages share).
// It fails on any serious or critical finding, and on a moderate one outside
// the print pages. It takes about five minutes on a quiet machine (233 routes
// twice) and much longer on a busy one, so `npm run test:e2e` leaves it out;
// e2e/accessibility.test.ts holds the pages it once found at fault.
import { mkdirSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { join, relative, sep } from "node:path";
import { describe, expect, it } from "vitest";
import { agencyContext } from "@/test/fixtures/answers";
import { axeFindings, failingLines, settled, stubEmptyService, type AxeFinding } from "./axe";
import { E2E_API_BASE, exportDir, SCREENSHOTS, useSiteAndBrowser } from "./browser";
import { frameAnswers, storeSession } from "./steps";
import { ARCHETYPE_CODES } from "@/framework/edition/archetypes";

const shared = useSiteAndBrowser();

/** Pages of the browser going through the routes side by side. */
const POOL = 4;

/** Every route of the export: each folder with an index.html, but the build's own. */
function routes(dist: string): string[] {
  const found: string[] = [];
  const walk = (dir: string) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (!statSync(path).isDirectory() || name.startsWith("_") || name === "404") continue;
      if (readdirSync(path).includes("index.html")) found.push("/" + relative(dist, path).split(sep).join("/") + "/");
      walk(path);
    }
  };
  walk(dist);
  return found.sort();
}

/** The routes asked for by KELVARO_AXE_ROUTES (comma-separated), else every route. */
function chosen(all: string[]): string[] {
  const asked = (process.env.KELVARO_AXE_ROUTES ?? "")
    .split(",")
    .map((r) => r.trim())
    .filter(Boolean)
    .map((r) => (r.endsWith("/") ? r : r + "/"));
  return asked.length === 0 ? all : all.filter((r) => asked.includes(r));
}

const answers = {
  "GET /tenant": agencyContext({ archetypes: [...ARCHETYPE_CODES] }),
  ...frameAnswers(),
};

const THEMES = ["light", "dark"] as const;
type Theme = (typeof THEMES)[number];
type Report = Record<string, Partial<Record<Theme, AxeFinding[]>>>;

function figures(report: Report, count: number, seconds: number, took: Map<string, number>) {
  const byTheme = Object.fromEntries(
    THEMES.map((theme) => {
      const impacts: Record<string, number> = {};
      let routesWith = 0;
      for (const themes of Object.values(report)) {
        const found = themes[theme] ?? [];
        if (found.length > 0) routesWith++;
        for (const f of found) impacts[f.impact ?? "none"] = (impacts[f.impact ?? "none"] ?? 0) + f.nodes.length;
      }
      return [theme, { routesWithFindings: routesWith, nodesByImpact: impacts }];
    }),
  );
  const slowest = [...took].sort((a, b) => b[1] - a[1]).slice(0, 10).map(([at, ms]) => `${at} ${ms}ms`);
  return { routes: count, seconds, ...byTheme, slowest };
}

describe.skipIf(!process.env.KELVARO_AXE_SWEEP)("every route", () => {
  it("has no serious or critical finding, nor a moderate one outside the print pages, in both themes", { timeout: 1_800_000 }, async () => {
    const started = Date.now();
    const report: Report = {};
    const took = new Map<string, number>();
    const list = chosen(routes(exportDir()));
    const write = (extra: object = {}) => {
      mkdirSync(SCREENSHOTS, { recursive: true });
      writeFileSync(join(SCREENSHOTS, "axe-sweep.json"), JSON.stringify({ ...extra, routes: report }, null, 1));
    };
    for (const theme of THEMES) {
      const queue = [...list];
      const worker = async () => {
        const page = await shared.browser.context.newPage();
        try {
          await stubEmptyService(page, E2E_API_BASE, answers);
          await storeSession(page, shared.site.url, "t-safar-1", theme === "dark" ? { "kelvaro-theme": "dark" } : { "kelvaro-theme": "light" });
          for (let route = queue.shift(); route !== undefined; route = queue.shift()) {
            const begun = Date.now();
            await page.goto(`${shared.site.url}${route}`, { waitUntil: "load" }).catch(() => undefined);
            await settled(page);
            const findings = await axeFindings(page).catch(
              (e: Error): AxeFinding[] => [{ id: "axe-failed", impact: "critical", help: e.message, nodes: [] }],
            );
            if (findings.length > 0) (report[route] ??= {})[theme] = findings;
            took.set(`${route} ${theme}`, Date.now() - begun);
            // Written as it goes, so a long run can be read before it ends.
            write();
          }
        } finally {
          await page.close();
        }
      };
      await Promise.all(Array.from({ length: Math.min(POOL, list.length) }, worker));
    }
    const summary = figures(report, list.length, Math.round((Date.now() - started) / 1000), took);
    write({ figures: summary });
    console.log(`axe sweep: ${JSON.stringify(summary)}`);
    const failures = Object.entries(report).flatMap(([route, themes]) =>
      Object.entries(themes).flatMap(([theme, found]) =>
        failingLines(found ?? [], route).map((line) => `${route} ${theme}: ${line}`),
      ),
    );
    expect(failures).toEqual([]);
  });
});
