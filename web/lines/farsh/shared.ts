export const RUGS_KEY = ["rugs"] as const;
export const RUG_WASHES_KEY = ["rug-washes"] as const;
export const FARSH_SETTINGS_KEY = ["farsh-settings"] as const;

export const muted = "text-xs text-gray-600 dark:text-gray-400";

/** A rial amount from the wire (0 when missing or no whole number). */
export function rials(value: string | number | null | undefined): bigint {
  const text = value === null || value === undefined ? "" : String(value).trim();
  return /^-?\d+$/.test(text) ? BigInt(text) : 0n;
}
