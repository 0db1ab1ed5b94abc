export interface Roll {
  id: string | number;
  /** "finished" when used up. */
  status?: string | null;
  remainingCm: number;
}

export interface RollChoice {
  rollId: string | number;
  leftoverCm: number;
}

export interface CutBar {
  pieces: number[];
  /** The bar's free length after its pieces and kerfs. */
  wasteCm: number;
}

export interface CutPlan {
  bars: CutBar[];
  totalWasteCm: number;
  usedBars: number;
  efficiencyBp: number;
}

/** Thousandths written as text with exactly three decimals. */
function thousandthsText(n: number): string {
  const abs = Math.abs(n);
  const text = `${Math.floor(abs / 1000)}.${String(abs % 1000).padStart(3, "0")}`;
  return n < 0 ? "-" + text : text;
}

/** Centimetres to metres, at most three decimals, no trailing zeros (150 → "1.5"). */
function cmToM(cm: number): string {
  const whole = Math.round(cm);
  const abs = Math.abs(whole);
  const frac = String(abs % 100).padStart(2, "0").replace(/0+$/, "");
  return (whole < 0 ? "-" : "") + Math.floor(abs / 100) + (frac ? "." + frac : "");
}

/** Square metres to 0.001 m² (10 cm²), always with three decimals. */
function areaM2(widthCm: number, lengthCm: number, count = 1): string {
  const cm2 = Math.round(widthCm) * Math.round(lengthCm) * count;
  return thousandthsText(Math.round(cm2 / 10));
}

/** Boxes needed to cover an area with a waste allowance in per cent. */
function boxesFor(areaM2Value: number | string, perBoxM2: number | string, wastePct: number | string = 0): number {
  const perBox = Math.round(Number(perBoxM2) * 1000);
  // A box smaller than 0.0005 m² rounds to nothing and could never cover anything.
  if (!(Number(perBoxM2) > 0) || perBox <= 0) throw new Error("متراژ هر کارتن باید مثبت باشد");
  const need = Math.round(Number(areaM2Value) * (1 + Number(wastePct) / 100) * 1000);
  // "+ 0" turns the -0 of an empty area into 0.
  return Math.ceil(need / perBox - 1e-9) + 0;
}

/**
 * Best-fit roll for a cut: an exact fit first, then the smallest useful
 * leftover, then leftovers too short to be useful (smallest first); ties to
 * the lower id in text order.
 */
function chooseRoll(rolls: readonly Roll[], neededCm: number, minUsefulLeftoverCm = 0): RollChoice | null {
  const rank = (leftover: number) => (leftover === 0 ? 0 : leftover < minUsefulLeftoverCm ? 2 : 1);
  let best: RollChoice | null = null;
  for (const roll of rolls) {
    if (roll.status === "finished" || !(roll.remainingCm >= neededCm)) continue;
    const candidate = { rollId: roll.id, leftoverCm: roll.remainingCm - neededCm };
    if (!best) {
      best = candidate;
      continue;
    }
    const byRank = rank(candidate.leftoverCm) - rank(best.leftoverCm);
    const byLeftover = candidate.leftoverCm - best.leftoverCm;
    const idA = String(candidate.rollId);
    const idB = String(best.rollId);
    if (byRank < 0 || (byRank === 0 && (byLeftover < 0 || (byLeftover === 0 && idA < idB)))) best = candidate;
  }
  return best;
}

/** Best-fit decreasing cutting plan of pieces from bars of one length. */
function planCuts(piecesCm: readonly number[], barCm: number, kerfCm = 0): CutPlan {
  if (!(barCm > 0)) throw new Error("طول شاخه باید مثبت باشد");
  const tooLong = piecesCm.find((p) => p > barCm);
  if (tooLong !== undefined) throw new Error(`قطعه ${tooLong} سانتی‌متری از طول شاخه بلندتر است`);
  const bars: CutBar[] = [];
  for (const piece of [...piecesCm].sort((a, b) => b - a)) {
    let target: CutBar | null = null;
    for (const bar of bars) {
      const need = piece + (bar.pieces.length > 0 ? kerfCm : 0);
      if (bar.wasteCm >= need && (!target || bar.wasteCm < target.wasteCm)) target = bar;
    }
    if (target) {
      target.wasteCm -= piece + (target.pieces.length > 0 ? kerfCm : 0);
      target.pieces.push(piece);
    } else {
      bars.push({ pieces: [piece], wasteCm: barCm - piece });
    }
  }
  const totalWasteCm = bars.reduce((s, b) => s + b.wasteCm, 0);
  const stock = bars.length * barCm;
  const efficiencyBp = bars.length === 0 ? 0 : Math.round(((stock - totalWasteCm) * 10000) / stock);
  return { bars, totalWasteCm, usedBars: bars.length, efficiencyBp };
}

/** Centimetre conversions, areas, boxes, roll choice and bar cutting. */
export const dimensionalEngine = {
  cmToM,
  areaM2,
  boxesFor,
  chooseRoll,
  planCuts,
} as const;
