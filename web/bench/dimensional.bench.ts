// The cutting card's work per keystroke with four parts of 500 pieces each
// (2,000 pieces): the pieces text read again, the plan made by the engine and
// written out as the card shows it; beside it the engine's plan alone, so the
// page's share of a keystroke reads as a ratio.
//   cd web && npx vitest bench --run bench/dimensional.bench.ts
import { bench, describe } from "vitest";
import { cuttingView, parsePieces } from "@/archetypes/dimensional";
import { dimensionalEngine } from "@/framework/engines";

const PIECES = "250×500، 180×500\n120×500، 95٫5×500";
const pieces = parsePieces(PIECES);
if (pieces.length !== 2000) throw new Error(`expected 2,000 pieces, got ${pieces.length}`);

describe("cutting card, four parts of 500 pieces", () => {
  let kerf = 0;
  bench("one keystroke: read the pieces, plan, write the plan out", () => {
    // Each keystroke changes the text, as typing the blade's width would.
    kerf = (kerf + 1) % 10;
    const view = cuttingView(PIECES, "600", `0.${kerf}`);
    if (view.kind !== "plan") throw new Error("no plan");
  });

  bench("the engine's plan alone", () => {
    kerf = (kerf + 1) % 10;
    dimensionalEngine.planCuts(pieces, 600, kerf / 10);
  });
});
