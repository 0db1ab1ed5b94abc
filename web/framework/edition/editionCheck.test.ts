// @vitest-environment node
import { EDITION_CHECKED } from "./editionCheck";
import { EDITION } from "./travel";

describe("the checked edition", () => {
  it("is this build's edition, passed by the checker unchanged", () => {
    expect(EDITION_CHECKED.ok).toBe(true);
    if (EDITION_CHECKED.ok) expect(EDITION_CHECKED.config).toEqual(EDITION);
  });
});
