import { queryOptions } from "@tanstack/react-query";
import { apiRead, DASHBOARD_KEY } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import type { DealerCar } from "./model";

export const DEALER_CARS_KEY = ["namayeshgah-cars"] as const;
export const dealerCarsQuery = () =>
  queryOptions({ queryKey: DEALER_CARS_KEY, queryFn: () => apiRead(wireList(wireRecord<DealerCar>({})), "/namayeshgah/cars") });

export const WRITE_KEYS = [DEALER_CARS_KEY, DASHBOARD_KEY];
