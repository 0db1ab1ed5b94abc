import type { QueryClient } from "@tanstack/react-query";

/**
 * The program's one query cache, as the session reaches it. The cache and its
 * library load only with the pages that read the service, so the session
 * (which every page has) does not import them: the cache announces itself
 * here when it is made, and logging out or switching business clears it even
 * from a page that has none of its own.
 */
export interface AppCache {
  clear(): void;
  /** Marks the answers under `key` stale and asks again for those shown. */
  invalidate(key: readonly unknown[]): Promise<void>;
}

/** The query client as the program's one cache (the library's type only: nothing of it loads here). */
export function appCacheOf(client: QueryClient): AppCache {
  return {
    clear: () => client.clear(),
    invalidate: (key) => client.invalidateQueries({ queryKey: key }),
  };
}

const caches = new Map<object, AppCache>();

/**
 * Registers the cache `owner` (the query client) stands for, once: a second
 * registration of the same owner is ignored. The returned function removes
 * the registration it made.
 */
export function registerAppCache(owner: object, cache: AppCache): () => void {
  if (caches.has(owner)) return () => {};
  caches.set(owner, cache);
  return () => {
    if (caches.get(owner) === cache) caches.delete(owner);
  };
}

/** Drops every answer of every registered cache. */
export function clearAppCache(): void {
  for (const cache of caches.values()) cache.clear();
}

/** Marks the answers under `key` stale in every registered cache. */
export async function invalidateAppCache(key: readonly unknown[]): Promise<void> {
  await Promise.all([...caches.values()].map((cache) => cache.invalidate(key)));
}
