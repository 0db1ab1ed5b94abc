export interface DimensionValue {
  /** Shown text. */
  label: string;
  /** Short Latin code used in variant codes. */
  code: string;
}

export interface Dimension {
  name: string;
  values: DimensionValue[];
}

export interface Combination {
  /** Dimension name to value label. */
  combo: Record<string, string>;
  /** The value codes in dimension order. */
  codes: string[];
}

export interface PriceRule {
  dim: string;
  value: string;
  /** Rate added on the base price. */
  bp?: number | null;
  /** Amount added. */
  add?: bigint | null;
}

export interface GridVariant {
  id: string;
  attrs: Record<string, string>;
  qty: number;
}

export interface GridCell {
  variantId: string;
  qty: number;
}

export interface StockGrid {
  rows: string[];
  cols: string[];
  cells: Record<string, Record<string, GridCell>>;
  rowTotals: Record<string, number>;
  colTotals: Record<string, number>;
  total: number;
}

/** The single column of a grid without a column dimension. */
export const NO_COLUMN = "—";

const same = (label: string): DimensionValue => ({ label, code: label });

export const PRESETS: Record<"clothes" | "shoes" | "kids" | "colors", Dimension> = {
  clothes: { name: "سایز", values: ["XS", "S", "M", "L", "XL", "XXL", "3XL"].map(same) },
  shoes: { name: "سایز", values: Array.from({ length: 11 }, (_, i) => same(String(35 + i))) },
  kids: {
    name: "سن",
    values: [
      { label: "۱ سال", code: "Y1" },
      { label: "۲ سال", code: "Y2" },
      { label: "۳ سال", code: "Y3" },
      { label: "۴ سال", code: "Y4" },
      { label: "۶ سال", code: "Y6" },
      { label: "۸ سال", code: "Y8" },
      { label: "۱۰ سال", code: "Y10" },
      { label: "۱۲ سال", code: "Y12" },
    ],
  },
  colors: {
    name: "رنگ",
    values: [
      { label: "مشکی", code: "BK" },
      { label: "سفید", code: "WH" },
      { label: "سرمه‌ای", code: "NV" },
      { label: "طوسی", code: "GR" },
      { label: "قرمز", code: "RD" },
      { label: "آبی", code: "BL" },
      { label: "سبز", code: "GN" },
      { label: "کرم", code: "BG" },
    ],
  },
};

const MAX_COMBINATIONS = 500;

/** "S, M، L\nxl:XL2" → values; a piece without ":" uses its label as its code. */
function parseValues(text: string): DimensionValue[] {
  const seen = new Set<string>();
  const values: DimensionValue[] = [];
  for (const raw of String(text).split(/[,،\r\n]+/)) {
    const piece = raw.trim();
    if (!piece) continue;
    const colon = piece.indexOf(":");
    const label = (colon < 0 ? piece : piece.slice(0, colon)).trim();
    const code = (colon < 0 ? label : piece.slice(colon + 1)).replace(/\s+/g, "").toUpperCase();
    if (!label || seen.has(label)) continue;
    seen.add(label);
    values.push({ label, code });
  }
  return values;
}

/** The first problem of a set of dimensions, or null. */
function validateDimensions(dims: readonly Dimension[]): string | null {
  if (dims.length < 1 || dims.length > 3) return "ماتریس باید ۱ تا ۳ بعد داشته باشد";
  const names = new Set<string>();
  for (const dim of dims) {
    const name = (dim.name ?? "").trim();
    if (!name) return "نام بعد خالی است";
    if (names.has(name)) return `بعد «${name}» تکراری است`;
    names.add(name);
    if (!dim.values || dim.values.length === 0) return `بعد «${name}» مقداری ندارد`;
    const codes = dim.values.map((v) => v.code);
    if (new Set(codes).size !== codes.length) return `کد مقادیر بعد «${name}» تکراری است`;
    if (codes.some((c) => !/^[A-Za-z0-9]{1,8}$/.test(c))) {
      return `کد مقادیر «${name}» باید حروف/عدد لاتین تا ۸ کاراکتر باشد`;
    }
  }
  const count = dims.reduce((n, d) => n * d.values.length, 1);
  if (count > MAX_COMBINATIONS) return "تعداد ترکیب‌ها بیش از ۵۰۰ است";
  return null;
}

