import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { FARSH_SETTINGS_KEY, RUGS_KEY, RUG_WASHES_KEY, type Rug, type RugWash, type RugWashRates } from "./shared";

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
