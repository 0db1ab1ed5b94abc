/**
 * Leaving a page that holds unsaved typing asks first: closing or reloading
 * it (the browser's own question), a link of the program, or a function key
 * or search result of the frame (`confirmLeave`). Every editor that keeps a
 * draft holds a guard while it is open; the listeners stand while any does.
 */
import { confirmLeave, LEAVE_EVENT } from "./leaveEvent";

/** The question before an in-program move away from unsaved typing. */
export const LEAVE_QUESTION = "تغییرات ذخیره‌نشده دارید؛ پیش‌نویس آن روی همین دستگاه می‌ماند. از این صفحه خارج می‌شوید؟";
/** The same question when the typing could not be kept: nothing stays behind. */
export const LEAVE_UNKEPT_QUESTION = "تغییرات ذخیره‌نشده دارید و پیش‌نویس آن روی این دستگاه ذخیره نشد؛ با خروج از بین می‌رود. از این صفحه خارج می‌شوید؟";

export interface LeaveGuard {
  /** Whether the editor holds typing that is not saved. */
  dirty: () => boolean;
  /** Writes what waits to be kept, at once. */
  flush: () => void;
  /** Whether the typing is kept on the device (false: its last write failed). */
  kept?: () => boolean;
}

const guards = new Set<LeaveGuard>();
const anyDirty = () => [...guards].some((g) => g.dirty());
const flushAll = () => guards.forEach((g) => g.flush());

/** The frame's question: the user stays (the event is cancelled) unless they agree to leave unsaved typing. */
function onLeave(event: Event) {
  if (!anyDirty()) return;
  flushAll();
  // The promise that the draft stays is made only when it was written.
  const lost = [...guards].some((g) => g.dirty() && g.kept?.() === false);
  if (!window.confirm(lost ? LEAVE_UNKEPT_QUESTION : LEAVE_QUESTION)) event.preventDefault();
}

function onBeforeUnload(event: BeforeUnloadEvent) {
  flushAll();
  if (!anyDirty()) return;
  event.preventDefault();
  // Older engines ask only when a text is set.
  event.returnValue = "";
}

/** A link that takes this window to another page of the program. */
function leavingLink(event: MouseEvent): boolean {
  if (event.defaultPrevented || event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey || event.altKey) return false;
  const link = event.target instanceof Element ? event.target.closest("a[href]") : null;
  if (!(link instanceof HTMLAnchorElement) || link.hasAttribute("download")) return false;
  if (link.target !== "" && link.target !== "_self") return false;
  const to = new URL(link.href, window.location.href);
  // Another site unloads this one: the browser's question covers it.
  if (to.origin !== window.location.origin) return false;
  return to.pathname !== window.location.pathname || to.search !== window.location.search;
}

/** Before the program's own handlers (the frame's links navigate in their click). */
function onClick(event: MouseEvent) {
  if (!leavingLink(event) || confirmLeave()) return;
  event.preventDefault();
  event.stopPropagation();
}

/** Holds the guard until the returned function is called. */
export function holdLeaveGuard(guard: LeaveGuard): () => void {
  if (guards.size === 0) {
    window.addEventListener(LEAVE_EVENT, onLeave);
    window.addEventListener("beforeunload", onBeforeUnload);
    window.addEventListener("pagehide", flushAll);
    document.addEventListener("click", onClick, true);
  }
  guards.add(guard);
  return () => {
    guards.delete(guard);
    if (guards.size > 0) return;
    window.removeEventListener(LEAVE_EVENT, onLeave);
    window.removeEventListener("beforeunload", onBeforeUnload);
    window.removeEventListener("pagehide", flushAll);
    document.removeEventListener("click", onClick, true);
  };
}
