import type { OfflineItem } from "./types";

/** Members a full item has that an offline record may lack. */
const ITEM_DEFAULTS = {
  brand: null,
  description: "",
  hasExpiry: false,
  costingMethod: null,
  taxId: null,
  minSalePrice: null,
  reorderPoint: null,
  maxStock: null,
} as const;

/** The offline item completed with the defaults of a full item; members present in the record win. */
export function withItemDefaults<T extends Partial<OfflineItem>>(item: T): typeof ITEM_DEFAULTS & { customFields: Record<string, unknown> } & T {
  return { ...ITEM_DEFAULTS, customFields: {}, ...item };
}
