import { useMemo, useSyncExternalStore } from "react";
import { vi } from "vitest";

/** One file the page saved through the browser's download. */
export interface SavedFile {
  name: string;
  type: string;
  blob: Blob;
}

/**
 * Captures what the page downloads through an object URL and a link click
 * (jsdom has no object URLs). Call `vi.restoreAllMocks` and `restore` after.
 */
export function captureDownloads() {
  const saved: SavedFile[] = [];
  const blobs = new Map<string, Blob>();
  let n = 0;
  const created = vi.fn((b: Blob) => {
    const url = `blob:test/${n++}`;
    blobs.set(url, b);
    return url;
  });
  const revoked = vi.fn();
  const original = { create: URL.createObjectURL, revoke: URL.revokeObjectURL };
  URL.createObjectURL = created as typeof URL.createObjectURL;
  URL.revokeObjectURL = revoked;
  vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
    const blob = blobs.get(this.href);
    if (blob) saved.push({ name: this.download, type: blob.type, blob });
  });
  return {
    saved,
    revoked,
    restore() {
      URL.createObjectURL = original.create;
      // jsdom has no revokeObjectURL; a page's delayed revoke may still run after the test.
      URL.revokeObjectURL = original.revoke ?? (() => undefined);
    },
  };
}

/** The bytes of a saved file. */
export function blobBytes(blob: Blob): Promise<Uint8Array> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(new Uint8Array(reader.result as ArrayBuffer));
    reader.onerror = () => reject(reader.error);
    reader.readAsArrayBuffer(blob);
  });
}

/** The text of a saved file, byte-order mark included. */
export async function blobText(blob: Blob): Promise<string> {
  return new TextDecoder("utf-8", { ignoreBOM: true }).decode(await blobBytes(blob));
}

type Listener = () => void;

/**
 * A stand-in for the app router's address: `vi.mock("next/navigation", () =>
 * navigationMock)` in a test file, then `nav.set("/accounting/voucher?id=v1")`.
 * `push` and `replace` change the address and re-render what reads it.
 */
export const nav = {
  href: "/",
  history: [] as { how: "push" | "replace"; href: string }[],
  listeners: new Set<Listener>(),
  set(href: string) {
    nav.href = href;
    nav.history = [];
    nav.listeners.forEach((l) => l());
  },
  go(how: "push" | "replace", href: string) {
    nav.href = href;
    nav.history.push({ how, href });
    nav.listeners.forEach((l) => l());
  },
};

function subscribe(listener: Listener) {
  nav.listeners.add(listener);
  return () => nav.listeners.delete(listener);
}

const router = {
  push: (href: string) => nav.go("push", href),
  replace: (href: string) => nav.go("replace", href),
  back: () => {},
  forward: () => {},
  refresh: () => {},
  prefetch: () => {},
};

export const navigationMock = {
  useRouter: () => router,
  usePathname: () => {
    return useSyncExternalStore(subscribe, () => nav.href.split("?")[0]);
  },
  useSearchParams: () => {
    const href = useSyncExternalStore(subscribe, () => nav.href);
    return useMemo(() => new URLSearchParams(href.split("?")[1] ?? ""), [href]);
  },
};
