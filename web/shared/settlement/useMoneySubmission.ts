"use client";

/**
 * One money action, one idempotency key, bound to one request.
 *
 * A submission that takes or pays money (a sale, a ticket, a booking payment,
 * a receipt) carries an `opId`. The key belongs to the exact request it was
 * first sent with: the same request sent again (a second press after a lost
 * answer, a retry after an error notice, the resend after a manager's
 * approval) carries the same key, so the service records the money once
 * however often the request reaches it; a request that differs in anything
 * (lines, quantities, prices, customer, discounts, payments, plan, address)
 * is another submission and gets a new key. So a key the service may already
 * have booked never goes out with another body, which the service would
 * answer with the booking of the first.
 *
 * A request may name a `subject`: what it acts on that its body does not
 * carry (the balance a payment settles as the page showed it, the draft a
 * finalize registers). It is part of the key's identity but never sent: the
 * same body for another subject is another submission.
 *
 * The key is dropped when the service accepted its request, and by `reset`
 * when the page knows that what follows is a new submission even if it reads
 * the same (the point of sale's emptied cart).
 *
 * Usage:
 *
 *   const submission = useMoneySubmission();
 *   const answer = await submission.attempt({ path: "/x", body }, sendKeyed);
 *
 * `attempt` puts the key into the body itself: the page never handles a key
 * apart from the request it belongs to. Pages that take money through the
 * settlement dialog use it by way of `useSettlementSubmit`.
 */

import { useCallback, useMemo, useRef } from "react";
import { apiRequest } from "@/frame/api";

export type OpId = string;

/** A money request, without its key. */
export interface MoneyRequest {
  path: string;
  method?: "POST" | "PUT" | "PATCH";
  body: Record<string, unknown>;
  /** What the request acts on beyond its body: part of the key's identity, not sent. */
  subject?: unknown;
}

/** The request as sent: the body carries the key (and the approval of a resend). */
export interface KeyedRequest {
  path: string;
  method: "POST" | "PUT" | "PATCH";
  body: Record<string, unknown> & { opId: OpId; approvalId?: string };
}

export interface MoneySubmission {
  /** The key held for the last request sent and not yet accepted, or null. */
  readonly opId: OpId | null;
  /**
   * Sends one attempt of `request` under its key: the held key when the
   * request is the one it was made for, else a new one. When the attempt
   * resolves the key is dropped; when it fails the key is kept for a resend
   * of the same request. `approvalId` goes into the body but is not part of
   * what the key is bound to.
   */
  attempt<T>(request: MoneyRequest, send: (keyed: KeyedRequest) => Promise<T>, approvalId?: string): Promise<T>;
  /** Drops the key: whatever is sent next is a new submission. */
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

/**
 * The identity of a request: its method, path and body with the members in a
 * fixed order, amounts as decimal text, and without a key or approval of its
 * own; and its subject, when it names one.
 */
export function requestFingerprint(request: MoneyRequest): string {
  const { opId: _opId, approvalId: _approvalId, ...body } = request.body;
  const identity: unknown[] = [request.method ?? "POST", request.path, body];
  if (request.subject !== undefined) identity.push(request.subject);
  return JSON.stringify(identity, (_key, value: unknown) => {
    if (typeof value === "bigint") return value.toString();
    if (value && typeof value === "object" && !Array.isArray(value)) {
      const record = value as Record<string, unknown>;
      return Object.fromEntries(Object.keys(record).sort().map((k) => [k, record[k]]));
    }
    return value;
  });
}

/** Sends a keyed request to the service as it stands: the usual `send` of `attempt`. */
export function sendKeyed<T = unknown>(keyed: KeyedRequest): Promise<T> {
  return apiRequest<T>(keyed.path, { method: keyed.method, body: keyed.body });
}

export function useMoneySubmission(): MoneySubmission {
  const held = useRef<{ opId: OpId; fingerprint: string } | null>(null);

  const attempt = useCallback(
    async <T,>(request: MoneyRequest, send: (keyed: KeyedRequest) => Promise<T>, approvalId?: string): Promise<T> => {
      const fingerprint = requestFingerprint(request);
      let current = held.current;
      if (!current || current.fingerprint !== fingerprint) {
        current = { opId: newOpId(), fingerprint };
        held.current = current;
      }
      const { opId } = current;
      const body = approvalId === undefined ? { ...request.body, opId } : { ...request.body, opId, approvalId };
      const result = await send({ path: request.path, method: request.method ?? "POST", body });
      // Another request may have taken the key's place meanwhile; only this one ends here.
      if (held.current?.opId === opId) held.current = null;
      return result;
    },
    [],
  );

  const reset = useCallback(() => {
    held.current = null;
  }, []);

  return useMemo(
    () => ({
      get opId() {
        return held.current?.opId ?? null;
      },
      attempt,
      reset,
    }),
    [attempt, reset],
  );
}
