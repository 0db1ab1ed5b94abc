"use client";

import { useEffect, useRef, useState, type ComponentType, type ReactNode } from "react";
import { LoadingState } from "./states";

export interface LazyPiece<P> {
  (props: P): ReactNode;
  /** Starts loading the piece (once); resolves when it is ready to draw. */
  preload(): Promise<unknown>;
}

/**
 * A piece loaded on first use: its code is not part of the page's first load.
 * Until it has loaded it draws `fallback` (the kit's loading state by default);
 * once loaded it draws at once, here and everywhere else it is used. A load
 * that fails is thrown to the nearest error boundary, and tried again the next
 * time the piece is drawn.
 *
 *   const SearchDialog = lazyPiece(() => import("./SearchDialog").then((m) => m.SearchDialog));
 *   {open && <SearchDialog onClose={close} />}
 */
export function lazyPiece<P extends object>(
  load: () => Promise<ComponentType<P>>,
  fallback: ReactNode = <LoadingState />,
): LazyPiece<P> {
  let loaded: ComponentType<P> | null = null;
  let loading: Promise<ComponentType<P>> | null = null;

  function preload(): Promise<ComponentType<P>> {
    if (loaded) return Promise.resolve(loaded);
    if (!loading) {
      const current = load().then((piece) => (loaded = piece));
      // A failed load (the files could not be reached) is tried again next time.
      current.catch(() => {
        if (loading === current) loading = null;
      });
      loading = current;
    }
    return loading;
  }

  function Piece(props: P) {
    const [piece, setPiece] = useState<ComponentType<P> | null>(() => loaded);
    const [failure, setFailure] = useState<{ error: unknown } | null>(null);
    useEffect(() => {
      if (piece) return;
      let current = true;
      preload().then(
        (found) => current && setPiece(() => found),
        (error: unknown) => current && setFailure({ error }),
      );
      return () => {
        current = false;
      };
    }, [piece]);
    if (failure) throw failure.error;
    if (!piece) return <>{fallback}</>;
    const Loaded = piece;
    return <Loaded {...props} />;
  }

  return Object.assign(Piece, { preload });
}

/** Runs `task` once the page is idle after being drawn (or after `timeout` ms at the latest). */
export function whenIdle(task: () => void, timeout = 2000): () => void {
  if (typeof window === "undefined") return () => {};
  if (typeof window.requestIdleCallback === "function") {
    const id = window.requestIdleCallback(task, { timeout });
    return () => window.cancelIdleCallback(id);
  }
  const id = window.setTimeout(task, 200);
  return () => window.clearTimeout(id);
}

/**
 * Fetches pieces (dialogs a page opens on a click) once the page is idle
 * after being drawn, so the click finds them ready. A failed fetch is left
 * for the piece itself to try again when it is drawn.
 */
export function usePreloadWhenIdle(...pieces: readonly { preload(): Promise<unknown> }[]): void {
  const kept = useRef(pieces);
  useEffect(() => whenIdle(() => kept.current.forEach((piece) => void piece.preload().catch(() => undefined))), []);
}
