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
  /**
   * The page's title when the record draws the page's header: a visually
   * hidden level-one heading while the record is not drawn (loading, failed,
   * not asked), so the page is never without one.
   */
  title?: string;
  children: (data: T) => ReactNode;
}

/**
 * The states of one record (or one report) read by a query: loading, its
 * failure with `errorText` and "تلاش دوباره" (so nothing is drawn on values
 * that were not read), `idle` while nothing is asked, or the record. While a
 * retry runs, the loading state stands in for the old error.
 */
export function RecordView<T>({ query, idle = null, loadingLabel, title, children }: RecordViewProps<T>) {
  if (query.data !== undefined && !query.isError) return <>{children(query.data)}</>;
  let state: ReactNode;
  if (query.isError && query.fetchStatus === "fetching") state = <LoadingState label={loadingLabel} />;
  else if (query.isError) state = <ErrorState error={query.error} onRetry={() => void query.refetch()} />;
  else state = query.fetchStatus === "idle" ? idle : <LoadingState label={loadingLabel} />;
  if (title === undefined) return <>{state}</>;
  return (
    <>
      <h1 className="sr-only">{title}</h1>
      {state}
    </>
  );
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
