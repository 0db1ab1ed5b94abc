import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { localNoonTimestamp } from "@/frame/inputs";
import type { IsoDate } from "@/framework/value";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { PoolSlot } from "./SlotsPage";

export const SLOTS_KEY = ["pool-slots"] as const;

const slotSchema = wireRecord<PoolSlot>({
  id: entityId,
  startsAt: z.string(),
  endsAt: z.string(),
  capacity: z.number(),
  remaining: z.number(),
  price: rialText,
});

/** GET /estakhr/slots of one day (asked at its noon); the page enables it once a day is chosen. */
export const poolSlotsQuery = (day: IsoDate | null) =>
  queryOptions({
    queryKey: [...SLOTS_KEY, day],
    queryFn: () => apiRead(wireList(slotSchema), "/estakhr/slots", { query: { date: localNoonTimestamp(day)! } }),
  });
