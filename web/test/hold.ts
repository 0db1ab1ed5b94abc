/**
 * Answers held back until released, for a page that must keep working while
 * the service is slow: a stub's reply awaits `held()`, and `release()` lets
 * every held answer (and every later one) go.
 *
 *   const gate = holdAnswers();
 *   const sent = stubApi("post", "/x", async () => { await gate.held(); return { ok: true }; });
 *   … act while nothing is answered …
 *   await act(async () => gate.release());
 */
export function holdAnswers(): { held: () => Promise<void>; release: () => void } {
  let release!: () => void;
  const gate = new Promise<void>((open) => (release = open));
  return { held: () => gate, release };
}
