import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { BodyRates, GarageEstimate, MechanicShare } from "./model";
import { ESTIMATES_KEY, RATES_KEY, SHARES_KEY } from "./model";

const mechanicShareSchema = wireRecord<MechanicShare>({
  technicianId: entityId,
  name: z.string(),
  lines: z.number(),
  labor: rialText,
  share: rialText,
  paid: rialText,
});

export const sharesQuery = () =>
  queryOptions({ queryKey: SHARES_KEY, queryFn: () => apiRead(wireList(mechanicShareSchema), "/mekaniki/shares") });

/** A status the page has no badge for is drawn as it came, so any text is read. */
const estimateSchema = wireRecord<GarageEstimate>({
  id: entityId,
  job: wireRecord<NonNullable<GarageEstimate["job"]>>({ number: z.number(), subject: z.string(), customer: z.string() }).nullable(),
  createdAt: z.string(),
  sentAt: z.string().nullable(),
  total: rialText,
  status: z.string(),
  decidedBy: z.string(),
});

/** Every estimate list starts with this key. */
export const estimateKeys = { all: [ESTIMATES_KEY] as const };

/** The estimates in one status. */
export const estimatesQuery = (status: string) =>
  queryOptions({
    queryKey: [ESTIMATES_KEY, status],
    queryFn: () => apiRead(wireList(estimateSchema), "/mekaniki/estimates", { query: { status } }),
  });

const bodyRatesSchema = wireRecord<BodyRates>({ repair: z.string(), paint: z.string(), replace: z.string() });

/** The body-work rates: three texts; the page reads only whole-rial texts and treats the rest as unset. */
export const bodyRatesQuery = () => queryOptions({ queryKey: RATES_KEY, queryFn: () => apiRead(bodyRatesSchema, "/mekaniki/rates") });
