import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { DONATIONS_KEY, DUES_RULES_KEY, DUES_UNITS_KEY } from "./model";
import type { Donation, DuesRule, DuesUnit } from "./model";

/** GET /x/dues/units, kept as sent; the page reads its members. */
export const duesUnitsQuery = () => queryOptions({ queryKey: DUES_UNITS_KEY, queryFn: () => apiRead(wireList(wireRecord<DuesUnit>({})), "/x/dues/units") });

/** GET /x/dues/rules, kept as sent; the page reads its members. */
export const duesRulesQuery = () => queryOptions({ queryKey: DUES_RULES_KEY, queryFn: () => apiRead(wireList(wireRecord<DuesRule>({})), "/x/dues/rules") });

/** GET /x/dues/donations, kept as sent; the page reads its members. */
export const donationsQuery = () => queryOptions({ queryKey: DONATIONS_KEY, queryFn: () => apiRead(wireList(wireRecord<Donation>({})), "/x/dues/donations") });
