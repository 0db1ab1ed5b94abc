import type { SyncEngine } from "./engine";

/**
 * The selected business's engine (see engine.ts getSyncEngine), with the
 * engine and the offline store loaded on first use: the frame asks for the
 * status on every page, and that need not make them part of each page's
 * first load.
 */
export function getSyncEngine(): Promise<SyncEngine | null> {
  return import("./engine").then((m) => m.getSyncEngine());
}
