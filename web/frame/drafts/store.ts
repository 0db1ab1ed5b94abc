import { z } from "zod";
import { DRAFT_PREFIX } from "@/frame/api/storage";
import { heldElsewhere, thisTab } from "./tabs";

/**
 * Where kept drafts live in the browser's storage. Apart from the kept
 * answers (`kelvaro.kept.`), which a logout or a change of business drops:
 * a draft stays until its document is saved or the user throws it away.
 * The session comes first: when the storage is full, drafts give way to it.
 */
export { DRAFT_PREFIX };

/**
 * The longest stored draft, in characters. A forty-line invoice with its
 * items is some tens of thousands; the bound keeps one runaway draft from
 * filling the storage the session and the other drafts share.
 */
export const DRAFT_MAX_CHARS = 500_000;

/** The user and business a draft belongs to: another user or business never reads it. */
export interface DraftOwner {
  userId: string;
  tenantId: string;
}

/** The key of one document's drafts of one user in one business; each tab's draft of it is under this and its tab. */
export function draftDocumentKey(owner: DraftOwner, key: string): string {
  return DRAFT_PREFIX + [owner.userId, owner.tenantId, key].map(encodeURIComponent).join("/");
}

const TAB_MARK = "#";

/** The storage key of one draft of one user in one business, typed in the tab `tab` (this one unless given). */
export function draftStorageKey(owner: DraftOwner, key: string, tab: string = thisTab()): string {
  return draftDocumentKey(owner, key) + TAB_MARK + encodeURIComponent(tab);
}

/** A value as stored text; amounts (bigint) are written as decimal text. */
export function draftText(value: unknown): string {
  return JSON.stringify(value, (_key, member: unknown) => (typeof member === "bigint" ? member.toString() : member));
}

export function removeDraft(storageKey: string): void {
  try {
    localStorage.removeItem(storageKey);
  } catch {
    // Storage forbidden: nothing was kept either.
  }
}

/**
 * Keeps `text` (a `draftText`) under the key with its version and the
 * version of the document it was typed over (`basis`, null for a new
 * document). A draft over the bound, or one the storage refuses (full,
 * private mode), is not kept, and an older one under the same key is
 * removed rather than left to come back in place of what was typed since.
 * Gives whether it was kept.
 */
export function writeDraft(storageKey: string, version: number, text: string, basis: string | null = null): boolean {
  const stored = `{"v":${version},"basis":${JSON.stringify(basis)},"at":${Date.now()},"draft":${text}}`;
  if (stored.length > DRAFT_MAX_CHARS) {
    removeDraft(storageKey);
    return false;
  }
  try {
    localStorage.setItem(storageKey, stored);
    return true;
  } catch {
    removeDraft(storageKey);
    return false;
  }
}

/** A kept draft as read back: what was typed, over which version of the document, and when. */
export interface StoredDraft<K> {
  draft: K;
  /** The document's version the draft was typed over; null for a new document (or a draft that did not say). */
  basis: string | null;
  at: number;
  /** The storage key it was read from. */
  storageKey: string;
}

/**
 * The draft kept under the key, read through its schema; null when there is
 * none. A stored value that is not a draft of this version and shape (not
 * JSON, another version, a member missing or of another kind, over the
 * bound) is removed and taken as none.
 */
export function readDraft<K>(storageKey: string, version: number, schema: z.ZodType<K, z.ZodTypeDef, unknown>): StoredDraft<K> | null {
  let text: string | null;
  try {
    text = localStorage.getItem(storageKey);
  } catch {
    return null;
  }
  if (text === null) return null;
  const kept = text.length > DRAFT_MAX_CHARS ? null : fromStored(text, version, schema);
  if (kept === null) removeDraft(storageKey);
  return kept === null ? null : { ...kept, storageKey };
}

function fromStored<K>(text: string, version: number, schema: z.ZodType<K, z.ZodTypeDef, unknown>): Omit<StoredDraft<K>, "storageKey"> | null {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  const envelope = z
    .object({ v: z.literal(version), basis: z.string().nullish(), at: z.number().optional(), draft: z.unknown() })
    .safeParse(value);
  if (!envelope.success) return null;
  const read = schema.safeParse(envelope.data.draft);
  return read.success ? { draft: read.data, basis: envelope.data.basis ?? null, at: envelope.data.at ?? 0 } : null;
}

