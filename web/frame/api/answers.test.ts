// @vitest-environment node
import { describe, expect, it, vi } from "vitest";
import { z } from "zod";
import { AnswerError, readAnswer, setAnswerReporter } from "./answers";
import { shouldRetry } from "./queryClient";
import { rialText } from "./answerShapes";
import { rialText as wireRialText } from "@/framework/value/wire";

const Person = z.object({ id: z.string(), displayName: z.string() });

describe("answers read through a schema", () => {
  it("passes a matching answer and refuses a malformed one as an unreadable reply, reported once per place", () => {
    const seen: AnswerError[] = [];
    setAnswerReporter((e) => seen.push(e));
    expect(readAnswer(Person, { id: "p1", displayName: "علی" }, "/persons/p1")).toEqual({ id: "p1", displayName: "علی" });

    const bad = [{ id: 7, displayName: "x" }, null, [], { id: "p1" }];
    for (const answer of bad) {
      expect(() => readAnswer(Person, answer, "/persons/p1")).toThrow(AnswerError);
    }
    expect(() => readAnswer(Person, 5, "/persons/p2")).toThrow("پاسخ سرور قابل خواندن نیست");
    expect(seen.map((e) => e.where)).toEqual(["/persons/p1", "/persons/p2"]);
    expect(seen[0].issues[0]).toMatch(/^id: /);
    setAnswerReporter(null);
  });

  it("a reporter that throws does not change the error, and a malformed answer is not retried", () => {
    setAnswerReporter(() => {
      throw new Error("offline");
    });
    let caught: unknown;
    try {
      readAnswer(Person, {}, "/x");
    } catch (e) {
      caught = e;
    }
    expect(caught).toBeInstanceOf(AnswerError);
    expect(shouldRetry(0, caught)).toBe(false);
    expect(shouldRetry(0, new Error("network"))).toBe(true);
    setAnswerReporter(null);
    vi.restoreAllMocks();
  });

  it.each([
    ["the answers' shapes", rialText],
    ["the wire's values", wireRialText],
  ])("takes an amount of up to 40 digits in %s and refuses a longer one", (_name, amount) => {
    const Line = z.object({ total: amount });
    expect(readAnswer(Line, { total: "-" + "9".repeat(40) }, "/x")).toEqual({ total: "-" + "9".repeat(40) });
    expect(() => readAnswer(Line, { total: "1".repeat(41) }, "/x")).toThrow(AnswerError);
    expect(() => readAnswer(Line, { total: "9".repeat(5_000_000) }, "/x")).toThrow(AnswerError);
  });
});
