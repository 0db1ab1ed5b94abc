// @vitest-environment node
import { readFileSync } from "node:fs";
import { clsx } from "clsx";
import { getDefaultConfig, twMerge } from "tailwind-merge";
import { createClassGroupUtils, createParseClassName } from "tailwind-merge/unstable-do-not-import";
import { contentFiles, contentGlobs, generate, scanClassTokens } from "@/scripts/gen-class-groups.mjs";
import tailwindConfig from "@/tailwind.config";
import { classMergeConfig, cn } from "./cn";

// `cn` merges with a table cut down to the class names the source holds; it
// must give, for anything the source can hand it, the string the full
// tailwind-merge configuration gives.

const full = getDefaultConfig();
const parse = createParseClassName(full);
const fullGroups = createClassGroupUtils(full);
const ownGroups = createClassGroupUtils(classMergeConfig());
const sources = contentFiles().map((file) => readFileSync(file, "utf8"));
const tokens = scanClassTokens(sources);

/** The names a merge looks a class name's group up by: its base, and the base without a `/` postfix. */
function lookedUp(token: string): string[] {
  const { baseClassName, maybePostfixModifierPosition } = parse(token);
  return maybePostfixModifierPosition ? [baseClassName, baseClassName.slice(0, maybePostfixModifierPosition)] : [baseClassName];
}

/** Every group the full configuration may put a class name in. */
function groupsOf(token: string): string[] {
  return [...new Set(lookedUp(token).map((name) => fullGroups.getClassGroupId(name)))].filter((g): g is string => !!g);
}

const grouped = tokens.filter((t) => groupsOf(t).length > 0);
const groupsMet = new Set(grouped.flatMap(groupsOf));

