// The accessibility engine over every route of the built export, in both
// themes, with a service that answers every read with an empty list. Too long
// for every run (about 235 routes twice): run it on purpose,
//   KELVARO_AXE_SWEEP=1 npx vitest run -c e2e/vitest.config.mts e2e/accessibility-sweep.test.ts
// and it writes e2e/screenshots/axe-sweep.json, each route's findings.
import { mkdirSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { join, relative, sep } from "node:path";
import { describe, expect, it } from "vitest";
import { agencyContext } from "@/test/fixtures/answers";
import { axeFindings, settled, stubEmptyService, type AxeFinding } from "./axe";
import { E2E_API_BASE, exportDir, SCREENSHOTS, useSiteAndBrowser } from "./browser";
import { frameAnswers, storeSession } from "./steps";
import { ARCHETYPE_CODES } from "@/framework/edition/archetypes";

const shared = useSiteAndBrowser();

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

const answers = {
  "GET /tenant": agencyContext({ archetypes: [...ARCHETYPE_CODES] }),
  ...frameAnswers(),
};

describe.skipIf(!process.env.KELVARO_AXE_SWEEP)("every route", () => {
  it("has no serious or critical finding, in both themes", { timeout: 3_600_000 }, async () => {
    const report: Record<string, Record<string, AxeFinding[]>> = {};
    const list = routes(exportDir());
    for (const theme of ["light", "dark"] as const) {
      const page = await shared.browser.context.newPage();
      await stubEmptyService(page, E2E_API_BASE, answers);
      await storeSession(page, shared.site.url, "t-safar-1", theme === "dark" ? { "kelvaro-theme": "dark" } : {});
      for (const route of list) {
        await page.goto(`${shared.site.url}${route}`, { waitUntil: "load" }).catch(() => undefined);
        await settled(page);
        const findings = await axeFindings(page).catch((e: Error) => [{ id: "axe-failed", impact: "critical", help: e.message, nodes: [] }]);
        if (findings.length > 0) (report[route] ??= {})[theme] = findings;
        // Written as it goes, so a long run can be read before it ends.
        mkdirSync(SCREENSHOTS, { recursive: true });
        writeFileSync(join(SCREENSHOTS, "axe-sweep.json"), JSON.stringify(report, null, 1));
      }
      await page.close();
    }
    mkdirSync(SCREENSHOTS, { recursive: true });
    writeFileSync(join(SCREENSHOTS, "axe-sweep.json"), JSON.stringify(report, null, 1));
    const count = (impacts: string[]) =>
      Object.values(report).reduce(
        (n, themes) => n + Object.values(themes).reduce((m, fs) => m + fs.filter((f) => impacts.includes(f.impact ?? "")).length, 0),
        0,
      );
    console.log(`axe sweep: ${list.length} routes x 2 themes; serious/critical rule hits ${count(["serious", "critical"])}, moderate ${count(["moderate"])}, minor ${count(["minor"])}`);
    expect(count(["serious", "critical"])).toBe(0);
  });
});
