import { DateInput, Field, type FormField, type KeysOf } from "@/frame/ui";
import type { IsoDate } from "@/framework/value";

/**
 * A described date that always holds one: while the box is cleared or half
 * typed, the form keeps the last whole date it held (a voucher's or a
 * disposal's date is never sent empty). `inputName` names the box for readers
 * where the visible label is the short word ("تاریخ" shown, "تاریخ نرخ" read).
 */
export function keptDateField<V extends object>(name: KeysOf<V, IsoDate>, label: string, inputName?: string): FormField<V> {
  return {
    kind: "custom",
    key: name,
    render: ({ values, set }) => (
      <Field label={label}>
        <DateInput aria-label={inputName} value={values[name] as IsoDate} onValueChange={(d) => d && set(name, d as V[typeof name])} />
      </Field>
    ),
  };
}
