// @vitest-environment node
import { readFileSync } from "node:fs";
import { join, relative } from "node:path";
import { describe, expect, it } from "vitest";
import { WEB as web, sources } from "./sources";

// A dialog's submit that keeps the dialog open (`return false`) after a write
// went through must leave it in a state that cannot send the same thing again:
// it resets what was typed, goes back or closes. Otherwise a second press of
// the same button makes a second record (a second order of the same cart, a
// second cost, a second session).

const ROOMS = ["accounting", "archetypes", "devices-pos", "documents", "frame", "inventory-people", "lines", "shared", "tools", "travel"];
const indent = (line: string) => line.length - line.trimStart().length;
/** A named write of a resource's module, awaited: the verbs the modules name their writes by. */
const WRITE = /\bawait\s+(create|add|record|store|save|issue|post|register|sell|book|deliver|charge|receive|open|start)[A-Z]\w*\(/;
/** What leaves the dialog unable to send the same thing again: a state set anew, a reset, a way back or out. */
const LEAVES = /\b(set[A-Z]\w*|reset|onClose|onBack|onDone|close|clear)\(/;

/**
 * The submits that stay open after a named write and change nothing after
 * it: for each `return false;`, the function around it (up to the nearest
 * line less indented that opens a function) is read from its first awaited
 * write to the return. A price asked first (a quote, a preview) is no write.
 */
export function keptOpenAfterWrite(text: string): number[] {
  const lines = text.split("\n");
  const found: number[] = [];
  lines.forEach((line, at) => {
    if (line.trim() !== "return false;") return;
    let start = at;
    let level = indent(line);
    for (let i = at - 1; i >= 0; i--) {
      const l = lines[i];
      if (l.trim() === "" || indent(l) >= level) continue;
      level = indent(l);
      start = i;
      if (/=>\s*\{$|\bfunction\b.*\{$/.test(l)) break;
    }
    const body = lines.slice(start, at);
    const first = body.findIndex((l) => WRITE.test(l));
    if (first < 0) return;
    if (!body.slice(first).some((l) => LEAVES.test(l))) found.push(at + 1);
  });
  return found;
}

/**
 * The lines where a form dialog's submit ends with a bare `return;`: the kit
 * reads it as done, shows the success notice and closes, though nothing was
 * sent. A submit that sends nothing says `return false`.
 */
export function silentSuccess(text: string): number[] {
  const lines = text.split("\n");
  const submits = new Set([...text.matchAll(/onSubmit(?:=\{|:\s*)(\w+)\b/g)].map((m) => m[1]));
  const found: number[] = [];
  lines.forEach((line, at) => {
    const named = line.match(/^\s*const (\w+) = async \([^)]*\) => \{$/);
    if (!(named && submits.has(named[1])) && !/onSubmit(=\{|:\s*)async \([^)]*\) => \{$/.test(line.trim())) return;
    for (let i = at + 1; i < lines.length; i++) {
      const l = lines[i];
      if (l.trim() !== "" && indent(l) <= indent(line)) break;
      if (/\breturn;\s*$/.test(l)) found.push(i + 1);
    }
  });
  return found;
}

describe("a dialog kept open after its write", () => {
  it("the reading finds a submit that keeps the same values after a write, and leaves one that resets", () => {
    const kept = [
      "  const submit = async () => {",
      "    if (chosen.length === 0) return false;",
      "    const { id } = await createOrder({ type });",
      "    await onCreated(String(id));",
      "    return false;",
      "  };",
    ].join("\n");
    expect(keptOpenAfterWrite(kept)).toEqual([5]);
    const reset = kept.replace("    await onCreated", "    setCounts({});\n    await onCreated");
    expect(keptOpenAfterWrite(reset)).toEqual([]);
    // A guard before any write keeps nothing that was sent.
    expect(keptOpenAfterWrite("  const submit = async () => {\n    if (!item) return false;\n    await saveItem();\n  };")).toEqual([]);
    // Asking a price keeps the form for the next step.
    expect(keptOpenAfterWrite("  const act = async () => {\n    if (quote) sale.settle();\n    else await sale.ask();\n    return false;\n  };")).toEqual([]);
  });

  it("reads a submit's bare return as a success that sent nothing", () => {
    const text = [
      "  const save = async () => {",
      "    if (!ready) return;",
      "    await addCar(qc, body);",
      "  };",
      "  <FormDialog onSubmit={save} />",
    ].join("\n");
    expect(silentSuccess(text)).toEqual([2]);
    expect(silentSuccess(text.replace("return;", "return false;"))).toEqual([]);
  });

  it("never reports a form dialog's submit that sent nothing as done", () => {
    const found = ROOMS.flatMap((room) =>
      sources(join(web, room), ".tsx").flatMap((file) => silentSuccess(readFileSync(file, "utf8")).map((line) => `${relative(web, file)}:${line}`)),
    );
    expect(found).toEqual([]);
  });

  it("never leaves a dialog able to send the same record twice", () => {
    const found = ROOMS.flatMap((room) =>
      sources(join(web, room), ".tsx").flatMap((file) => keptOpenAfterWrite(readFileSync(file, "utf8")).map((line) => `${relative(web, file)}:${line}`)),
    );
    expect(found).toEqual([]);
  });
});
