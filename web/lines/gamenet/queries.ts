import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { TODAY_KEY } from "./model";
import type { SettledPlay } from "./model";

/** GET /gamenet/today, kept as sent; the page reads its members. */
export const todayQuery = () => queryOptions({ queryKey: TODAY_KEY, queryFn: () => apiRead(wireList(wireRecord<SettledPlay>({})), "/gamenet/today") });
