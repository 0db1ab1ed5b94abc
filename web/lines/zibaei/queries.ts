import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { ALL_MEMBERSHIPS_KEY } from "@/archetypes/members/records";
import { entityId, quantityValue, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { EntityId } from "@/shared/vocabulary";
import type { AestheticSession, MaterialQty, MaterialUsageRow, PhotoSide, SessionPhoto, Treatment } from "./model";
import { SESSIONS_KEY, USAGE_KEY, photoKey, sessionsKey } from "./model";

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

/** A treatment session: the client and the package it uses, who did what where, the materials used and the before and after photos. */
export interface SessionBody {
  personId: EntityId;
  membershipId: EntityId | null;
  treatment: Treatment;
  /** Left out when not typed (as the operator and notes). */
  area?: string;
  operator?: string;
  notes?: string;
  materials: Array<{ itemId: EntityId; qty: number }>;
  before: SessionPhoto | null;
  after: SessionPhoto | null;
}

/** POST /zibaei/sessions: a session uses the materials and one of the package, so usage and memberships go stale too. */
export async function recordSession(qc: QueryClient, body: SessionBody): Promise<void> {
  await apiRequest("/zibaei/sessions", { method: "POST", body });
  await invalidateAfterWrite(qc, SESSIONS_KEY, USAGE_KEY, ALL_MEMBERSHIPS_KEY);
}
