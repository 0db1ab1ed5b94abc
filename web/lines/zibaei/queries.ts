import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { EntityId } from "@/shared/vocabulary";
import type { AestheticSession, MaterialQty, MaterialUsageRow, PhotoSide, SessionPhoto } from "./model";
import { USAGE_KEY, photoKey, sessionsKey } from "./model";

const materialQtySchema = wireRecord<MaterialQty>({ name: z.string(), qty: quantityValue });

const materialUsageRowSchema = wireRecord<MaterialUsageRow>({
  treatment: z.string(),
  label: z.string(),
  sessions: z.number(),
  avg: wireList(materialQtySchema),
  cost: rialText,
});

export const usageQuery = () =>
  queryOptions({ queryKey: USAGE_KEY, queryFn: () => apiRead(wireList(materialUsageRowSchema), "/zibaei/usage") });

/** A session; its package counts unlimited when the total is missing or 0. */
const sessionSchema = wireRecord<AestheticSession>({
  id: entityId,
  at: z.string(),
  client: z.string(),
  label: z.string(),
  area: z.string().nullish(),
  operator: z.string().nullish(),
  materials: wireList(materialQtySchema),
  cost: rialText,
  package: wireRecord<NonNullable<AestheticSession["package"]>>({ used: z.number(), total: z.number().nullish() }).nullable(),
  hasBefore: z.boolean(),
  hasAfter: z.boolean(),
});

/** The sessions of one client, or of every client without one. */
export const sessionsQuery = (personId: EntityId | null) =>
  queryOptions({
    queryKey: sessionsKey(personId),
    queryFn: () => apiRead(wireList(sessionSchema), "/zibaei/sessions", { query: personId ? { personId } : {} }),
  });

const photoSchema = wireRecord<SessionPhoto>({ mime: z.string(), base64: z.string() });

/** A session's photo before or after. */
export const sessionPhotoQuery = (sessionId: EntityId, side: PhotoSide) =>
  queryOptions({
    queryKey: photoKey(sessionId, side),
    queryFn: () => apiRead(photoSchema, `/zibaei/sessions/${encodeURIComponent(sessionId)}/photo/${side}`),
  });
