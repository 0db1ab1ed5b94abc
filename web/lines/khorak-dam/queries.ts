import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { FeedFormula, NutrientProfile, WeighTicket } from "./model";
import { FORMULAS_KEY, PROFILES_KEY, WEIGH_KEY } from "./model";

export const weighQuery = () =>
  queryOptions({ queryKey: WEIGH_KEY, queryFn: () => apiRead(wireList(wireRecord<WeighTicket>({ id: entityId })), "/khorak-dam/weigh") });

export const formulasQuery = () =>
  queryOptions({ queryKey: FORMULAS_KEY, queryFn: () => apiRead(wireList(wireRecord<FeedFormula>({ id: entityId })), "/khorak-dam/formulas") });
export const profilesQuery = () =>
  queryOptions({ queryKey: PROFILES_KEY, queryFn: () => apiRead(wireList(wireRecord<NutrientProfile>({ id: entityId })), "/khorak-dam/profiles") });
