// What the tests over the front end's source read: the folder web/, and the
// source files below a folder of it.
import { readdirSync } from "node:fs";
import { dirname, join } from "node:path";

/** The folder web/. */
export const WEB = join(dirname(new URL(import.meta.url).pathname), "..");

/** Every room of web/ that holds the program's own code. */
export const ROOMS = ["app", "lines", "archetypes", "accounting", "documents", "devices-pos", "inventory-people", "tools", "travel", "shared", "frame", "framework"];

/**
 * The source files below `dir`, tests left out: .ts and .tsx, or with
 * `kind` ".tsx" components only.
 */
export function sources(dir: string, kind: ".ts" | ".tsx" = ".ts"): string[] {
  const wanted = kind === ".tsx" ? /\.tsx$/ : /\.tsx?$/;
  return readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    const path = join(dir, e.name);
    if (e.isDirectory()) return e.name === "node_modules" ? [] : sources(path, kind);
    return wanted.test(e.name) && !/\.test\.tsx?$/.test(e.name) ? [path] : [];
  });
}