/**
 * The draft of the document a tab opening it may take: this tab's own
 * (typed before a reload, or before it moved to another page and back),
 * else the latest one typed in a tab that no longer holds the document open.
 * A draft of a tab that holds it open stays that tab's. Null when there is none.
 */
export function findDraft<K>(
  owner: DraftOwner,
  key: string,
  version: number,
  schema: z.ZodType<K, z.ZodTypeDef, unknown>,
): StoredDraft<K> | null {
  const own = readDraft(draftStorageKey(owner, key), version, schema);
  if (own !== null) return own;
  const doc = draftDocumentKey(owner, key);
  const prefix = doc + TAB_MARK;
  const others: string[] = [];
  try {
    for (let i = 0; i < localStorage.length; i++) {
      const k = localStorage.key(i);
      if (k?.startsWith(prefix)) others.push(k);
    }
  } catch {
    return null;
  }
  let latest: StoredDraft<K> | null = null;
  for (const k of others) {
    if (heldElsewhere(decodeURIComponent(k.slice(prefix.length)), doc)) continue;
    const found = readDraft(k, version, schema);
    if (found !== null && (latest === null || found.at > latest.at)) latest = found;
  }
  return latest;
}

/**
 * Makes a draft found under another tab's key this tab's: written under
 * this tab's key, and the other tabs' left drafts of the document removed
 * (the latest of them is the one taken up). Gives whether it was kept.
 */
export function adoptDraft(owner: DraftOwner, key: string, found: StoredDraft<unknown>): boolean {
  const mineKey = draftStorageKey(owner, key);
  if (found.storageKey === mineKey) return true;
  let text: string | null;
  try {
    text = localStorage.getItem(found.storageKey);
    if (text === null) return false;
    localStorage.setItem(mineKey, text);
  } catch {
    return false;
  }
  const doc = draftDocumentKey(owner, key);
  const prefix = doc + TAB_MARK;
  const left: string[] = [];
  for (let i = 0; i < localStorage.length; i++) {
    const k = localStorage.key(i);
    if (k?.startsWith(prefix) && k !== mineKey && !heldElsewhere(decodeURIComponent(k.slice(prefix.length)), doc)) left.push(k);
  }
  left.forEach(removeDraft);
  return true;
}

/** A `draftText` read through the schema, or null when it does not read. */
export function draftValue<K>(text: string, schema: z.ZodType<K, z.ZodTypeDef, unknown>): K | null {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  const read = schema.safeParse(value);
  return read.success ? read.data : null;
}

/** An amount kept as decimal text ("-1250"), read back as whole rials. */
export const keptAmount = z
  .string()
  .regex(/^-?\d{1,40}$/)
  .transform((text) => BigInt(text));

/** A 53-bit hash of a text, as hexadecimal (cyrb53). */
function textHash(text: string): string {
  let h1 = 0xdeadbeef;
  let h2 = 0x41c6ce57;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    h1 = Math.imul(h1 ^ c, 2654435761);
    h2 = Math.imul(h2 ^ c, 1597334677);
  }
  h1 = Math.imul(h1 ^ (h1 >>> 16), 2246822507) ^ Math.imul(h2 ^ (h2 >>> 13), 3266489909);
  h2 = Math.imul(h2 ^ (h2 >>> 16), 2246822507) ^ Math.imul(h1 ^ (h1 >>> 13), 3266489909);
  return (4294967296 * (2097151 & h2) + (h1 >>> 0)).toString(16);
}

/**
 * The version of a document as the service answered it, for `useKeptDraft`'s
 * `basis`: its `updatedAt` when the answer carries one, else a fingerprint
 * of the whole answer, which changes with every save that changes it.
 */
export function documentVersion(record: unknown): string {
  const stamp = typeof record === "object" && record !== null ? (record as { updatedAt?: unknown }).updatedAt : undefined;
  if (typeof stamp === "string" || typeof stamp === "number") return `at:${stamp}`;
  // Members in one order: the same answer read through a schema or as it came gives the same version.
  const sorted = JSON.stringify(record, (_key, member: unknown) => {
    if (typeof member === "bigint") return member.toString();
    if (typeof member !== "object" || member === null || Array.isArray(member)) return member;
    return Object.fromEntries(Object.entries(member).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)));
  });
  return `hash:${textHash(sorted ?? "")}`;
}
