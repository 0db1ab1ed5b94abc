"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import type { z } from "zod";
import { useSession } from "@/frame/session";
import { DRAFTS_DROPPED_EVENT } from "@/frame/api/storage";
import { holdLeaveGuard } from "./leave";
import { holdOpen } from "./tabs";
import {
  adoptDraft,
  draftDocumentKey,
  draftStorageKey,
  draftText,
  draftValue,
  findDraft,
  removeDraft,
  writeDraft,
  type DraftOwner,
  type StoredDraft,
} from "./store";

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
  /**
   * The version of the saved document the page's state was filled from
   * (`documentVersion(record)`); absent or null for a new document. A draft
   * typed over another version is not put back by itself: the user chooses.
   */
  basis?: string | null;
}

export interface KeptDraft<S> {
  /** A kept draft was put back when the page opened; the page shows `KeptDraftNotice`. */
  restored: boolean;
  /**
   * A kept draft was typed over a version of the document that has changed
   * since: the page shows the document as saved until the user chooses
   * (`keepSaved`, or `takeUp` to put the draft back over it).
   */
  stale: boolean;
  /** The last write of the typing failed (storage full or forbidden): nothing is kept on this device. */
  unkept: boolean;
  /** Throws the kept draft away and puts the page back as it opened. */
  discard: () => void;
  /** Puts the draft typed over the older version back, as the user chose. */
  takeUp: () => void;
  /** Keeps the document as saved and throws the draft typed over the older version away. */
  keepSaved: () => void;
  /**
   * The document was saved: what is kept goes. `sent` is the state the save
   * sent, for a page that stays on the document (what was typed while the
   * save was under way stays kept); without it, the state as it stands.
   * `basis` is the version the save made (`documentVersion` of its answer);
   * without it, the next `basis` the page gives (the document read again).
   */
  saved: (sent?: S, basis?: string | null) => void;
}

