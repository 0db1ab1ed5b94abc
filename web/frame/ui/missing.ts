/**
 * What a form still needs before its main action opens, said in one line
 * ("برای ثبت، «مسافر» و «مبلغ» را پر کنید"), and the way to the first such field.
 */

/**
 * A field to fill first: its label as the line names it, and (when the
 * control is named otherwise, such as the first row of a list) the
 * accessible name of the control the focus goes to.
 */
export interface MissingField {
  label: string;
  field?: string;
}

/** An entry of a `missing` list; a false entry is left out (`!person && "مشتری"`). */
export type MissingEntry = string | MissingField | false | null | undefined;

/** The entries that are there, each with the name its control is found by. */
export function missingFields(entries: readonly MissingEntry[] | undefined): MissingField[] {
  const out: MissingField[] = [];
  for (const entry of entries ?? []) {
    if (!entry) continue;
    out.push(typeof entry === "string" ? { label: entry } : entry);
  }
  return out;
}

/** «a»، «b» و «c» */
export function quotedList(labels: readonly string[]): string {
  const quoted = labels.map((label) => `«${label}»`);
  if (quoted.length <= 1) return quoted.join("");
  return `${quoted.slice(0, -1).join("، ")} و ${quoted[quoted.length - 1]}`;
}

/** "برای ثبت، «مسافر» و «مبلغ» را پر کنید": `action` is the main action's word. */
export function missingLine(action: string, labels: readonly string[]): string {
  return `برای ${action}، ${quotedList(labels)} را پر کنید`;
}

const CONTROL = "input:not([type=hidden]):not(:disabled), select:not(:disabled), textarea:not(:disabled), button:not(:disabled), [tabindex]";

/**
 * The control in `root` named `name`: by its `aria-label`, as the control
 * of the label whose own text is `name` (the kit's `Field` wraps its control
 * in the label), or as the first control of the group whose legend it is.
 */
export function controlNamed(root: ParentNode, name: string): HTMLElement | null {
  for (const el of root.querySelectorAll<HTMLElement>(CONTROL)) {
    if (el.getAttribute("aria-label") === name) return el;
  }
  for (const label of root.querySelectorAll("label")) {
    const own = [...label.children].some((c) => c.tagName === "SPAN" && c.textContent?.trim() === name);
    if (!own) continue;
    const control = (label.control as HTMLElement | null) ?? label.querySelector<HTMLElement>(CONTROL);
    if (control) return control;
  }
  for (const legend of root.querySelectorAll("fieldset > legend")) {
    if (legend.textContent?.trim() !== name) continue;
    const control = legend.parentElement?.querySelector<HTMLElement>(CONTROL);
    if (control) return control;
  }
  return null;
}
