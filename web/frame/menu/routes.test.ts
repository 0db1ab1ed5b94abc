// @vitest-environment node
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { collectRoutes, generate, renderModule } from "@/scripts/gen-routes.mjs";

describe("menu routes of the build", () => {
  const root = mkdtempSync(join(tmpdir(), "routes-"));
  afterAll(() => rmSync(root, { recursive: true, force: true }));

  it("collects static page routes, without route groups, dynamic, parallel or private folders", () => {
    for (const file of [
      "page.tsx",
      "(frame)/safar/tickets/page.tsx",
      "(frame)/(nested)/pos/page.tsx",
      "(frame)/x/[id]/page.tsx",
      "(frame)/_parts/page.tsx",
      "@modal/page.tsx",
      "login/page.tsx",
      "reports/layout.tsx",
    ]) {
      mkdirSync(dirname(join(root, file)), { recursive: true });
      writeFileSync(join(root, file), "");
    }
    expect([...collectRoutes(root)].sort()).toEqual(["/", "/login", "/pos", "/safar/tickets"]);
  });

  it("keeps only menu routes, in menu-list order", () => {
    const text = renderModule(new Set(["/safar/tickets", "/login", "/pos", "/"]));
    expect(text.match(/"\/[^"]*"/g)).toEqual(['"/"', '"/pos"', '"/safar/tickets"']);
  });

  it("the committed list matches the pages under app/", () => {
    expect(generate({ check: true }), "stale: run `node scripts/gen-routes.mjs`").toBe(true);
  });
});
