"use client";

import type { ReactNode } from "react";
import type { UseQueryResult } from "@tanstack/react-query";
import { errorText } from "@/frame/api";
import { ErrorState, LoadingState } from "@/frame/ui";

/**
 * What a single record's query shows: loading, its failure with a retry (so
 * a form is never offered on values that were not read), or the record.
 */
export function Loaded<T>({ query, children }: { query: UseQueryResult<T>; children: (data: T) => ReactNode }) {
  if (query.isError) return <ErrorState message={errorText(query.error)} onRetry={() => void query.refetch()} />;
  if (query.isPending) return <LoadingState />;
  return <>{children(query.data)}</>;
}
