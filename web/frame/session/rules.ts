import type { FiscalYear, Permission } from "./types";

/**
 * Whether a permission list grants `permission`: "*", the permission itself,
 * or "<prefix>.*" for one of its dotted prefixes. No list (no context yet): false.
 */
export function grants(list: readonly Permission[] | null | undefined, permission: Permission): boolean {
  if (!list) return false;
  if (list.includes("*") || list.includes(permission)) return true;
  const parts = permission.split(".");
  for (let n = parts.length - 1; n >= 1; n--) {
    if (list.includes(`${parts.slice(0, n).join(".")}.*`)) return true;
  }
  return false;
}

/** The fiscal year in force: the user's pick, else the first open year, else the first. */
export function fiscalYearInForce(picked: string | null, years: readonly FiscalYear[] | undefined): string | null {
  if (picked !== null) return picked;
  // An answer of another shape has no year to offer.
  const list = Array.isArray(years) ? years.filter((year) => year !== null && typeof year === "object") : [];
  if (list.length === 0) return null;
  const year = list.find((y) => y.status !== "closed") ?? list[0];
  return typeof year.id === "string" ? year.id : null;
}
