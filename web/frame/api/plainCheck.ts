import type { ZodTypeAny } from "zod";

/**
 * A quick yes/no for schemas that only check what they read: where a schema
 * would hand back the answer's own values (no defaults, transforms or
 * dropped members), an answer that passes `plainCheck` reads as itself. A
 * list of 50,000 rows is then checked without building a copy of every row;
 * anything that does not pass is read by the schema itself, so a bad answer
 * is refused with the schema's own issues.
 *
 * `null` is returned for a schema whose reading could differ from its input.
 */
export type PlainCheck = (value: unknown) => boolean;

const compiled = new WeakMap<ZodTypeAny, PlainCheck | null>();

export function plainCheck(schema: ZodTypeAny): PlainCheck | null {
  if (compiled.has(schema)) return compiled.get(schema)!;
  // A schema that refers to itself (through z.lazy) is never taken; this
  // stands in while the schema is compiled.
  compiled.set(schema, null);
  const check = compile(schema);
  compiled.set(schema, check);
  return check;
}

const own = Object.prototype.hasOwnProperty;

/** A plain record as JSON makes it, without a member that a schema's reading would drop. */
function isPlainRecord(value: unknown): value is Record<string, unknown> {
  if (typeof value !== "object" || value === null || Array.isArray(value)) return false;
  const proto = Object.getPrototypeOf(value);
  return (proto === Object.prototype || proto === null) && !own.call(value, "__proto__");
}

interface Check {
  kind: string;
  value?: unknown;
  inclusive?: boolean;
  regex?: RegExp;
}

/**
 * Every test in `tests` passed, asked in a plain loop: a check runs once over
 * every row of a long answer, mostly before the engine has optimised it, and
 * a closure made per value there is garbage made per row.
 */
function allOf<V>(tests: readonly ((value: V) => boolean)[]): (value: V) => boolean {
  if (tests.length === 1) return tests[0];
  return (value) => {
    for (let i = 0; i < tests.length; i++) if (!tests[i](value)) return false;
    return true;
  };
}

function lengthChecks(checks: readonly Check[]): PlainCheck | null {
  const tests: ((text: string) => boolean)[] = [];
  for (const c of checks) {
    const n = c.value as number;
    if (c.kind === "min") tests.push((s) => s.length >= n);
    else if (c.kind === "max") tests.push((s) => s.length <= n);
    else if (c.kind === "length") tests.push((s) => s.length === n);
    else if (c.kind === "regex" && c.regex) {
      const re = c.regex;
      tests.push((s) => {
        re.lastIndex = 0;
        return re.test(s);
      });
    } else return null;
  }
  if (tests.length === 0) return (v) => typeof v === "string";
  const test = allOf(tests);
  return (v) => typeof v === "string" && test(v);
}

function numberChecks(checks: readonly Check[]): PlainCheck | null {
  const tests: ((n: number) => boolean)[] = [];
  for (const c of checks) {
    const bound = c.value as number;
    if (c.kind === "int") tests.push(Number.isInteger);
    else if (c.kind === "finite") tests.push(Number.isFinite);
    else if (c.kind === "min") tests.push(c.inclusive ? (n) => n >= bound : (n) => n > bound);
    else if (c.kind === "max") tests.push(c.inclusive ? (n) => n <= bound : (n) => n < bound);
    else return null;
  }
  if (tests.length === 0) return (v) => typeof v === "number" && !Number.isNaN(v);
  const test = allOf(tests);
  return (v) => typeof v === "number" && !Number.isNaN(v) && test(v);
}

function compile(schema: ZodTypeAny): PlainCheck | null {
  // eslint-disable-next-line @typescript-eslint/no-explicit-any
  const def = schema._def as any;
  switch (def.typeName as string) {
    case "ZodString":
      return def.coerce ? null : lengthChecks(def.checks);
    case "ZodNumber":
      return def.coerce ? null : numberChecks(def.checks);
    case "ZodBoolean":
      return def.coerce ? null : (v) => typeof v === "boolean";
    case "ZodNull":
      return (v) => v === null;
    case "ZodAny":
    case "ZodUnknown":
      return () => true;
    case "ZodLiteral": {
      const literal = def.value;
      return (v) => v === literal;
    }
    case "ZodEnum": {
      const values = new Set<unknown>(def.values);
      return (v) => typeof v === "string" && values.has(v);
    }
    case "ZodOptional": {
      const inner = plainCheck(def.innerType);
      return inner && ((v) => v === undefined || inner(v));
    }
    case "ZodNullable": {
      const inner = plainCheck(def.innerType);
      return inner && ((v) => v === null || inner(v));
    }
    case "ZodBranded": {
      return plainCheck(def.type);
    }
    case "ZodUnion": {
      const options = (def.options as ZodTypeAny[]).map(plainCheck);
      if (options.some((o) => o === null)) return null;
      const checks = options as PlainCheck[];
      return (v) => {
        for (let i = 0; i < checks.length; i++) if (checks[i](v)) return true;
        return false;
      };
    }
    case "ZodEffects": {
      // A refinement hands back what its schema read; it is asked itself.
      if (def.effect?.type !== "refinement") return null;
      const inner = plainCheck(def.schema);
      return inner && ((v) => inner(v) && schema.safeParse(v).success);
    }
    case "ZodArray": {
      const element = plainCheck(def.type);
      if (!element) return null;
      const { minLength, maxLength, exactLength } = def;
      return (v) => {
        if (!Array.isArray(v)) return false;
        if (exactLength && v.length !== exactLength.value) return false;
        if (minLength && v.length < minLength.value) return false;
        if (maxLength && v.length > maxLength.value) return false;
        for (let i = 0; i < v.length; i++) if (!element(v[i])) return false;
        return true;
      };
    }
    case "ZodObject": {
      // Only a record that keeps the members it does not name reads as itself.
      if (def.unknownKeys !== "passthrough" || def.catchall?._def?.typeName !== "ZodNever") return null;
      const shape = def.shape() as Record<string, ZodTypeAny>;
      const keys = Object.keys(shape);
      const members: PlainCheck[] = [];
      for (const key of keys) {
        const member = plainCheck(shape[key]);
        if (!member) return null;
        members.push(member);
      }
      return (v) => {
        if (!isPlainRecord(v)) return false;
        for (let i = 0; i < keys.length; i++) if (!members[i](v[keys[i]])) return false;
        return true;
      };
    }
    default:
      return null;
  }
}
