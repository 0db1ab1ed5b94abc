import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { GH_HOUSES_KEY } from "./model";
import type { HouseBoard } from "./model";

/** GET /golkhane/houses, kept as sent; the page reads its members. */
export const ghHousesQuery = () => queryOptions({ queryKey: GH_HOUSES_KEY, queryFn: () => apiRead(wireRecord<HouseBoard>({}), "/golkhane/houses") });
