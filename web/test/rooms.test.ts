// @vitest-environment node
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

// The rooms check (web/.dependency-cruiser.cjs) run on a small tree of rooms
// with imports planted in it: the rules must name every wrong import and only those.
const WEB = path.resolve(__dirname, "..");
const CLI = path.join(WEB, "node_modules/dependency-cruiser/bin/dependency-cruise.mjs");

const TREE: Record<string, string> = {
  "tsconfig.json": JSON.stringify({ compilerOptions: { module: "esnext", moduleResolution: "bundler", paths: { "@/*": ["./*"] } } }),
  "framework/value.ts": "export const value = 1;",
  "framework/up.ts": 'import { ui } from "@/frame/ui";\nexport const up = ui;',
  "frame/ui.ts": 'import { value } from "@/framework/value";\nexport const ui = value;',
  "frame/picker.ts": 'import { person } from "@/shared/lookups";\nexport const picker = person;',
  "frame/badge.ts": 'import { sale } from "@/devices-pos/sale";\nexport const badge = sale;',
  "shared/lookups.ts": 'import { ui } from "@/frame/ui";\nexport const person = ui;',
  "shared/up.ts": 'import { invoice } from "@/documents/invoice";\nexport const up = invoice;',
  "accounting/ledger.ts": 'import { person } from "@/shared/lookups";\nimport { invoice } from "@/documents/invoice";\nexport const ledger = person + invoice;',
  "accounting/report.ts": 'import { fixture } from "@/test/fixture";\nexport const report = fixture;',
  "accounting/ledger.test.ts": 'import { fixture } from "@/test/fixture";\nimport { ledger } from "./ledger";\nexport const t = fixture + ledger;',
  "documents/invoice.ts": 'import { ledger } from "../accounting/ledger";\nexport const invoice = 1;\nexport const back = () => ledger;',
  "documents/print/index.ts": 'import { person } from "@/shared/lookups";\nexport const print = person;',
  "devices-pos/sale.ts": 'import { print } from "@/documents/print";\nexport const sale = print;',
  "devices-pos/hardware/index.ts": "export const card = 1;",
  "tools/settings.ts": 'import { card } from "@/devices-pos/hardware";\nimport { print } from "@/documents/print";\nexport const settings = card + print;',
  "tools/simple.ts": 'import { ledger } from "@/accounting/ledger";\nexport const simple = ledger;',
  "archetypes/rentals.ts": 'import { ledger } from "@/accounting/ledger";\nexport const rentals = ledger;',
  "archetypes/up.ts": 'import { guest } from "@/lines/lodge/guest";\nexport const up = guest;',
  "lines/lodge/guest.ts": 'import { rentals } from "@/archetypes/rentals";\nimport { own } from "./own";\nexport const guest = rentals + own;',
  "lines/lodge/own.ts": "export const own = 1;",
  "lines/hotel/board.ts": 'import { guest } from "@/lines/lodge/guest";\nexport const board = guest;',
  "lines/hotel/rooms.ts": 'import { own } from "../lodge/own";\nexport const rooms = own;',
  "app/page.ts": 'import { board } from "@/lines/hotel/board";\nimport { settings } from "@/tools/settings";\nexport const page = [board, settings];',
  "test/fixture.ts": 'import { person } from "@/shared/lookups";\nexport const fixture = person;',
};

interface Violation {
  from: string;
  to: string;
  rule: { name: string };
}

let dir = "";
let violations: string[] = [];
let edges = new Set<string>();

beforeAll(() => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), "rooms-"));
  for (const [file, text] of Object.entries(TREE)) {
    fs.mkdirSync(path.dirname(path.join(dir, file)), { recursive: true });
    fs.writeFileSync(path.join(dir, file), text + "\n");
  }
  let out: string;
  try {
    out = execFileSync(process.execPath, [CLI, ".", "--config", path.join(WEB, ".dependency-cruiser.cjs"), "--output-type", "json"], {
      cwd: dir,
      encoding: "utf8",
    });
  } catch (error) {
    // the check exits with the number of errors; the report is on stdout all the same
    out = (error as { stdout: string }).stdout;
  }
  const report = JSON.parse(out) as {
    summary: { violations: Violation[] };
    modules: { source: string; dependencies: { resolved: string }[] }[];
  };
  edges = new Set(report.modules.flatMap((m) => m.dependencies.map((d) => `${m.source} → ${d.resolved}`)));
  violations = report.summary.violations.map((v) => `${v.rule.name}: ${v.from} → ${v.to}`).sort();
}, 60_000);

afterAll(() => {
  if (dir) fs.rmSync(dir, { recursive: true, force: true });
});

describe("the rooms check", () => {
  it("names each import that goes up or sideways, and nothing else", () => {
    expect(violations).toEqual(
      [
        "framework-imports-no-room: framework/up.ts → frame/ui.ts",
        "frame-imports-only-framework: frame/picker.ts → shared/lookups.ts",
        "frame-imports-only-framework: frame/badge.ts → devices-pos/sale.ts",
        "shared-floor-below-features: shared/up.ts → documents/invoice.ts",
        // a cycle between two rooms: both of its imports are named
        "no-sideways-from-accounting: accounting/ledger.ts → documents/invoice.ts",
        "no-sideways-from-documents: documents/invoice.ts → accounting/ledger.ts",
        "no-sideways-from-devices-pos: devices-pos/sale.ts → documents/print/index.ts",
        "no-sideways-from-tools: tools/simple.ts → accounting/ledger.ts",
        "test-helpers-only-in-tests: accounting/report.ts → test/fixture.ts",
        "archetypes-below-lines: archetypes/up.ts → lines/lodge/guest.ts",
        "no-line-imports-another: lines/hotel/board.ts → lines/lodge/guest.ts",
        "no-line-imports-another: lines/hotel/rooms.ts → lines/lodge/own.ts",
      ].sort(),
    );
  });

  it.each([
    ["a feature to the shared floor", "accounting/ledger.ts → shared/lookups.ts"],
    ["the listed exception from tools to the invoice print", "tools/settings.ts → documents/print/index.ts"],
    ["the listed exception from tools to the device hardware card", "tools/settings.ts → devices-pos/hardware/index.ts"],
    ["a test to the test helpers", "accounting/ledger.test.ts → test/fixture.ts"],
    ["a line inside itself", "lines/lodge/guest.ts → lines/lodge/own.ts"],
    ["a route to a line", "app/page.ts → lines/hotel/board.ts"],
  ])("lets %s pass", (_label, edge) => {
    expect(edges).toContain(edge);
    expect(violations.filter((v) => v.endsWith(edge))).toEqual([]);
  });
});
