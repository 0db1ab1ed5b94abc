// @vitest-environment node
import { EDITION } from "@/framework/edition";
import { LARGE_TEXT_CONTRAST, TEXT_CONTRAST, contrastRatio, mixColour, paletteCss, primaryTextBackgrounds } from "./palette";

/** The Tailwind colours the kit and the pages draw text and its backgrounds with. */
const TW: Record<string, string> = {
  white: "#ffffff",
  black: "#000000",
  "slate-900": "#0f172a",
  "slate-100": "#f1f5f9",
  "gray-50": "#f9fafb",
  "gray-100": "#f3f4f6",
  "gray-200": "#e5e7eb",
  "gray-300": "#d1d5db",
  "gray-400": "#9ca3af",
  "gray-500": "#6b7280",
  "gray-600": "#4b5563",
  "gray-700": "#374151",
  "gray-800": "#1f2937",
  "gray-900": "#111827",
  "gray-950": "#030712",
  "red-50": "#fef2f2",
  "red-100": "#fee2e2",
  "red-200": "#fecaca",
  "red-300": "#fca5a5",
  "red-400": "#f87171",
  "red-600": "#dc2626",
  "red-700": "#b91c1c",
  "red-800": "#991b1b",
  "red-900": "#7f1d1d",
  "green-100": "#dcfce7",
  "green-300": "#86efac",
  "green-800": "#166534",
  "green-900": "#14532d",
  "amber-50": "#fffbeb",
  "amber-100": "#fef3c7",
  "amber-200": "#fde68a",
  "amber-300": "#fcd34d",
  "amber-800": "#92400e",
  "amber-900": "#78350f",
  "blue-100": "#dbeafe",
  "blue-300": "#93c5fd",
  "blue-800": "#1e40af",
  "blue-900": "#1e3a8a",
};

const palette = EDITION.palette as typeof EDITION.palette & { surface?: string; surfaceDark?: string };
const SURFACE = palette.surface ?? "#ffffff";
const SURFACE_DARK = palette.surfaceDark ?? "#0f1115";

/** "gray-500", "red-900/40 on gray-900" (a see-through colour over another) or "#rrggbb". */
function colour(name: string): string {
  const [top, under] = name.split(" on ");
  const [base, alpha] = top.split("/");
  const hex = base.startsWith("#") ? base : TW[base];
  if (!hex) throw new Error(`no colour ${base}`);
  return alpha ? mixColour(colour(under), hex, Number(alpha) / 100) : hex;
}

/** [where, text, background, text size in px] in the light theme and in the dark one. */
type Case = [string, string, string, number];

const LIGHT: Case[] = [
  ["body text", "slate-900", SURFACE, 16],
  ["field label", "gray-700", "white", 14],
  ["field hint, muted text, page description", "gray-500", "white", 12],
  ["muted text on a table head or a tinted row", "gray-600", "gray-50", 12],
  ["field error", "red-600", "white", 12],
  ["table head", "gray-600", "gray-50", 14],
  ["badge neutral", "gray-700", "gray-100", 12],
  ["badge green", "green-800", "green-100", 12],
  ["badge amber", "amber-800", "amber-100", 12],
  ["badge red", "red-800", "red-100", 12],
  ["badge blue", "blue-800", "blue-100", 12],
  ["side menu group heading", "gray-600", "white", 12],
  ["search group label on the chosen row", "gray-600", `${palette.primary}/10 on white`, 12],
  ["ticket code line, consignment serial", "gray-600", "white", 12],
  ["pick list hint (a mobile, a code) on the highlighted option", "gray-600", "gray-100", 12],
  ["refunded ticket row", "gray-600", "gray-50", 14],
  ["settlement credit box", "red-700", "red-50", 12],
  ["settlement change box", "amber-800", "amber-50", 12],
  ["key hint in a primary button", `white/90 on ${palette.primary}`, palette.primary, 11],
];

