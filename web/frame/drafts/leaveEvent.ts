/**
 * What the frame asks before a function key or a search result changes the
 * page: an event the open editors answer (`./leave`), cancelled when one of
 * them holds unsaved typing and the user stays. The frame carries only this.
 */
export const LEAVE_EVENT = "kelvaro:leave";

/** Whether the program may move away from the page: no editor holds unsaved typing, or the user agreed to leave. */
export function confirmLeave(): boolean {
  return window.dispatchEvent(new Event(LEAVE_EVENT, { cancelable: true }));
}
