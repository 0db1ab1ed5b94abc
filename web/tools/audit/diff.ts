/** One changed field of an audit entry. */
export interface FieldChange {
  key: string;
  before: string;
  after: string;
}

const asObject = (v: unknown): Record<string, unknown> =>
  v !== null && typeof v === "object" && !Array.isArray(v) ? (v as Record<string, unknown>) : {};

function shown(v: unknown): string {
  if (v === undefined) return "—";
  if (v !== null && typeof v === "object") return JSON.stringify(v);
  return String(v);
}

export const DIFF_LIMIT = 40;

/**
 * The fields that differ between the before and after images: keys of `before`
 * first, then the new keys of `after`; values compared as JSON texts; the first 40.
 */
export function auditDiff(before: unknown, after: unknown): FieldChange[] {
  const b = asObject(before), a = asObject(after);
  const keys = [...Object.keys(b), ...Object.keys(a).filter((k) => !Object.prototype.hasOwnProperty.call(b, k))];
  return keys
    .filter((k) => JSON.stringify(b[k]) !== JSON.stringify(a[k]))
    .slice(0, DIFF_LIMIT)
    .map((key) => ({ key, before: shown(b[key]), after: shown(a[key]) }));
}
