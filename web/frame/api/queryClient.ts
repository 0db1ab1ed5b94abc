import { QueryClient, type DefaultOptions } from "@tanstack/react-query";
import { AnswerError } from "./answers";
import { ApiError } from "./errors";
import { appCacheOf, registerAppCache } from "./appCache";

/** A failed read is retried at most twice, never for a 4xx refusal or a malformed answer. */
export function shouldRetry(failureCount: number, error: unknown): boolean {
  if (error instanceof AnswerError) return false;
  if (error instanceof ApiError && error.status >= 400 && error.status <= 499) return false;
  return failureCount < 2;
}

export const queryDefaults: DefaultOptions = {
  queries: {
    retry: shouldRetry,
    refetchOnWindowFocus: false,
  },
};

export function makeQueryClient(): QueryClient {
  return new QueryClient({ defaultOptions: queryDefaults });
}

let shared: QueryClient | null = null;

/**
 * The program's one query cache. Each layout that reads the service provides
 * it, so answers survive moving between routes of different layouts; logging
 * out or switching business clears it from wherever it happens. A page drawn
 * ahead of time (no window) gets a cache of its own.
 */
export function sharedQueryClient(): QueryClient {
  if (typeof window === "undefined") return makeQueryClient();
  if (!shared) {
    const client = makeQueryClient();
    registerAppCache(client, appCacheOf(client));
    shared = client;
  }
  return shared;
}
