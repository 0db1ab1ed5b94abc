import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { ClientAppointment, ClientPackage, SalonClientFile, SalonNote, SalonPackage } from "./model";
import { SALON_CLIENT_KEY, SALON_PACKAGES_KEY } from "./model";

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
