// The till's installation and the pull the offline engine gets for it.
import { pen } from "@/test/fixtures/items";

/** The installation's own id, as the till stores it. */
export const DEVICE_ID = "0123456789abcdef0123456789abcdef";

/** A full pull carrying one item, found by `searchKey` and by its `barcode`. */
export function tillPull(item: typeof pen, barcode: string, searchKey: string) {
  return {
    full: true,
    items: [{ ...item, isActive: true, searchKey, barcodes: [{ barcode, unitId: null }] }],
    persons: [],
    stock: [],
    settings: {},
    cursor: "c1",
  };
}
