import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireRecord } from "@/framework/value/wire";
import type { ExpiryBoard } from "./ExpiryPage";

export const LABANIAT_EXPIRY_KEY = ["labaniat-expiry"] as const;
export const labaniatExpiryQuery = () =>
  queryOptions({ queryKey: LABANIAT_EXPIRY_KEY, queryFn: () => apiRead(wireRecord<ExpiryBoard>({}), "/labaniat/expiry") });
