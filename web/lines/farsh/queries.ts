import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { rialText, wireList, wireRecord } from "@/framework/value/wire";
import { FARSH_SETTINGS_KEY, RUGS_KEY, RUG_WASHES_KEY, type Rug, type RugWash, type RugWashRates } from "./shared";

/** GET /farsh/rugs, kept as sent; the page reads its members. */
export const rugsQuery = () => queryOptions({ queryKey: RUGS_KEY, queryFn: () => apiRead(wireList(wireRecord<Rug>({})), "/farsh/rugs") });

/** GET /farsh/washes, kept as sent; the page reads its members. */
export const rugWashesQuery = () => queryOptions({ queryKey: RUG_WASHES_KEY, queryFn: () => apiRead(wireList(wireRecord<RugWash>({})), "/farsh/washes") });

const ratesSchema = wireRecord<RugWashRates>({ wash: rialText, "wash-repair": rialText, fringe: rialText, minCharge: rialText });

/** GET /farsh/settings: the rate per square metre of every service and the least charge. */
export const rugWashRatesQuery = () => queryOptions({ queryKey: FARSH_SETTINGS_KEY, queryFn: () => apiRead(ratesSchema, "/farsh/settings") });
