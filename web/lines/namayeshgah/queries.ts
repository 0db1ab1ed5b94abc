import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, DASHBOARD_KEY } from "@/frame/api";
import { entityId, rialText, rialTextOrEmpty, wireList, wireRecord } from "@/framework/value/wire";
import type { DealerCar } from "./model";
import type { SettlementWrite } from "@/shared/settlement";
import type { EntityId } from "@/shared/vocabulary";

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

/** A car bought into the lot, settled: the payment to the seller under `payments`; the lot goes stale after it. */
export const buyCarSettlement = (body: Record<string, unknown>): SettlementWrite => ({ path: "/namayeshgah/cars", body, member: "payments", invalidate: WRITE_KEYS });

/** A cost of the car paid now, settled: the lines under `payments`; the lot goes stale after it. */
export const carCostSettlement = (carId: DealerCar["id"], title: string): SettlementWrite => ({ path: `/namayeshgah/cars/${encodeURIComponent(String(carId))}/costs`, body: { title }, member: "payments", invalidate: WRITE_KEYS });

/** The car sold, settled: the buyer's payment under `payments`; the lot goes stale after it. */
export const sellCarSettlement = (carId: DealerCar["id"], buyerId: EntityId, price: bigint): SettlementWrite => ({ path: `/namayeshgah/cars/${encodeURIComponent(String(carId))}/sell`, body: { buyerId, price: price.toString() }, member: "payments", invalidate: WRITE_KEYS });
