import { QueryClient, type DefaultOptions } from "@tanstack/react-query";
import { AnswerError } from "./answers";
import { ApiError } from "./errors";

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
