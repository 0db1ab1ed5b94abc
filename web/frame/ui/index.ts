/**
 * The UI kit: every page builds from these, and from the inputs re-exported
 * from `@/frame/inputs`. Import from "@/frame/ui". How to use them, with
 * examples the test run type-checks, is `web/HOUSE.md` (the guide); this is
 * only the list of the pieces, by what they are for:
 *
 * - Frame of a page: `PageHeader`, `PageAction` (Alt+N), `Card`, `Badge`, `StatusBadge`.
 * - Reading the service: `RecordView`, `QueryError`, `QueryLoading`, `ListPage`, `ListView` with
 *   `useListQuery`, `EmptyState`, `LoadingState`, `ErrorState`, `Pager`; an answer about an input
 *   the user can change, applied only while it is still that input: `useAnswerFor`.
 * - Tables: `Table`, `Th`/`Td` by kind, `TableHead`, `WindowedTable`,
 *   `WindowedBlocks`, `StatusFilter`, `BalanceCell`, `OpenRow`, `useRowEditor`.
 * - Forms and dialogs: `FormDialog` (described fields over `useFormState`),
 *   `Form` and `checkForm`, `Dialog`, `ViewDialog`, `ConfirmDialog`,
 *   `SettingsDialog`, `Button`, `Field`, `Input`, `Select`, `Check`, `Textarea`.
 * - Numbers, amounts, dates and codes: `NumberInput`, `MoneyInput`,
 *   `DateInput`, `TimeInput` (from `@/frame/inputs`), `Code`, `CodeInput`,
 *   `CodeOption`; refusals with `RefusalScope`, `useRefusalScope`, `ScopeAction`,
 *   `SaveAction` (an editor's save on Ctrl+S).
 * - Writes: `useBusyAction`, `StageButton`.
 * - Scans and files: `ScanBox`, `ScanListBox`, `useScanQueue`, `endSearchOnEnter`, `FileField`.
 * - Outside text: `Outside`, `OutsideAddress`, `isolatedText`, `JoinedParts`.
 * - A link for customers: `PublicLink` (its address built by publicUrl, `@/frame/platform`).
 * - Keys: `useHotkey`; loading on first use: `lazyPiece`, `lazyDialog`, `usePreloadWhenIdle`.
 * - A business line's configuration check: `LineGate`.
 */
export { cn } from "./cn";
export { PublicLink } from "./PublicLink";
export { Button, Spinner, type ButtonProps, type ButtonVariant, type ButtonSize } from "./Button";
export { Input, Select, CodeOption, Textarea, Field, Check, fieldClass, type FieldProps, type InputKind } from "./fields";
export {
  Card,
  PageHeader,
  Badge,
  Table,
  Th,
  Td,
  COLUMN_CLASS,
  type ColumnKind,
  type CardProps,
  type PageHeaderProps,
  type BadgeTone,
} from "./layout";
export { EmptyState, LoadingState, ErrorState, type EmptyAction, type EmptyStateProps, type ErrorStateProps } from "./states";
export { lazyPiece, usePreloadWhenIdle, whenIdle, type LazyPiece } from "./lazyPiece";
export { lazyDialog } from "./lazyDialog";
export { Dialog, type DialogProps } from "./Dialog";
export { ToastProvider, useToast, TOAST_MS, type Toast, type ToastFn, type ToastTone } from "./toast";
export {
  Combobox,
  AsyncCombobox,
  ASYNC_COMBOBOX_DEBOUNCE_MS,
  type ComboboxProps,
  type AsyncComboboxProps,
} from "./Combobox";
export { endSearchOnEnter } from "./scanSearch";
export { useHotkey, parseHotkey, matchesHotkey, type Hotkey } from "./useHotkey";
export { PageAction, PAGE_ACTION_KEY, type PageActionProps } from "./PageAction";
export { paletteCss, contrastRatio, luminance } from "./palette";
export { code128Svg, code128Values, CODE128_ASCII_ONLY } from "./code128";
export { Pager, PAGE_SIZE, pageCount, type PagerProps } from "./Pager";
export {
  useListQuery,
  ListView,
  ListPage,
  type ListSource,
  type ListQueryOptions,
  type ListResource,
  type ListQueryResult,
  type ListViewProps,
  type ListPageProps,
  type QueryStatusLike,
} from "./list";
export { RecordView, QueryError, QueryLoading, type RecordQuery, type RecordViewProps } from "./RecordView";
export { FormDialog, type FormDialogProps, type FormAction } from "./FormDialog";
export { Form, checkForm, validityText, REQUIRED_TEXT, INVALID_TEXT } from "./formCheck";
export { missingLine, quotedList, type MissingEntry, type MissingField } from "./missing";
export { ViewDialog, type ViewDialogProps, type ViewAction } from "./ViewDialog";
export { ConfirmDialog, type ConfirmDialogProps } from "./ConfirmDialog";
export {
  useFormFilledFrom,
  useFormState,
  DescribedField,
  formNumbers,
  missingRequired,
  type FormState,
  type FormField,
  type FormNumbers,
  type FieldOption,
  type KeysOf,
} from "./formFields";
export {
  RefusalScope,
  RefusalNotice,
  useRefusalScope,
  useRefusals,
  useRefused,
  REFUSAL_NOTICE,
  type Refusals,
  type SentScopes,
} from "./refusals";
export { ScopeAction, SaveAction, SAVE_KEY, type ScopeActionProps, type SaveActionProps } from "./ScopeAction";

export * from "@/frame/inputs";
export { Code, CodeInput, type CodeKind } from "./Code";
export { ScrollBox, useKeyboardScroll } from "./ScrollBox";
export { Outside, OutsideAddress, isolatedText, balanceIsolates, showDirectionControls } from "./Outside";
export { JoinedParts } from "./JoinedParts";
export { codeLedText } from "./bidi";
export { copyToClipboard } from "./clipboard";
export { StatusBadge } from "./StatusBadge";
export { useBusyAction, type BusyAction, type BusyActionOptions, type ActionResult } from "./useBusyAction";
export { TableHead, type ColumnSpec } from "./TableHead";
export { WindowedTable, ROW_HEIGHT, type WindowedTableProps, type WindowRowProps } from "./WindowedTable";
export { WindowedBlocks, type WindowedBlocksProps } from "./WindowedBlocks";
export { StatusFilter, statusFilterQuery, ALL_STATUSES, OPEN_STATUSES } from "./StatusFilter";
export { useRowEditor, type RowEditor, type RowEditorOptions } from "./useRowEditor";
export { LineGate } from "./LineGate";
export { usePendingPrices, type PendingPrices, type PendingPricesOptions } from "./usePendingPrices";
export { BalanceCell } from "./BalanceCell";
export { OpenRow } from "./OpenRow";
export { useSettledValue, SEARCH_WAIT_MS } from "./useSettledValue";
export { useAnswerFor, inputText, type AnswerFor } from "./useAnswerFor";
export { RowRemoveButton } from "./RowRemoveButton";
export { thresholdTone, ProgressBar, type ToneStep } from "./progress";
export { SettingsDialog, type SettingsDialogProps } from "./SettingsDialog";
export { StageButton, findStage, nextStage, type DeliveryTarget, type Stage, type StageButtonProps } from "./StageButton";
export { usePlayClock, playElapsedMs, type PlayTimes } from "./playClock";
export { ScanBox, ScanListBox, useScanQueue, scanCode, type ScanBoxProps, type ScanListBoxProps, type ScanQueue } from "./ScanBox";
export { FileField, CHOOSE_FILE, NO_FILE_CHOSEN, type FileFieldProps } from "./FileField";
