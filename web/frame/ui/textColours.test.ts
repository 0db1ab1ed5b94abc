// @vitest-environment node
import { readdirSync, readFileSync } from "node:fs";
import { join, relative } from "node:path";
import { describe, expect, it } from "vitest";

// The contrast table (contrast.test.ts) holds for the classes pages actually
// write only if they write the text tokens: these are the ways a page used
// to colour text that read in one theme and not in the other.
const web = join(__dirname, "..", "..");
const ROOMS = ["app", "frame", "framework", "shared", "accounting", "documents", "devices-pos", "inventory-people", "tools", "travel", "archetypes", "lines"];

function sources(): { path: string; text: string }[] {
  const out: { path: string; text: string }[] = [];
  const walk = (dir: string) => {
    for (const e of readdirSync(dir, { withFileTypes: true })) {
      const p = join(dir, e.name);
      if (e.isDirectory()) walk(p);
      else if (/\.tsx?$/.test(e.name) && !/\.test\.tsx?$/.test(e.name) && !e.name.endsWith(".generated.ts")) {
        out.push({ path: relative(web, p), text: readFileSync(p, "utf8") });
      }
    }
  };
  for (const room of ROOMS) walk(join(web, room));
  return out;
}

/** Each quoted class string in a file that matches `bad`, with its file. */
function offending(bad: (classes: string) => boolean): string[] {
  const found: string[] = [];
  for (const { path, text } of sources()) {
    for (const m of text.matchAll(/(["'`])([^"'`\n]*)\1/g)) if (bad(m[2])) found.push(`${path}: ${m[2]}`);
  }
  return found;
}

describe("text colours come from the text tokens", () => {
  it("links and figures in the edition's colour use its text token, readable in both themes", () => {
    // --kelvaro-primary is a fill: as text it falls to about 3:1 on the dark surface.
    expect(offending((c) => /(^|\s)text-\[var\(--kelvaro-primary\)\]/.test(c) || /(^|\s)text-primary(\s|$)/.test(c))).toEqual([]);
  });

  it("muted grey text names its dark-theme tone", () => {
    // gray-500 reads on white (4.8:1) but not on the dark surfaces (3.9:1).
    expect(offending((c) => /(^|\s)text-gray-500(\s|$)/.test(c) && !/dark:text-/.test(c))).toEqual([]);
  });

  it("grey text is never lighter than 500 on the light surfaces", () => {
    // gray-400 reads 2.5:1 on white, below even the 3:1 of large text (the «۴۰۴» of the not-found page).
    const light = /(^|\s)text-gray-(200|300|400)(\s|$)/;
    // Not text: the box's spinner and the search icon; the pickup board is drawn on black.
    const elsewhere = ["frame/ui/Combobox.tsx", "frame/search/GlobalSearch.tsx", "tools/public/boards/DisplayPage.tsx"];
    const excused = (line: string) => elsewhere.some((file) => line.startsWith(file + ": "));
    expect(offending((c) => light.test(c)).filter((line) => !excused(line))).toEqual([]);
  });

  it("status tones written as text read on white and on the dark surfaces", () => {
    // Amber 600 reads 3.2:1 on white and green 600 3.3:1; their 700 reads 5:1,
    // and the dark theme takes the 400 (about 8:1 on gray-900).
    const light = /(^|\s)text-(amber|yellow|orange|lime|green|emerald|teal|cyan|sky)-(300|400|500|600)(\s|$)/;
    // The pickup board is drawn on black in either theme.
    const onBlack = (line: string) => line.startsWith("tools/public/boards/DisplayPage.tsx: ");
    expect(offending((c) => light.test(c)).filter((line) => !onBlack(line))).toEqual([]);
    const darkOnly = /(^|\s)text-(amber|green|red)-(700|800)(\s|$)/;
    // On a light tint of its own (`bg-green-100`) it reads in either theme.
    expect(offending((c) => darkOnly.test(c) && !/dark:text-/.test(c) && !/(^|\s)bg-/.test(c))).toEqual([]);
  });
});
