"use client";

import type { ReactNode } from "react";
import { failureText } from "@/frame/api/errors";
import { Button, Spinner } from "./Button";
import { loadingPiece } from "./pieces";

export interface EmptyStateProps {
  title: ReactNode;
  description?: ReactNode;
  action?: ReactNode;
}

export function EmptyState({ title, description, action }: EmptyStateProps) {
  return (
    <div className="flex flex-col items-center justify-center gap-2 py-10 text-center">
      <p className="font-medium">{title}</p>
      {description !== undefined && description !== null && (
        <p className="text-sm text-gray-500 dark:text-gray-400">{description}</p>
      )}
      {action !== undefined && action !== null && <div className="mt-2">{action}</div>}
    </div>
  );
}

export const LoadingState = loadingPiece(Spinner);

export type ErrorStateProps = {
  onRetry?: () => void;
} & (
  | {
      /** What failed, in the page's words. */
      message: ReactNode;
      /** The service's own words, drawn small under the message (for whoever reports the fault). */
      detail?: ReactNode;
      error?: undefined;
    }
  | {
      /** A failure as thrown: its text by `errorText`, with the service's words as the detail where they are not the user's. */
      error: unknown;
      message?: undefined;
      detail?: undefined;
    }
);

/** A failure, in a red box with the role "alert", with "تلاش دوباره" when it can be retried. */
export function ErrorState({ message, detail, error, onRetry }: ErrorStateProps) {
  const failure = message === undefined ? failureText(error) : null;
  const shownDetail = failure ? failure.detail : detail;
  return (
    <div
      role="alert"
      className="flex flex-wrap items-center justify-between gap-3 rounded-lg border border-red-200 bg-red-50 p-4 text-red-800 dark:border-red-900 dark:bg-red-950/40 dark:text-red-300"
    >
      <div className="flex min-w-0 flex-col gap-1">
        <span>{failure ? failure.text : message}</span>
        {shownDetail !== undefined && shownDetail !== null && shownDetail !== "" && (
          <bdi dir="auto" className="code-text break-words text-xs">
            {shownDetail}
          </bdi>
        )}
      </div>
      {onRetry && (
        <Button variant="outline" size="sm" onClick={() => onRetry()}>
          تلاش دوباره
        </Button>
      )}
    </div>
  );
}
