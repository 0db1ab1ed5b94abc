"use client";

import { useRef, useState, type ReactNode } from "react";
import { Trash2 } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Button,
  ScopeAction,
  Card,
  Field,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  QueryError,
  RecordView,
  Select,
  useBusyAction,
  useRowEditor,
  useToast,
  RefusalScope,
  useRefusalScope,
  type RowEditor,
} from "@/frame/ui";
import { groupedNumber, lineDecimal, readServiceRial, toPersianDigits, type RialAmount } from "@/framework/value";
import { useQuotedSale } from "@/shared/settlement";
import { PersonPicker, useItemsForSelect, type Person } from "@/shared/lookups";
import { emptyRow, pieceOf, pieceValid, type CutPiece, type PieceRow } from "./model";
import {
  choobSettingsQuery,
  planCutJob,
  quoteCutOrder,
  saveCutListSettings,
  type CutJobBody,
  type CutListSettings,
  type CutPlan,
  cutOrderSettlement,
} from "./queries";

const EDGE_CHOICES = [0, 1, 2, 3, 4];

export function CutListPage() {
  const { can } = useSession();
  return (
    <div className="space-y-4">
      <PageHeader title="لیست برش" description="چیدمان بهینه قطعات روی ورق، تعداد ورق، نوار لبه و اجرت" />
      <div className="grid gap-4 lg:grid-cols-2">
        <CutJob />
        {can("settings.manage") && <SettingsCard />}
      </div>
    </div>
  );
}

function CutJob() {
  const { can } = useSession();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [person, setPerson] = useState<Person | null>(null);
  const [sheetItemId, setSheetItemId] = useState("");
  const [edgeItemId, setEdgeItemId] = useState("");

  // Rows drop the plan through the row editor: an added empty row keeps it.
  const dropPlan = useRef<() => void>(() => {});
  const rows = useRowEditor<PieceRow>({ empty: emptyRow, isValid: pieceValid, onChange: () => dropPlan.current() });

  const job = (): CutJobBody => ({
    personId: person?.id ?? null,
    sheetItemId,
    edgeItemId: edgeItemId === "" ? null : edgeItemId,
    pieces: rows.valid.map((r) => pieceOf(r) as CutPiece),
  });

  const sale = useQuotedSale<CutPlan>({
    inputs: { sheetItemId, edgeItemId },
    quote: () => planCutJob(job()),
    amount: (plan) => plan.total,
    allowCredit: true,
    sale: () => cutOrderSettlement(job()),
    title: "فروش لیست برش",
    success: orderNotice,
    closeOnFailure: true,
    // The plan is what the shop cuts by: it stays on screen after its sale.
    keepAfterSale: true,
  });

  dropPlan.current = sale.drop;
  const unreadable = rows.rows.some((r) => pieceOf(r) === null);
  const ready = person !== null && sheetItemId !== "" && rows.valid.length > 0 && !unreadable;
  const plan = sale.quote;
  // The plan's order and sale send the pieces: a piece's box that refuses holds them back.
  const piecesRefusals = useRefusalScope();

  const quoteOrder = () =>
    run("quote", async () => {
      const answer = await quoteCutOrder(job());
      toast(orderNotice(answer), "success");
    });

  return (
    <>
      <RefusalScope scope={piecesRefusals}>
        <Card title="قطعات">
          <div className="space-y-3">
            <Field label="مشتری">
              <PersonPicker label="مشتری" value={person} onChange={setPerson} />
            </Field>
            <SheetItems sheetItemId={sheetItemId} edgeItemId={edgeItemId} onSheet={setSheetItemId} onEdge={setEdgeItemId} />
            <PieceRows rows={rows} />
            <div className="flex flex-wrap gap-2">
              <Button variant="secondary" size="sm" onClick={rows.add}>
                قطعه
              </Button>
              <ScopeAction disabled={!ready} loading={sale.quoting} onClick={() => void sale.ask()}>
                محاسبه
              </ScopeAction>
            </div>
          </div>
        </Card>
      </RefusalScope>

      {plan && (
        <PlanCard
          plan={plan}
          actions={
            can("sales.invoice.create") && (
              <div className="mt-3 flex flex-wrap gap-2">
                <ScopeAction notice={false} variant="secondary" loading={busy === "quote"} sends={piecesRefusals} onClick={() => void quoteOrder()}>
                  پیش‌فاکتور
                </ScopeAction>
                <ScopeAction sends={piecesRefusals} onClick={sale.settle}>فاکتور فروش</ScopeAction>
              </div>
            )
          }
        />
      )}
      {sale.dialog}
    </>
  );
}

