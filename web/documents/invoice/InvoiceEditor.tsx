"use client";

import { memo, useCallback, useMemo, useRef, useState } from "react";
import { useRouter } from "next/navigation";
import { useQueryClient } from "@tanstack/react-query";
import { formatMoney, numberToWords, splitList, toPersianDigits } from "@/framework/value";
import { errorText } from "@/frame/api";
import { useSession } from "@/frame/session";
import { documentVersion, KeptDraftNotice } from "@/frame/drafts";
import {
  AsyncCombobox,
  Button,
  Card,
  DateInput,
  Code,
  Field,
  Input,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  RefusalScope,
  ScanListBox,
  ScopeAction,
  Select,
  TableHead,
  Td,
  Textarea,
  todayIso,
  useBusyAction,
  useHotkey,
  useRefusals,
  useToast,
  usePreloadWhenIdle,
  WindowedTable,
  type WindowRowProps,
  QueryError,
  QueryLoading,
} from "@/frame/ui";
import { lookupItems, formatQty, PersonForm, PersonPicker, scannedUnitId, useItemScan, useUnits, useWarehouses, type Item, type Person } from "@/shared/lookups";
import { SettlementDialog, serializePayments, useSettlementSubmit, type InstallmentPlan, type PaymentLine } from "@/shared/settlement";
import { useManagerApproval } from "@/shared/approval";
import { INVOICE_TYPE_LABELS, invoiceSchema, isSalesSide, writePermission, type Invoice, type InvoiceType, type SavedDraft } from "@/shared/vocabulary";
import {
  buildDraft,
  hasLines,
  newRow,
  patchBody,
  previewIndexes,
  rowError,
  stateFromInvoice,
  type ChargeRow,
  type EditorRow,
  type EditorState,
  type InvoicePreview,
} from "./draft";
import { useInvoicePreview } from "./usePreview";
import { useKeptInvoice } from "./keptDraft";
import { AmountRow } from "./AmountRow";
import { draftSaved, finalizeInvoiceRequest, invoiceFinalized, saveInvoiceDraft } from "./api";

export interface InvoiceEditorProps {
  /** The saved draft, or null for a new document. */
  invoice: Invoice | null;
  /** The type of a new document. */
  type: InvoiceType;
}

const HAS_WAREHOUSE: ReadonlySet<InvoiceType> = new Set(["sale", "purchase", "sale-return", "purchase-return"]);
const DUE_LABEL: Partial<Record<InvoiceType, string>> = { quote: "اعتبار تا", "sales-order": "تاریخ تحویل", "purchase-order": "تاریخ تحویل" };
const SETTLED: ReadonlySet<InvoiceType> = new Set(["sale", "purchase", "sale-return", "purchase-return"]);

const itemLabel = (i: Item) => i.name;
const itemCode = (i: Item) => i.code;
const itemHint = (i: Item) => (i.trackInventory && i.stockQty !== null && i.stockQty !== undefined ? "موجودی " + formatQty(i.stockQty) : "");
const itemKey = (i: Item) => String(i.id);
const fetchItems = (text: string) => lookupItems(text);
const lineKey = (row: EditorRow) => row.key;
/** A line's height with its boxes: a line with a serial or batch box is taller and counts as it is drawn. */
const LINE_HEIGHT = 53;
/**
 * Lines drawn beyond each edge of the view. Every drawn line, a row of boxes,
 * is laid out and painted again on each key typed: two are enough for Tab to
 * find the next line drawn, and the view scrolls to it.
 */
const LINES_BEYOND_VIEW = 2;

/** A draft as comparable text (amounts as decimal text). */
const draftIdentity = (draft: unknown): string =>
  JSON.stringify(draft, (_key, value: unknown) => (typeof value === "bigint" ? value.toString() : value));

/**
 * The editor of a draft sales or purchase document; see the route /invoice.
 * A price, discount, quantity or date it cannot read shuts saving and registering.
 */
