import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { apiRead, invalidateAfterWrite, readAnswer } from "@/frame/api";
import { keptList } from "@/frame/session";
import { lookupKeys } from "@/shared/lookups/queries";
import type { MoneyRequest } from "@/shared/settlement/useMoneySubmission";
import type { QuickSaleBody } from "./cart";
import { barcodeAnswerSchema, currentShiftSchema, taxRatesSchema, tilesSchema, weighedLabelSchema } from "./schemas";

/** How many tiles a category shows. */
export const POS_TILES_TAKE = 60;

/**
 * The keys of the point of sale. The open shift is read under the same key
 * as the shifts page's, so opening or closing a shift there reaches here.
 */
export const posKeys = {
  shiftCurrent: ["shift-current"] as const,
  taxRates: ["tax-pos"] as const,
  allTiles: ["pos-tiles"] as const,
  tiles: (categoryId: string | null) => ["pos-tiles", categoryId] as const,
};

/** The open shift with its number, or nothing. */
export const posShiftQuery = () =>
  queryOptions({ queryKey: posKeys.shiftCurrent, queryFn: () => apiRead(currentShiftSchema, "/treasury/shifts/current") });

/**
 * The tax rates; what was kept stands in while the service cannot be reached
 * (read like a fresh answer), and none at all reads as no rate. Asked also
 * while the system reports no network, so the kept rates stand in.
 */
export const posTaxRatesQuery = () =>
  queryOptions({
    queryKey: posKeys.taxRates,
    queryFn: async () => {
      try {
        const list = await keptList("tax-rates", () => apiRead(taxRatesSchema, "/tax/rates"));
        return readAnswer(taxRatesSchema, list, "/tax/rates");
      } catch {
        return [];
      }
    },
    networkMode: "always",
  });

/** The items of a category as tiles. */
export const posTilesQuery = (categoryId: string | null) =>
  queryOptions({
    queryKey: posKeys.tiles(categoryId),
    queryFn: () => apiRead(tilesSchema, "/items", { query: { categoryId, take: POS_TILES_TAKE } }).then((r) => r.items),
  });

/**
 * POST /invoices/quick: the counter sale, posted with its payments. Sent with
 * a key (the settlement adds it), so a resend of the same sale is known again.
 */
export const quickSaleRequest = (body: QuickSaleBody): MoneyRequest => ({ path: "/invoices/quick", body: { ...body } });

/** After a sale: the items' stock and the tiles' figures moved. */
export const saleWritten = (qc: QueryClient) => invalidateAfterWrite(qc, lookupKeys.items, posKeys.allTiles);

/** GET /items/barcode/{code}: the item a scanned code names. */
export function readBarcode(code: string) {
  return apiRead(barcodeAnswerSchema, `/items/barcode/${encodeURIComponent(code)}`);
}

/** GET /x/weighted/scan/{code}: a scale's printed label, read into its item and weight. */
export function readWeighedLabel(code: string) {
  return apiRead(weighedLabelSchema, `/x/weighted/scan/${encodeURIComponent(code)}`);
}
