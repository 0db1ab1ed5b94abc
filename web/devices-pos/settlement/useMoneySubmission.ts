"use client";

/**
 * One money action, one idempotency key.
 *
 * A submission that takes or pays money (a sale, a ticket, a booking payment,
 * a receipt) carries an `opId`. The key is made when the user starts the
 * submission, typically when the settlement dialog opens, and every attempt of
 * that same submission sends it again: a second press after a lost answer, the
 * resend after a manager's approval, a retry after an error notice. So the
 * service records the money once however often the request reaches it. A new
 * key is made only for a new submission: after the service accepted the last
 * one, after the user abandoned it (`reset`), or when its `scope` (the amount
 * or anything else that makes it a different submission) changed.
 *
 * Usage:
 *
 *   const submission = useMoneySubmission(total);
 *   const openSettlement = () => { submission.begin(); setOpen(true); };
 *   const send = (body: Body, approvalId?: string) =>
 *     submission.attempt((opId) => apiRequest("/x", { method: "POST", body: { ...body, opId, approvalId } }));
 *   // failure: keep the dialog open; approval.onError(e, (id) => send(body, id))
 *   // cancel of the dialog: submission.reset()
 *
 * The key lives in a ref, so a resend that runs later (after an approval)
 * reads the key the submission holds at that moment. Pages that take money
 * through the settlement dialog use it by way of `useSettlementSubmit`.
 */

import { useCallback, useMemo, useRef } from "react";

export type OpId = string;

export type SubmissionScope = string | number | bigint | boolean | null | undefined;

export interface MoneySubmission {
  /** The key of the submission in progress, or null when none is held. */
  readonly opId: OpId | null;
  /** Starts the submission (or continues the one held for the same scope) and returns its key. */
  begin(): OpId;
  /**
   * Sends one attempt with the submission's key. When it resolves the
   * submission is over and the key dropped; when it fails the key is kept for
   * the next attempt.
   */
  attempt<T>(send: (opId: OpId) => Promise<T>): Promise<T>;
  /** Drops the key: the user abandoned the submission. */
  reset(): void;
}

/** A random version-4 UUID; the page may run where `randomUUID` is not offered. */
export function newOpId(): OpId {
  const c = globalThis.crypto;
  if (typeof c?.randomUUID === "function") return c.randomUUID();
  const b = new Uint8Array(16);
  c.getRandomValues(b);
  b[6] = (b[6] & 0x0f) | 0x40;
  b[8] = (b[8] & 0x3f) | 0x80;
  const hex = Array.from(b, (x) => x.toString(16).padStart(2, "0")).join("");
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}

export function useMoneySubmission(scope?: SubmissionScope): MoneySubmission {
  const held = useRef<{ opId: OpId; scope: SubmissionScope } | null>(null);
  const scopeRef = useRef(scope);
  scopeRef.current = scope;

  const begin = useCallback((): OpId => {
    const current = held.current;
    if (current && Object.is(current.scope, scopeRef.current)) return current.opId;
    const opId = newOpId();
    held.current = { opId, scope: scopeRef.current };
    return opId;
  }, []);

  const attempt = useCallback(
    async <T,>(send: (opId: OpId) => Promise<T>): Promise<T> => {
      const opId = begin();
      const result = await send(opId);
      // A later submission may have started meanwhile; only this one ends here.
      if (held.current?.opId === opId) held.current = null;
      return result;
    },
    [begin],
  );

  const reset = useCallback(() => {
    held.current = null;
  }, []);

  return useMemo(
    () => ({
      get opId() {
        const current = held.current;
        return current && Object.is(current.scope, scopeRef.current) ? current.opId : null;
      },
      begin,
      attempt,
      reset,
    }),
    [begin, attempt, reset],
  );
}