export function InvoiceEditor(props: InvoiceEditorProps) {
  return (
    <RefusalScope>
      <Editor {...props} />
    </RefusalScope>
  );
}

/** The editor's state: the draft as typed, the person shown, and the ways to change them. */
function useEditorState(invoice: Invoice | null, newType: InvoiceType) {
  const keys = useRef(0);
  const nextKey = useCallback(() => ++keys.current, []);
  const [state, setState] = useState<EditorState>(() =>
    invoice
      ? stateFromInvoice(invoice, nextKey)
      : {
          type: newType,
          date: todayIso(),
          dueDate: null,
          personId: null,
          warehouseId: "",
          refInvoiceId: null,
          discount: null,
          notes: "",
          charges: [],
          rows: [newRow(nextKey())],
        },
  );
  const [person, setPerson] = useState<Person | null>(() => (invoice?.person as Person | null) ?? null);
  const sales = isSalesSide(state.type);

  const update = (patch: Partial<EditorState>) => setState((s) => ({ ...s, ...patch }));
  // Stable, so a row whose own values and figures are unchanged is not drawn again.
  const updateRow = useCallback(
    (key: number, patch: Partial<EditorRow>) =>
      setState((s) => ({ ...s, rows: s.rows.map((r) => (r.key === key ? { ...r, ...patch } : r)) })),
    [],
  );
  const removeRow = useCallback((key: number) => setState((s) => ({ ...s, rows: s.rows.filter((r) => r.key !== key) })), []);
  const addRow = () => setState((s) => ({ ...s, rows: [...s.rows, newRow(nextKey())] }));

  /**
   * The rows with `item` in the row `key` (a purchase priced at the item's last purchase
   * price, a sale's price left to the price list), and a new empty row when that was the last.
   */
  const withItem = (rows: EditorRow[], key: number, item: Item | null): EditorRow[] => {
    const next = rows.map((r) =>
      r.key === key
        ? {
            ...r,
            item,
            unitId: "",
            description: "",
            unitPrice: !sales && item?.lastPurchasePrice ? BigInt(item.lastPurchasePrice) : null,
          }
        : r,
    );
    if (item && rows[rows.length - 1]?.key === key) next.push(newRow(nextKey()));
    return next;
  };
  const chooseItem = useCallback(
    (row: EditorRow, item: Item | null) => setState((s) => ({ ...s, rows: withItem(s.rows, row.key, item) })),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- nextKey only reads a ref
    [sales],
  );
  // A scanned item fills the row it was scanned in while that row has none; otherwise the
  // empty last row, or a new one: a scanner's next code never replaces a filled row. A pack's
  // barcode puts the row in that unit.
  const scanItem = useCallback(
    (row: EditorRow, item: Item, code: string) =>
      setState((s) => {
        const here = s.rows.find((r) => r.key === row.key);
        const last = s.rows[s.rows.length - 1];
        const target = here && !here.item ? here : last && !last.item && last.description === "" ? last : newRow(nextKey());
        const rows = withItem(target === here || target === last ? s.rows : [...s.rows, target], target.key, item);
        const unitId = scannedUnitId(item, code);
        return { ...s, rows: unitId ? rows.map((r) => (r.key === target.key ? { ...r, unitId } : r)) : rows };
      }),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- nextKey only reads a ref
    [sales],
  );

  return { state, setState, update, updateRow, removeRow, addRow, chooseItem, scanItem, nextKey, person, setPerson, sales };
}

type EditorModel = ReturnType<typeof useEditorState>;

/**
 * Saving and registering the draft: a save sends it (POST, then PATCH once it
 * has an id); a registration saves it first unless nothing changed since this
 * page's last answered save, then finalizes it with its payments under one key.
 */