const DARK: Case[] = [
  ["body text", "#f1f5f9", SURFACE_DARK, 16],
  ["field label", "gray-300", "gray-900", 14],
  ["field hint, muted text, page description", "gray-400", "gray-900", 12],
  ["muted text on the page", "gray-400", SURFACE_DARK, 12],
  ["field error", "red-400", "gray-900", 12],
  ["table head", "gray-300", "gray-800", 14],
  ["badge neutral", "gray-300", "gray-800", 12],
  ["badge green", "green-300", "green-900/40 on gray-900", 12],
  ["badge amber", "amber-300", "amber-900/40 on gray-900", 12],
  ["badge red", "red-300", "red-900/40 on gray-900", 12],
  ["badge blue", "blue-300", "blue-900/40 on gray-900", 12],
  ["side menu group heading", "gray-400", "gray-950", 12],
  ["search group label", "gray-400", "gray-900", 12],
  ["ticket code line, consignment serial", "gray-400", "gray-900", 12],
  ["refunded ticket row", "gray-400", "gray-800", 14],
  ["settlement credit box", "red-200", "red-900/30 on gray-900", 12],
  ["settlement change box", "amber-200", "amber-900/30 on gray-900", 12],
];

describe("text contrast", () => {
  it.each([
    ...LIGHT.map((c) => ["light", ...c] as const),
    ...DARK.map((c) => ["dark", ...c] as const),
  ])("%s theme, %s: reads at 4.5:1 (3:1 from 18 px)", (_theme, _where, text, background, px) => {
    const needed = px >= 18 ? LARGE_TEXT_CONTRAST : TEXT_CONTRAST;
    expect(contrastRatio(colour(text), colour(background))).toBeGreaterThanOrEqual(needed);
  });

  it("catches the faint tones the kit used to draw with", () => {
    // grey 400 at 70 % on white (refunded rows), grey 400 on white (menu headings, search labels)
    expect(contrastRatio(mixColour("#ffffff", TW["gray-400"], 0.7), "#ffffff")).toBeLessThan(2);
    expect(contrastRatio(TW["gray-400"], "#ffffff")).toBeLessThan(TEXT_CONTRAST);
  });
});

describe("the palette", () => {
  const vars = (css: string, scope: "light" | "dark") => {
    const block = scope === "light" ? css.split("\n")[0] : css.split("\n")[1];
    return Object.fromEntries([...block.matchAll(/--kelvaro-([a-z-]+):(#[0-9a-f]{6})/gi)].map((m) => [m[1], m[2]]));
  };

  it.each([
    ["the edition's", { ...palette, primaryForeground: palette.primaryForeground ?? "#ffffff", surface: SURFACE, surfaceDark: SURFACE_DARK }],
    ["a light yellow", { primary: "#fde047", primaryForeground: "#ffffff", accent: "#000000", surface: "#ffffff", surfaceDark: "#0f1115" }],
    ["a dark navy", { primary: "#1e3a8a", primaryForeground: "#ffffff", accent: "#000000", surface: "#ffffff", surfaceDark: "#0f1115" }],
    ["a mid green on a cream surface", { primary: "#16a34a", primaryForeground: "#ffffff", accent: "#000000", surface: "#fffbeb", surfaceDark: "#111827" }],
  ])("%s primary: its text and the text in it read in both themes", (_name, p) => {
    const css = paletteCss(p);
    const light = vars(css, "light");
    const dark = vars(css, "dark");
    expect(contrastRatio(light["primary-fg"], light.primary)).toBeGreaterThanOrEqual(TEXT_CONTRAST);
    const on = primaryTextBackgrounds(p);
    for (const bg of on.light) expect(contrastRatio(light["primary-text"], bg)).toBeGreaterThanOrEqual(TEXT_CONTRAST);
    for (const bg of on.dark) expect(contrastRatio(dark["primary-text"], bg)).toBeGreaterThanOrEqual(TEXT_CONTRAST);
  });
});
