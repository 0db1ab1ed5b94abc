/** The attribute a page puts on the field its work starts in (an editor's first box). */
export const PAGE_FOCUS = "data-page-focus";

const FIELD = "input:not([type=hidden]):not(:disabled), select:not(:disabled), textarea:not(:disabled)";

/** How long a page still loading may take to draw what the focus lands on. */
export const LANDING_WAIT_MS = 10_000;

/** The page's field marked `data-page-focus` (or the first field inside the marked part). */
function pageField(main: HTMLElement): HTMLElement | null {
  const marked = main.querySelector<HTMLElement>(`[${PAGE_FOCUS}]`);
  if (!marked) return null;
  return marked.matches(FIELD) ? marked : marked.querySelector<HTMLElement>(FIELD);
}

/** The page's main heading, made able to hold the focus. */
function heading(main: HTMLElement): HTMLElement | null {
  const h1 = main.querySelector<HTMLElement>("h1");
  if (h1 && !h1.hasAttribute("tabindex")) h1.tabIndex = -1;
  return h1;
}

/**
 * Puts the focus on a page that has just opened in `main`: on the field the
 * page marks with `data-page-focus`, else on its main heading, else on the
 * main region itself, so the next Tab goes on inside the page rather than
 * through the menu. A page still loading is followed as it draws (the heading,
 * then the marked field) while the focus stays where this put it; a page that
 * takes the focus itself, or a user who moves it, ends the landing, as does
 * an open dialog. Returns the stop.
 */
export function landOnPage(main: HTMLElement, waitMs = LANDING_WAIT_MS): () => void {
  let placed: HTMLElement | null = null;
  let done = false;
  let observer: MutationObserver | null = null;
  let timer: ReturnType<typeof setTimeout> | null = null;

  const stop = () => {
    done = true;
    observer?.disconnect();
    if (timer !== null) clearTimeout(timer);
  };

  const land = () => {
    if (done) return;
    const active = document.activeElement;
    const nowhere = active === null || active === document.body;
    if (active?.closest("dialog[open]")) return stop();
    if (placed === null) {
      // The page already holds the focus: it chose its own start.
      if (!nowhere && active !== main && main.contains(active)) return stop();
    } else if (active !== placed && !(nowhere && !placed.isConnected)) {
      // Moved on by the page or the user (a focus dropped by a click is theirs too);
      // only a focus lost with what held it, as a loading page is replaced, is taken up again.
      return stop();
    }
    const field = pageField(main);
    const target = field ?? heading(main) ?? main;
    if (target !== placed || active !== target) {
      placed = target;
      target.focus();
    }
    if (field) stop();
  };

  land();
  if (!done) {
    observer = new MutationObserver(land);
    observer.observe(main, { childList: true, subtree: true });
    timer = setTimeout(stop, waitMs);
  }
  return stop;
}
