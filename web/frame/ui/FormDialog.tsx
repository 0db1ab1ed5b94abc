"use client";

import { useEffect, useId, useRef, useState, type FormEvent, type ReactNode } from "react";
import { errorText } from "@/frame/api";
import { Button, type ButtonVariant } from "./Button";
import { Dialog } from "./Dialog";
import { checkForm, Form } from "./formCheck";
import { ScopeAction } from "./ScopeAction";
import { useRefusalScope, type Refusals } from "./refusals";
import { useToast } from "./toast";
import { DescribedField, formNumbers, missingRequired, type FormField, type FormNumbers, type FormState } from "./formFields";
import { controlNamed, missingFields, missingLine, type MissingEntry, type MissingField } from "./missing";

const COLUMNS = { 1: "flex flex-col gap-3", 2: "grid gap-3 sm:grid-cols-2", 3: "grid gap-3 sm:grid-cols-3" } as const;

/**
 * A further action of a form, drawn after the main one and before "انصراف"
 * and shut, like it, while a box of the form refuses what was typed. With
 * `onSubmit` it is a second way to send the form (the kit's check of the
 * fields, the values and numbers, the notices and closing as for the main
 * action); with `onClick` a step that sends nothing (ask a price, open a
 * settlement).
 */
export interface FormAction<V extends object = Record<string, unknown>> {
  label: ReactNode;
  onSubmit?: (values: V, numbers: FormNumbers<V>) => unknown | Promise<unknown>;
  onClick?: () => unknown;
  /** Default "secondary". */
  variant?: ButtonVariant;
  disabled?: boolean;
  /** A step the page runs itself (a price asked), shown on this button. */
  loading?: boolean;
  /** Enter runs this action while the main one is shut (the step that opens it: ask the price first). */
  enter?: boolean;
  /** As `successMessage` of the dialog, for this action (default: the dialog's). */
  successMessage?: string | null | ((result: unknown) => string | null);
}

export interface FormDialogProps<V extends object = Record<string, unknown>> {
  open: boolean;
  onClose: () => void;
  title: ReactNode;
  /** Label of the action button (default "ذخیره"). */
  submitLabel?: ReactNode;
  submitDisabled?: boolean;
  /**
   * Why the main action is shut while `submitDisabled` holds ("ابتدا قیمت را
   * محاسبه کنید"): said beside it, and again on Enter, which takes the focus
   * to `field` (a control's accessible name) when the reason names one.
   */
  submitDisabledReason?: string | { text: string; field?: string };
  /**
   * The fields still to fill before the main action, in the form's order (a
   * false entry is left out: `[!person && "مشتری", amount === null && "مبلغ"]`).
   * While one is listed the action is shut, the dialog says "برای ثبت، «مشتری»
   * و «مبلغ» را پر کنید" beside it, and Enter takes the focus to the first.
   * The described fields marked `required` and still empty are listed before
   * these by the dialog itself.
   */
  missing?: readonly MissingEntry[];
  /** The main action's look (default "primary"; "danger" for a cancellation). */
  submitVariant?: ButtonVariant;
  /** Further actions, after the main one and before "انصراف" (a false entry is left out). */
  secondaryActions?: readonly (FormAction<V> | false | null | undefined)[];
  /** The label of the closing button (default "انصراف"). */
  cancelLabel?: ReactNode;
  /**
   * Does the work. Throwing shows `errorText` as an error notice and keeps the
   * dialog and its inputs; resolving `false` keeps the dialog open quietly (the
   * page has said why); anything else shows `successMessage` and closes. A
   * described form gets its values and its numbers read by their rules.
   */
  onSubmit: (values: V, numbers: FormNumbers<V>) => unknown | Promise<unknown>;
  /** The state the described `fields` show (`useFormState`). */
  form?: FormState<V>;
  /** Columns of the described fields from the small breakpoint up (default 1); a field spans two with `className: "sm:col-span-2"`. */
  columns?: 1 | 2 | 3;
  /** The fields, drawn in order before `children` (a false entry is left out). */
  fields?: readonly (FormField<V> | false | null | undefined)[];
  /** Green notice after success (default "ذخیره شد"), or how to word it from what `onSubmit` resolved to; null for none. */
  successMessage?: string | null | ((result: unknown) => string | null);
  /** A write the page runs itself: the action shows it and is shut meanwhile. */
  busy?: boolean;
  /** Shown at the start of the footer, before the buttons (a total). */
  footerStart?: ReactNode;
  /** The key that also does the action, shown on its button (the page binds it, guarded by `refusals`). */
  submitShortcut?: string;
  /** The refusal scope, when the owner reads it too (a hotkey guarded by it); else the dialog holds its own. */
  refusals?: Refusals;
  wide?: boolean;
  /** A form that stays open for the next entry: a new key takes the focus back to its first field (see `Dialog`). */
  focusKey?: string;
  children?: ReactNode;
}

