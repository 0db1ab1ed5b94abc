/**
 * The UI kit: every page builds from these, and from the money and date inputs
 * re-exported at the end. Import from "@/frame/ui".
 *
 * Shared page patterns — use them instead of writing the states by hand:
 *
 * List page (paged service list with loading, error with retry, empty, pager):
 *
 *   const list = useListQuery({ ...itemsList, filters: { search } }); // itemsList: the resource's ListResource (key, path, schema)
 *   <ListPage title="…" actions={…} toolbar={<Input … />} list={list}
 *     empty={{ title: search ? "نتیجه‌ای یافت نشد" : "…" }}>
 *     {(rows) => <Table>…</Table>}
 *   </ListPage>
 *
 *   An empty list says the way forward: the page's main action or a link to
 *   where to start as `action` (drawn as a button), or what to choose first
 *   as `description`:
 *
 *     empty={{ title: "هنوز سفری ثبت نشده", action: { label: "ثبت سفر", href: "/ajans/dispatch" } }}
 *     empty={{ title: "دارویی ثبت نشده", action: { label: "داروی جدید", onClick: () => setCreating(true) } }}
 *
 *   `useListQuery` sends `skip`/`take` (50 a page), caches per filter set and page,
 *   keeps the previous rows while the next page loads and goes back to the first
 *   page when the filters change. A failed request shows `ErrorState` with
 *   `errorText` and "تلاش دوباره" — never the empty state. For a plain array
 *   answer (not paged) pass `list={{ query: q, items: q.data }}`, or use
 *   `ListView` inside your own card.
 *
 * Reading the service (query factories): each resource has one `queries.ts`
 * beside its model and schemas, with its keys, its `queryOptions` (key,
 * path, the answer read through its schema by `apiRead`) and, for a paged
 * list, its `ListResource` (key, path, schema) for `useListQuery`. Pages call
 * the factory, never an inline fetcher or key; invalidations name its keys:
 *
 *   // documents/vocabulary/queries.ts
 *   export const invoiceKeys = { all: ["invoice"] as const, one: (id: string) => ["invoice", id] as const };
 *   export const invoiceQuery = (id: string) =>
 *     queryOptions({ queryKey: invoiceKeys.one(id), queryFn: () => apiRead(invoiceSchema, `/invoices/${encodeURIComponent(id)}`) });
 *
 *   const doc = useQuery(invoiceQuery(id));                       // or { ...invoiceQuery(id), enabled }
 *   await qc.invalidateQueries({ queryKey: invoiceKeys.all });
 *
 * One record (or one report): `RecordView` draws loading, the failure with
 * `errorText` and "تلاش دوباره", `idle` while the query is not asked, or the
 * record; `QueryError` is the failure alone, beside what the page still shows:
 *
 *   <RecordView query={doc}>{(inv) => <InvoiceCard invoice={inv} />}</RecordView>
 *   <QueryError query={summary} />
 *
 *   A failure drawn by hand is `<ErrorState error={e} onRetry={…} />`: the
 *   headline by `errorText` (a failure of the service is "خطای سرور؛ دوباره
 *   تلاش کنید"), the service's own words small under it.
 *
 * Long list (a report or a list that can run to thousands of rows): a
 * `WindowedTable` draws only the rows in view, in a box of its own whose
 * column headers and totals stay in view; printing draws every row. The page
 * keeps its search, filters, totals and exports over all rows; each row is
 * one `<tr>` that spreads the props it is given:
 *
 *   <WindowedTable rows={rows} rowKey={(r) => r.id}
 *     head={<TableHead columns={["کد", "نام"]} />}
 *     foot={<tfoot>…</tfoot>}
 *     renderRow={(r, _i, rowProps) => <tr {...rowProps}><Td>…</Td></tr>} />
 *
 *   Tall blocks in the page's own scrolling (the printed pages of a book):
 *   `WindowedBlocks` draws those near the view, and all of them for printing.
 *
 * Form dialog (the action button, then "انصراف"; the kit's check of the
 * fields first; Enter in a single-line field submits; opens on the first field).
 * Describe the fields over one form state; the kit draws each with its input:
 *
 *   const form = useFormState({ name: "", qty: "", amount: null as bigint | null, date: null as string | null });
 *   <FormDialog open={open} onClose={close} title="…" submitLabel="ثبت" form={form}
 *     fields={[
 *       { kind: "text", name: "name", label: "نام", required: true },
 *       { kind: "number", name: "qty", label: "مقدار", rule: "quantity" },
 *       { kind: "money", name: "amount", label: "مبلغ" },
 *       { kind: "date", name: "date", label: "تاریخ" },
 *       personField("party", { label: "طرف حساب", role: "customer" }),
 *     ]}
 *     onSubmit={async (v, numbers) => {
 *       await apiRequest("/x", { method: "POST", body: { name: v.name, qty: numbers.text("qty") } });
 *       await invalidateAfterWrite(qc, ["x"]);
 *     }} />
 *
 *   Kinds: text, code (Latin, left to right), number (a named rule, or a rule
 *   object for the odd field), money (whole rials, null when empty), date (ISO,
 *   null when empty), select (`options`, `placeholder` for an empty first
 *   option), check, textarea, and `custom` (`render(form)`) for anything else.
 *   Person and item fields come from the pickers' room (`personField`,
 *   `itemField`). `hidden` leaves a field out, `autoFocus` opens on it;
 *   `columns={2}` sets the fields side by side (`className: "sm:col-span-2"`
 *   for a field across both).
 *   `numbers.number/scaled/text(name)` read a number field by its rule.
 *   `children` are drawn after the fields, so a drawn form keeps working:
 *
 *   <FormDialog open={open} onClose={close} title="…" onSubmit={save}>
 *     <Field label="…"><MoneyInput value={v} onValueChange={setV} /></Field>
 *   </FormDialog>
 *
 *   A throw shows `errorText` as an error notice and keeps the dialog and its
 *   inputs; resolving `false` keeps it open quietly; otherwise "ذخیره شد" (or
 *   `successMessage`, a function of the result, or null for none) and
 *   `onClose`. `busy` shows a write the page runs itself; `footerStart` puts
 *   a total before the buttons; `submitShortcut` names a key the page binds
 *   (guarded by the `refusals` scope it holds and passes in). A box holding
 *   text it cannot read marks itself invalid, which stops the submission.
 *
 *   A form on a page is the kit's `Form`, never a bare `<form>`: it is
 *   `noValidate`, and a required field left empty says "این فیلد را پر کنید"
 *   under its `Field` (or, outside one, "«نام صندوق» را پر کنید" under the
 *   form) instead of the browser's own bubble; `onSubmit` runs only when every
 *   field passes. An action that sends the form without submitting it (a
 *   hotkey) asks `checkForm(form)` first:
 *
 *   <Form onSubmit={save}><Field label="نام"><Input required … /></Field></Form>
 *
 *   A dialog whose action runs a keyed money submission (`useSettlementSubmit`,
 *   which shows its own notices and closes on success) submits it and
 *   resolves false: `onSubmit={async () => { await submission.submit(); return false; }}`
 *   with `successMessage={null}`.
 *
 *   A form whose action settles an amount is the settlement kit's
 *   `SettleFormDialog` (the same props, plus `settle`, `direct`, `instead`).
 *
 *   More than one way on: `secondaryActions` are drawn after the main action
 *   and before "انصراف" and shut with it while a box refuses; `onSubmit`
 *   sends the form another way (as the main action does), `onClick` is a
 *   step that sends nothing, `enter: true` lets Enter run it while the main
 *   action is shut. `submitVariant`, `cancelLabel` for the look and words:
 *
 *   <FormDialog … submitLabel="پیش‌پرداخت و ثبت" onSubmit={() => { sale.settle(); return false; }}
 *     secondaryActions={[{ label: "محاسبه", loading: sale.quoting, onClick: () => void sale.ask(), enter: true }]} />
 *
 * Kept drafts (`@/frame/drafts`): a long editor keeps what is typed on the
 * device until it is saved, puts it back with a notice when it opens again,
 * and asks before its page is left with unsaved typing:
 *
 *   const kept = useKeptDraft(`voucher:${id ?? "new"}`, typed, { schema, restore, isEmpty });
 *   <KeptDraftNotice draft={kept} />   … once saved: kept.saved();
 *
 * View and confirmation dialogs (no page writes a footer of its own):
 *
 *   <ViewDialog open onClose={close} title="…" actions={[{ label: "چاپ", onClick: () => window.print() }]}>…</ViewDialog>
 *   <ConfirmDialog open onClose={close} title="لغو حواله" confirmLabel="لغو حواله" onConfirm={cancel}>…</ConfirmDialog>
 *
 *   A view dialog's first action is its main one, then "بستن" (`closeLabel`);
 *   a confirmation runs its action as a form dialog does ("danger" by default).
 *
 * One write from a button: `useBusyAction` (never a hand-written busy flag):
 *
 *   const { busy, run } = useBusyAction();
 *   <Button loading={busy === "void"} onClick={() => void run("void", async () => {
 *     await apiRequest(`/x/${id}/void`, { method: "POST" });
 *     return "باطل شد"; // a returned text is the success notice
 *   })}>ابطال</Button>
 *
 *   A press while another runs is ignored; a failure is an error notice
 *   (or goes to `useBusyAction({ onError })`, for a page that shows it in its
 *   own place); `run` resolves whether the action went through.
 *
 * Numbers typed in a box: `<NumberInput rule="quantity" …/>` with a named rule
 * from the value kit (`NUMBER_RULES`: count, signedCount, year, quantity,
 * plainQuantity, lineQuantity, weight, scaleWeight, measure, lineMeasure, percent,
 * percentBp, linePercentBp, signedPercent, hours, rate, ratio, temperature,
 * currency, rial); a percent kept in basis points is `rule="percentBp"`, read
 * by `readPercent` or, in a described form, `numbers.bp(name)`;
 * `readTypedNumber(text, "quantity")` reads the same way. Never a raw
 * `<Input>` for a decimal. A rule that none of these names stays an object.
 * The box and its refusal line take the full width; a box in a row of other
 * controls gives its own: `<NumberInput wrapperClassName="w-32" …/>`. A box
 * for large figures (a reorder point) reads them back grouped under it with
 * `showGrouped` ("۱٬۰۰۰٬۰۰۰"), leaving what is typed as typed.
 *
 * Refused values (a number, amount or date box that cannot read what was typed):
 *
 *   The box reports its refusal to the nearest refusal scope. `Dialog` and
 *   `FormDialog` are scopes: their main action is shut and the footer says
 *   "مقدار نامعتبر را اصلاح کنید" until the box reads again. The frame gives
 *   every page a scope of its own; an editor whose hotkeys or parts need one
 *   holds it and wraps its form in it (a part that saves on its own, such as
 *   a card inside a dialog, wraps itself in a bare `<RefusalScope>`):
 *
 *   const refusals = useRefusalScope();
 *   useHotkey("F9", refusals.guard(register));
 *   <RefusalScope scope={refusals}>
 *     …<NumberInput …/>…
 *     <ScopeAction onClick={save}>ذخیره</ScopeAction>
 *   </RefusalScope>
 *
 *   `ScopeAction` is shut while the scope holds a refusal and shows the notice
 *   beside it; a button marked `data-main-action` is shut too. `guard` wraps
 *   an action started elsewhere (a hotkey): it shows the notice instead.
 *
 * Focus and keys in dialogs (`Dialog` and `FormDialog`):
 *
 *   A dialog opens on the field marked `data-autofocus`, else on its first
 *   field, else on the button marked `data-main-action` (React's `autoFocus`
 *   does not reach a dialog that is not shown yet: use `data-autofocus`).
 *   Escape closes; on closing, the focus goes back to what opened it. Enter in
 *   a single-line field does `onEnter` (FormDialog: submits when the action is
 *   enabled); never in a textarea, nor when the field used Enter itself. A
 *   dialog that shows one view after another passes `focusKey={view}`, so each
 *   view opens on its first field too; a form that stays open for the next
 *   entry (its `onSubmit` resolves `false`) passes a new `focusKey` per entry.
 *
 *   <Dialog open={open} onClose={close} title="…" onEnter={() => { if (ready) go(); }}
 *     footer={<Button data-main-action disabled={!ready} onClick={go}>ادامه</Button>}>…</Dialog>
 *
 *   Without `onEnter`, Enter presses the enabled `data-main-action` button.
 *   A wrapper marked `data-autofocus` gives the focus to its first field; a
 *   body still loading gives its first field the focus when it comes.
 *
 *   A shut main action says why. A `FormDialog` names the fields still to
 *   fill beside it ("برای ثبت، «مشتری» و «مبلغ» را پر کنید"): the described
 *   fields marked `required` (and `personField(…, { required: true })`), and
 *   the page's `missing` list (a label, or `{ label, field }` when the control
 *   is named otherwise); any other cause is `submitDisabledReason`. Enter then
 *   says it as an alert and takes the focus to the first missing field:
 *
 *   <FormDialog … missing={[!customer && "مشتری", price === null && "قیمت فروش"]}
 *     submitDisabled={fee < 0n} submitDisabledReason="قیمت فروش کمتر از نرخ است" />
 *
 *   Pick lists open only when asked (typing, ArrowDown, a click), so a dialog
 *   opening on one shows its next fields and its first Escape closes it.
 *
 * The keyboard's road through a page: the frame's first Tab stop is "رفتن به
 * محتوای اصلی"; a page opens with the focus on its main heading, or on the
 * field marked `data-page-focus` (an editor's first box). A list page's main
 * action is a `PageAction` in its header: Alt+N does it, shown on the button.
 *
 *   <PageHeader title="صدور بلیت" actions={<PageAction onClick={() => setIssuing(true)}>صدور بلیت</PageAction>} />
 *
 * Persian texts (value kit, "@/framework/value"):
 *
 *   - Spelling: write the half-space (U+200C) where Persian needs it
 *     ("می‌شود", "هزینه‌های", "ثبت‌نام", "تأمین‌کننده", "پیش‌فرض"). The one
 *     reviewed word list is `framework/value/spelling.ts`; a test over every
 *     source fails on a listed word written without it. A new word that needs
 *     the joiner joins the list. Texts from the service are shown as they come.
 *   - Separators: join the parts of a line with `joinParts([...])` ("، "),
 *     never "·" (beside a Persian digit it reads as "۰"). A fraction in Persian
 *     digits: `toPersianDecimal("21.7")` gives "۲۱٫۷".
 *
 * Scans (a barcode scanner types a whole code and Enter faster than any
 * answer comes): a box that takes codes one per Enter is a `ScanBox`, never a
 * text box with an Enter handler of its own. The code leaves the box at its
 * Enter, so what is typed after it stays; codes that come while one is
 * answered wait their turn and are sent in the order scanned; the box is never
 * shut and keeps the focus; the codes not yet answered are listed under it.
 * Latin, left to right, digits folded (`scanCode`). A page that must wait for
 * the scans (closing a count, a sale that needs every package checked) holds
 * the queue itself with `useScanQueue` and reads `waiting`:
 *
 *   <ScanBox label="کد بلیت" action="بررسی" onScan={async (code) => { … }} />
 *
 *   const scans = useScanQueue(async (code) => { await apiRequest(…, { body: { barcode: code } }); });
 *   <ScanBox label="اسکن بارکد" scans={scans} />
 *   <Button disabled={scans.waiting.length > 0}>بستن</Button>
 *
 *   A list of codes (serials, IMEIs) is a `ScanListBox`: each Enter adds what
 *   was typed (a space or comma splits it), leaving the box adds what is left,
 *   the codes are listed under it, each removable:
 *   `<ScanListBox aria-label="سریال‌ها" value={splitList(row.serials)} onChange={(s) => update({ serials: s.join(" ") })} />`.
 *
 * Dates, times and files: a day is typed with `<DateInput>` (Jalali, gives the
 * `IsoDate`), a time of day with `<TimeInput>` (Persian digits, gives "HH:mm"),
 * never the browser's own date, time or file boxes (they speak English and count
 * Gregorian days); a file is chosen with `<FileField onFiles={…} aria-label="…" />`,
 * a Persian button with the chosen file's name beside it.
 *
 * Identifiers are not numbers: everything a user copies into another system or
 * compares with a document character by character (codes, key hints, file
 * names, links, serial, IMEI, card, sheba and cheque numbers, national IDs,
 * passports, barcodes' text lines, phone numbers) is shown with
 * `<Code kind="code|phone|key|link">{value}</Code>` and typed in
 * `<Input kind="code|phone|link" … />` (or `<CodeInput … />`): left to right,
 * isolated, in the Latin-digit cut of the body face (the body face draws "7" as
 * "۷"). Never `toPersianDigits` on them. An option or pick list naming a code
 * takes it apart from the label: `<CodeOption code={a.code} label={a.name} />`
 * in a `<Select>`, `getCode={(a) => a.code}` on a `Combobox`/`AsyncCombobox`
 * (and `hintKind="phone"` when the hint is a mobile number). Amounts, counts and dates stay in
 * Persian digits, with "٫" and "٬" between them (`formatMeasure`,
 * `formatMoney`, `toPersianDigits` all write those marks).
 *
 * Table columns by kind: `<Th kind>` / `<Td kind>` or
 * `<TableHead columns={[{ title: "کد", kind: "code" }, { title: "شرح", kind: "text" }]} />`.
 * A `text` column takes the room left and wraps; `amount`, `number`, `date`,
 * `code`, `phone`, `status` and `actions` fit their content on one line; a
 * `code`, `phone` or `link` cell draws its content through `Code`.
 *
 * Scans: a scanner types a whole code and Enter faster than any answer. A pick
 * list that finds items by barcode takes `pickOnEnter` (the item layer gives
 * it with `useItemScan`, and `ItemPicker` has it): a code ended by Enter before
 * its answer is kept, the box readies for the next, and each code's item is
 * chosen in the order scanned (`onScan` sends them elsewhere, a new row). An
 * owner that keeps the value null gets the box emptied after each pick, the
 * focus kept: never remake the box with a `key` to empty it. A search box of
 * codes takes `onKeyDown={endSearchOnEnter}`: the next code replaces the last.
 *
 * Outside text — names, labels and addresses from the service, another business
 * or an outside application — set into a sentence or quotes goes through
 * `<Outside>{name}</Outside>` (an isolated run), or `isolatedText(name)` where no
 * markup is allowed (an option, a title); an outside address through
 * `<OutsideAddress value={url} />`, which also shows its direction controls.
 * A name that carries a model code ("PS5 شماره ۱") is `<Outside asTyped>`:
 * its digits are drawn as typed, the code's Latin digits Latin. Parts of a
 * line where one is markup (a code among words) are joined with "، " by
 * `<JoinedParts parts={[name, <Code>{plate}</Code>, city]} />`.
 *
 * Loaded on first use: a dialog, editor or chart that is not shown when the
 * page opens (and the frame's overlays) is a `lazyPiece`, so its code is not
 * part of the page's first load; it draws the loading state until its code has
 * come, then at once every time after. `Piece.preload()` (with `whenIdle`)
 * fetches it ahead, for a piece a page needs while the service may be gone:
 *
 *   const EditDialog = lazyPiece(() => import("./EditDialog").then((m) => m.EditDialog));
 *   {editing && <EditDialog row={editing} onClose={close} />}
 *
 * A dialog the page keeps mounted and opens with `open` is a `lazyDialog`: it
 * draws nothing while closed, is fetched once the page is idle, and opens at
 * once after that.
 *
 * Contrast: text reads at 4.5:1 (3:1 from 18 px) in both themes. Secondary
 * text is `text-gray-600 dark:text-gray-400` on tinted rows and headings
 * (`text-gray-500 dark:text-gray-400` only on white); never grey 400 or
 * opacity on light text. Text in the brand colour uses
 * `text-[var(--kelvaro-primary-text)]`, which the palette keeps readable in
 * both themes; `--kelvaro-primary` is for fills. frame/ui/contrast.test.ts
 * holds the table of tones: add a new pair there.
 */
export { cn } from "./cn";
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
export { RecordView, QueryError, type RecordQuery, type RecordViewProps } from "./RecordView";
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
  REFUSAL_NOTICE,
  type Refusals,
} from "./refusals";
export { ScopeAction, type ScopeActionProps } from "./ScopeAction";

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
export { RowRemoveButton } from "./RowRemoveButton";
export { thresholdTone, ProgressBar, type ToneStep } from "./progress";
export { SettingsDialog, type SettingsDialogProps } from "./SettingsDialog";
export { StageButton, findStage, nextStage, type DeliveryTarget, type Stage, type StageButtonProps } from "./StageButton";
export { usePlayClock, playElapsedMs, type PlayTimes } from "./playClock";
export { ScanBox, ScanListBox, useScanQueue, scanCode, type ScanBoxProps, type ScanListBoxProps, type ScanQueue } from "./ScanBox";
export { FileField, CHOOSE_FILE, NO_FILE_CHOSEN, type FileFieldProps } from "./FileField";
