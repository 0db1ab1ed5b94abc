import { type QueryClient, queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiBlob, apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { PhoneUnit, Registry, UsedPhonePurchase } from "./model";
import { DEVICES_KEY, USED_KEY } from "./model";
import { type MoneyRequest } from "@/shared/settlement";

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

/** Marks the devices stale after a write on them. */
export const devicesWritten = (qc: QueryClient) => invalidateAfterWrite(qc, deviceKeys.all);

/** PUT /mobile/settings: whether a phone not registered with the registry may be sold (else a warning only). */
export const saveBlockUnregistered = (blockUnregistered: boolean) => apiRequest("/mobile/settings", { method: "PUT", body: { blockUnregistered } });

/** POST /mobile/devices/{imei}/registry: the registry asked about a phone; the answer is its state. */
export const enquireRegistry = (imei: string) =>
  apiRequest<{ registry: Registry }>(`/mobile/devices/${encodeURIComponent(imei)}/registry`, { method: "POST" });

/** POST /mobile/devices/{imei}/flag: a phone flagged (stolen, lost…) with a note, or the flag lifted. */
export const flagDevice = (imei: string, body: { flagged: boolean; note?: string }) =>
  apiRequest(`/mobile/devices/${encodeURIComponent(imei)}/flag`, { method: "POST", body });

/** POST /mobile/used: a used phone bought from a person with its documents, paid at once (sent with a key). */
export const usedPurchaseRequest = (body: Record<string, unknown> & { imei: string; price: string; payments: unknown[] }): MoneyRequest => ({
  path: "/mobile/used",
  body,
});

/** Marks the used-phone purchases stale after one. */
export const usedWritten = (qc: QueryClient) => invalidateAfterWrite(qc, USED_KEY);

/** GET /mobile/used/docs/{id}: a purchase's document (an identity card or invoice picture, a PDF) as it was stored. */
export function usedDocBlob(docId: string): Promise<Blob> {
  return apiBlob(`/mobile/used/docs/${encodeURIComponent(docId)}`);
}
