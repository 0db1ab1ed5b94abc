"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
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
  useRowEditor,
  useToast,
} from "@/frame/ui";
import { formatJalali, readLineNumber, toPersianDigits } from "@/framework/value";
import {
  ItemAmountRows,
  ItemSelect,
  emptyItemAmountRow,
  itemAmount,
  itemAmountCounts,
  itemAmountRefused,
  useItemsForSelect,
  type ItemAmountRow,
} from "@/shared/lookups";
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
import { GHASSABI_TEMPLATES_KEY, GHASSABI_BREAKDOWNS_KEY, ghassabiBreakdownsQuery, ghassabiTemplatesQuery } from "./queries";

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
  const templates = useQuery(ghassabiTemplatesQuery());
  const list = useQuery(ghassabiBreakdownsQuery());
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

/** A typed weight: empty 0, a text that is no number NaN. */
function typedKg(text: string): number {
  const read = readLineNumber(text);
  return read.ok ? (read.value ?? 0) : Number.NaN;
}

function BreakdownDialog({ templates, onClose }: { templates: readonly CutTemplate[]; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const items = useItemsForSelect(ITEMS_KEY);
  const [templateId, setTemplateId] = useState("");
  const [sourceItemId, setSourceItemId] = useState("");
  const [sourceKg, setSourceKg] = useState("");
  const [preview, setPreview] = useState<BreakdownPreview | null>(null);
  const rows = useRowEditor<ItemAmountRow>({ empty: emptyItemAmountRow, isValid: itemAmountCounts, onChange: () => setPreview(null) });
  // An added row drops the preview too: the dialog shows only what it would store.
  const [rowCount, setRowCount] = useState(rows.rows.length);
  if (rowCount !== rows.rows.length) {
    setRowCount(rows.rows.length);
    setPreview(null);
  }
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
    const w = typedKg(sourceKg);
    if (w > 0) {
      const weights = expected(t, w);
      if (weights) rows.replace(t.cuts.map((c, i) => ({ itemId: c.itemId, amount: String(weights[i]) })));
    } else {
      rows.replace(t.cuts.map((c) => ({ itemId: c.itemId, amount: "" })));
    }
  };

  const typeSourceKg = (text: string) => {
    setPreview(null);
    setSourceKg(text);
    const w = typedKg(text);
    if (!template || !(w > 0)) return;
    const weights = expected(template, w);
    if (!weights) return;
    rows.rows.forEach((r, i) => {
      const at = template.cuts.findIndex((c) => c.itemId === r.itemId);
      if (at >= 0) rows.update(i, { amount: String(weights[at]) });
    });
  };

  const w = typedKg(sourceKg);
  const ready = sourceItemId !== "" && w > 0 && rows.valid.length > 0 && !itemAmountRefused(rows.rows);

  const request = () => {
    const body: Record<string, unknown> = {
      templateId: template ? template.id : null,
      sourceItemId,
      sourceKg: w,
      cuts: rows.valid.map((r) => ({ itemId: r.itemId, kg: itemAmount(r) })),
    };
    if (!template) body.note = PROCESSING_NOTE;
    return body;
  };

  const ask = async () => {
    setPreview(await apiRequest<BreakdownPreview>("/ghassabi/breakdowns/preview", { method: "POST", body: request() }));
  };

  const store = async () => {
    const answer = await apiRequest<{ number: string | number }>("/ghassabi/breakdowns", { method: "POST", body: request() });
    await invalidateAfterWrite(qc, GHASSABI_BREAKDOWNS_KEY);
    return `تفکیک ${toPersianDigits(answer?.number ?? "")} ثبت شد`;
  };

  // One action: a preview first, then the store of what it showed.
  const act = async () => {
    if (preview) return store();
    await ask();
    return false;
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="تفکیک لاشه / آماده‌سازی"
      submitLabel={preview ? "ثبت تفکیک" : "پیش‌نمایش"}
      submitDisabled={!ready}
      onSubmit={act}
      successMessage={(notice) => notice as string}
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
          <NumberInput aria-label="وزن مبدأ (کیلو)" rule="lineQuantity" text={sourceKg} onTextChange={typeSourceKg} />
        </Field>
      </div>
      <div className="mt-3">
        <ItemAmountRows rows={rows} items={items} itemLabel="قطعه / محصول" amountLabel="وزن واقعی (کیلو)" addLabel="ردیف" />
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
    </FormDialog>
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
  const rows = useRowEditor<ItemAmountRow>({ empty: emptyItemAmountRow, isValid: itemAmountCounts });
  const valid = rows.valid;
  const total = sharesSum(valid.map((r) => itemAmount(r)));
  const ready = name.trim().length >= 2 && sourceItemId !== "" && valid.length > 0 && total <= 100 && !itemAmountRefused(rows.rows);

  const save = async () => {
    await apiRequest("/ghassabi/templates", {
      method: "POST",
      body: { name, sourceItemId, cuts: valid.map((r) => ({ itemId: r.itemId, sharePct: itemAmount(r) })) },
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
        <ItemAmountRows rows={rows} items={items} itemLabel="قطعه" amountLabel="سهم وزنی ٪" />
      </div>
      <p className={total > 100 ? "mt-3 text-sm text-red-700 dark:text-red-400" : "mt-3 text-sm"}>
        {`جمع سهم‌ها ${kgText(total)}٪، افت مورد انتظار ${kgText(Math.max(0, sharesSum([100, -total])))}٪`}
      </p>
    </FormDialog>
  );
}
