import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { SalonClientFile, SalonPackage } from "./model";
import { SALON_CLIENT_KEY, SALON_PACKAGES_KEY } from "./model";

/** One customer's file; `[SALON_CLIENT_KEY]` reaches every file. */
export const salonClientKey = (personId: string) => [SALON_CLIENT_KEY, personId] as const;

export const salonPackagesQuery = () =>
  queryOptions({ queryKey: SALON_PACKAGES_KEY, queryFn: () => apiRead(wireList(wireRecord<SalonPackage>({ id: entityId })), "/salon/packages") });

const clientFileSchema = wireRecord<SalonClientFile>({
  person: z.object({ displayName: z.string() }).passthrough(),
  notes: z.array(z.object({}).passthrough()),
  packages: z.array(z.object({}).passthrough()),
  appointments: z.array(z.object({}).passthrough()),
});

/** A customer's file: notes, packages and appointments. */
export const salonClientQuery = (personId: string) =>
  queryOptions({ queryKey: salonClientKey(personId), queryFn: () => apiRead(clientFileSchema, `/salon/clients/${encodeURIComponent(personId)}`) });
