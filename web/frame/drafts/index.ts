export { useKeptDraft, DRAFT_WAIT_MS, type KeptDraft, type KeptDraftOptions } from "./useKeptDraft";
export { KeptDraftNotice, RESTORED_NOTICE, DISCARD_LABEL } from "./KeptDraftNotice";
export { confirmLeave } from "./leaveEvent";
export { LEAVE_QUESTION } from "./leave";
export { DRAFT_PREFIX, DRAFT_MAX_CHARS, draftStorageKey, keptAmount } from "./store";
