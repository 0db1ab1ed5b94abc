"use client";

import { useRef, useState } from "react";
import { Plus, Trash2 } from "lucide-react";
import { useQuery, useQueryClient, type UseQueryResult } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Dialog,
  Field,
  FormDialog,
  Input,
  LineGate,
  ListView,
  Money,
  NumberInput,
  PageHeader,
  Select,
  Table,
  TableHead,
  Td,
  useBusyAction,
  useToast,
} from "@/frame/ui";
import { formatJalali, LINE_DECIMAL, lineDecimal, toPersianDigits } from "@/framework/value";
import { ItemSelect, useItemsForSelect, type Item } from "@/inventory-people/lookups";
import { GHASSABI_LINE } from "./config";
import {
  cutStrays,
  expectedCutWeights,
  kgText,
  type Breakdown,
  type BreakdownCut,
  type BreakdownPreview,
  type CutTemplate,
} from "./model";

export const GHASSABI_TEMPLATES_KEY = ["ghassabi-templates"] as const;
export const GHASSABI_BREAKDOWNS_KEY = ["ghassabi-breakdowns"] as const;
const ITEMS_KEY = "ghassabi-items";

/** The note of a processing without template. */
export const PROCESSING_NOTE = "آماده‌سازی";

export function BreakdownPage() {
  return (
    <LineGate line={GHASSABI_LINE}>
      <Breakdowns />
    </LineGate>
  );
}

function Breakdowns() {
  const { can } = useSession();
  const templates = useQuery({ queryKey: GHASSABI_TEMPLATES_KEY, queryFn: () => apiRequest<CutTemplate[]>("/ghassabi/templates") });
  const list = useQuery({ queryKey: GHASSABI_BREAKDOWNS_KEY, queryFn: () => apiRequest<Breakdown[]>("/ghassabi/breakdowns") });
  const [dialog, setDialog] = useState<"breakdown" | "template" | null>(null);
  const [shown, setShown] = useState<Breakdown | null>(null);

  return (
    <div className="space-y-4">
      <PageHeader
        title="تفکیک لاشه"
        description="تفکیک لاشه به قطعات و آماده‌سازی چرخ‌کرده؛ بهای لاشه به نسبت ارزش فروش بین قطعات تسهیم می‌شود"
        actions={
          <>
            {can("inventory.items.manage") && (
              <Button variant="secondary" onClick={() => setDialog("template")}>
                <Plus className="size-4" aria-hidden /> الگوی تفکیک
              </Button>
            )}
            {can("inventory.docs.create") && <Button onClick={() => setDialog("breakdown")}>تفکیک جدید</Button>}
          </>
        }
      />
      <div className="grid gap-4 lg:grid-cols-3">
        <Card title="تفکیک‌ها" className="lg:col-span-2">
          <ListView query={list} items={list.data} empty={{ title: "تفکیکی ثبت نشده" }}>
            {(rows) => (
              <Table>
                <TableHead columns={["شماره", "مبدأ", "وزن", "بها", "افت", ""]} />
                <tbody>
                  {rows.map((b) => (
                    <tr key={b.id}>
                      <Td>
                        <div>{toPersianDigits(b.number)}</div>
                        <div className="text-xs text-gray-500 dark:text-gray-400">{formatJalali(new Date(b.createdAt), "MM/dd HH:mm")}</div>
                      </Td>
                      <Td>
                        <div>{b.source}</div>
                        {b.note && <div className="text-xs text-gray-500 dark:text-gray-400">{b.note}</div>}
                      </Td>
                      <Td>{kgText(b.sourceKg)} کیلو</Td>
                      <Td>
                        <Money value={b.sourceCost} />
                      </Td>
                      <Td>{kgText(b.wasteKg)}</Td>
                      <Td>
                        <Button variant="ghost" size="sm" aria-label={`جزئیات تفکیک ${toPersianDigits(b.number)}`} onClick={() => setShown(b)}>
                          قطعات
                        </Button>
                      </Td>
                    </tr>
                  ))}
                </tbody>
              </Table>
            )}
          </ListView>
        </Card>
        <Card title="الگوها">
          <ListView query={templates} items={templates.data} empty={{ title: "الگویی نیست" }}>
            {(rows) => (
              <ul className="space-y-3">
                {rows.map((t) => (
                  <li key={t.id}>
                    <span className="font-bold">{t.name}</span> ({t.source})
                    <div className="mt-1 flex flex-wrap gap-1">
                      {t.cuts.map((c, i) => (
                        <Badge key={i} tone="neutral">
                          {c.name} {kgText(c.sharePct)}٪
                        </Badge>
                      ))}
                    </div>
                  </li>
                ))}
              </ul>
            )}
          </ListView>
        </Card>
      </div>
      {shown && (
        <Dialog open wide onClose={() => setShown(null)} title={`تفکیک ${toPersianDigits(shown.number)} — ${shown.source}`}>
          <CutsTable cuts={shown.lines} />
        </Dialog>
      )}
      {dialog === "breakdown" && <BreakdownDialog templates={templates.data ?? []} onClose={() => setDialog(null)} />}
      {dialog === "template" && <TemplateDialog onClose={() => setDialog(null)} />}
    </div>
  );
}