/**
 * A dialog holding a form, with the action button, any further actions, and
 * "انصراف". The form's fields are checked by the kit first (`Form`: a
 * required field left empty says "این فیلد را پر کنید" under itself, never
 * the browser's bubble); a field that refused what was typed (an unreadable
 * number or date) stops the submission, and while it shows its refusal the
 * action button is shut (the dialog is its refusal scope). It opens on its
 * first field; Enter in a single-line field submits when the action is enabled.
 * While the action is shut it says why beside it (the fields still to fill,
 * or the page's reason), and Enter says it again and takes the focus to the
 * first field it waits for.
 *
 * The form may be described instead of drawn: `form` (from `useFormState`)
 * and `fields` (text, code, number with a named rule, money, date, select,
 * check, text area, person, item, custom); the kit draws each with its input,
 * and `onSubmit` gets the values with the numbers read by their rules.
 */
export function FormDialog<V extends object = Record<string, unknown>>({
  open,
  onClose,
  title,
  submitLabel = "ذخیره",
  submitDisabled,
  submitDisabledReason,
  missing,
  submitVariant,
  secondaryActions,
  cancelLabel = "انصراف",
  onSubmit,
  successMessage = "ذخیره شد",
  wide,
  busy: outsideBusy = false,
  footerStart,
  submitShortcut,
  refusals: givenRefusals,
  form,
  fields,
  columns = 1,
  focusKey,
  children,
}: FormDialogProps<V>) {
  const formId = useId();
  const toast = useToast();
  // Which action runs: "main" or a further action's place.
  const [running, setBusy] = useState<string | null>(null);
  // A second Enter before the busy state shows is the same submission.
  const submitting = useRef(false);
  const busy = running !== null || outsideBusy;
  const formRef = useRef<HTMLFormElement>(null);
  const ownRefusals = useRefusalScope();
  const refusals = givenRefusals ?? ownRefusals;
  const described = (fields ?? []).filter((f): f is FormField<V> => !!f && !f.hidden);
  if (described.length > 0 && !form) throw new Error("FormDialog: described fields need the form's state");

  // Why the main action waits: the empty required fields, the page's list, or its reason.
  const required = form ? missingRequired(described, form.values) : [];
  const waitingFor = [...required, ...missingFields(missing)];
  const shut = !!submitDisabled || waitingFor.length > 0;
  const reason = typeof submitDisabledReason === "string" ? { text: submitDisabledReason } : submitDisabledReason;
  const why =
    waitingFor.length > 0
      ? missingLine(typeof submitLabel === "string" ? submitLabel : "ثبت", waitingFor.map((f) => f.label))
      : shut
        ? reason?.text
        : undefined;
  // Enter was pressed while the action waits: the line is said as an alert until nothing is missing.
  const [told, setTold] = useState(false);
  useEffect(() => {
    if (!why) setTold(false);
  }, [why]);
  const whyId = useId();

  /** Says why the action waits and takes the focus to the first field it waits for. */
  const explain = (fields: readonly MissingField[]) => {
    setTold(true);
    const first = fields[0];
    const root = formRef.current?.closest("dialog") ?? formRef.current;
    if (!first || !root) return;
    (controlNamed(root, first.field ?? first.label) ?? root.querySelector<HTMLElement>(":invalid"))?.focus();
  };

  const send = async (
    which: string,
    handler: (values: V, numbers: FormNumbers<V>) => unknown | Promise<unknown>,
    message: string | null | ((result: unknown) => string | null),
  ) => {
    if (busy || submitting.current || refusals.refused) return;
    submitting.current = true;
    setBusy(which);
    try {
      const values = (form?.values ?? {}) as V;
      const result = await handler(values, formNumbers(described, values));
      if (result === false) return;
      const notice = typeof message === "function" ? message(result) : message;
      if (notice) toast(notice, "success");
      onClose();
    } catch (error) {
      toast(errorText(error), "error");
    } finally {
      submitting.current = false;
      setBusy(null);
    }
  };

  const submit = (e: FormEvent<HTMLFormElement>) => {
    e.preventDefault();
    void send("main", onSubmit, successMessage);
  };

  const further = (secondaryActions ?? []).filter((a): a is FormAction<V> => !!a);
  const runAction = (action: FormAction<V>, i: number) => {
    if (action.onSubmit) {
      // The required fields and the kit's check of the fields first, as for the main action.
      if (required.length > 0) {
        explain(required);
        return;
      }
      if (formRef.current && !checkForm(formRef.current)) return;
      void send(String(i), action.onSubmit, action.successMessage === undefined ? successMessage : action.successMessage);
    } else {
      void action.onClick?.();
    }
  };

  return (
    <Dialog
      open={open}
      onClose={onClose}
      title={title}
      wide={wide}
      focusKey={focusKey}
      refusals={refusals}
      onEnter={() => {
        if (busy) return;
        if (!shut) {
          formRef.current?.requestSubmit();
          return;
        }
        const step = further.findIndex((a) => a.enter && !a.disabled && !a.loading);
        if (step >= 0) runAction(further[step], step);
        else if (waitingFor.length > 0) explain(waitingFor);
        else explain(reason?.field ? [{ label: reason.text, field: reason.field }] : []);
      }}
      footer={
        <>
          {footerStart}
          {why && (
            <p
              key={told ? "told" : "quiet"}
              id={whyId}
              role={told ? "alert" : undefined}
              className={told ? "text-sm text-red-600 dark:text-red-400" : "text-sm text-gray-600 dark:text-gray-400"}
            >
              {why}
            </p>
          )}
          <Button
            type="submit"
            form={formId}
            variant={submitVariant}
            loading={running === "main" || outsideBusy}
            disabled={shut || busy}
            shortcut={submitShortcut}
            aria-describedby={why ? whyId : undefined}
            data-main-action
          >
            {submitLabel}
          </Button>
          {further.map((action, i) => (
            <ScopeAction
              key={i}
              notice={false}
              variant={action.variant ?? "secondary"}
              loading={action.loading || running === String(i)}
              disabled={action.disabled || busy}
              onClick={() => runAction(action, i)}
            >
              {action.label}
            </ScopeAction>
          ))}
          <Button variant="secondary" onClick={onClose}>
            {cancelLabel}
          </Button>
        </>
      }
    >
      <Form ref={formRef} id={formId} onSubmit={submit} className="flex flex-col gap-3">
        {form && described.length > 0 && (
          <div className={COLUMNS[columns]}>
            {described.map((field) => (
              <DescribedField key={field.kind === "custom" ? field.key : field.name} field={field} form={form} />
            ))}
          </div>
        )}
        {children}
      </Form>
    </Dialog>
  );
}
