import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { PhoneUnit, UsedPhonePurchase } from "./model";
import { DEVICES_KEY, USED_KEY } from "./model";

/** A purchase; a document kind the page has no word for is shown as it came. */
const usedSchema = wireRecord<UsedPhonePurchase>({
  id: entityId,
  createdAt: z.string(),
  person: wireRecord<UsedPhonePurchase["person"]>({ displayName: z.string() }),
  nationalCode: z.string(),
  device: wireRecord<UsedPhonePurchase["device"]>({ model: z.string(), grade: z.string(), battery: z.number().nullable(), imei: z.string() }),
  price: rialText,
  docs: wireList(wireRecord<UsedPhonePurchase["docs"][number]>({ id: entityId, kind: z.string() })),
});

/** A handset; a status or registry state the page has no word for is shown as it came. */
const unitSchema = wireRecord<PhoneUnit>({
  serialId: entityId,
  imei: z.string(),
  item: wireRecord<NonNullable<PhoneUnit["item"]>>({ name: z.string() }).nullable(),
  model: z.string(),
  condition: z.string(),
  grade: z.string().nullable(),
  battery: z.number().nullable(),
  status: z.string(),
  flagged: z.boolean(),
  flagNote: z.string(),
  registry: z.string(),
  warrantyUntil: isoDateText.nullable(),
});

/** The used handsets bought, with the seller and the documents kept. */
export const usedQuery = () => queryOptions({ queryKey: USED_KEY, queryFn: () => apiRead(wireList(usedSchema), "/mobile/used") });

/** Every device list starts with this key. */
export const deviceKeys = { all: [DEVICES_KEY] as const };

/** The phones by status and search text; an empty filter is left out of the request. */
export const devicesQuery = (status: string, term: string) =>
  queryOptions({
    queryKey: [DEVICES_KEY, status, term],
    queryFn: () =>
      apiRead(wireList(unitSchema), "/mobile/devices", {
        query: { status: status || undefined, search: term || undefined },
      }),
  });
