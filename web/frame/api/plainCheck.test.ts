import { describe, expect, it } from "vitest";
import { z } from "zod";
import { quantityValue, rialText, wireList, wirePage, wireRecord } from "@/framework/value/wire";
import { isoDayText } from "./answerShapes";
import { AnswerError, readAnswer, setAnswerReporter, type AnswerSchema } from "./answers";
import { plainCheck } from "./plainCheck";

const row = wireRecord({
  id: z.string(),
  qty: quantityValue,
  value: rialText.optional(),
  kind: z.enum(["a", "b"]).nullable(),
  day: isoDayText.optional(),
  tags: z.array(z.string()).max(2).optional(),
  nested: wireRecord({ n: z.number().int() }).optional(),
});
const list = wireList(row);

const good = { id: "1", qty: "2.5", value: "-100", kind: "a", day: "2024-02-29", tags: ["x"], nested: { n: 3, more: { k: 1 } }, extra: [1, { a: null }] };

describe("answers read without copying them", () => {
  it("a matching answer reads as the schema would read it", () => {
    const answers = [
      [good, { id: "2", qty: 4, kind: null }],
      [],
      wirePage(row).parse({ items: [good], total: 1 }),
    ];
    for (const answer of answers) {
      const schema: AnswerSchema<unknown> = Array.isArray(answer) ? list : wirePage(row);
      expect(plainCheck(schema)!(answer)).toBe(true);
      expect(readAnswer(schema, answer, "/rows")).toEqual(schema.parse(answer));
    }
  });

  it("a row the schema refuses is not passed, and is refused with the schema's own issues", () => {
    const bad = [
      { ...good, id: 1 },
      { ...good, qty: "2,5" },
      { ...good, qty: Number.NaN },
      { ...good, value: "1.5" },
      { ...good, kind: "c" },
      { ...good, kind: undefined },
      { ...good, day: "2023-02-29" },
      { ...good, tags: ["x", "y", "z"] },
      { ...good, nested: { n: 1.5 } },
      JSON.parse('{"id":"1","qty":"1","kind":null,"__proto__":{"x":1}}'),
      [good],
      null,
    ];
    setAnswerReporter(null);
    for (const r of bad) {
      expect(plainCheck(list)!([good, r])).toBe(false);
      const expected = list.safeParse([good, r]);
      if (expected.success) {
        // Only the member that the schema's reading drops: read by the schema.
        expect(readAnswer(list, [good, r], "/rows")).toEqual(expected.data);
        continue;
      }
      let caught: unknown;
      try {
        readAnswer(list, [good, r], "/rows");
      } catch (e) {
        caught = e;
      }
      expect(caught).toBeInstanceOf(AnswerError);
      expect((caught as AnswerError).issues[0]).toBe(
        `${expected.error.issues[0].path.join(".")}: ${expected.error.issues[0].message}`,
      );
    }
  });

  it("schemas whose reading changes the answer are always read by the schema", () => {
    const changing = [
      z.object({ id: z.string() }),
      z.object({ id: z.string() }).strict(),
      wireRecord({ id: z.string().default("x") }),
      wireRecord({ id: z.string().transform((s) => s.trim()) }),
      wireRecord({ id: z.string().trim() }),
      wireRecord({ id: z.coerce.number() }),
      z.array(z.object({ id: z.string() }).passthrough().catchall(z.string())),
      z.union([z.string(), z.object({ a: z.string() })]),
      wireRecord({ id: z.string().catch("x") }),
    ];
    for (const schema of changing) expect(plainCheck(schema)).toBeNull();
    expect(readAnswer(z.array(z.object({ id: z.string() })), [{ id: "1", x: 2 }], "/rows")).toEqual([{ id: "1" }]);
  });
});

describe("the quick check agrees with the schema", () => {
  it("for values that pass or fail one of several checks, or one of several options", () => {
    const schemas = [
      z.string().min(2).max(4).regex(/^x/),
      z.string().regex(/^\d+$/g),
      z.number().int().min(0).max(10),
      z.number().gt(0).lt(1),
      z.union([z.literal("a"), z.number().int().min(0), z.null()]),
      z.union([z.string().length(1), z.boolean()]),
    ];
    const values = ["", "x", "xa", "xabc", "xabcd", "ya", "12", "1a", "a", "b", -1, 0, 0.5, 3, 10, 11, 1.5, Number.NaN, Infinity, null, true, undefined];
    schemas.forEach((schema, n) => {
      const quick = plainCheck(schema)!;
      // Each value asked twice: a global pattern answers the same however often it is asked.
      for (const v of [...values, ...values]) expect([n, v, quick(v)]).toEqual([n, v, schema.safeParse(v).success]);
    });
  });
});
