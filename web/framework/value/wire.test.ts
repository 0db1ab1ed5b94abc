// @vitest-environment node
import { readFileSync, readdirSync } from "node:fs";
import { join, relative } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { z } from "zod";
import { wireRecord } from "./wire";

interface Row {
  id: string;
  lines: string[];
  [member: string]: unknown;
}

describe("a record's schema names what the page reads", () => {
  it("does not take an empty shape, in its type nor when run", () => {
    // @ts-expect-error an empty shape names nothing to check
    expect(() => wireRecord<Row>({})).toThrow();
    // @ts-expect-error nor does one read without a type
    expect(() => wireRecord({})).toThrow();
    // @ts-expect-error a type of nothing but an index names no member
    expect(() => wireRecord<Record<string, unknown>>({})).toThrow();
  });

  it("names only members of the record it reads", () => {
    // @ts-expect-error "line" is no member of the record
    wireRecord<{ id: string; lines: string[] }>({ line: z.array(z.string()) });
  });
});

const web = join(fileURLToPath(new URL(".", import.meta.url)), "../..");
const SKIP = new Set(["node_modules", ".next", "out"]);

function* sources(dir: string): Generator<string> {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    if (entry.name.startsWith(".") || SKIP.has(entry.name)) continue;
    const path = join(dir, entry.name);
    if (entry.isDirectory()) yield* sources(path);
    else if (/\.tsx?$/.test(entry.name) && !entry.name.endsWith(".d.ts")) yield path;
  }
}

describe("the source", () => {
  it("reads no record through an empty shape", () => {
    const self = fileURLToPath(import.meta.url);
    const empty = /wireRecord\s*(<[^;]*?>)?\s*\(\s*\{\s*\}\s*\)/g;
    const found: string[] = [];
    for (const file of sources(web)) {
      if (file === self) continue;
      for (const m of readFileSync(file, "utf8").matchAll(empty)) found.push(`${relative(web, file)}: ${m[0]}`);
    }
    expect(found).toEqual([]);
  });
});
