import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { RENTAL_UNITS_KEY } from "./model";
import type { RentalUnit } from "./model";

/** GET /x/rentals/units, kept as sent; the page reads its members. */
export const rentalUnitsQuery = () => queryOptions({ queryKey: RENTAL_UNITS_KEY, queryFn: () => apiRead(wireList(wireRecord<RentalUnit>({})), "/x/rentals/units") });