/** The cuts of a preview or a stored breakdown; an expected weight missed by more than 5% shows amber. */
export function CutsTable({ cuts }: { cuts: readonly BreakdownCut[] }) {
  return (
    <Table>
      <TableHead columns={["قطعه", "وزن", "مورد انتظار", "راندمان", "قیمت فروش", "بها", "بهای هر کیلو"]} />
      <tbody>
        {cuts.map((c, i) => (
          <tr key={i}>
            <Td>{c.name}</Td>
            <Td>{kgText(c.kg)}</Td>
            <Td>
              {c.expectedKg === null || c.expectedKg === undefined ? (
                "—"
              ) : (
                <span
                  data-strays={cutStrays(c.kg, c.expectedKg) || undefined}
                  className={cutStrays(c.kg, c.expectedKg) ? "font-medium text-amber-700 dark:text-amber-400" : undefined}
                >
                  {kgText(c.expectedKg)}
                </span>
              )}
            </Td>
            <Td>{kgText(c.yieldPct)}٪</Td>
            <Td>
              <Money value={c.pricePerKg} />
            </Td>
            <Td>
              <Money value={c.cost} />
            </Td>
            <Td>
              <Money value={c.costPerKg} />
            </Td>
          </tr>
        ))}
      </tbody>
    </Table>
  );
}

interface WeighedRow {
  key: number;
  itemId: string;
  /** The weight (or share) as typed. */
  amount: string;
}

/** Rows of an item and a typed number, with stable keys. */
function useKeyedRows() {
  const next = useRef(0);
  const make = (itemId = "", amount = ""): WeighedRow => ({ key: next.current++, itemId, amount });
  const [rows, setRows] = useState<WeighedRow[]>(() => [make()]);
  return { rows, setRows, make };
}

/** A typed weight or share: empty 0, a text that is no number null. */
const typed = (text: string) => lineDecimal(text, LINE_DECIMAL);

const rowCounts = (r: WeighedRow) => r.itemId !== "" && (typed(r.amount) ?? 0) > 0;

