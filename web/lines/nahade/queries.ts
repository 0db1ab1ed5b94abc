import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { FarmerFile, PesticideRx } from "./model";
import { FARMERS_KEY, RX_KEY, RX_PRICES_KEY } from "./model";

export const rxQuery = () =>
  queryOptions({ queryKey: RX_KEY, queryFn: () => apiRead(wireList(wireRecord<PesticideRx>({ id: entityId })), "/nahade/rx") });

export const farmersQuery = () =>
  queryOptions({ queryKey: FARMERS_KEY, queryFn: () => apiRead(wireList(wireRecord<FarmerFile>({ id: entityId })), "/nahade/farmers") });

/** A prescription's line with the item's sale price. */
export interface PricedLine {
  name: string;
  dosePerHa: string;
  qty: number;
  price: bigint;
}

/** An item's sale price; one that is not whole rials counts as 0. */
const priceOf = (text: unknown): bigint => (typeof text === "string" && /^\d+$/.test(text.trim()) ? BigInt(text.trim()) : 0n);

const itemPriceSchema = wireRecord<{ salePrice?: string | null }>({ salePrice: z.string().nullable().optional() });

/** The prescription's lines priced at each item's sale price (one item read per line, all at once). */
export const rxPricesQuery = (rx: PesticideRx) =>
  queryOptions({
    queryKey: [RX_PRICES_KEY, rx.id],
    queryFn: async (): Promise<PricedLine[]> => {
      const items = await Promise.all(rx.lines.map((l) => apiRead(itemPriceSchema, `/items/${l.itemId}`)));
      return rx.lines.map((l, i) => ({ name: l.name, dosePerHa: l.dosePerHa, qty: l.qty, price: priceOf(items[i]?.salePrice) }));
    },
  });