function useDraftWrites({
  invoice,
  model,
  kept,
  withPayments,
  previewBlocks,
}: {
  invoice: Invoice | null;
  model: EditorModel;
  kept: ReturnType<typeof useKeptInvoice>;
  withPayments: boolean;
  previewBlocks: boolean;
}) {
  const router = useRouter();
  const queryClient = useQueryClient();
  const toast = useToast();
  const approval = useManagerApproval();
  const { state, person } = model;
  const label = INVOICE_TYPE_LABELS[state.type];
  const [savedId, setSavedId] = useState<string | null>(invoice?.id ?? null);
  // The id as the save inside a registration set it, for the finalize that follows at once.
  const savedIdRef = useRef<string | null>(invoice?.id ?? null);
  // The draft as this page's last answered save sent it.
  const lastSaved = useRef<{ id: string; draft: string } | null>(null);
  const { busy, run } = useBusyAction();
  const [settleOpen, setSettleOpen] = useState(false);
  const sendsLines = hasLines(state);
  const blocking = useMemo(() => state.rows.map(rowError).find((e) => e !== null) ?? null, [state.rows]);

  /** Sends the draft; gives the saved document's id and number. */
  const saveRequest = async (): Promise<SavedDraft> => {
    const draft = buildDraft(state);
    const sent = draftIdentity(draft);
    // Until this save is answered, what the service holds is not known.
    lastSaved.current = null;
    const saved = await saveInvoiceDraft(savedIdRef.current, draft);
    savedIdRef.current = saved.id;
    lastSaved.current = { id: saved.id, draft: sent };
    setSavedId(saved.id);
    // A new document moves to its own address: nothing of it stays kept under the new one's.
    // Typing after the save is kept as typed over the document as this save left it.
    kept.saved(invoice ? { state, person } : undefined, invoice ? documentVersion(saved) : undefined);
    return saved;
  };

  /**
   * The id to finalize: the draft is saved first, unless this page's last save of
   * it was answered and nothing has changed since. A finalize whose answer was lost
   * may have registered the document, and a registered document refuses edits: the
   * retry of an unchanged draft sends the finalize alone.
   */
  const savedForFinalize = async (): Promise<string> => {
    const last = lastSaved.current;
    if (last && last.id === savedIdRef.current && last.draft === draftIdentity(buildDraft(state))) return last.id;
    return (await saveRequest()).id;
  };

  const save = () => {
    if (busy !== null) return;
    if (blocking) {
      toast(blocking, "error");
      return;
    }
    void run("save", async () => {
      const saved = await saveRequest();
      void draftSaved(queryClient);
      toast(`${label} ${toPersianDigits(saved.number)} ذخیره شد`, "success");
      if (!invoice || invoice.id !== saved.id) router.replace(`/invoice?id=${saved.id}`);
    });
  };

  const registration = useSettlementSubmit({
    // The draft is saved first; the finalize is bound to the draft as saved and its
    // payments, so the key survives the save that gives a new document its id.
    approval,
    request: async (payments?: PaymentLine[], plan?: InstallmentPlan) => {
      const id = await savedForFinalize();
      return finalizeInvoiceRequest(id, buildDraft(state), payments ? serializePayments(payments) : undefined, plan);
    },
    answer: invoiceSchema,
    success: (inv: Invoice) => `${label} ${toPersianDigits(inv.number)} ثبت شد`,
    onDone: async (inv) => {
      kept.saved();
      setSettleOpen(false);
      void invoiceFinalized(queryClient, inv);
      router.replace(`/invoice?id=${inv.id}`);
    },
  });

  const register = () => {
    if (registration.busy) return;
    if (!sendsLines) {
      toast("ردیفی وارد نشده است", "error");
      return;
    }
    if (blocking) {
      toast(blocking, "error");
      return;
    }
    if (previewBlocks) return;
    if (withPayments) setSettleOpen(true);
    else void registration.submit();
  };

  return {
    savedId,
    saving: busy === "save",
    save,
    register,
    registerDisabled: !sendsLines || previewBlocks,
    registration,
    settleOpen,
    setSettleOpen,
    approvalDialog: approval.dialog,
  };
}

