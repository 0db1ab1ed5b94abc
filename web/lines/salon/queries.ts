import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { ClientAppointment, ClientPackage, SalonClientFile, SalonNote, SalonPackage } from "./model";
import { SALON_CLIENT_KEY, SALON_PACKAGES_KEY } from "./model";
import type { SettlementWrite } from "@/shared/settlement";
import type { EntityId } from "@/shared/vocabulary";

/** One customer's file; `[SALON_CLIENT_KEY]` reaches every file. */
export const salonClientKey = (personId: string) => [SALON_CLIENT_KEY, personId] as const;

const packageSchema = wireRecord<SalonPackage>({
  id: entityId,
  name: z.string(),
  isActive: z.boolean(),
  items: wireList(wireRecord<SalonPackage["items"][number]>({ id: entityId, name: z.string() })),
  sessions: z.number(),
  price: rialText,
  savingPct: z.number(),
  validDays: z.number(),
  sold: z.number(),
});

/** The packages with the services they cover, their price and how many were sold. */
export const salonPackagesQuery = () =>
  queryOptions({ queryKey: SALON_PACKAGES_KEY, queryFn: () => apiRead(wireList(packageSchema), "/salon/packages") });

const noteSchema = wireRecord<SalonNote>({ id: entityId, kind: z.string(), kindLabel: z.string(), text: z.string(), createdAt: z.string() });

const clientPackageSchema = wireRecord<ClientPackage>({
  id: entityId,
  name: z.string(),
  status: z.string(),
  remaining: z.number(),
  services: z.array(z.string()),
  sessionsUsed: z.number(),
  sessionsTotal: z.number(),
  expiresAt: z.string().nullable(),
});

const clientAppointmentSchema = wireRecord<ClientAppointment>({
  id: entityId,
  startsAt: z.string(),
  service: z.string(),
  staff: z.string(),
  status: z.string(),
  package: z.string().nullable(),
  price: rialText,
});

const clientFileSchema = wireRecord<SalonClientFile>({
  person: z.object({ displayName: z.string() }).passthrough(),
  notes: wireList(noteSchema),
  packages: wireList(clientPackageSchema),
  appointments: wireList(clientAppointmentSchema),
});

/** A customer's file: notes, packages and appointments. */
export const salonClientQuery = (personId: string) =>
  queryOptions({ queryKey: salonClientKey(personId), queryFn: () => apiRead(clientFileSchema, `/salon/clients/${encodeURIComponent(personId)}`) });

/** POST /salon/clients/{person}/notes: a note of the given kind on a customer's file. */
export async function addClientNote(qc: QueryClient, personId: string, body: { kind: string; text: string }): Promise<void> {
  await apiRequest(`/salon/clients/${encodeURIComponent(personId)}/notes`, { method: "POST", body });
  await invalidateAfterWrite(qc, salonClientKey(personId));
}

/** DELETE /salon/notes/{id}: a note taken off the customer's file. */
export async function removeClientNote(qc: QueryClient, personId: string, noteId: string): Promise<void> {
  await apiRequest(`/salon/notes/${encodeURIComponent(noteId)}`, { method: "DELETE" });
  await invalidateAfterWrite(qc, salonClientKey(personId));
}

/** A package of services: the items it covers, how many sessions, its price (whole rials as text) and how long it is valid. */
export interface SalonPackageBody {
  name: string;
  itemIds: string[];
  sessions: number;
  price: string;
  validDays: number;
  isActive: boolean;
}

/** PUT /salon/packages/{id} for a package being edited, else POST /salon/packages. */
export async function saveSalonPackage(qc: QueryClient, id: string | null, body: SalonPackageBody): Promise<void> {
  if (id !== null) await apiRequest(`/salon/packages/${encodeURIComponent(id)}`, { method: "PUT", body });
  else await apiRequest("/salon/packages", { method: "POST", body });
  await invalidateAfterWrite(qc, SALON_PACKAGES_KEY);
}

/** A package sold to a client, settled: the payment lines under `payments`; the packages and the client go stale after it. */
export const sellPackageSettlement = (pkg: SalonPackage, customerId: EntityId): SettlementWrite => ({
  path: `/salon/packages/${encodeURIComponent(pkg.id)}/sell`,
  body: { personId: customerId },
  member: "payments",
  invalidate: [SALON_PACKAGES_KEY, [SALON_CLIENT_KEY]],
});