/** The sheet and the edge band of the job, chosen from the items. */
function SheetItems({
  sheetItemId,
  edgeItemId,
  onSheet,
  onEdge,
}: {
  sheetItemId: string;
  edgeItemId: string;
  onSheet: (id: string) => void;
  onEdge: (id: string) => void;
}) {
  const items = useItemsForSelect();
  // A failed list stands in for the selects, which would offer nothing.
  if (items.isError) return <QueryError query={items} />;
  return (
    <div className="grid gap-3 md:grid-cols-2">
      <Field label="ورق">
        <Select value={sheetItemId} onChange={(e) => onSheet(e.target.value)}>
          <option value="">انتخاب…</option>
          {(items.data ?? []).map((i) => (
            <option key={i.id} value={i.id}>
              {i.name}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="نوار لبه">
        <Select value={edgeItemId} onChange={(e) => onEdge(e.target.value)}>
          <option value="">بدون</option>
          {(items.data ?? []).map((i) => (
            <option key={i.id} value={i.id}>
              {i.name}
            </option>
          ))}
        </Select>
      </Field>
    </div>
  );
}

/** The pieces as typed, one row each: length, width, count and edges. */
function PieceRows({ rows }: { rows: RowEditor<PieceRow> }) {
  return (
    <>
      {rows.rows.map((row, i) => {
        const n = toPersianDigits(i + 1);
        return (
          <div key={rows.keys[i]} className="flex flex-wrap items-start gap-2" data-testid={`piece-${i + 1}`}>
            <Field label="طول" className="w-24">
              <NumberInput aria-label={`طول قطعه ${n}`} rule="lineMeasure" text={row.w} onTextChange={(w) => rows.update(i, { w })} />
            </Field>
            <Field label="عرض" className="w-24">
              <NumberInput aria-label={`عرض قطعه ${n}`} rule="lineMeasure" text={row.h} onTextChange={(h) => rows.update(i, { h })} />
            </Field>
            <Field label="تعداد" className="w-20">
              <NumberInput
                aria-label={`تعداد قطعه ${n}`}
                rule="lineCount"
                text={row.count}
                onTextChange={(count) => rows.update(i, { count })}
              />
            </Field>
            <Field label="لبه‌ها" className="w-20">
              <Select aria-label={`لبه‌های قطعه ${n}`} value={row.edges} onChange={(e) => rows.update(i, { edges: e.target.value })}>
                {EDGE_CHOICES.map((e) => (
                  <option key={e} value={String(e)}>
                    {toPersianDigits(e)}
                  </option>
                ))}
              </Select>
            </Field>
            <Button variant="ghost" className="mt-6" aria-label={`حذف قطعه ${n}`} disabled={!rows.canRemove} onClick={() => rows.remove(i)}>
              <Trash2 className="size-4" aria-hidden />
            </Button>
          </div>
        );
      })}
    </>
  );
}

/** The plan: its sheets drawn with their pieces, the waste, the edge band and the total. */
function PlanCard({ plan, actions }: { plan: CutPlan; actions: ReactNode }) {
  return (
    <Card
      className="lg:col-span-2"
      title={`${toPersianDigits(plan.sheets.length)} ورق، پرت ${groupedNumber(plan.wastePct, 2)}٪، نوار لبه ${groupedNumber(plan.edgeMeters, 2)} متر`}
      actions={
        <span className="font-bold" data-testid="plan-total">
          <Money value={plan.total} />
        </span>
      }
    >
      <div className="grid gap-3 md:grid-cols-2">
        {plan.sheets.map((sheet, i) => (
          <SheetDrawing key={i} index={i + 1} sheet={sheet} width={plan.sheetW} height={plan.sheetH} />
        ))}
      </div>
      {actions}
    </Card>
  );
}

function orderNotice(answer: unknown): string {
  const a = (answer ?? {}) as { type?: string; number?: unknown };
  const number = toPersianDigits(a.number ?? "");
  return a.type === "quote" ? `پیش‌فاکتور ${number} صادر شد` : `فاکتور ${number} صادر شد`;
}

function SheetDrawing({
  index,
  sheet,
  width,
  height,
}: {
  index: number;
  sheet: CutPlan["sheets"][number];
  width: number;
  height: number;
}) {
  const label = `ورق ${toPersianDigits(index)}`;
  return (
    <figure className="space-y-1">
      <figcaption className="text-sm">{label}</figcaption>
      <svg role="img" aria-label={label} viewBox={`0 0 ${width} ${height}`} className="w-full rounded border border-gray-200 dark:border-gray-700">
        {sheet.pieces.map((p, j) => (
          <g key={j}>
            <rect x={p.x} y={p.y} width={p.w} height={p.h} fill="#d97706" fillOpacity={0.35} stroke="#92400e" strokeWidth={0.8} />
            <text
              x={p.x + p.w / 2}
              y={p.y + p.h / 2}
              fontSize={10}
              fill="#78350f"
              textAnchor="middle"
              dominantBaseline="middle"
            >
              {`${toPersianDigits(p.w)}×${toPersianDigits(p.h)}`}
            </text>
          </g>
        ))}
      </svg>
    </figure>
  );
}

interface SettingsForm {
  sheetW: string;
  sheetH: string;
  kerf: string;
  cutFeePerSheet: RialAmount | null;
  edgeLaborPerM: RialAmount | null;
}

function SettingsCard() {
  const settings = useQuery(choobSettingsQuery());
  return <RecordView query={settings}>{(data) => <SettingsEditor settings={data} />}</RecordView>;
}

function SettingsEditor({ settings }: { settings: CutListSettings }) {
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [edited, setEdited] = useState(false);
  const [form, setForm] = useState<SettingsForm>(() => ({
    sheetW: String(settings.sheetW ?? ""),
    sheetH: String(settings.sheetH ?? ""),
    kerf: String(settings.kerf ?? ""),
    cutFeePerSheet: readServiceRial(settings.cutFeePerSheet),
    edgeLaborPerM: readServiceRial(settings.edgeLaborPerM),
  }));
  const set = (patch: Partial<SettingsForm>) => {
    setForm((f) => ({ ...f, ...patch }));
    setEdited(true);
  };
  const sheetW = lineDecimal(form.sheetW);
  const sheetH = lineDecimal(form.sheetH);
  const kerf = lineDecimal(form.kerf);
  const readable = sheetW !== null && sheetH !== null && kerf !== null;

  const save = () =>
    run("save", async () => {
      if (!readable) return;
      await saveCutListSettings(qc, {
        sheetW,
        sheetH,
        kerf,
        cutFeePerSheet: (form.cutFeePerSheet ?? 0n).toString(),
        edgeLaborPerM: (form.edgeLaborPerM ?? 0n).toString(),
      });
      toast("تنظیمات ذخیره شد", "success");
      setEdited(false);
    });

  return (
    <Card title="تنظیمات ورق و اجرت">
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="طول ورق">
          <NumberInput rule="lineMeasure" text={form.sheetW} onTextChange={(sheetW) => set({ sheetW })} />
        </Field>
        <Field label="عرض ورق">
          <NumberInput rule="lineMeasure" text={form.sheetH} onTextChange={(sheetH) => set({ sheetH })} />
        </Field>
        <Field label="ضخامت تیغ (سانتی‌متر)">
          <NumberInput rule="lineMeasure" text={form.kerf} onTextChange={(kerf) => set({ kerf })} />
        </Field>
        <Field label="اجرت برش هر ورق">
          <MoneyInput value={form.cutFeePerSheet} onValueChange={(cutFeePerSheet) => set({ cutFeePerSheet })} />
        </Field>
        <Field label="اجرت لبه هر متر">
          <MoneyInput value={form.edgeLaborPerM} onValueChange={(edgeLaborPerM) => set({ edgeLaborPerM })} />
        </Field>
      </div>
      <ScopeAction className="mt-3" disabled={!edited || !readable} loading={busy === "save"} onClick={() => void save()}>
        ذخیره
      </ScopeAction>
    </Card>
  );
}
