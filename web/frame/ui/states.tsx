"use client";

import { isValidElement, type ReactNode } from "react";
import Link from "next/link";
import { failureText } from "@/frame/api/errors";
import { Button, Spinner } from "./Button";
import { buttonLook } from "./pieces";
import { loadingPiece } from "./pieces";

/**
 * The way forward from an empty list: the page's main action (`onClick`,
 * with its key when it has one) or a link to where to start (`href`).
 */
export type EmptyAction = { label: ReactNode; onClick: () => void; shortcut?: string } | { label: ReactNode; href: string };

export interface EmptyStateProps {
  title: ReactNode;
  /** What to do first, when the page needs a choice before it shows anything. */
  description?: ReactNode;
  /** The way forward: an action or a link the kit draws as a button, or a node of the page's own. */
  action?: EmptyAction | ReactNode;
}

function isEmptyAction(action: EmptyAction | ReactNode): action is EmptyAction {
  return typeof action === "object" && action !== null && !isValidElement(action) && "label" in action && ("onClick" in action || "href" in action);
}

/**
 * Nothing to show, said with the way forward: the page's main action or a
 * link to where to start, or a pointer to what to choose first.
 */
export function EmptyState({ title, description, action }: EmptyStateProps) {
  return (
    <div className="flex flex-col items-center justify-center gap-2 py-10 text-center">
      <p className="font-medium">{title}</p>
      {description !== undefined && description !== null && (
        <p className="text-sm text-gray-500 dark:text-gray-400">{description}</p>
      )}
      {action !== undefined && action !== null && action !== false && (
        <div className="mt-2">
          {isEmptyAction(action) ? (
            "href" in action ? (
              <Link href={action.href} className={buttonLook("outline", "sm")}>
                {action.label}
              </Link>
            ) : (
              <Button variant="outline" size="sm" shortcut={action.shortcut} onClick={() => action.onClick()}>
                {action.label}
              </Button>
            )
          ) : (
            action
          )}
        </div>
      )}
    </div>
  );
}

export const LoadingState = loadingPiece(Spinner);

export type ErrorStateProps = {
  onRetry?: () => void;
  /**
   * The failure is all the page shows (a link that leads nowhere): its text
   * is the page's level-one heading, drawn as the plain message.
   */
  heading?: boolean;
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
export function ErrorState({ message, detail, error, onRetry, heading }: ErrorStateProps) {
  const failure = message === undefined ? failureText(error) : null;
  const shownDetail = failure ? failure.detail : detail;
  return (
    <div
      role="alert"
      className="flex flex-wrap items-center justify-between gap-3 rounded-lg border border-red-200 bg-red-50 p-4 text-red-800 dark:border-red-900 dark:bg-red-950/40 dark:text-red-300"
    >
      <div className="flex min-w-0 flex-col gap-1">
        {heading ? <h1>{failure ? failure.text : message}</h1> : <span>{failure ? failure.text : message}</span>}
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
