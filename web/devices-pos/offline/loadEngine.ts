import type { SyncEngine } from "./engine";
import type { OfflineStore } from "./db";

/**
 * The selected business's engine (see engine.ts getSyncEngine), with the
 * engine and the offline store loaded on first use: the frame asks for the
 * status on every page, and that need not make them part of each page's
 * first load.
 */
export function getSyncEngine(): Promise<SyncEngine | null> {
  return import("./engine").then((m) => m.getSyncEngine());
}

/** The selected business's offline store once open (see engine.ts getOfflineStore), loaded on first use. */
export function getOfflineStore(): Promise<OfflineStore | null> {
  return import("./engine").then((m) => m.getOfflineStore());
}
