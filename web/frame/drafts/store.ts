import { z } from "zod";

/**
 * Where kept drafts live in the browser's storage. Apart from the kept
 * answers (`kelvaro.kept.`), which a logout or a change of business drops:
 * a draft stays until its document is saved or the user throws it away.
 */
export const DRAFT_PREFIX = "kelvaro.draft.";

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

/** The storage key of one draft of one user in one business. */
export function draftStorageKey(owner: DraftOwner, key: string): string {
  return DRAFT_PREFIX + [owner.userId, owner.tenantId, key].map(encodeURIComponent).join("/");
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
 * Keeps `text` (a `draftText`) under the key with its version. A draft over
 * the bound, or one the storage refuses (full, private mode), is not kept,
 * and an older one under the same key is removed rather than left to come
 * back in place of what was typed since. Gives whether it was kept.
 */
export function writeDraft(storageKey: string, version: number, text: string): boolean {
  const stored = `{"v":${version},"draft":${text}}`;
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

/**
 * The draft kept under the key, read through its schema; null when there is
 * none. A stored value that is not a draft of this version and shape (not
 * JSON, another version, a member missing or of another kind, over the
 * bound) is removed and taken as none.
 */
export function readDraft<K>(storageKey: string, version: number, schema: z.ZodType<K, z.ZodTypeDef, unknown>): K | null {
  let text: string | null;
  try {
    text = localStorage.getItem(storageKey);
  } catch {
    return null;
  }
  if (text === null) return null;
  const kept = text.length > DRAFT_MAX_CHARS ? null : fromStored(text, version, schema);
  if (kept === null) removeDraft(storageKey);
  return kept;
}

function fromStored<K>(text: string, version: number, schema: z.ZodType<K, z.ZodTypeDef, unknown>): K | null {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  const envelope = z.object({ v: z.literal(version), draft: z.unknown() }).safeParse(value);
  if (!envelope.success) return null;
  const read = schema.safeParse(envelope.data.draft);
  return read.success ? read.data : null;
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
