import type { Palette } from "@/framework/edition";

function channel(hex: string, at: number): number {
  const c = parseInt(hex.slice(at, at + 2), 16) / 255;
  return c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4);
}

/** WCAG 2 relative luminance of "#RRGGBB". */
export function luminance(hex: string): number {
  return 0.2126 * channel(hex, 1) + 0.7152 * channel(hex, 3) + 0.0722 * channel(hex, 5);
}

/** WCAG 2 contrast ratio of two "#RRGGBB" colours (1 to 21). */
export function contrastRatio(a: string, b: string): number {
  const la = luminance(a);
  const lb = luminance(b);
  return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
}

/** The palette as style variables; text on primary turns black when the given colour reads too poorly. */
export function paletteCss(palette: Palette): string {
  const fg = contrastRatio(palette.primaryForeground, palette.primary) >= 4.5 ? palette.primaryForeground : "#000000";
  return (
    `:root{--kelvaro-primary:${palette.primary};--kelvaro-primary-fg:${fg};` +
    `--kelvaro-accent:${palette.accent};--kelvaro-surface:${palette.surface};}\n` +
    `:root.dark{--kelvaro-surface:${palette.surfaceDark};}`
  );
}
