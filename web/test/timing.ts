/**
 * How long a test waits for what a user would wait for (findBy…, waitFor,
 * vi.waitFor). The page tests act step by step, and under the full parallel
 * run on a loaded machine one step (a module's first render, a stubbed answer,
 * a re-render of a long form) can take well over the library's 1 s default.
 * A wait still ends as soon as what it waits for is there; this only bounds
 * how long a missing thing is waited for, and stays below the test timeout so
 * a failure names what was missing.
 */
export const ASYNC_TIMEOUT_MS = 10_000;

/** Options for `vi.waitFor`, which has no global default of its own. */
export const waitLong = { timeout: ASYNC_TIMEOUT_MS } as const;
