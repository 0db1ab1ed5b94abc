import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { wireList, wireRecord } from "@/framework/value/wire";
import { GUESTS_KEY } from "./BoardPage";
import type { InHouseGuest } from "./BoardPage";

/** GET /hotel/guests, kept as sent; the page reads its members. */
export const guestsQuery = () => queryOptions({ queryKey: GUESTS_KEY, queryFn: () => apiRead(wireList(wireRecord<InHouseGuest>({})), "/hotel/guests") });
