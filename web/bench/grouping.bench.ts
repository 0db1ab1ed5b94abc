// Grouping a long run of digits by threes, as an answer's amount is drawn:
// `groupByThrees` walks the digits once, so eight times the digits take about
// eight times as long; the look-ahead expression it replaced scans the rest of
// the run at every position, so its time grows with the square of the length
// and the printed ratio grows with it.
//   cd web && npx vitest bench --run bench/grouping.bench.ts
import { bench, describe } from "vitest";
import { groupByThrees } from "@/framework/value";

for (const length of [2_000, 16_000]) {
  const digits = "1234567890".repeat(length / 10);
  describe(`${length.toLocaleString("en")} digits`, () => {
    bench("groupByThrees", () => {
      groupByThrees(digits, ",");
    });
    bench("look-ahead expression", () => {
      digits.replace(/\B(?=(\d{3})+(?!\d))/g, ",");
    });
  });
}
