// @vitest-environment node
import { describe, expect, it } from "vitest";
import { costEntryCheck } from "./costEntry";

describe("costEntryCheck", () => {
  it.each([
    // title, amount, ready, missing named, reason
    ["تعمیر", 5000n, true, [], undefined],
    ["  تعمیر  ", -1n, true, [], undefined],
    ["", null, false, ["شرح", "مبلغ"], undefined],
    ["   ", 10n, false, ["شرح"], undefined],
    ["تعمیر", null, false, ["مبلغ"], undefined],
    [" ت ", 10n, false, [], "«شرح» دست‌کم دو حرف است"],
    ["تعمیر", 0n, false, [], "«مبلغ» باید بیشتر از صفر باشد"],
    ["ت", 0n, false, [], "«شرح» دست‌کم دو حرف است"],
  ] as const)("%j, %s", (title, amount, ready, missing, reason) => {
    const check = costEntryCheck(title, amount);
    expect(check.ready).toBe(ready);
    expect(check.missing.filter(Boolean)).toEqual(missing);
    const said = check.submitDisabledReason;
    expect(typeof said === "object" ? said?.text : said).toBe(reason);
  });
});
