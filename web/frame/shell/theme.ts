/** Local-storage key of the user's theme: "dark" or "light"; absent until first toggled. */
export const THEME_KEY = "kelvaro-theme";
/** Local-storage key of the text-size factor, as decimal text such as "1.05". */
export const FONT_SCALE_KEY = "kelvaro-font-scale";
/** Style variable the root font size is multiplied by. */
export const FONT_SCALE_VAR = "--kelvaro-font-scale";

export const FONT_SCALE_MIN = 0.85;
export const FONT_SCALE_MAX = 1.4;
export const FONT_SCALE_STEP = 0.05;

/**
 * Runs inline in the head before the page is drawn, so the stored theme and
 * text size are in place for the first paint. Storage may be forbidden: any
 * failure leaves the defaults. The stored scale is applied as it is; bounds
 * apply only to the next step.
 */
export const BOOT_SCRIPT =
  "(function(){try{var d=document.documentElement;" +
  `var t=localStorage.getItem(${JSON.stringify(THEME_KEY)});` +
  "if(t==='dark'||(t===null&&window.matchMedia&&window.matchMedia('(prefers-color-scheme: dark)').matches))" +
  "d.classList.add('dark');" +
  `var s=localStorage.getItem(${JSON.stringify(FONT_SCALE_KEY)});` +
  `if(s)d.style.setProperty(${JSON.stringify(FONT_SCALE_VAR)},s);` +
  "}catch(e){}})();";

/** The scale after one step from `current`: two decimals (half up), kept within 0.85..1.4. */
export function nextFontScale(current: number, step: number): number {
  const rounded = Math.floor((current + step) * 100 + 0.5) / 100;
  return Math.min(FONT_SCALE_MAX, Math.max(FONT_SCALE_MIN, rounded));
}

/** The root element's current scale; 1 when unset or unreadable. */
export function currentFontScale(): number {
  const text = getComputedStyle(document.documentElement).getPropertyValue(FONT_SCALE_VAR).trim();
  const value = text === "" ? 1 : Number(text);
  return Number.isFinite(value) ? value : 1;
}

/** Applies one text-size step (-0.05 or +0.05) and stores the result. */
export function stepFontScale(step: number): number {
  const next = nextFontScale(currentFontScale(), step);
  document.documentElement.style.setProperty(FONT_SCALE_VAR, String(next));
  try {
    localStorage.setItem(FONT_SCALE_KEY, String(next));
  } catch {
    // Storage forbidden: the size lasts only for this page load.
  }
  return next;
}

export function isDarkTheme(): boolean {
  return document.documentElement.classList.contains("dark");
}

/** Sets the theme class and stores the choice. */
export function applyTheme(dark: boolean): void {
  document.documentElement.classList.toggle("dark", dark);
  try {
    localStorage.setItem(THEME_KEY, dark ? "dark" : "light");
  } catch {
    // Storage forbidden: the theme lasts only for this page load.
  }
}
