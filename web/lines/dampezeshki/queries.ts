import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { runReminders } from "@/archetypes/shared/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { Pet } from "./model";
import type { SettlementWrite } from "@/shared/settlement";

export const PETS_KEY = ["pets"] as const;
/** What a write on the pets makes stale. */
export const WRITE_KEYS = [PETS_KEY];
export const petsKey = (ownerId: string | null) => ["pets", ownerId ?? "all"] as const;

const petSchema = wireRecord<Pet>({
  id: entityId,
  name: z.string(),
  vaccines: wireList(wireRecord({ givenAt: z.string() })),
  visits: wireList(wireRecord({ at: z.string() })),
});

/** GET /dampezeshki/pets, of one owner or of everyone. */
export const petsQuery = (ownerId: string | null) =>
  queryOptions({
    queryKey: petsKey(ownerId),
    queryFn: () => apiRead(wireList(petSchema), "/dampezeshki/pets", ownerId ? { query: { ownerId } } : {}),
  });

/** A pet registered: the owner, its name, species, sex and birth date, and its breed and microchip when given. */
export interface PetBody {
  ownerId: string;
  name: string;
  species: string;
  breed?: string;
  sex: string;
  birthDate: string | null;
  microchip?: string;
}

/** POST /dampezeshki/pets: a pet is registered. */
export async function registerPet(qc: QueryClient, body: PetBody): Promise<void> {
  await apiRequest("/dampezeshki/pets", { method: "POST", body });
  await invalidateAfterWrite(qc, PETS_KEY);
}

/** A vaccine given, sent with its payment lines: the vaccine item, and the vet when named. */
export const vaccineRequest = (petId: Pet["id"], body: { itemId: string; vet?: string }) => ({ path: `/dampezeshki/pets/${petId}/vaccines`, body });

/** A visit: the weight when typed, and the complaint, diagnosis, treatment and vet when written. */
export interface VisitBody {
  weightKg: number | null;
  complaint?: string;
  diagnosis?: string;
  treatment?: string;
  vet?: string;
}

/** POST /dampezeshki/pets/{id}/visits: a visit is recorded on the pet's file. */
export async function recordVisit(qc: QueryClient, petId: Pet["id"], body: VisitBody): Promise<void> {
  await apiRequest(`/dampezeshki/pets/${petId}/visits`, { method: "POST", body });
  await invalidateAfterWrite(qc, PETS_KEY);
}

/** `vaccineRequest` settled, its payment lines under `payments`; `WRITE_KEYS` and the dashboard go stale after it. */
export const vaccineSettlement = (petId: Pet["id"], body: { itemId: string; vet?: string }): SettlementWrite => ({ ...vaccineRequest(petId, body), member: "payments", invalidate: WRITE_KEYS });

/** POST /dampezeshki/vaccines/remind: the vaccine reminders sent now; the pets go stale after it. */
export const remindVaccines = (qc: QueryClient) => runReminders(qc, "/dampezeshki/vaccines/remind", WRITE_KEYS);
