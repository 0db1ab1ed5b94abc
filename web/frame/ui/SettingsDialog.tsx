"use client";

import { useState, type Dispatch, type ReactNode, type SetStateAction } from "react";
import { useQuery, type QueryKey, type UseQueryOptions } from "@tanstack/react-query";
import { FormDialog } from "./FormDialog";
import { RecordView } from "./RecordView";

export interface SettingsDialogProps<D, F> {
  open: boolean;
  onClose: () => void;
  title: ReactNode;
  /**
   * The settings' query from their factory (`query={xSettingsQuery()}`); its
   * cached answer is shared with the page. Asked only while the dialog is open.
   */
  query?: UseQueryOptions<D, Error, D, any>;
  /** The older form of `query`, key and fetcher apart, for the pages not yet on a factory. */
  queryKey?: QueryKey;
  load?: () => Promise<D>;
  /** The form's first state, made once per opening from the first answer. */
  seed: (data: D) => F;
  /** Saves the form; see `FormDialog` for throwing and resolving `false`. */
  onSubmit: (form: F) => unknown | Promise<unknown>;
  submitLabel?: ReactNode;
  successMessage?: string | null;
  /** Whether the form as it stands cannot be saved. */
  invalid?: (form: F) => boolean;
  wide?: boolean;
  children: (form: F, setForm: Dispatch<SetStateAction<F>>) => ReactNode;
}

/**
 * A form over settings the service holds: loading until the settings answer,
 * a failed load shows its error with a retry and nothing to save, and the
 * form is seeded once from the first answer, so a refetch never wipes what
 * was typed. Closing forgets the form; the next opening seeds it anew.
 */
export function SettingsDialog<D, F>({
  open,
  onClose,
  title,
  query: source,
  queryKey,
  load,
  seed,
  onSubmit,
  submitLabel,
  successMessage,
  invalid,
  wide,
  children,
}: SettingsDialogProps<D, F>) {
  const query = useQuery({ ...(source ?? { queryKey: queryKey ?? [], queryFn: load }), enabled: open });
  const [form, setForm] = useState<{ value: F } | null>(null);
  if (open && form === null && query.data !== undefined) setForm({ value: seed(query.data) });
  if (!open && form !== null) setForm(null);

  const setValue: Dispatch<SetStateAction<F>> = (next) =>
    setForm((held) =>
      held === null ? held : { value: typeof next === "function" ? (next as (f: F) => F)(held.value) : next },
    );

  return (
    <FormDialog
      open={open}
      onClose={onClose}
      title={title}
      submitLabel={submitLabel}
      successMessage={successMessage}
      wide={wide}
      submitDisabled={form === null || (invalid?.(form.value) ?? false)}
      onSubmit={() => (form === null ? false : onSubmit(form.value))}
    >
      {form !== null ? children(form.value, setValue) : <RecordView query={query}>{() => null}</RecordView>}
    </FormDialog>
  );
}
