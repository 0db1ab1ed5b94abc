// What a service must allow the program's pages, read from the README: the
// browser tests' stubs allow exactly this, so the README and the tests cannot
// drift apart.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

/** What a service must allow the program's pages, as the README's "Pointing it at a service" lists it. */
export interface ServiceAccess {
  origins: string[];
  methods: string[];
  headers: string[];
}

const README = fileURLToPath(new URL("../../README.md", import.meta.url));

/**
 * The README's list: the "Origins:", "Methods:" and "Request headers:" items
 * under "Pointing it at a service", each value in backquotes.
 */
export function documentedAccess(readme: string = readFileSync(README, "utf8")): ServiceAccess {
  const section = readme.split(/^## /m).find((part) => part.startsWith("Pointing it at a service"));
  if (!section) throw new Error('README has no "Pointing it at a service" section');
  const item = (label: string): string[] => {
    const line = section.split("\n").find((l) => l.startsWith(`- ${label}:`));
    if (!line) throw new Error(`README lists no "${label}" a service must allow`);
    return [...line.matchAll(/`([^`]+)`/g)].map((m) => m[1]);
  };
  return { origins: item("Origins"), methods: item("Methods"), headers: item("Request headers") };
}
