"use client";

import { useState, type ReactNode } from "react";
import { keepPreviousData, useQuery, type UseQueryResult } from "@tanstack/react-query";
import { apiRead, apiRequest, type AnswerSchema, type QueryValue } from "@/frame/api";
import type { PagedList } from "@/frame/session";
import { Card, PageHeader } from "./layout";
import { Pager, PAGE_SIZE, pageCount } from "./Pager";
import { EmptyState, ErrorState, LoadingState, type EmptyStateProps } from "./states";

/** What a list needs to know of its query. */
export type QueryStatusLike = Pick<UseQueryResult<unknown>, "isPending" | "isError" | "error" | "refetch" | "fetchStatus">;

/** A list to show: its query, its rows and, for a paged list, the paging. */
export interface ListSource<T> {
  query: QueryStatusLike;
  items: readonly T[] | undefined;
  total?: number;
  /** Current page, counted from 0. */
  page?: number;
  pageSize?: number;
  setPage?: (page: number) => void;
}

/** A paged list resource as its query factory names it: key, path and the answer's schema. */
export interface ListResource<T = unknown> {
  /** Base cache key, e.g. ["items"]; the filters and the page are appended. */
  queryKey: readonly unknown[];
  /** Service path of the paged list, answered as {items, total}. */
  path: string;
  /** The answer read through this schema when given (a mismatch is the error state, not retried). */
  schema?: AnswerSchema<PagedList<T>>;
}

export interface ListQueryOptions<T = unknown> extends ListResource<T> {
  /** Query members sent besides `skip` and `take`; a change goes back to the first page. */
  filters?: Record<string, QueryValue>;
  pageSize?: number;
  /** False while an input of the query is missing: nothing is sent. */
  enabled?: boolean;
}

export interface ListQueryResult<T> extends Required<Omit<ListSource<T>, "items">> {
  query: UseQueryResult<PagedList<T>>;
  items: readonly T[] | undefined;
  pages: number;
}

function filtersKey(filters: Record<string, QueryValue> | undefined): string {
  return JSON.stringify(filters ?? {}, (_k, v) => (typeof v === "bigint" ? v.toString() : v));
}

/**
 * A paged service list (GET path with `skip` and `take`, answered {items,
 * total}), cached per filter set and page. While another page loads, the rows
 * of the previous one stay shown.
 */
export function useListQuery<T>({
  queryKey,
  path,
  filters,
  pageSize = PAGE_SIZE,
  enabled = true,
  schema,
}: ListQueryOptions<T>): ListQueryResult<T> {
  const key = filtersKey(filters);
  const [state, setState] = useState({ key, page: 0 });
  const page = state.key === key ? state.page : 0;
  const skip = page * pageSize;
  const query = useQuery({
    queryKey: [...queryKey, { ...filters, skip, take: pageSize }],
    queryFn: () => {
      const options = { query: { ...filters, skip, take: pageSize } };
      return schema ? apiRead(schema, path, options) : apiRequest<PagedList<T>>(path, options);
    },
    placeholderData: keepPreviousData,
    enabled,
  });
  const total = query.data?.total ?? 0;
  return {
    query,
    items: query.data?.items,
    total,
    page,
    pageSize,
    pages: pageCount(total, pageSize),
    setPage: (next: number) => setState({ key, page: next }),
  };
}

export interface ListViewProps<T> {
  query: QueryStatusLike;
  items: readonly T[] | undefined;
  empty: EmptyStateProps;
  loadingLabel?: ReactNode;
  children: (items: readonly T[]) => ReactNode;
}

/**
 * The states of a list: loading, a failure with retry (never shown as an empty
 * list), empty, or the rows. A query that is not enabled shows nothing.
 */
export function ListView<T>({ query, items, empty, loadingLabel, children }: ListViewProps<T>) {
  if (query.isError && query.fetchStatus === "fetching") return <LoadingState label={loadingLabel} />;
  if (query.isError) return <ErrorState error={query.error} onRetry={() => void query.refetch()} />;
  if (items === undefined) {
    if (query.isPending && query.fetchStatus === "idle") return null;
    return <LoadingState label={loadingLabel} />;
  }
  if (items.length === 0) return <EmptyState {...empty} />;
  return <>{children(items)}</>;
}

export interface ListPageProps<T> {
  title: ReactNode;
  description?: ReactNode;
  actions?: ReactNode;
  /** Filters shown above the list. */
  toolbar?: ReactNode;
  /** A block of the page between its header and the list's card. */
  intro?: ReactNode;
  list: ListSource<T>;
  empty: EmptyStateProps;
  children: (items: readonly T[]) => ReactNode;
}

/** A list page: header, a card with the filters, the list in its states, and the pager. */
export function ListPage<T>({ title, description, actions, toolbar, intro, list, empty, children }: ListPageProps<T>) {
  const showPager = !list.query.isError && list.items !== undefined && list.setPage !== undefined;
  return (
    <div>
      <PageHeader title={title} description={description} actions={actions} />
      {intro}
      <Card>
        {toolbar !== undefined && toolbar !== null && <div className="mb-3 flex flex-wrap items-end gap-2">{toolbar}</div>}
        <ListView query={list.query} items={list.items} empty={empty}>
          {children}
        </ListView>
        {showPager && (
          <Pager page={list.page ?? 0} total={list.total ?? 0} pageSize={list.pageSize} onPage={list.setPage!} />
        )}
      </Card>
    </div>
  );
}
