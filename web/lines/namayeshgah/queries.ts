import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, DASHBOARD_KEY } from "@/frame/api";
import { entityId, rialText, rialTextOrEmpty, wireList, wireRecord } from "@/framework/value/wire";
import type { DealerCar } from "./model";

export const DEALER_CARS_KEY = ["namayeshgah-cars"] as const;

const dealerCarSchema = wireRecord<DealerCar>({
  id: entityId,
  title: z.string(),
  vin: z.string(),
  year: z.number().nullable(),
  color: z.string(),
  km: z.number().nullable(),
  buyPrice: rialText,
  costs: rialText,
  totalCost: rialText,
  askPrice: rialText,
  // Both empty until the car is sold.
  salePrice: rialTextOrEmpty,
  profit: rialTextOrEmpty,
  days: z.number(),
  status: z.string(),
});

/** GET /namayeshgah/cars: the cars with their costs, prices, profit and days in stock. */
export const dealerCarsQuery = () =>
  queryOptions({ queryKey: DEALER_CARS_KEY, queryFn: () => apiRead(wireList(dealerCarSchema), "/namayeshgah/cars") });

export const WRITE_KEYS = [DEALER_CARS_KEY, DASHBOARD_KEY];