/** The document's head: the person (with a way to add one), the date, the warehouse and the due date. */
function HeadCard({ model, onNewPerson }: { model: EditorModel; onNewPerson: () => void }) {
  const { can } = useSession();
  const units = useUnits();
  const warehouses = useWarehouses();
  const { state, update, person, setPerson, sales } = model;
  const type = state.type;
  return (
    <Card className="mb-4">
      <div data-page-focus className="grid gap-3 sm:grid-cols-2 lg:grid-cols-4">
        {/* Two columns wide, so that the picker holds its whole placeholder beside "شخص جدید". */}
        <Field label={sales ? "مشتری" : "تأمین‌کننده"} className="lg:col-span-2">
          <div className="flex gap-2">
            <div className="flex-1">
              <PersonPicker
                label="شخص"
                role={sales ? undefined : "supplier"}
                placeholder={sales ? "مشتری متفرقه (نقدی)" : "انتخاب تأمین‌کننده"}
                value={person}
                onChange={(p) => {
                  setPerson(p);
                  update({ personId: p?.id ?? null });
                }}
              />
            </div>
            {can("persons.create") && (
              <Button variant="outline" onClick={onNewPerson}>
                شخص جدید
              </Button>
            )}
          </div>
        </Field>
        <Field label="تاریخ">
          <DateInput value={state.date} onValueChange={(date) => update({ date })} />
        </Field>
        {HAS_WAREHOUSE.has(type) && (
          <Field label="انبار">
            <Select value={state.warehouseId} onChange={(e) => update({ warehouseId: e.target.value })}>
              <option value="">انبار پیش‌فرض</option>
              {(warehouses.data ?? [])
                .filter((w) => w.isActive)
                .map((w) => (
                  <option key={w.id} value={w.id}>
                    {w.name}
                  </option>
                ))}
            </Select>
          </Field>
        )}
        {DUE_LABEL[type] && (
          <Field label={DUE_LABEL[type]}>
            <DateInput value={state.dueDate} onValueChange={(dueDate) => update({ dueDate })} />
          </Field>
        )}
      </div>
      {/* The lines' units and the warehouses come from lists of their own: a failed one says so here. */}
      <div className="mt-3 flex flex-col gap-2 empty:hidden">
        <QueryLoading queries={HAS_WAREHOUSE.has(type) ? [units, warehouses] : [units]} />
        <QueryError query={units} />
        {HAS_WAREHOUSE.has(type) && <QueryError query={warehouses} />}
      </div>
    </Card>
  );
}

/** The document's lines with their figures from the preview, and the button that adds one. */
function LinesCard({ model, preview }: { model: EditorModel; preview: InvoicePreview | null }) {
  const units = useUnits();
  const { state, sales, updateRow, chooseItem, scanItem, removeRow, addRow } = model;
  const indexes = useMemo(() => previewIndexes(state.rows), [state.rows]);
  const unitName = useCallback((id: string | null | undefined) => units.data?.find((u) => u.id === id)?.name ?? "", [units.data]);
  return (
    <Card className="mb-4">
      {/* A long document draws only the lines in view: typing in one line lays out a screenful, not every line. */}
      <WindowedTable
        rows={state.rows}
        rowKey={lineKey}
        estimateRowHeight={LINE_HEIGHT}
        overscan={LINES_BEYOND_VIEW}
        head={<TableHead columns={["#", "کالا/خدمت", "واحد", "مقدار", "فی (ریال)", "تخفیف", "مالیات", "جمع", ""]} />}
        renderRow={(row, i, rowProps) => {
          const line = indexes[i] >= 0 ? preview?.lines[indexes[i]] : undefined;
          return (
            <LineRow
              row={row}
              index={i}
              rowProps={rowProps}
              unitPrice={line?.unitPrice}
              taxAmount={line?.taxAmount}
              lineTotal={line?.lineTotal}
              sales={sales}
              removable={state.rows.length > 1}
              unitName={unitName}
              onChange={updateRow}
              onChoose={chooseItem}
              onScan={scanItem}
              onRemove={removeRow}
            />
          );
        }}
      />
      <Button variant="outline" className="mt-3" onClick={addRow}>
        ردیف جدید
      </Button>
    </Card>
  );
}

