// @vitest-environment node
import { readFileSync } from "node:fs";
import { join, relative } from "node:path";
import { describe, expect, it } from "vitest";
import { WEB as web, sources } from "./sources";

// An amount as the service sends it is read by the value kit
// (`readServiceRial`, or `serviceRialOrZero` where a missing one counts as 0),
// never by a page's own `BigInt(x || "0")`, which throws on anything else the
// answer holds.
const LOCAL_READER = /BigInt\([^()]*(?:\|\||\?\?)\s*["']0["']\s*\)/g;

describe("amounts from the service", () => {
  it("the pattern finds a local reader and leaves the kit's alone", () => {
    expect('BigInt(car.askPrice || "0")'.match(LOCAL_READER)).toHaveLength(1);
    expect("BigInt(text ?? '0') > 0n".match(LOCAL_READER)).toHaveLength(1);
    expect("serviceRialOrZero(car.askPrice)".match(LOCAL_READER)).toBeNull();
  });

  it("are read through the value kit in the lines and archetypes", () => {
    const found = ["lines", "archetypes"].flatMap((room) =>
      sources(join(web, room)).flatMap((file) =>
        [...readFileSync(file, "utf8").matchAll(LOCAL_READER)].map((m) => `${relative(web, file)}: ${m[0]}`),
      ),
    );
    expect(found).toEqual([]);
  });
});
