import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { PriceChange } from "./PricingPage";

const changeListSchema = wireList(wireRecord<PriceChange>({ id: entityId, title: z.string(), status: z.string() }));

/** The keys of the price changes. */
export const priceChangeKeys = { all: ["price-changes"] as const };

/** The price changes made so far, latest first. */
export const priceChangesQuery = () =>
  queryOptions({ queryKey: priceChangeKeys.all, queryFn: () => apiRead(changeListSchema, "/pricing/changes") });
