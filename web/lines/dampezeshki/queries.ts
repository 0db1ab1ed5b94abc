import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { Pet } from "./model";

export const PETS_KEY = ["pets"] as const;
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
