import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import { entityId, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { FARSH_SETTINGS_KEY, RUGS_KEY, RUG_WASHES_KEY, WRITE_KEYS, type Rug, type RugWash, type RugWashRates } from "./shared";

const rugSchema = wireRecord<Rug>({
  id: entityId,
  code: z.string(),
  title: z.string(),
  city: z.string(),
  design: z.string(),
  colors: z.string(),
  size: z.string(),
  widthCm: z.number(),
  lengthCm: z.number(),
  area: z.number(),
  materialLabel: z.string(),
  raj: z.number().nullable(),
  knots: z.number().nullable(),
  price: rialText,
  salePrice: rialText.nullable(),
  perM2: rialText,
  buyPrice: rialText,
  status: z.enum(["stock", "sold"]),
  profit: rialText.nullable(),
});

/** GET /farsh/rugs. */
export const rugsQuery = () => queryOptions({ queryKey: RUGS_KEY, queryFn: () => apiRead(wireList(rugSchema), "/farsh/rugs") });

const rugWashSchema = wireRecord<RugWash>({
  id: entityId,
  number: z.number(),
  customer: z.string(),
  address: z.string(),
  rugs: wireList(wireRecord({ label: z.string(), size: z.string(), charge: rialText })),
  area: quantityValue,
  dueAt: z.string(),
  total: rialText,
  status: z.enum(["received", "delivered", "cancelled", "washing", "ready"]),
});

/** GET /farsh/washes. */
export const rugWashesQuery = () => queryOptions({ queryKey: RUG_WASHES_KEY, queryFn: () => apiRead(wireList(rugWashSchema), "/farsh/washes") });

const ratesSchema = wireRecord<RugWashRates>({ wash: rialText, "wash-repair": rialText, fringe: rialText, minCharge: rialText });

/** GET /farsh/settings: the rate per square metre of every service and the least charge. */
export const rugWashRatesQuery = () => queryOptions({ queryKey: FARSH_SETTINGS_KEY, queryFn: () => apiRead(ratesSchema, "/farsh/settings") });

/** What the register asks of a bought rug: its identity, measures, price per metre and the seller. */
export type BuyRugBody = Record<string, unknown> & { material: string; widthCm: number; lengthCm: number; perM2: string; sellerId: string; buyPrice: string };

/** POST /farsh/rugs: a rug bought into the register, its price settled with the seller. */
export const buyRugRequest = (body: BuyRugBody): MoneyRequest => ({ path: "/farsh/rugs", body });

/** POST /farsh/rugs/{id}/sell: the rug sold to a buyer at the agreed price, settled with the invoice. */
export const sellRugRequest = (id: string, body: { buyerId: string; price: string }): MoneyRequest => ({ path: `/farsh/rugs/${id}/sell`, body });

/** A washing order as it is priced: the customer, each rug's measures and service, and the pickup fee. */
export type WashQuoteBody = {
  personId: string;
  rugs: Array<{ widthCm: number; lengthCm: number; service: string }>;
  pickupFee: string;
};

/** POST /farsh/washes/quote: the total the service charges for an order (nothing is written). */
export const quoteWash = (body: WashQuoteBody) => apiRequest<{ total: string }>("/farsh/washes/quote", { method: "POST", body });

/** The order settled with its total (the settlement's own request). */
export const washSaleRequest = (body: WashQuoteBody): MoneyRequest => ({ path: "/farsh/washes", body });

/** POST /farsh/washes: an order taken in, due on a day and fetched from an address when one is given. */
export async function receiveWash(qc: QueryClient, body: WashQuoteBody & { dueAt: string | null; address?: string }) {
  const answer = await apiRequest<{ number: number }>("/farsh/washes", { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
  return answer;
}

/** PUT /farsh/settings: the rate per square metre of every service and the least charge. */
export async function saveWashRates(qc: QueryClient, body: Record<string, string>) {
  await apiRequest("/farsh/settings", { method: "PUT", body });
  await invalidateAfterWrite(qc, FARSH_SETTINGS_KEY);
}

/** POST /farsh/washes/{id}/status: the order moved to its next step (delivery settles the total). */
export const washStepRequest = (id: string, to: string) => ({ path: `/farsh/washes/${id}/status`, body: { to } });

/** `buyRugRequest` settled, its payment lines under `payments`; `[RUGS_KEY]` and the dashboard go stale after it. */
export const buyRugSettlement = (body: BuyRugBody): SettlementWrite => ({ ...buyRugRequest(body), member: "payments", invalidate: [RUGS_KEY] });

/** `sellRugRequest` settled, its payment lines under `payments`; `[RUGS_KEY]` and the dashboard go stale after it. */
export const sellRugSettlement = (id: string, body: { buyerId: string; price: string }): SettlementWrite => ({ ...sellRugRequest(id, body), member: "payments", invalidate: [RUGS_KEY] });

/** `washSaleRequest` settled, its payment lines under `payments`; `WRITE_KEYS` and the dashboard go stale after it. */
export const washSaleSettlement = (body: WashQuoteBody): SettlementWrite => ({ ...washSaleRequest(body), member: "payments", invalidate: WRITE_KEYS });

/** `washStepRequest` settled, its payment lines under `payments`; `WRITE_KEYS` and the dashboard go stale after it. */
export const washStepSettlement = (id: string, to: string): SettlementWrite => ({ ...washStepRequest(id, to), member: "payments", invalidate: WRITE_KEYS });
