/** What a run of dependent posts reached: how many passed, and the first failure if any. */
export type InOrderResult = { passed: number; error: unknown | null };

/**
 * Runs the steps one after the other, starting at `from` (the steps a
 * previous run already passed are skipped), and stops at the first failure.
 * `passed` counts from the start of the list, so a retry hands it back as
 * `from` and sends only what was not yet sent.
 */
export async function runInOrder(
  steps: ReadonlyArray<() => Promise<unknown>>,
  from = 0,
): Promise<InOrderResult> {
  let passed = Math.max(0, Math.min(from, steps.length));
  for (; passed < steps.length; passed++) {
    try {
      await steps[passed]();
    } catch (error) {
      return { passed, error };
    }
  }
  return { passed, error: null };
}