/** The totals from the preview with the document's discount, and the save and register buttons. */
function TotalsCard({
  model,
  preview,
  previewError,
  withPayments,
  writable,
  writes,
}: {
  model: EditorModel;
  preview: InvoicePreview | null;
  previewError: unknown;
  withPayments: boolean;
  writable: boolean;
  writes: ReturnType<typeof useDraftWrites>;
}) {
  const { state, update } = model;
  const type = state.type;
  const total = preview ? BigInt(preview.total) : 0n;
  // The editor's scope, around this card: saving and registering send the head, the lines and the charges too.
  const editor = useRefusals();
  return (
    <Card>
      <dl className="space-y-2 text-sm">
        <AmountRow label="جمع" value={preview?.subtotal} />
        <AmountRow label="تخفیف ردیف‌ها" value={preview?.lineDiscount} />
        <div className="flex items-center justify-between gap-2">
          <dt>تخفیف فاکتور</dt>
          <dd className="w-40">
            <MoneyInput aria-label="تخفیف فاکتور" value={state.discount} onValueChange={(discount) => update({ discount })} />
          </dd>
        </div>
        <AmountRow label="مالیات و عوارض" value={preview?.taxTotal} />
        {type === "purchase" && <AmountRow label="هزینه‌های جانبی" value={preview?.chargesTotal} />}
        {preview && preview.rounding !== "0" && <AmountRow label="گردکردن" value={preview.rounding} />}
        <AmountRow label="مبلغ نهایی" value={preview?.total} strong className="text-lg" />
        {total > 0n && <p className="text-xs text-gray-500 dark:text-gray-400">{numberToWords(total) + " ریال"}</p>}
      </dl>
      {withPayments && previewError !== null && (
        <p role="alert" className="mt-2 text-sm text-red-600 dark:text-red-400">
          {errorText(previewError)}
        </p>
      )}
      {writable && (
        <div className="mt-4 flex flex-wrap gap-2">
          <ScopeAction shortcut="F9" loading={writes.registration.busy} disabled={writes.registerDisabled} sends={editor} onClick={writes.register} notice={false}>
            {SETTLED.has(type) ? "ثبت و تسویه" : "ثبت نهایی"}
          </ScopeAction>
          <ScopeAction variant="secondary" shortcut="Ctrl+S" loading={writes.saving} sends={editor} onClick={writes.save}>
            ذخیره پیش‌نویس
          </ScopeAction>
        </div>
      )}
    </Card>
  );
}

/** A purchase's side charges (spread over the items' cost), and the document's notes. */
function ChargesAndNotesCard({ model }: { model: EditorModel }) {
  const { state, setState, update, nextKey } = model;
  const updateCharge = (key: number, patch: Partial<ChargeRow>) =>
    setState((s) => ({ ...s, charges: s.charges.map((c) => (c.key === key ? { ...c, ...patch } : c)) }));
  return (
    <Card>
      {state.type === "purchase" && (
        <div className="mb-4">
          <h3 className="mb-2 font-medium">هزینه‌های جانبی (سرشکن روی بهای کالا)</h3>
          {state.charges.map((c) => (
            <div key={c.key} className="mb-2 flex gap-2">
              <Input
                aria-label="شرح هزینه"
                placeholder="شرح (حمل، بیمه…)"
                value={c.description}
                onChange={(e) => updateCharge(c.key, { description: e.target.value })}
              />
              <MoneyInput aria-label="مبلغ هزینه" value={c.amount} onValueChange={(amount) => updateCharge(c.key, { amount })} />
              <Button variant="ghost" aria-label="حذف هزینه" onClick={() => setState((s) => ({ ...s, charges: s.charges.filter((x) => x.key !== c.key) }))}>
                ×
              </Button>
            </div>
          ))}
          <Button
            variant="outline"
            size="sm"
            onClick={() => setState((s) => ({ ...s, charges: [...s.charges, { key: nextKey(), description: "", amount: null }] }))}
          >
            هزینه جانبی
          </Button>
        </div>
      )}
      <Field label="توضیحات">
        <Textarea value={state.notes} onChange={(e) => update({ notes: e.target.value })} />
      </Field>
    </Card>
  );
}