/**
 * Keeps what is typed in a long editor, per user and business, in the
 * browser's storage as it is typed, and puts it back when the editor opens
 * again. `key` names the document ("invoice:new:sale", "voucher:v-12");
 * null keeps nothing (a page that may not write). A kept draft is only put
 * back on the screen: nothing is ever sent for it. A draft of a saved
 * document remembers the version it was typed over (`basis`); when the
 * document has changed since, the user is asked before it comes back. A
 * draft is its tab's while that tab holds the document open. While the state
 * differs from the one the page opened with (or last saved), leaving the
 * page asks.
 *
 *   const kept = useKeptDraft(`promotion:${id ?? "new"}`, form, { schema: formSchema, restore: setForm, basis });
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

  const latest = useRef({ state, options, version, key });
  latest.current = { state, options, version, key };
  /** The key the baseline below belongs to, while the page holds one. */
  const active = useRef<string | null>(null);
  /** The key last held: a save answered after the page closed still drops its draft. */
  const held = useRef<string | null>(null);
  /** The state the page opened with, or last saved, as kept text. */
  const baseline = useRef<string | null>(null);
  /** The document's version the typing is over. */
  const basis = useRef<string | null>(null);
  /** A save asked for the next version the page gives to be taken as the typing's. */
  const basisToCome = useRef(false);
  /** What storage holds under the key as this page last wrote it (null: nothing, or not known). */
  const synced = useRef<string | null>(null);
  /** A draft was handed to `restore` and the page has not drawn it yet: nothing is written meanwhile. */
  const restoring = useRef(false);
  /** A draft typed over an older version of the document, waiting for the user's choice. */
  const pending = useRef<StoredDraft<K> | null>(null);
  const unkeptNow = useRef(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const [restored, setRestored] = useState(false);
  const [stale, setStale] = useState(false);
  const [unkept, setUnkept] = useState(false);

  const markKept = useCallback((kept: boolean) => {
    if (unkeptNow.current === !kept) return;
    unkeptNow.current = !kept;
    setUnkept(!kept);
  }, []);

  // A save that asked for it takes the version the page reads next as the typing's.
  const givenBasis = options.basis ?? null;
  useEffect(() => {
    if (!basisToCome.current || givenBasis === basis.current) return;
    basisToCome.current = false;
    basis.current = givenBasis;
  }, [givenBasis]);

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
    if (text === null) {
      removeDraft(where);
      markKept(true);
    } else {
      markKept(writeDraft(where, latest.current.version, text, basis.current));
    }
    synced.current = text;
  }, [dirtyText, markKept]);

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
    const who = owner.current;
    const name = latest.current.key;
    if (storageKey === null || who === null || name === null) return;
    active.current = storageKey;
    held.current = storageKey;
    baseline.current = textOf(latest.current.state);
    basis.current = latest.current.options.basis ?? null;
    basisToCome.current = false;
    synced.current = null;
    const found = findDraft(who, name, version, latest.current.options.schema);
    // A draft over a document that has changed since waits for the user's choice.
    const overChanged = found !== null && basis.current !== null && found.basis !== basis.current;
    pending.current = overChanged ? found : null;
    const kept = found !== null && !overChanged ? found : null;
    if (kept !== null) adoptDraft(who, name, kept);
    restoring.current = kept !== null;
    if (kept !== null) latest.current.options.restore(kept.draft, "draft");
    setRestored(kept !== null);
    setStale(overChanged);
    const releaseOpen = holdOpen(draftDocumentKey(who, name));
    const release = holdLeaveGuard({ dirty: () => dirtyText() !== null, kept: () => !unkeptNow.current, flush: sync });
    // The session took the room of the kept drafts: what is typed here is written again if it fits.
    const rewrite = () => {
      synced.current = null;
      sync();
    };
    window.addEventListener(DRAFTS_DROPPED_EVENT, rewrite);
    return () => {
      window.removeEventListener(DRAFTS_DROPPED_EVENT, rewrite);
      release();
      // What waits to be written is written as the page closes (another page of the program, a logout).
      if (timer.current !== null) sync();
      releaseOpen();
      active.current = null;
    };
  }, [storageKey, version, textOf, dirtyText, sync]);

  const discard = useCallback(() => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
    if (active.current !== null) removeDraft(active.current);
    synced.current = null;
    setRestored(false);
    markKept(true);
    const { options: opts } = latest.current;
    const start = baseline.current === null ? null : draftValue(baseline.current, opts.schema);
    if (start !== null) opts.restore(start, "start");
  }, [markKept]);

  /** Drops the draft waiting for the user's choice (unless this page has written its own typing over it since). */
  const dropPending = useCallback(() => {
    const waiting = pending.current;
    pending.current = null;
    setStale(false);
    if (waiting !== null && (waiting.storageKey !== active.current || synced.current === null)) removeDraft(waiting.storageKey);
  }, []);

  const takeUp = useCallback(() => {
    const waiting = pending.current;
    const who = owner.current;
    const name = latest.current.key;
    if (waiting === null || who === null || name === null) return;
    pending.current = null;
    setStale(false);
    // Chosen over the document as it now stands: kept from here on as typed over it.
    if (waiting.storageKey !== active.current) adoptDraft(who, name, waiting);
    synced.current = null;
    restoring.current = true;
    latest.current.options.restore(waiting.draft, "draft");
    setRestored(true);
  }, []);

  const saved = useCallback(
    (sent?: S, savedBasis?: string | null) => {
      if (active.current === null) {
        if (held.current !== null) removeDraft(held.current);
        return;
      }
      if (savedBasis !== undefined) basis.current = savedBasis;
      else basisToCome.current = basis.current !== null;
      if (pending.current !== null) dropPending();
      baseline.current = textOf(sent === undefined ? latest.current.state : sent);
      restoring.current = false;
      setRestored(false);
      sync();
    },
    [textOf, sync, dropPending],
  );

  return { restored, stale, unkept, discard, takeUp, keepSaved: dropPending, saved };
}
