export interface ApiKey {
  id: string;
  name: string;
  kind: "public" | "secret";
  prefix: string;
  scopes: string[];
  lastUsedAt?: string | null;
}

export interface Webhook {
  id: string;
  url: string;
  events: string[];
  description?: string | null;
  isActive: boolean;
}

export interface WebhookDelivery {
  id: string;
  createdAt: string;
  event: string;
  responseStatus?: number | null;
  attempts: number;
  status: string;
}

export type ConnectionWithOptions = Connection & { options?: ConnectionOptions | null };

export interface SyncLogEntry {
  id: string;
  createdAt: string;
  direction: string;
  message?: string | null;
  action: string;
  attempts: number;
  status: string;
  entityId?: string | null;
}

export interface ChannelRow {
  channel: string;
  label: string;
  count: number;
  total: string;
}

export interface OAuthGrant {
  id: string;
  app: { name: string; website?: string | null };
  scopes: string[];
  createdAt: string;
}

export interface Connection {
  id: string;
  kind: string;
  name: string;
  label: string;
  siteUrl?: string | null;
  status: string;
  lastSyncAt?: string | null;
  last24h?: { ok?: number; dead?: number; error?: number } | null;
  lastError?: string | null;
}

export interface ConnectionOptions {
  warehouseIds?: string[];
  priceLevelId?: string | null;
  priceAdjustBp?: number;
  roundTo?: "1000" | "10000" | "100000";
  safetyStock?: number;
  currency?: "IRT" | "IRR";
  orderMode?: "order" | "invoice";
  bankAccountId?: string | null;
  commissionBp?: number;
  productUrlTemplate?: string;
  syncFields?: SyncField[];
  categoryIds?: string[];
}

export type SyncField = "name" | "description" | "price" | "stock" | "categories" | "images" | "attributes";

export interface CreatedConnection extends Connection {
  apiKey?: { token?: string } | null;
}

/** One item whose price or stock differs between this program and the site. */
export interface Mismatch {
  itemId: string;
  name: string;
  sku: string;
  localPrice: string | number;
  remotePrice: string | number;
  localStock: string | number | null;
  remoteStock: string | number | null;
}
/** What the difference check answers: how many items it checked, and those that differ. */
export interface DiffReport {
  checked: number;
  mismatches: Mismatch[];
}
/** A product of the site and the item it may be, with what it was matched by. */
export interface MatchCandidate {
  remote: { remoteId: string; name: string; sku: string };
  item: { id: string; name: string; code: string } | null;
  by: "sku" | "barcode" | "name" | null;
  confident: boolean;
}
