"use client";

import { useEffect, useState, type ReactNode } from "react";
import { SessionRoot } from "@/frame/session/SessionRoot";
import { ToastProvider } from "@/frame/ui/toast";
import { installErrorReporter } from "@/frame/banners/errorReporter";
import { APP_VERSION } from "@/frame/banners/version";

// A module of its own: the root layout loads every export of the module it names.

/**
 * The edition and its demo data, checked as every page loads, beside its first
 * drawing: the checker is a chunk of its own, out of the pages' first load, and
 * so is the error drawn in place of the page when the check fails.
 */
function EditionGate({ children }: { children: ReactNode }) {
  const [failure, setFailure] = useState<{ message: string; draw: (message: string) => ReactNode } | null>(null);
  useEffect(() => {
    let live = true;
    const fail = (message: string) =>
      import("@/frame/ui/states").then(
        ({ ErrorState }) => {
          if (live) setFailure({ message, draw: (m) => <ErrorState heading message={m} /> });
        },
        () => {
          if (live) setFailure({ message, draw: (m) => <h1 className="text-xl font-bold">{m}</h1> });
        },
      );
    // A checker that did not load (the page left before its chunk came) says nothing of the
    // edition: the page goes on, and the next page checks again.
    import("@/framework/edition/editionCheck").then(
      ({ EDITION_CHECKED }) => {
        if (!EDITION_CHECKED.ok) void fail(EDITION_CHECKED.error);
      },
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, []);
  if (failure) return <main className="p-6">{failure.draw(failure.message)}</main>;
  return <>{children}</>;
}

/**
 * What every page relies on: notices, the login session, error reporting and
 * the checked edition.
 * Kept small, since every route loads it first: the query cache and the
 * business context come with DataProviders, in the layouts of the pages that
 * read the service.
 */
export function RootProviders({ productId, children }: { productId: string; children: ReactNode }) {
  useEffect(() => {
    installErrorReporter(productId, APP_VERSION);
  }, [productId]);

  return (
    <ToastProvider>
      <SessionRoot>
        <EditionGate>{children}</EditionGate>
      </SessionRoot>
    </ToastProvider>
  );
}
