// @vitest-environment node
import { dimensionalEngine as d } from "@/framework/engines";

describe("dimensionalEngine", () => {
  it.each([
    [150, "1.5"],
    [100, "1"],
    [149.6, "1.5"],
    [7, "0.07"],
    [0, "0"],
  ])("cmToM %s", (cm, m) => {
    expect(d.cmToM(cm)).toBe(m);
  });

  it.each([
    [120, 250, undefined, "3.000"],
    [120, 250, 2, "6.000"],
    [33, 33, 1, "0.109"],
    [10, 15, 1, "0.015"],
    [10, 5, 1, "0.005"],
    [99.5, 100, 1, "1.000"],
  ])("areaM2 %s × %s × %s", (w, l, n, area) => {
    expect(d.areaM2(w, l, n)).toBe(area);
  });

  it.each([
    [10, 1.44, 10, 8],
    [2.88, 1.44, 0, 2],
    ["3.000", 1.44, undefined, 3],
    [1.44, 1.44, 0, 1],
    [0, 1.44, 0, 0],
  ])("boxesFor %s m² at %s per box, %s %% waste", (area, per, waste, boxes) => {
    expect(d.boxesFor(area, per, waste)).toBe(boxes);
  });

  it.each([0, -1, 0.0004])("boxesFor refuses %s m² per box", (per) => {
    expect(() => d.boxesFor(10, per)).toThrow("متراژ هر کارتن باید مثبت باشد");
  });

  const rolls = [
    { id: "r2", remainingCm: 350 },
    { id: "r1", remainingCm: 1000 },
    { id: "r3", remainingCm: 300 },
    { id: "r0", remainingCm: 5000, status: "finished" },
  ];

  it.each([
    ["an exact fit wins", rolls, 300, 100, { rollId: "r3", leftoverCm: 0 }],
    ["a useful leftover beats a short one", rolls.filter((r) => r.id !== "r3"), 300, 100, { rollId: "r1", leftoverCm: 700 }],
    ["without a useful size the smaller leftover wins", rolls.filter((r) => r.id !== "r3"), 300, 0, { rollId: "r2", leftoverCm: 50 }],
    ["among short leftovers the smaller wins", rolls, 290, 1000, { rollId: "r3", leftoverCm: 10 }],
    ["ties go to the lower id", [{ id: "b", remainingCm: 400 }, { id: "a", remainingCm: 400 }], 300, 0, { rollId: "a", leftoverCm: 100 }],
    ["finished and short rolls are skipped", rolls, 2000, 0, null],
  ])("chooseRoll: %s", (_, list, need, min, choice) => {
    expect(d.chooseRoll(list, need, min)).toEqual(choice);
  });

  it("planCuts: best-fit decreasing with kerf", () => {
    expect(d.planCuts([100, 250, 100, 250], 600, 5)).toEqual({
      bars: [
        { pieces: [250, 250], wasteCm: 95 },
        { pieces: [100, 100], wasteCm: 395 },
      ],
      totalWasteCm: 490,
      usedBars: 2,
      efficiencyBp: 5917,
    });
  });

  it("planCuts: a piece goes to the bar with the least free length that fits", () => {
    const plan = d.planCuts([500, 400, 150], 600);
    expect(plan.bars).toEqual([
      { pieces: [500], wasteCm: 100 },
      { pieces: [400, 150], wasteCm: 50 },
    ]);
    expect(d.planCuts([600, 600], 600).efficiencyBp).toBe(10000);
    expect(d.planCuts([], 600)).toEqual({ bars: [], totalWasteCm: 0, usedBars: 0, efficiencyBp: 0 });
  });

  it.each([
    [[100, 601, 700], 600, "قطعه 601 سانتی‌متری از طول شاخه بلندتر است"],
    [[100], 0, "طول شاخه باید مثبت باشد"],
  ])("planCuts refuses %j on %s", (pieces, bar, message) => {
    expect(() => d.planCuts(pieces, bar)).toThrow(message);
  });
});