/** A fixed-seed generator, so a failing sample is the same on the next run. */
function random(seed: number) {
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

/** The inputs (as cn's arguments) where cn and twMerge(clsx(…)) differ, the first few. */
function differences(inputs: Iterable<string[]>): { inputs: string[]; cn: string; twMerge: string }[] {
  const found = [];
  for (const args of inputs) {
    const ours = cn(...args);
    const theirs = twMerge(clsx(args));
    if (ours !== theirs) found.push({ inputs: args, cn: ours, twMerge: theirs });
    if (found.length >= 10) break;
  }
  return found;
}

// Tens of thousands of merges each: a second alone, much longer when the whole
// run shares the cores with the builds, so they get more than the page tests.
describe("cn", { timeout: 90_000 }, () => {
  it("merges by a table that is current with the files Tailwind scans", () => {
    expect(contentGlobs()).toEqual(tailwindConfig.content);
    // Scanned, the table's bare names would make Tailwind draw classes the source does not use.
    expect(contentFiles().filter((file) => file.endsWith("classGroups.generated.ts"))).toEqual([]);
    expect(generate({ check: true, tokens }), "stale: run `node scripts/gen-class-groups.mjs`").toBe(true);
  });

  it("puts every class name the source holds in the group the full configuration does, with the same conflicts", () => {
    expect(grouped.length).toBeGreaterThan(500);
    const wrong: string[] = [];
    for (const token of tokens) {
      for (const name of lookedUp(token)) {
        const theirs = fullGroups.getClassGroupId(name);
        const ours = ownGroups.getClassGroupId(name);
        if (ours !== theirs) wrong.push(`${token}: ${name} in ${String(ours)}, not ${String(theirs)}`);
      }
    }
    for (const group of groupsMet) {
      for (const postfix of [false, true]) {
        // Conflicts with groups no class name is in can never drop one.
        const theirs = fullGroups.getConflictingClassGroupIds(group, postfix).filter((g) => groupsMet.has(g));
        const ours = ownGroups.getConflictingClassGroupIds(group, postfix);
        if (ours.join(" ") !== theirs.join(" ")) wrong.push(`${group}${postfix ? "/…" : ""}: ${ours.join(" ")} ≠ ${theirs.join(" ")}`);
      }
    }
    expect(wrong.slice(0, 20)).toEqual([]);
  });

  it("gives twMerge's string for every class name alone, repeated, and before every class name it may conflict with", () => {
    const byGroup = new Map<string, string[]>();
    for (const t of grouped) for (const g of groupsOf(t)) byGroup.set(g, [...(byGroup.get(g) ?? []), t]);
    function* pairs() {
      for (const t of tokens) yield [t];
      for (const b of grouped) {
        const rivals = new Set<string>();
        for (const g of groupsOf(b)) {
          for (const c of [g, ...(full.conflictingClassGroups[g as keyof typeof full.conflictingClassGroups] ?? []),
            ...(full.conflictingClassGroupModifiers[g as keyof typeof full.conflictingClassGroupModifiers] ?? [])]) {
            for (const a of byGroup.get(c) ?? []) rivals.add(a);
          }
        }
        for (const a of rivals) yield [a, b];
      }
    }
    expect(differences(pairs())).toEqual([]);
    // Variants are compared as a set, but those that stand for a part of the
    // element (before:, placeholder:) keep their order: every variant the
    // source uses, beside each of those, in both orders.
    const variants = [...new Set(grouped.flatMap((t) => parse(t).modifiers))].filter(Boolean);
    const ordered = variants.filter((v) => (full.orderSensitiveModifiers as readonly string[]).includes(v));
    expect(ordered.length).toBeGreaterThan(0);
    const bases = ["p-2", "text-sm", "bg-white"];
    expect(bases.filter((b) => !grouped.includes(b))).toEqual([]);
    function* orders() {
      for (const o of ordered) for (const v of variants) for (const b of bases) {
        yield [`${v}:${o}:${b}`, `${o}:${v}:${b}`];
        yield [`${o}:${v}:${b}`, `${v}:${o}:${b}`, `${o}:${v}:${b}`];
      }
    }
    expect(differences(orders())).toEqual([]);
    // The pairs above are the ones a merge can change: no other pair changes.
    const next = random(7);
    const pick = (list: string[]) => list[Math.floor(next() * list.length)];
    const rivals = (a: string, b: string) =>
      groupsOf(a).some((ga) => groupsOf(b).some((gb) => ga === gb ||
        fullGroups.getConflictingClassGroupIds(gb, true).includes(ga) || fullGroups.getConflictingClassGroupIds(gb, false).includes(ga)));
    const changed: string[] = [];
    for (let i = 0; i < 20000; i++) {
      const a = pick(grouped);
      const b = pick(grouped);
      if (!rivals(a, b) && twMerge(`${a} ${b}`) !== `${a} ${b}`) changed.push(`${a} ${b}`);
    }
    expect(changed.slice(0, 10)).toEqual([]);
  });

  it("gives twMerge's string for a wide sample of other pairs and runs of class names", () => {
    const next = random(11);
    const pick = () => {
      const list = next() < 0.75 ? grouped : tokens;
      return list[Math.floor(next() * list.length)];
    };
    function* runs() {
      for (let i = 0; i < 40000; i++) yield [pick(), pick()];
      for (let i = 0; i < 10000; i++) yield Array.from({ length: 3 + Math.floor(next() * 6) }, pick);
    }
    expect(differences(runs())).toEqual([]);
  });

  it("gives twMerge's string for every string written in the source, every cn call's strings together, and strings joined", () => {
    const literals = new Set<string>();
    const calls: string[][] = [];
    const literal = /"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'|`(?:[^`\\]|\\.)*`/g;
    const strings = (text: string) => [...text.matchAll(literal)].flatMap((m) => m[0].slice(1, -1).split(/\$\{[^}]*\}/));
    for (const text of sources) {
      for (const s of strings(text)) if (s.trim()) literals.add(s);
      for (const m of text.matchAll(/\bcn\(/g)) {
        // The call's own text: up to its closing parenthesis.
        let depth = 0;
        let end = m.index + 2;
        for (; end < text.length; end++) {
          if (text[end] === "(") depth++;
          else if (text[end] === ")" && --depth === 0) break;
        }
        calls.push(strings(text.slice(m.index, end)));
      }
    }
    const list = [...literals];
    expect(calls.length).toBeGreaterThan(50);
    const next = random(13);
    const pick = () => list[Math.floor(next() * list.length)];
    function* inputs() {
      for (const s of list) yield [s];
      yield* calls;
      for (let i = 0; i < 20000; i++) yield [pick(), pick()];
      for (let i = 0; i < 5000; i++) yield [pick(), pick(), pick()];
    }
    expect(differences(inputs())).toEqual([]);
  });
});