function RowsEditor({
  rows,
  setRows,
  make,
  items,
  itemLabel,
  amountLabel,
  addLabel,
  onEdit,
}: ReturnType<typeof useKeyedRows> & {
  items: UseQueryResult<Item[]>;
  itemLabel: string;
  amountLabel: string;
  addLabel: string;
  onEdit: () => void;
}) {
  const edit = (index: number, patch: Partial<WeighedRow>) => {
    setRows((old) => old.map((r, i) => (i === index ? { ...r, ...patch } : r)));
    onEdit();
  };
  return (
    <div className="space-y-2">
      {rows.map((row, i) => {
        const n = toPersianDigits(i + 1);
        return (
          <div key={row.key} className="flex flex-wrap items-end gap-2">
            <Field label={i === 0 ? itemLabel : undefined} className="min-w-48 flex-1">
              <ItemSelect aria-label={`${itemLabel} ردیف ${n}`} items={items} value={row.itemId} onChange={(itemId) => edit(i, { itemId })} />
            </Field>
            <Field label={i === 0 ? amountLabel : undefined}>
              <NumberInput
                aria-label={`${amountLabel} ردیف ${n}`}
                rule={LINE_DECIMAL}
                text={row.amount}
                onTextChange={(amount) => edit(i, { amount })}
              />
            </Field>
            <Button
              variant="ghost"
              aria-label={`حذف ردیف ${n}`}
              disabled={rows.length < 2}
              onClick={() => {
                setRows((old) => (old.length < 2 ? old : old.filter((_, j) => j !== i)));
                onEdit();
              }}
            >
              <Trash2 className="size-4" aria-hidden />
            </Button>
          </div>
        );
      })}
      <Button
        variant="secondary"
        size="sm"
        onClick={() => {
          setRows((old) => [...old, make()]);
          onEdit();
        }}
      >
        <Plus className="size-4" aria-hidden /> {addLabel}
      </Button>
    </div>
  );
}

