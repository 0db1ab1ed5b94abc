// How a stub service answers a money request. The browser roads answer every
// call as it comes; the window roads book each request once under its key
// (`opId`) and answer a repeat with what they booked then (see `bookings`).
import type { ServiceCall } from "../browser";

/** Turns what a money request yields into the service's answer; `kind` names the request for the book. */
export type MoneyAnswer = (kind: string, answer: (call: ServiceCall) => unknown) => (call: ServiceCall) => { status?: number; body?: unknown };

/** Answers every call with what it yields, keeping no book. */
export const answerEach: MoneyAnswer = (_kind, answer) => (call) => ({ body: answer(call) });

/**
 * The service's book of money requests: an answer wrapped in `once` books a
 * request the first time its key (`opId`) comes, and answers a repeat with
 * what it booked then, as the README asks of the service.
 */
export function bookings() {
  const book = new Map<string, { kind: string; answer: unknown }>();
  const once: MoneyAnswer = (kind, answer) => (call) => {
    const key = (call.body as { opId?: string } | undefined)?.opId;
    if (typeof key !== "string") return { status: 422, body: { message: "no opId" } };
    const known = book.get(key);
    if (known) return { body: known.answer };
    const booked = { kind, answer: answer(call) };
    book.set(key, booked);
    return { body: booked.answer };
  };
  return {
    once,
    /** The keys booked for `kind`, in the order booked. */
    keys(kind: string): string[] {
      return [...book].filter(([, b]) => b.kind === kind).map(([key]) => key);
    },
  };
}