/** The cartesian product, the first dimension varying slowest. */
function combinations(dims: readonly Dimension[]): Combination[] {
  let result: Combination[] = [{ combo: {}, codes: [] }];
  for (const dim of dims) {
    const next: Combination[] = [];
    for (const partial of result) {
      for (const value of dim.values) {
        next.push({
          combo: { ...partial.combo, [dim.name]: value.label },
          codes: [...partial.codes, value.code],
        });
      }
    }
    result = next;
  }
  return result;
}

function comboKey(combination: Pick<Combination, "combo">, dims: readonly Dimension[]): string {
  return dims.map((d) => `${d.name}=${combination.combo[d.name] ?? ""}`).join("|");
}

function variantCode(baseCode: string, codes: readonly string[]): string {
  return [baseCode, ...codes].join("-");
}

function variantName(baseName: string, combination: Pick<Combination, "combo">, dims: readonly Dimension[]): string {
  const labels = dims.map((d) => combination.combo[d.name] ?? "").join(" ");
  return `${baseName} ${labels}`.trim();
}

/** Base price plus every matching rule; rates always apply to the base price, truncated. */
function priceFor(base: bigint, combination: Pick<Combination, "combo">, rules: readonly PriceRule[]): bigint {
  let price = base;
  for (const rule of rules) {
    if (combination.combo[rule.dim] !== rule.value) continue;
    if (rule.bp) {
      if (!Number.isInteger(rule.bp)) throw new Error("نرخ نامعتبر است");
      price += (base * BigInt(rule.bp)) / 10000n;
    }
    if (rule.add) price += rule.add;
  }
  return price < 0n ? 0n : price;
}

/** Whole shares of `total` by ratio: largest fractional parts get the leftover, ties to the lower index. */
function allocateByRatio(total: number, ratios: readonly number[]): number[] {
  const sum = ratios.reduce((s, r) => s + r, 0);
  if (sum <= 0 || total <= 0) return ratios.map(() => 0);
  const shares = ratios.map((r) => Math.floor((total * r) / sum));
  // The fractional part scaled by `sum`, exact for whole totals and ratios.
  const rest = ratios.map((r, i) => total * r - shares[i] * sum);
  let left = total - shares.reduce((s, x) => s + x, 0);
  const order = ratios.map((_, i) => i).sort((i, j) => rest[j] - rest[i] || i - j);
  for (const i of order) {
    if (left <= 0) break;
    shares[i] += 1;
    left -= 1;
  }
  return shares;
}

function buildGrid(
  variants: readonly GridVariant[],
  dims: readonly Dimension[],
  rowDim: string,
  colDim: string | null,
  filter: Record<string, string | null | undefined> = {},
): StockGrid {
  const rows = dims.find((d) => d.name === rowDim)?.values.map((v) => v.label) ?? [];
  const cols = colDim === null ? [NO_COLUMN] : (dims.find((d) => d.name === colDim)?.values.map((v) => v.label) ?? []);
  const cells: StockGrid["cells"] = {};
  const rowTotals: Record<string, number> = Object.fromEntries(rows.map((r) => [r, 0]));
  const colTotals: Record<string, number> = Object.fromEntries(cols.map((c) => [c, 0]));
  let total = 0;
  for (const variant of variants) {
    const filtered = Object.entries(filter).some(([dim, want]) => want && variant.attrs[dim] !== want);
    if (filtered) continue;
    const row = variant.attrs[rowDim];
    const col = colDim === null ? NO_COLUMN : variant.attrs[colDim];
    if (!row || !col || !rows.includes(row)) continue;
    const rowCells = (cells[row] ??= {});
    const cell = rowCells[col];
    rowCells[col] = { variantId: variant.id, qty: (cell?.qty ?? 0) + variant.qty };
    rowTotals[row] = (rowTotals[row] ?? 0) + variant.qty;
    colTotals[col] = (colTotals[col] ?? 0) + variant.qty;
    total += variant.qty;
  }
  return { rows, cols, cells, rowTotals, colTotals, total };
}

/** Variants of an item from up to three attribute dimensions, their prices and stock grid. */
export const matrixEngine = {
  PRESETS,
  parseValues,
  validateDimensions,
  combinations,
  comboKey,
  variantCode,
  variantName,
  priceFor,
  allocateByRatio,
  buildGrid,
} as const;
