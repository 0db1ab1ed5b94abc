"use client";

import { Suspense, type ReactNode } from "react";
import { useSearchParams } from "next/navigation";
import { useQuery, type QueryKey, type UseQueryOptions } from "@tanstack/react-query";
import { ErrorState, LoadingState } from "@/frame/ui";
import { PublicError } from "./client";

/** The page body of a page opened by link: centred, narrow, outside the frame. */
export function PublicShell({ children, wide }: { children: ReactNode; wide?: boolean }) {
  return (
    <main className="min-h-screen bg-gray-50 px-4 py-8 dark:bg-gray-950">
      <div className={wide ? "mx-auto max-w-4xl" : "mx-auto max-w-xl"}>{children}</div>
    </main>
  );
}

/** Reading the link's query needs a suspense boundary in the static export. */
export function PublicPage({ children }: { children: ReactNode }) {
  return <Suspense fallback={<LoadingState />}>{children}</Suspense>;
}

/** The link's query members. */
export function useLinkParams(): (name: string) => string {
  const params = useSearchParams();
  return (name) => params?.get(name) ?? "";
}

/**
 * The text shown for a failed first read: a fixed text for pages that always show
 * one; else the service's own message, or the page's not-active text when the
 * reply carried none; a network failure as the platform reported it.
 */
export function publicErrorText(error: unknown, inactiveText: string, fixedText?: string): string {
  if (fixedText) return fixedText;
  if (error instanceof PublicError) return error.fromReply ? error.message : inactiveText;
  return error instanceof Error && error.message ? error.message : inactiveText;
}

export interface PublicQueryProps<T, K extends QueryKey = QueryKey> {
  /** False when a link parameter is missing: `missingText` is shown and nothing is asked. */
  ready: boolean;
  missingText: string;
  inactiveText: string;
  /** When set, every failure shows this text. */
  fixedText?: string;
  /** The page's read, from its query factory; asked only when `ready`, never retried. */
  query: UseQueryOptions<T, Error, T, K>;
  refetchInterval?: number;
  children: (data: T, refetch: () => void) => ReactNode;
}

/** The first read of a page opened by link, without retries, with its three states. */
export function PublicQuery<T, K extends QueryKey>({ ready, missingText, inactiveText, fixedText, query: read, refetchInterval, children }: PublicQueryProps<T, K>) {
  const query = useQuery({ ...read, enabled: ready, retry: false, refetchInterval });
  if (!ready) return <ErrorState message={fixedText ?? missingText} />;
  if (query.isPending) return <LoadingState />;
  if (query.isError && (fixedText || query.data === undefined)) return <ErrorState message={publicErrorText(query.error, inactiveText, fixedText)} />;
  return <>{children(query.data as T, () => void query.refetch())}</>;
}
