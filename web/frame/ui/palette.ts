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

/** The least contrast of body text (4.5:1); text of 18 px and more needs 3:1. */
export const TEXT_CONTRAST = 4.5;
export const LARGE_TEXT_CONTRAST = 3;

const hex2 = (n: number) => Math.round(Math.min(255, Math.max(0, n))).toString(16).padStart(2, "0");

/** `colour` moved toward `toward` by `t` (0 keeps it, 1 gives `toward`); "#RRGGBB" both. */
export function mixColour(colour: string, toward: string, t: number): string {
  const at = (hex: string, i: number) => parseInt(hex.slice(i, i + 2), 16);
  return "#" + [1, 3, 5].map((i) => hex2(at(colour, i) + (at(toward, i) - at(colour, i)) * t)).join("");
}

/** `colour`, or the nearest mix of it toward `toward` that reads at `ratio` against every background. */
export function readableOn(colour: string, backgrounds: readonly string[], toward: string, ratio = TEXT_CONTRAST): string {
  for (let step = 0; step <= 20; step++) {
    const c = mixColour(colour, toward, step / 20);
    if (backgrounds.every((bg) => contrastRatio(c, bg) >= ratio)) return c;
  }
  return toward;
}

/** Where text in the primary colour stands: the surface, cards, table heads and the primary tint of a chosen row. */
export function primaryTextBackgrounds(palette: Palette): { light: string[]; dark: string[] } {
  return {
    light: [palette.surface, "#ffffff", "#f9fafb", mixColour(palette.surface, palette.primary, 0.1)],
    dark: [palette.surfaceDark, "#111827", "#030712", "#1f2937"],
  };
}

/**
 * The palette as style variables; text on primary turns black when the given
 * colour reads too poorly, and text in the primary colour
 * (`--kelvaro-primary-text`) is darkened in the light theme and lightened in
 * the dark one until it reads on the surfaces it stands on.
 */
export function paletteCss(palette: Palette): string {
  const fg = contrastRatio(palette.primaryForeground, palette.primary) >= 4.5 ? palette.primaryForeground : "#000000";
  const on = primaryTextBackgrounds(palette);
  const textLight = readableOn(palette.primary, on.light, "#000000");
  const textDark = readableOn(palette.primary, on.dark, "#ffffff");
  return (
    `:root{--kelvaro-primary:${palette.primary};--kelvaro-primary-fg:${fg};--kelvaro-primary-text:${textLight};` +
    `--kelvaro-accent:${palette.accent};--kelvaro-surface:${palette.surface};}\n` +
    `:root.dark{--kelvaro-surface:${palette.surfaceDark};--kelvaro-primary-text:${textDark};}`
  );
}
