export { OfflineStore, dbName, DB_VERSION, type MetaKey, type StoreName } from "./db";
export {
  SyncEngine,
  OfflineError,
  isOfflineError,
  resetSyncEngines,
  createSyncTransport,
  syncTransport,
  PUSH_BATCH_SIZE,
  SYNC_INTERVAL_MS,
  type SyncTransport,
  type SyncEngineOptions,
  type SyncListener,
  type EnqueueOptions,
  type LocalStockEntry,
} from "./engine";
export { getOfflineStore, getSyncEngine } from "./loadEngine";
export { getDeviceId, deviceName, deviceHeaders, DEVICE_ID_KEY, FALLBACK_DEVICE_ID, type HostPlatform } from "./device";
export { withItemDefaults } from "./items";
export { useSyncStatus } from "./hooks";
export { SyncBadge, syncLabel } from "./SyncBadge";
export type * from "./types";
