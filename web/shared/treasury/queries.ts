import { queryOptions } from "@tanstack/react-query";
import { apiRead, readAnswer, type AnswerSchema } from "@/frame/api";
import { keptList } from "@/frame/session";
import { bankAccountsSchema, cashBoxesSchema, posTerminalsSchema } from "./schemas";

/** The keys of the treasury places, shared with the treasury pages that change them. */
export const treasuryPlaceKeys = {
  cashboxes: ["cashboxes"] as const,
  banks: ["banks"] as const,
  posTerminals: ["pos-terminals"] as const,
};

const FRESH_MS = 60_000;

/**
 * A treasury list read through its schema, kept for a point of sale that opens
 * while the service cannot be reached; what was kept is read through the same
 * schema when it stands in (so it is asked also while the system reports no network).
 */
function keptRead<T>(name: string, schema: AnswerSchema<T[]>, path: string): () => Promise<T[]> {
  return async () => readAnswer(schema, await keptList(name, () => apiRead(schema, path)), path);
}

export const cashBoxesQuery = () =>
  queryOptions({
    queryKey: treasuryPlaceKeys.cashboxes,
    queryFn: keptRead("cashboxes", cashBoxesSchema, "/treasury/cashboxes"),
    staleTime: FRESH_MS,
    networkMode: "always",
  });

export const bankAccountsQuery = () =>
  queryOptions({
    queryKey: treasuryPlaceKeys.banks,
    queryFn: keptRead("banks", bankAccountsSchema, "/treasury/banks"),
    staleTime: FRESH_MS,
    networkMode: "always",
  });

export const posTerminalsQuery = () =>
  queryOptions({
    queryKey: treasuryPlaceKeys.posTerminals,
    queryFn: keptRead("pos-terminals", posTerminalsSchema, "/treasury/pos"),
    staleTime: FRESH_MS,
    networkMode: "always",
  });
