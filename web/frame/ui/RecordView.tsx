"use client";

import type { ReactNode } from "react";
import { ErrorState, LoadingState } from "./states";

/** What the single-record view needs of its query (a `useQuery` result fits). */
export interface RecordQuery<T> {
  data: T | undefined;
  isError: boolean;
  error: unknown;
  fetchStatus: string;
  refetch: () => unknown;
}

export interface RecordViewProps<T> {
  query: RecordQuery<T>;
  /** Shown while the query is not asked (not enabled, nothing to ask yet). Default: nothing. */
  idle?: ReactNode;
  loadingLabel?: ReactNode;
  children: (data: T) => ReactNode;
}

/**
 * The states of one record (or one report) read by a query: loading, its
 * failure with `errorText` and "تلاش دوباره" (so nothing is drawn on values
 * that were not read), `idle` while nothing is asked, or the record. While a
 * retry runs, the loading state stands in for the old error.
 */
export function RecordView<T>({ query, idle = null, loadingLabel, children }: RecordViewProps<T>) {
  if (query.isError && query.fetchStatus === "fetching") return <LoadingState label={loadingLabel} />;
  if (query.isError) return <ErrorState error={query.error} onRetry={() => void query.refetch()} />;
  if (query.data === undefined) return query.fetchStatus === "idle" ? <>{idle}</> : <LoadingState label={loadingLabel} />;
  return <>{children(query.data)}</>;
}

/**
 * A query's failure with its retry, or nothing: for a part of a page that
 * shows what it has and only needs the error beside it.
 */
export function QueryError({ query }: { query: Pick<RecordQuery<unknown>, "isError" | "error" | "refetch"> }) {
  if (!query.isError) return null;
  return <ErrorState error={query.error} onRetry={() => void query.refetch()} />;
}

/**
 * A loading sign while any of these queries waits for its first answer: for
 * the lists a form chooses from, drawn beside the form (the form is shown at
 * once, so what is typed is never lost), with `QueryError` for their failure.
 */
export function QueryLoading({ queries, label }: { queries: readonly Pick<RecordQuery<unknown>, "data" | "isError" | "fetchStatus">[]; label?: ReactNode }) {
  const waiting = queries.some((q) => q.data === undefined && !q.isError && q.fetchStatus === "fetching");
  return waiting ? <LoadingState label={label} /> : null;
}
