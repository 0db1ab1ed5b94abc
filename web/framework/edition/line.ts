import type { DemoSeed, ProductConfig } from "./schema";
import { validateDemoSeed, validateProductConfig } from "./validate";

/** A business line's product configuration and demo data, checked; or the checker's error. */
export type LineDefinition = { ok: true; config: ProductConfig; seed: DemoSeed } | { ok: false; error: string };

/**
 * Checks a line page's configuration and demo data once, when its module
 * loads. The page shows `error` in place of itself when the check fails;
 * nothing else reads the configuration (the edition in force stays the same).
 */
export function defineLine(config: unknown, seed: unknown): LineDefinition {
  try {
    return { ok: true, config: validateProductConfig(config), seed: validateDemoSeed(seed) };
  } catch (e) {
    return { ok: false, error: e instanceof Error ? e.message : String(e) };
  }
}
