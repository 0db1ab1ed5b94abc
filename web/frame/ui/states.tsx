"use client";

import type { ReactNode } from "react";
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

export interface ErrorStateProps {
  message: ReactNode;
  onRetry?: () => void;
}

/** A failure, in a red box with the role "alert", with "تلاش دوباره" when it can be retried. */
export function ErrorState({ message, onRetry }: ErrorStateProps) {
  return (
    <div
      role="alert"
      className="flex flex-wrap items-center justify-between gap-3 rounded-lg border border-red-200 bg-red-50 p-4 text-red-800 dark:border-red-900 dark:bg-red-950/40 dark:text-red-300"
    >
      <span>{message}</span>
      {onRetry && (
        <Button variant="outline" size="sm" onClick={() => onRetry()}>
          تلاش دوباره
        </Button>
      )}
    </div>
  );
}
