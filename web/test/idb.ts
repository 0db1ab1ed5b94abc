import { vi } from "vitest";

export interface OpenedTransaction {
  stores: string[];
  mode: IDBTransactionMode;
  /** The durability the transaction was opened with ("default" when none was asked for). */
  durability: string;
}

export interface TransactionWatch {
  opened: OpenedTransaction[];
  /** Lets the held transactions' completion reach their owners. */
  release: () => void;
}

/**
 * Records every IndexedDB transaction opened from now on (under fake-indexeddb),
 * with its stores, mode and durability. A transaction for which `hold` answers
 * true still commits, but the news of its completion (`oncomplete`) waits until
 * `release` is called — the time a slow disk takes to confirm a strict commit.
 * Restored by `vi.restoreAllMocks()`.
 */
export function watchTransactions(hold: (t: OpenedTransaction) => boolean = () => false): TransactionWatch {
  const opened: OpenedTransaction[] = [];
  let release!: () => void;
  const released = new Promise<void>((resolve) => (release = resolve));
  const original = IDBDatabase.prototype.transaction;
  vi.spyOn(IDBDatabase.prototype, "transaction").mockImplementation(function (
    this: IDBDatabase,
    stores: string | string[],
    mode?: IDBTransactionMode,
    options?: IDBTransactionOptions,
  ) {
    const tx = original.call(this, stores, mode, options);
    const entry: OpenedTransaction = {
      stores: [stores].flat(),
      mode: tx.mode,
      durability: (tx as IDBTransaction & { durability?: string }).durability ?? options?.durability ?? "default",
    };
    opened.push(entry);
    if (hold(entry)) {
      let handler: ((this: IDBTransaction, ev: Event) => unknown) | null = null;
      Object.defineProperty(tx, "oncomplete", {
        configurable: true,
        get: () => null,
        set: (h) => {
          handler = h;
        },
      });
      tx.addEventListener("complete", (event) => void released.then(() => handler?.call(tx, event)));
    }
    return tx;
  } as typeof original);
  return { opened, release };
}
