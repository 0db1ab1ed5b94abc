import { onTestFinished, vi } from "vitest";

/**
 * Runs the rest of the test as in the program's own window: the shell's bridge
 * is on the page, and the public pages' address is the one given (none: the
 * build left it unset). Both go when the test ends.
 */
export function inProgramWindow(publicBase?: string): void {
  window.__KELVARO__ = { invoke: vi.fn(async () => null) };
  if (publicBase !== undefined) vi.stubEnv("NEXT_PUBLIC_PUBLIC_BASE", publicBase);
  onTestFinished(() => {
    delete window.__KELVARO__;
    vi.unstubAllEnvs();
  });
}
