import { API_BASE, authStore, setAnswerReporter } from "@/frame/api";
import { getPlatform } from "@/frame/platform";

/** Body of POST /public/errors. */
export interface ErrorReport {
  source: "windows" | "android" | "web";
  productId: string;
  tenantId?: string;
  message: string;
  stack?: string;
  path: string;
  version: string;
}

export const MAX_REPORTS_PER_LOAD = 10;
/**
 * Malformed answers of the service have a count of their own (one report per
 * place, at most this many per load): a page whose reads all come back
 * malformed must not use up the reports of the script errors that follow.
 */
export const MAX_ANSWER_REPORTS_PER_LOAD = 10;
const MAX_MESSAGE = 2000;
const MAX_STACK = 10000;

interface Reporter {
  productId: string;
  version: string;
  /** Reports sent this load: script errors, and malformed answers apart. */
  sent: { errors: number; answers: number };
  remove: () => void;
}

let reporter: Reporter | null = null;

function send(message: string, stack: string | undefined, kind: "errors" | "answers" = "errors"): void {
  const r = reporter;
  if (!r || r.sent[kind] >= (kind === "errors" ? MAX_REPORTS_PER_LOAD : MAX_ANSWER_REPORTS_PER_LOAD)) return;
  // A report that fails still counts: a broken service must not be flooded.
  r.sent[kind] += 1;
  const tenantId = authStore.tenant();
  const report: ErrorReport = {
    source: getPlatform().platform,
    productId: r.productId,
    ...(tenantId !== null ? { tenantId } : {}),
    message: message.slice(0, MAX_MESSAGE),
    ...(stack ? { stack: stack.slice(0, MAX_STACK) } : {}),
    path: window.location.pathname,
    version: r.version,
  };
  try {
    void fetch(API_BASE + "/public/errors", {
      method: "POST",
      headers: { "content-type": "application/json" },
      body: JSON.stringify(report),
      keepalive: true,
    }).catch(() => undefined);
  } catch {
    // Reporting must never raise an error of its own.
  }
}

/** A failed service call has been shown to the user already and is not reported. */
function isServiceFailure(reason: unknown): boolean {
  if (!reason || typeof reason !== "object") return false;
  const named = (reason as { name?: unknown }).name === "ApiError" || reason.constructor?.name === "ApiError";
  return named || "status" in reason;
}

function describe(reason: unknown): { message: string; stack?: string } {
  if (reason && typeof reason === "object") {
    const { message, stack } = reason as { message?: unknown; stack?: unknown };
    return {
      message: typeof message === "string" ? message : String(reason),
      stack: typeof stack === "string" ? stack : undefined,
    };
  }
  return { message: String(reason) };
}

/**
 * Reports the page's uncaught script errors and unhandled promise rejections
 * to the service, at most ten per page load, and malformed answers, counted
 * apart. Only the first call installs.
 */
export function installErrorReporter(productId: string, version: string): void {
  if (reporter || typeof window === "undefined") return;

  const onError = (event: ErrorEvent) => {
    const stack = (event.error as { stack?: unknown } | null | undefined)?.stack;
    send(event.message || describe(event.error).message, typeof stack === "string" ? stack : undefined);
  };
  const onRejection = (event: PromiseRejectionEvent) => {
    if (isServiceFailure(event.reason)) return;
    const { message, stack } = describe(event.reason);
    send(message, stack);
  };
  window.addEventListener("error", onError);
  window.addEventListener("unhandledrejection", onRejection);
  // A malformed answer is shown as the page's error and reported once per place.
  setAnswerReporter((error) => send(`${error.message} (${error.where}): ${error.issues.join("; ")}`, error.stack, "answers"));

  reporter = {
    productId,
    version,
    sent: { errors: 0, answers: 0 },
    remove: () => {
      setAnswerReporter(null);
      window.removeEventListener("error", onError);
      window.removeEventListener("unhandledrejection", onRejection);
    },
  };
}

/** Removes the reporter and its count, as a new page load would (tests use it). */
export function uninstallErrorReporter(): void {
  reporter?.remove();
  reporter = null;
}

/** Reports a caught error (the error pages use it); nothing happens before installation. */
export function reportError(error: unknown): void {
  const { message, stack } = describe(error);
  send(message, stack);
}
