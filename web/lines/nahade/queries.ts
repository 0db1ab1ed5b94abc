import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, quantityText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { FarmerFile, HarvestDue, PesticideRx, RxLine } from "./model";
import { FARMERS_KEY, RX_KEY, RX_PRICES_KEY, RX_WRITE_KEYS } from "./model";
import { type MoneyRequest } from "@/shared/settlement";
import type { SettlementWrite } from "@/shared/settlement";

/** A line's packages are whole: the sale multiplies them as a whole count. */
const rxLineSchema = wireRecord<RxLine>({ itemId: entityId, name: z.string(), dosePerHa: quantityText, qty: z.number().int() });

const rxSchema = wireRecord<PesticideRx>({
  id: entityId,
  number: z.string(),
  createdAt: z.string(),
  farmer: z.string(),
  engineer: z.string(),
  license: z.string(),
  crop: z.string(),
  pest: z.string(),
  areaHa: quantityText,
  lines: wireList(rxLineSchema),
  status: z.enum(["open", "sold"]),
  expired: z.boolean(),
});

const dueSchema = wireRecord<HarvestDue>({ dueDate: z.string(), invoice: z.union([z.string(), z.number()]), amount: rialText });

const farmerSchema = wireRecord<FarmerFile>({
  id: entityId,
  personId: entityId,
  name: z.string(),
  mobile: z.string(),
  village: z.string(),
  crops: z.string(),
  areaHa: quantityText,
  harvestAt: z.string().nullable(),
  limit: rialText,
  balance: rialText,
  available: rialText,
  dues: wireList(dueSchema),
});

/** The prescriptions with their lines, open, sold or expired. */
export const rxQuery = () => queryOptions({ queryKey: RX_KEY, queryFn: () => apiRead(wireList(rxSchema), "/nahade/rx") });

/** The farmers' season files: credit limit, balance and the dues at harvest. */
export const farmersQuery = () => queryOptions({ queryKey: FARMERS_KEY, queryFn: () => apiRead(wireList(farmerSchema), "/nahade/farmers") });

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

/** Marks the prescriptions and what hangs on them stale after a write. */
export const rxWritten = (qc: QueryClient) => invalidateAfterWrite(qc, ...RX_WRITE_KEYS);

/** A prescription: its number, the engineer and licence, the crop and pest, the area, the farmer and each product's dose per hectare. */
export type RxBody = {
  number: string;
  engineer: string;
  license: string;
  crop: string;
  pest: string;
  areaHa: string | null;
  personId: string;
  lines: Array<{ itemId: string; dosePerHa: string | null }>;
};

/** POST /nahade/rx: a prescription registered; the answer gives the packs each product comes to. */
export const createRx = (body: RxBody) => apiRequest<{ number?: string; lines?: { name: string; qty: number }[] }>("/nahade/rx", { method: "POST", body });

/** POST /nahade/sell: the prescription sold, paid now (the settlement's own request) or on the season's credit. */
export const rxSaleRequest = (rxId: string, season: boolean): MoneyRequest => ({
  path: "/nahade/sell",
  body: season ? { rxId, lines: [], season: true, payments: [] } : { rxId, lines: [], season: false },
});

/** PUT /nahade/farmers: a farmer's file: village, crops, area and the harvest day. */
export async function saveFarmerFile(
  qc: QueryClient,
  body: { personId: string | undefined; village: string; crops: string; areaHa: string | null; harvestAt: string | null },
) {
  await apiRequest("/nahade/farmers", { method: "PUT", body });
  await invalidateAfterWrite(qc, FARMERS_KEY);
}

/** `rxSaleRequest` settled, its payment lines under `payments`; `RX_WRITE_KEYS` and the dashboard go stale after it. */
export const rxSaleSettlement = (rxId: string, season: boolean): SettlementWrite => ({ ...rxSaleRequest(rxId, season), member: "payments", invalidate: RX_WRITE_KEYS });
