export { useKeptDraft, DRAFT_WAIT_MS, type KeptDraft, type KeptDraftOptions } from "./useKeptDraft";
export { KeptDraftNotice, RESTORED_NOTICE, DISCARD_LABEL, STALE_NOTICE, KEEP_SAVED_LABEL, TAKE_UP_LABEL, UNKEPT_NOTICE } from "./KeptDraftNotice";
export { confirmLeave } from "./leaveEvent";
export { LEAVE_QUESTION, LEAVE_UNKEPT_QUESTION } from "./leave";
export { DRAFT_PREFIX, DRAFT_MAX_CHARS, draftStorageKey, documentVersion, keptAmount } from "./store";
