// @vitest-environment node
import { readFileSync } from "node:fs";
import { join, relative } from "node:path";
import ts from "typescript";
import { describe, expect, it } from "vitest";
import { WEB as web, sources } from "./sources";

// A button is named by its visible words: an `aria-label` given to a button
// that shows words holds those words, whole, so a user who says or reads what
// the button shows finds it (the row's subject goes after them, best with the
// kit Button's `context`). A button that shows only a sign ("×", "+") is named
// by its label alone.
const ROOMS = ["app", "frame", "shared", "accounting", "documents", "devices-pos", "inventory-people", "tools", "travel", "archetypes", "lines"];

/** The words of a text: letters and digits, with the joiner, in order. */
const words = (text: string) => text.match(/[\p{L}\p{N}\u200C]+/gu) ?? [];

/** The label's text, a written-in value standing as one word that matches nothing shown. */
function labelText(init: ts.JsxAttribute["initializer"]): string | null {
  if (!init) return null;
  if (ts.isStringLiteral(init)) return init.text;
  if (!ts.isJsxExpression(init) || !init.expression) return null;
  const e = init.expression;
  if (ts.isStringLiteral(e) || ts.isNoSubstitutionTemplateLiteral(e)) return e.text;
  if (ts.isTemplateExpression(e)) return e.head.text + e.templateSpans.map((s) => " \u0000 " + s.literal.text).join("");
  return null;
}

/** Buttons whose aria-label leaves out the words they show, as "file:line: shown → label". */
export function misnamedButtons(file: string, text: string): string[] {
  const source = ts.createSourceFile(file, text, ts.ScriptTarget.Latest, true, ts.ScriptKind.TSX);
  const found: string[] = [];
  const visit = (node: ts.Node) => {
    if (ts.isJsxElement(node)) {
      const tag = node.openingElement.tagName.getText(source);
      if (tag === "Button" || tag === "button") {
        const attr = node.openingElement.attributes.properties.find(
          (p): p is ts.JsxAttribute => ts.isJsxAttribute(p) && p.name.getText(source) === "aria-label",
        );
        const label = attr ? labelText(attr.initializer) : null;
        // Only a button that shows plain text: its words are what a user reads.
        const shown = node.children.every((c) => ts.isJsxText(c)) ? node.children.map((c) => c.getText(source)).join(" ") : null;
        if (label !== null && shown !== null) {
          const want = words(shown);
          const have = words(label);
          const inside = want.length === 0 || have.some((_, i) => want.every((w, j) => have[i + j] === w));
          if (!inside) {
            const line = source.getLineAndCharacterOfPosition(node.getStart(source)).line + 1;
            found.push(`${relative(web, file)}:${line}: ${want.join(" ")} → ${label.replace("\u0000", "…")}`);
          }
        }
      }
    }
    ts.forEachChild(node, visit);
  };
  visit(source);
  return found;
}

describe("button names", () => {
  it("the check finds a label that leaves out the shown words, and passes one that holds them", () => {
    const probe = (jsx: string) => misnamedButtons(join(web, "probe.tsx"), `const x = (<>${jsx}</>);`);
    expect(probe('<Button aria-label={`پله‌های ${item.name}`} onClick={f}>پله‌ها</Button>')).toHaveLength(1);
    expect(probe('<button aria-label="ماه قبل" disabled={a > 0}>\n  ‹ قبل\n</button>')).toEqual([]);
    expect(probe('<Button aria-label={`حذف ${row.name}`}>×</Button>')).toEqual([]);
    expect(probe('<Button aria-label={`ویرایش ${i.name}`}>ویرایش</Button>')).toEqual([]);
    expect(probe('<Button aria-label={`کمک به ${p.title}`}>کمک به پروژه</Button>')).toHaveLength(1);
    expect(probe('<Button context={p.title}>کمک به پروژه</Button>')).toEqual([]);
  });

  it("hold the words every button shows", () => {
    const found = ROOMS.flatMap((room) => sources(join(web, room), ".tsx").flatMap((file) => misnamedButtons(file, readFileSync(file, "utf8"))));
    expect(found).toEqual([]);
  });
});