function Editor({ invoice, type: newType }: InvoiceEditorProps) {
  const { can } = useSession();
  const refusals = useRefusals();
  const model = useEditorState(invoice, newType);
  const { state, person, setPerson, setState, update, addRow, nextKey, sales } = model;
  const [personFormOpen, setPersonFormOpen] = useState(false);
  // The new-person form comes once the page is idle, so the button finds it ready.
  usePreloadWhenIdle(PersonForm);

  const type = state.type;
  const label = INVOICE_TYPE_LABELS[type];
  const writable = can(writePermission(type));
  // What is typed is kept on this device until it is saved; nothing kept is ever sent by itself.
  const kept = useKeptInvoice({ invoice, type: newType, writable, state, person, setState, setPerson, nextKey });
  // The draft is built when it is sent (a save, a registration); the preview builds its own in its wait.
  const { preview, pending, error: previewError } = useInvoicePreview(state);
  const withPayments = type === "sale" || type === "purchase";
  // A sale or purchase settles the total of the draft as it stands: not while its preview is pending or failed.
  const previewBlocks = withPayments && (pending || previewError !== null);
  const writes = useDraftWrites({ invoice, model, kept, withPayments, previewBlocks });
  const total = preview ? BigInt(preview.total) : 0n;

  useHotkey("Ctrl+S", refusals.guard(() => void writes.save()), writable);
  useHotkey("F9", refusals.guard(writes.register), writable && !writes.settleOpen);
  useHotkey("Ctrl+Enter", addRow, writable);

  return (
    <div>
      <PageHeader
        title={writes.savedId && invoice ? `${label} ${toPersianDigits(invoice.number)} (پیش‌نویس)` : `${label} جدید`}
        description={
          <>
            <Code kind="key">Ctrl+S</Code> پیش‌نویس، <Code kind="key">F9</Code> ثبت نهایی، <Code kind="key">Ctrl+Enter</Code> ردیف جدید
          </>
        }
      />
      <KeptDraftNotice draft={kept} />
      <HeadCard model={model} onNewPerson={() => setPersonFormOpen(true)} />
      <LinesCard model={model} preview={preview} />
      <div className="grid gap-4 lg:grid-cols-2">
        <TotalsCard model={model} preview={preview} previewError={previewError} withPayments={withPayments} writable={writable} writes={writes} />
        <ChargesAndNotesCard model={model} />
      </div>

      <SettlementDialog
        open={writes.settleOpen}
        total={total}
        title={sales ? "دریافت از مشتری" : "پرداخت به تأمین‌کننده"}
        allowCredit={!sales || state.personId !== null}
        busy={writes.registration.busy}
        // The key is kept: a finalize whose answer was lost may have gone through.
        onClose={() => writes.setSettleOpen(false)}
        onConfirm={(payments, plan) => void writes.registration.submit(payments, plan)}
      />
      {personFormOpen && (
        <PersonForm
          person={null}
          onClose={() => setPersonFormOpen(false)}
          onSaved={(p) => {
            setPerson(p);
            update({ personId: p.id });
          }}
        />
      )}
      {writes.approvalDialog}
    </div>
  );
}

interface LineRowProps {
  row: EditorRow;
  index: number;
  rowProps: WindowRowProps;
  /** The row's figures from the preview, or undefined for a row not sent (or no preview yet). */
  unitPrice: string | undefined;
  taxAmount: string | undefined;
  lineTotal: string | undefined;
  sales: boolean;
  removable: boolean;
  unitName: (id: string | null | undefined) => string;
  onChange: (key: number, patch: Partial<EditorRow>) => void;
  onChoose: (row: EditorRow, item: Item | null) => void;
  /** A code scanned in this line's box: its item goes to this line while it has none, else to the next. */
  onScan: (row: EditorRow, item: Item, code: string) => void;
  onRemove: (key: number) => void;
}

