/**
 * The UI kit: every page builds from these, and from the money and date inputs
 * re-exported at the end. Import from "@/frame/ui".
 *
 * Shared page patterns — use them instead of writing the states by hand:
 *
 * List page (paged service list with loading, error with retry, empty, pager):
 *
 *   const list = useListQuery<Row>({ queryKey: ["items"], path: "/items", filters: { search } });
 *   <ListPage title="…" actions={…} toolbar={<Input … />} list={list}
 *     empty={{ title: search ? "نتیجهای یافت نشد" : "…" }}>
 *     {(rows) => <Table>…</Table>}
 *   </ListPage>
 *
 *   `useListQuery` sends `skip`/`take` (50 a page), caches per filter set and page,
 *   keeps the previous rows while the next page loads and goes back to the first
 *   page when the filters change. A failed request shows `ErrorState` with
 *   `errorText` and "تلاش دوباره" — never the empty state. For a plain array
 *   answer (not paged) pass `list={{ query: q, items: q.data }}`, or use
 *   `ListView` inside your own card.
 *
 * Form dialog (action button and "انصراف"; the browser's check of the fields first):
 *
 *   <FormDialog open={open} onClose={() => setOpen(false)} title="…" submitLabel="ثبت"
 *     onSubmit={async () => { await apiRequest(…); await qc.invalidateQueries(…); }}>
 *     <Field label="…"><MoneyInput value={v} onValueChange={setV} /></Field>
 *   </FormDialog>
 *
 *   A throw shows `errorText` as an error notice and keeps the dialog and its
 *   inputs; resolving `false` keeps it open quietly; otherwise "ذخیره شد" (or
 *   `successMessage`, null for none) and `onClose`. A `MoneyInput` or `DateInput`
 *   holding text it cannot read marks itself invalid, which stops the submission.
 */
export { cn } from "./cn";
export { Button, Spinner, type ButtonProps, type ButtonVariant, type ButtonSize } from "./Button";
export { Input, Select, Textarea, Field, fieldClass, type FieldProps } from "./fields";
export {
  Card,
  PageHeader,
  Badge,
  Table,
  Th,
  Td,
  type CardProps,
  type PageHeaderProps,
  type BadgeTone,
} from "./layout";
export { EmptyState, LoadingState, ErrorState, type EmptyStateProps, type ErrorStateProps } from "./states";
export { Dialog, type DialogProps } from "./Dialog";
export { ToastProvider, useToast, TOAST_MS, type Toast, type ToastFn, type ToastTone } from "./toast";
export {
  Combobox,
  AsyncCombobox,
  ASYNC_COMBOBOX_DEBOUNCE_MS,
  type ComboboxProps,
  type AsyncComboboxProps,
} from "./Combobox";
export { useHotkey, parseHotkey, matchesHotkey, type Hotkey } from "./useHotkey";
export { paletteCss, contrastRatio, luminance } from "./palette";
export { code128Svg, code128Values, CODE128_ASCII_ONLY } from "./code128";
export { Pager, PAGE_SIZE, pageCount, type PagerProps } from "./Pager";
export {
  useListQuery,
  ListView,
  ListPage,
  type ListSource,
  type ListQueryOptions,
  type ListQueryResult,
  type ListViewProps,
  type ListPageProps,
  type QueryStatusLike,
} from "./list";
export { FormDialog, type FormDialogProps } from "./FormDialog";

export * from "@/frame/inputs";
export { Code, CodeInput } from "./Code";
export { copyToClipboard } from "./clipboard";
export { StatusBadge } from "./StatusBadge";
export { useBusyAction } from "./useBusyAction";