function BreakdownDialog({ templates, onClose }: { templates: readonly CutTemplate[]; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const items = useItemsForSelect(ITEMS_KEY);
  const { busy, run } = useBusyAction();
  const [templateId, setTemplateId] = useState("");
  const [sourceItemId, setSourceItemId] = useState("");
  const [sourceKg, setSourceKg] = useState("");
  const rowState = useKeyedRows();
  const { rows, setRows, make } = rowState;
  const [preview, setPreview] = useState<BreakdownPreview | null>(null);
  const template = templates.find((t) => t.id === templateId) ?? null;

  /** The template's expected weights for `w`, or null (with the error shown) when its shares cannot give them. */
  const expected = (t: CutTemplate, w: number): number[] | null => {
    try {
      return expectedCutWeights(w, t.cuts);
    } catch (e) {
      toast(e instanceof Error ? e.message : String(e), "error");
      return null;
    }
  };

  const chooseTemplate = (id: string) => {
    setPreview(null);
    setTemplateId(id);
    const t = templates.find((x) => x.id === id);
    if (!t) return;
    setSourceItemId(t.sourceItemId);
    const w = typed(sourceKg) ?? 0;
    if (w > 0) {
      const weights = expected(t, w);
      if (weights) setRows(t.cuts.map((c, i) => make(c.itemId, String(weights[i]))));
    } else {
      setRows(t.cuts.map((c) => make(c.itemId, "")));
    }
  };

  const typeSourceKg = (text: string) => {
    setPreview(null);
    setSourceKg(text);
    const w = typed(text) ?? 0;
    if (!template || !(w > 0)) return;
    const weights = expected(template, w);
    if (!weights) return;
    setRows((old) =>
      old.map((r) => {
        const at = template.cuts.findIndex((c) => c.itemId === r.itemId);
        return at < 0 ? r : { ...r, amount: String(weights[at]) };
      }),
    );
  };

  const w = typed(sourceKg);
  const valid = rows.filter(rowCounts);
  const refused = w === null || rows.some((r) => typed(r.amount) === null);
  const ready = sourceItemId !== "" && (w ?? 0) > 0 && valid.length > 0 && !refused;

  const request = () => {
    const body: Record<string, unknown> = {
      templateId: template ? template.id : null,
      sourceItemId,
      sourceKg: w,
      cuts: valid.map((r) => ({ itemId: r.itemId, kg: typed(r.amount) })),
    };
    if (!template) body.note = PROCESSING_NOTE;
    return body;
  };

  const ask = () =>
    run("preview", async () => {
      setPreview(await apiRequest<BreakdownPreview>("/ghassabi/breakdowns/preview", { method: "POST", body: request() }));
    });

  const store = () =>
    run("store", async () => {
      const answer = await apiRequest<{ number: string | number }>("/ghassabi/breakdowns", { method: "POST", body: request() });
      toast(`تفکیک ${toPersianDigits(answer?.number ?? "")} ثبت شد`, "success");
      await invalidateAfterWrite(qc, GHASSABI_BREAKDOWNS_KEY);
      onClose();
    });

  const act = () => {
    if (busy || !ready) return;
    void (preview ? store() : ask());
  };

  return (
    <Dialog
      open
      wide
      onClose={onClose}
      title="تفکیک لاشه / آماده‌سازی"
      onEnter={act}
      footer={
        <>
          <Button data-main-action disabled={!ready} loading={busy !== null} onClick={act}>
            {preview ? "ثبت تفکیک" : "پیش‌نمایش"}
          </Button>
          <Button variant="secondary" onClick={onClose}>
            انصراف
          </Button>
        </>
      }
    >
      <div className="grid gap-3 md:grid-cols-3">
        <Field label="الگو">
          <Select data-autofocus value={templateId} onChange={(e) => chooseTemplate(e.target.value)}>
            <option value="">بدون الگو (آماده‌سازی)</option>
            {templates.map((t) => (
              <option key={t.id} value={t.id}>
                {t.name}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="کالای مبدأ">
          <ItemSelect
            items={items}
            value={sourceItemId}
            disabled={template !== null}
            onChange={(id) => {
              setPreview(null);
              setSourceItemId(id);
            }}
          />
        </Field>
        <Field label="وزن مبدأ (کیلو)">
          <NumberInput rule={LINE_DECIMAL} text={sourceKg} onTextChange={typeSourceKg} />
        </Field>
      </div>
      <div className="mt-3">
        <RowsEditor
          {...rowState}
          items={items}
          itemLabel="قطعه / محصول"
          amountLabel="وزن واقعی (کیلو)"
          addLabel="ردیف"
          onEdit={() => setPreview(null)}
        />
      </div>
      {preview && (
        <div className="mt-4 space-y-2" data-testid="breakdown-preview">
          <p className="text-sm">
            {"بهای مبدأ "}
            <strong>
              <Money value={preview.sourceCost} />
            </strong>
            {`، افت ${kgText(preview.wasteKg)} کیلو`}
          </p>
          <CutsTable cuts={preview.cuts} />
        </div>
      )}
    </Dialog>
  );
}

/** The shares typed in a template's rows, summed without float noise. */
export function sharesSum(shares: readonly number[]): number {
  return Math.round(shares.reduce((a, b) => a + b, 0) * 1e6) / 1e6;
}

function TemplateDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const items = useItemsForSelect(ITEMS_KEY);
  const [name, setName] = useState("");
  const [sourceItemId, setSourceItemId] = useState("");
  const rowState = useKeyedRows();
  const valid = rowState.rows.filter(rowCounts);
  const total = sharesSum(valid.map((r) => typed(r.amount) ?? 0));
  const refused = rowState.rows.some((r) => typed(r.amount) === null);
  const ready = name.trim().length >= 2 && sourceItemId !== "" && valid.length > 0 && total <= 100 && !refused;

  const save = async () => {
    await apiRequest("/ghassabi/templates", {
      method: "POST",
      body: { name, sourceItemId, cuts: valid.map((r) => ({ itemId: r.itemId, sharePct: typed(r.amount) })) },
    });
    await invalidateAfterWrite(qc, GHASSABI_TEMPLATES_KEY);
  };

  return (
    <FormDialog open wide onClose={onClose} title="الگوی تفکیک" submitDisabled={!ready} successMessage="الگو ذخیره شد" onSubmit={save}>
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="نام الگو">
          <Input data-autofocus value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="لاشه / مبدأ">
          <ItemSelect items={items} value={sourceItemId} onChange={setSourceItemId} />
        </Field>
      </div>
      <div className="mt-3">
        <RowsEditor {...rowState} items={items} itemLabel="قطعه" amountLabel="سهم وزنی ٪" addLabel="قطعه" onEdit={() => undefined} />
      </div>
      <p className={total > 100 ? "mt-3 text-sm text-red-700 dark:text-red-400" : "mt-3 text-sm"}>
        {`جمع سهم‌ها ${kgText(total)}٪، افت مورد انتظار ${kgText(Math.max(0, sharesSum([100, -total])))}٪`}
      </p>
    </FormDialog>
  );
}
