"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import type { z } from "zod";
import { useSession } from "@/frame/session";
import { holdLeaveGuard } from "./leave";
import { draftStorageKey, draftText, draftValue, readDraft, removeDraft, writeDraft, type DraftOwner } from "./store";

/** How long typing rests before what was typed is written down. */
export const DRAFT_WAIT_MS = 300;

export interface KeptDraftOptions<S, K> {
  /**
   * How a kept draft is read back: the state as stored (amounts as decimal
   * text, see `keptAmount`), with what is needed to redraw the picked
   * persons and items. A stored value it refuses is thrown away. Members it
   * leaves out (a row's key on screen) are neither kept nor compared.
   */
  schema: z.ZodType<K, z.ZodTypeDef, unknown>;
  /**
   * Puts a kept draft back into the page (`from` "draft"), or on `discard`
   * the state the page opened with or last saved (`from` "start").
   */
  restore: (kept: K, from: "draft" | "start") => void;
  /** Whether the state holds nothing typed: such a state is never kept and never asks before leaving. */
  isEmpty?: (state: S) => boolean;
  /** Raised when the state's stored shape changes: drafts of another version are thrown away. */
  version?: number;
}

export interface KeptDraft<S> {
  /** A kept draft was put back when the page opened; the page shows `KeptDraftNotice`. */
  restored: boolean;
  /** Throws the kept draft away and puts the page back as it opened. */
  discard: () => void;
  /**
   * The document was saved: what is kept goes. `sent` is the state the save
   * sent, for a page that stays on the document (what was typed while the
   * save was under way stays kept); without it, the state as it stands.
   */
  saved: (sent?: S) => void;
}

/**
 * Keeps what is typed in a long editor, per user and business, in the
 * browser's storage as it is typed, and puts it back when the editor opens
 * again. `key` names the document ("invoice:new:sale", "voucher:v-12");
 * null keeps nothing (a page that may not write). A kept draft is only put
 * back on the screen: nothing is ever sent for it. While the state differs
 * from the one the page opened with (or last saved), leaving the page asks.
 *
 *   const kept = useKeptDraft(`promotion:${id ?? "new"}`, form, { schema: formSchema, restore: setForm });
 *   <KeptDraftNotice draft={kept} />
 *   … once saved: kept.saved();
 */
export function useKeptDraft<S, K>(key: string | null, state: S, options: KeptDraftOptions<S, K>): KeptDraft<S> {
  const { auth, tenantId } = useSession();
  const userId = auth?.user.id;
  // The user and business who typed: while the session is gone (it ended, a login is under
  // way) the typing stays theirs, and a login that comes back puts nothing older over it.
  const owner = useRef<DraftOwner | null>(null);
  if (userId && tenantId && (owner.current?.userId !== userId || owner.current.tenantId !== tenantId)) owner.current = { userId, tenantId };
  const storageKey = key !== null && owner.current !== null ? draftStorageKey(owner.current, key) : null;
  const version = options.version ?? 1;

  const latest = useRef({ state, options, version });
  latest.current = { state, options, version };
  /** The key the baseline below belongs to, while the page holds one. */
  const active = useRef<string | null>(null);
  /** The key last held: a save answered after the page closed still drops its draft. */
  const held = useRef<string | null>(null);
  /** The state the page opened with, or last saved, as kept text. */
  const baseline = useRef<string | null>(null);
  /** What storage holds under the key as this page last wrote it (null: nothing, or not known). */
  const synced = useRef<string | null>(null);
  /** A draft was handed to `restore` and the page has not drawn it yet: nothing is written meanwhile. */
  const restoring = useRef(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const [restored, setRestored] = useState(false);

  /** A state as kept text: what the schema reads of it, written again (a state it cannot read, as it is). */
  const textOf = useCallback((value: S): string => {
    const raw = draftText(value);
    const kept = draftValue(raw, latest.current.options.schema);
    return kept === null ? raw : draftText(kept);
  }, []);

  /** The state as kept text while it holds unsaved typing, else null. */
  const dirtyText = useCallback((): string | null => {
    const { state: now, options: opts } = latest.current;
    if (active.current === null || baseline.current === null || restoring.current) return null;
    if (opts.isEmpty?.(now)) return null;
    const text = textOf(now);
    return text === baseline.current ? null : text;
  }, [textOf]);

  /** Brings storage in line with the state: the draft while it differs from the baseline, else nothing. */
  const sync = useCallback(() => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
    const where = active.current;
    if (where === null || restoring.current) return;
    const text = dirtyText();
    if (text !== null && text === synced.current) return;
    if (text === null) removeDraft(where);
    else writeDraft(where, latest.current.version, text);
    synced.current = text;
  }, [dirtyText]);

  // Typing is written once it rests. Declared before the opening read below,
  // so a restored draft is drawn before anything is written again.
  useEffect(() => {
    if (storageKey === null) return;
    restoring.current = false;
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = setTimeout(sync, DRAFT_WAIT_MS);
  }, [state, storageKey, sync]);

  // On opening (and for another user, business or document): the baseline, and the kept draft if there is one.
  useEffect(() => {
    if (storageKey === null) return;
    active.current = storageKey;
    held.current = storageKey;
    baseline.current = textOf(latest.current.state);
    synced.current = null;
    const kept = readDraft(storageKey, version, latest.current.options.schema);
    restoring.current = kept !== null;
    if (kept !== null) latest.current.options.restore(kept, "draft");
    setRestored(kept !== null);
    const release = holdLeaveGuard({ dirty: () => dirtyText() !== null, flush: sync });
    return () => {
      release();
      // What waits to be written is written as the page closes (another page of the program, a logout).
      if (timer.current !== null) sync();
      active.current = null;
    };
  }, [storageKey, version, textOf, dirtyText, sync]);

  const discard = useCallback(() => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
    if (active.current !== null) removeDraft(active.current);
    synced.current = null;
    setRestored(false);
    const { options: opts } = latest.current;
    const start = baseline.current === null ? null : draftValue(baseline.current, opts.schema);
    if (start !== null) opts.restore(start, "start");
  }, []);

  const saved = useCallback(
    (sent?: S) => {
      if (active.current === null) {
        if (held.current !== null) removeDraft(held.current);
        return;
      }
      baseline.current = textOf(sent === undefined ? latest.current.state : sent);
      restoring.current = false;
      setRestored(false);
      sync();
    },
    [textOf, sync],
  );

  return { restored, discard, saved };
}