/**
 * One line of the editor. Drawn again only when its own values or its figures
 * change: a key typed in one line, or a preview that changed one line's
 * figures, leaves the others as they are.
 */
const LineRow = memo(function LineRow({
  row,
  index: i,
  rowProps,
  unitPrice,
  taxAmount,
  lineTotal,
  sales,
  removable,
  unitName,
  onChange: updateRow,
  onChoose: chooseItem,
  onScan,
  onRemove,
}: LineRowProps) {
  const item = row.item;
  const scan = useItemScan<Item>();
  return (
    <tr {...rowProps} data-row={i + 1}>
      <Td>{toPersianDigits(i + 1)}</Td>
      <Td className="min-w-64">
        <AsyncCombobox<Item>
          aria-label="کالا"
          placeholder={row.description || "نام، کد یا بارکد"}
          fetcher={fetchItems}
          {...scan}
          value={item}
          onChange={(it) => chooseItem(row, it)}
          onScan={(it, code) => onScan(row, it, code)}
          getKey={itemKey}
          getLabel={itemLabel}
          getCode={itemCode}
          getHint={itemHint}
        />
        {!item && row.description && <p className="mt-1 text-xs text-gray-500 dark:text-gray-400">{row.description}</p>}
        {item?.tracking === "serial" && (
          <ScanListBox
            aria-label="سریال‌ها"
            className="mt-1"
            placeholder="اسکن سریال/IMEI و Enter"
            value={splitList(row.serials)}
            onChange={(serials) => updateRow(row.key, { serials: serials.join(" ") })}
          />
        )}
        {item && (item.tracking === "batch" || item.hasExpiry) && (
          <Input
            aria-label="بچ"
            className="mt-1"
            placeholder="شماره بچ"
            value={row.batchNo}
            onChange={(e) => updateRow(row.key, { batchNo: e.target.value })}
          />
        )}
      </Td>
      <Td>
        <Select
          aria-label="واحد"
          disabled={!item}
          value={row.unitId}
          onChange={(e) => updateRow(row.key, sales ? { unitId: e.target.value, unitPrice: null } : { unitId: e.target.value })}
        >
          <option value="">{unitName(item?.baseUnitId)}</option>
          {(item?.units ?? []).map((u) => (
            <option key={u.unitId} value={u.unitId}>
              {unitName(u.unitId)}
            </option>
          ))}
        </Select>
      </Td>
      <Td className="w-28">
        <NumberInput aria-label="مقدار" rule={"quantity"} text={row.qty} onTextChange={(qty) => updateRow(row.key, { qty })} />
      </Td>
      <Td className="w-36">
        <MoneyInput
          aria-label="فی (ریال)"
          value={row.unitPrice}
          placeholder={unitPrice !== undefined ? formatMoney(BigInt(unitPrice), { persian: false }) : undefined}
          onValueChange={(unitPrice) => updateRow(row.key, { unitPrice })}
        />
      </Td>
      <Td className="w-32">
        <MoneyInput aria-label="تخفیف" value={row.discount} onValueChange={(discount) => updateRow(row.key, { discount })} />
      </Td>
      <Td data-cell="tax">{taxAmount !== undefined && BigInt(taxAmount) > 0n ? <Money value={taxAmount} /> : "—"}</Td>
      <Td data-cell="total">{lineTotal !== undefined ? <Money value={lineTotal} /> : "—"}</Td>
      <Td>
        {removable && (
          <Button variant="ghost" size="sm" aria-label="حذف ردیف" onClick={() => onRemove(row.key)}>
            ×
          </Button>
        )}
      </Td>
    </tr>
  );
});
