import type { SearchKey, UuidV7 } from "@/framework/value";

/** Kinds of queued operation. */
export type OfflineOpType = "sale" | "field-visit";
/** "pending" until the service answers for the operation; "done" is final. */
export type OfflineOpState = "pending" | "done" | "failed";

/** 32 lower-case hex characters, or "browser" when local storage is unavailable. */
export type DeviceId = string;
/** ISO 8601 instant, e.g. "2025-03-01T08:30:00.000Z". */
export type IsoTimestamp = string;

/** One barcode of an item, optionally tied to one of its units. */
export interface ItemBarcode {
  barcode: string;
  unitId?: string | null;
}

/** An item as the pull delivers it. */
export interface PulledItem {
  id: string;
  code?: string | null;
  isActive?: boolean;
  searchKey?: SearchKey;
  barcodes?: ItemBarcode[] | null;
  [member: string]: unknown;
}

/** An item as the offline store keeps it: the pulled record plus its barcode texts. */
export interface OfflineItem extends PulledItem {
  barcodeList: string[];
}

/** A person as the pull delivers it and the store keeps it. */
export interface OfflinePerson {
  id: string;
  isActive?: boolean;
  searchKey?: SearchKey;
  [member: string]: unknown;
}

/**
 * Stock of an item in a warehouse, in thousandths of the item's main unit
 * (integer decimal strings). The empty warehouse id is this installation's
 * own adjustment row.
 */
export interface OfflineStockRow {
  itemId: string;
  warehouseId: string;
  qty: string;
  reserved: string;
  [member: string]: unknown;
}

/** The service's answer row for one pushed operation; "ok" means applied. */
export interface PushResult {
  opId: string;
  status: string;
  [member: string]: unknown;
}

/** A queued operation. */
export interface OfflineOp<P = unknown> {
  opId: UuidV7;
  type: OfflineOpType;
  deviceId: DeviceId;
  createdAt: IsoTimestamp;
  payload: P;
  /** The temporary sale number; sales only. */
  localNumber?: string;
  state: OfflineOpState;
  /** Pushes answered for this operation. */
  attempts: number;
  /** The answer row of the last push. */
  result?: PushResult;
}

/** An operation as it goes to the service (local bookkeeping left out). */
export interface PushOp {
  opId: UuidV7;
  type: OfflineOpType;
  deviceId: DeviceId;
  createdAt: IsoTimestamp;
  payload: unknown;
  localNumber?: string;
}

/** The answer of GET /sync/pull. */
export interface PullResponse {
  full: boolean;
  items: PulledItem[];
  persons: OfflinePerson[];
  stock: OfflineStockRow[];
  settings: unknown;
  /** Opaque; sent back as `since` by the next pull. */
  cursor: string | null;
}

/** The payload of a "field-visit" operation, pushed unchanged. */
export interface FieldVisit {
  personId: string;
  routeId: string;
  at: IsoTimestamp;
  lat: number | null;
  lng: number | null;
  /** Outcome code; "order" when an order was taken. */
  result: string;
  note: string;
  order: { lines: { itemId: string; qty: string }[] } | null;
  payments: unknown[];
}

/** What the header and the point of sale show of the engine. */
export interface SyncStatus {
  online: boolean;
  pending: number;
  failed: number;
  /** The cursor of the last successful pull, or null. */
  lastPullAt: string | null;
  syncing: boolean;
}
