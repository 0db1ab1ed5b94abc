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

/** The sessions of one client, or of every client without one. */
export const sessionsQuery = (personId: EntityId | null) =>
  queryOptions({
    queryKey: sessionsKey(personId),
    queryFn: () => apiRead(wireList(wireRecord<AestheticSession>({ id: entityId })), "/zibaei/sessions", { query: personId ? { personId } : {} }),
  });

const photoSchema = wireRecord<SessionPhoto>({ mime: z.string(), base64: z.string() });

/** A session's photo before or after. */
export const sessionPhotoQuery = (sessionId: EntityId, side: PhotoSide) =>
  queryOptions({
    queryKey: photoKey(sessionId, side),
    queryFn: () => apiRead(photoSchema, `/zibaei/sessions/${encodeURIComponent(sessionId)}/photo/${side}`),
  });
