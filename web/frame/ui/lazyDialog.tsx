"use client";

import { useEffect, useState, type ComponentType } from "react";
import { LoadingState } from "./states";
import { lazyPiece, whenIdle, type LazyPiece } from "./lazyPiece";

/** Drawn over the page while a dialog opened before its code had come is loading. */
const dialogLoading = (
  <div className="fixed inset-0 z-50 flex items-start justify-center bg-black/40 p-4 pt-[10vh] print:hidden">
    <div className="rounded-xl bg-white px-6 shadow-2xl dark:bg-gray-900">
      <LoadingState />
    </div>
  </div>
);

/**
 * A dialog that a page keeps mounted and opens with its `open` prop, loaded on
 * first use: its code is not part of the page's first load. It is fetched once
 * the page is idle after being drawn, so a click finds it ready; a dialog
 * opened sooner shows a loading layer until its code has come. While closed
 * and not yet loaded it draws nothing (a failed fetch in the background is
 * tried again when it opens). Once loaded it stays mounted like the dialog
 * itself, so its own state and queries behave as they would without it.
 * Without an `open` prop it is shown while mounted: a page that mounts it on
 * a click fetches it ahead with `preload()` once idle.
 *
 *   const EditDialog = lazyDialog(() => import("./EditDialog").then((m) => m.EditDialog));
 *   <EditDialog open={editing} onClose={close} />
 */
export function lazyDialog<P extends object>(load: () => Promise<ComponentType<P>>): LazyPiece<P> {
  let loaded = false;
  const Piece = lazyPiece(
    () =>
      load().then((found) => {
        loaded = true;
        return found;
      }),
    null,
  );

  function LazyDialog(props: P) {
    const open = (props as { open?: boolean }).open ?? true;
    const [ready, setReady] = useState(() => loaded);
    const [wanted, setWanted] = useState(() => loaded || open);
    if (open && !wanted) setWanted(true);

    useEffect(() => {
      if (ready) return;
      let current = true;
      const whenLoaded = () =>
        Piece.preload().then(
          () => current && (setReady(true), setWanted(true)),
          () => undefined,
        );
      // Opened already: fetch now. Otherwise once the page is idle.
      const cancel = wanted ? (void whenLoaded(), () => {}) : whenIdle(() => void whenLoaded());
      return () => {
        current = false;
        cancel();
      };
    }, [ready, wanted]);

    return (
      <>
        {open && !ready && dialogLoading}
        {wanted && <Piece {...props} />}
      </>
    );
  }

  return Object.assign(LazyDialog, { preload: Piece.preload });
}
