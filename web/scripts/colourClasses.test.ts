// @vitest-environment node
import { describe, expect, it } from "vitest";
import config from "@/tailwind.config";
import { undrawnColourClasses, undrawnInSource } from "./check-colour-classes.mjs";

const bare = { content: [{ raw: "" }], theme: { extend: {} } };

describe("colour classes that draw nothing", () => {
  it.each([
    // [class, drawn without a primary colour, drawn with the web app's theme]
    ["bg-primary", false, true],
    ["dark:bg-primary-900/30", false, true],
    ["hover:border-primary", false, true],
    ["text-primary-fg", false, true],
    ["text-gray-450", false, false],
    ["text-red-700", true, true],
    ["bg-[var(--kelvaro-primary)]", true, true],
    ["text-message", true, true],
  ])("%s", (name, bareDraws, webDraws) => {
    const base = name.replace(/^[a-z]+:/, "");
    expect(undrawnColourClasses([name], bare)).toEqual(bareDraws ? [] : [base]);
    expect(undrawnColourClasses([name], config)).toEqual(webDraws ? [] : [base]);
  });

  it("the source writes none", () => {
    expect(undrawnInSource(config)).toEqual([]);
  });
});
