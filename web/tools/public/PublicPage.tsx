"use client";

import { Suspense, type ReactNode } from "react";
import { useSearchParams } from "next/navigation";
import { useQuery, type QueryKey, type UseQueryOptions } from "@tanstack/react-query";
import { AnswerError, errorDetail, errorText } from "@/frame/api";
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
 * A refusal that says the link itself is wrong (not found, gone, refused):
 * asking again changes nothing. A 408 or 429 only says "not now".
 */
export function refusesLink(error: unknown): boolean {
  return error instanceof PublicError && error.status >= 400 && error.status <= 499 && error.status !== 408 && error.status !== 429;
}

/**
 * The text shown for a failed first read. A refusal of the link: the page's
 * fixed text when it has one, else the service's own message, or the page's
 * not-active text when the reply carried none. A failure of the service or of
 * the network is the kit's Persian text (`errorText`), never "not found".
 */
export function publicErrorText(error: unknown, inactiveText: string, fixedText?: string): string {
  if (refusesLink(error)) {
    if (fixedText) return fixedText;
    return (error as PublicError).fromReply ? (error as PublicError).message : inactiveText;
  }
  // A page with a fixed text says it of an answer it cannot read as well.
  if (fixedText && error instanceof AnswerError) return fixedText;
  return errorText(error);
}

/**
 * A failed read of a page opened by link: its text (the page's heading, as
 * nothing else is shown), the service's words as a detail, and a retry unless
 * the link itself was refused.
 */
export function PublicFailure({ error, inactiveText, fixedText, retry }: { error: unknown; inactiveText: string; fixedText?: string; retry: () => void }) {
  const final = refusesLink(error) || (fixedText !== undefined && error instanceof AnswerError);
  return <ErrorState heading message={publicErrorText(error, inactiveText, fixedText)} detail={errorDetail(error)} onRetry={final ? undefined : retry} />;
}

export interface PublicQueryProps<T, K extends QueryKey = QueryKey> {
  /** False when a link parameter is missing: `missingText` is shown and nothing is asked. */
  ready: boolean;
  missingText: string;
  inactiveText: string;
  /** When set, a refusal of the link (or an answer that cannot be read) shows this text. */
  fixedText?: string;
  /** The page's read, from its query factory; asked only when `ready`, never retried by itself. */
  query: UseQueryOptions<T, Error, T, K>;
  refetchInterval?: number;
  children: (data: T, refetch: () => void) => ReactNode;
}

/**
 * The first read of a page opened by link, without retries of its own, with
 * its three states; a failure that asking again may mend (the service, the
 * network) has "تلاش دوباره".
 */
export function PublicQuery<T, K extends QueryKey>({ ready, missingText, inactiveText, fixedText, query: read, refetchInterval, children }: PublicQueryProps<T, K>) {
  const query = useQuery({ ...read, enabled: ready, retry: false, refetchInterval });
  // A refused or inactive link is said in the page's own words, and a polling page keeps its figures: RecordView serves neither.
  if (!ready) return <ErrorState heading message={fixedText ?? missingText} />;
  if (query.isPending) return <LoadingState />;
  if (query.isError && (fixedText || query.data === undefined)) {
    // Asked again by the user (a page that reads on its own keeps the failure meanwhile).
    if (query.isFetching && !refetchInterval) return <LoadingState />;
    return <PublicFailure error={query.error} inactiveText={inactiveText} fixedText={fixedText} retry={() => void query.refetch()} />;
  }
  return <>{children(query.data as T, () => void query.refetch())}</>;
}
