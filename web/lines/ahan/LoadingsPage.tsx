"use client";

import { Fragment, useState, type ReactNode } from "react";
import { Trash2 } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, errorText, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Code,
  Button,
  Card,
  Dialog,
  ErrorState,
  Field,
  FormDialog,
  Input,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  OPEN_STATUSES,
  PageHeader,
  QueryError,
  Select,
  StatusBadge,
  StatusFilter,
  Table,
  Td,
  Th,
  useBusyAction,
  useRowEditor,
  useToast,
  type BadgeTone,
  ConfirmDialog,
} from "@/frame/ui";
import { PARTS_SEPARATOR, formatJalali, joinParts, readTypedNumber, toLatinDigits, toPersianDigits } from "@/framework/value";
import { ScaleWeightField, normalizeWeightText } from "@/devices-pos/platform";
import { SettleAndPost } from "@/shared/settlement";
import { PersonPicker, type Person } from "@/shared/lookups";
import { loadingEstimate, weightText } from "./model";
import { AHAN_BOARD_KEY, AHAN_LOADINGS_KEY, SteelLine, rials } from "./shared";
import { ahanBoardQuery, loadingsQuery } from "./queries";

export type LoadingPricing = "weighed" | "theoretical";
export type LoadingStatus = "open" | "weighed-empty" | "loaded" | "invoiced" | "cancelled";
export type WeighStage = "tare" | "gross";

export interface SteelLoading {
  id: string;
  number: number;
  createdAt: string;
  person: { displayName: string };
  driver: string;
  plate: string;
  destination: string;
  lines: Array<{ id: string; name: string; pieces: number | string; actualKg: string | null }>;
  cuts: number;
  theoreticalKg: string;
  pricing: LoadingPricing;
  tareKg: string | null;
  grossKg: string | null;
  netKg: string | null;
  diffPercent: number | null;
  status: LoadingStatus;
  invoiceNumber: number | null;
}

export const LOADING_PRICING: Readonly<Record<LoadingPricing, { label: string; list: string }>> = {
  weighed: { label: "باسکولی (وزن واقعی)", list: "فروش باسکولی" },
  theoretical: { label: "شاخه‌ای (وزن تئوری)", list: "فروش تئوری" },
};

export const LOADING_STATUS: Readonly<Record<LoadingStatus, { label: string; tone: BadgeTone }>> = {
  open: { label: "در انتظار ورود", tone: "neutral" },
  "weighed-empty": { label: "در حال بارگیری", tone: "amber" },
  loaded: { label: "توزین شد", tone: "blue" },
  invoiced: { label: "فاکتور شد", tone: "green" },
  cancelled: { label: "لغو", tone: "red" },
};

const FILTER = { invoiced: { label: "فاکتورشده" }, cancelled: { label: "لغوشده" } };

export type LoadingAction = "tare" | "gross" | "invoice" | "cancel";

/** The row actions a note offers, by its pricing and status. */
/** Parts joined as `joinParts` joins text, where a part may be markup (a plate through the code piece); empty parts are dropped. */
function JoinedParts({ parts }: { parts: ReactNode[] }) {
  const kept = parts.filter((p) => !(typeof p === "string" && p.trim() === "") && p !== null && p !== undefined && p !== false);
  return (
    <>
      {kept.map((p, i) => (
        <Fragment key={i}>
          {i > 0 && PARTS_SEPARATOR}
          {p}
        </Fragment>
      ))}
    </>
  );
}

export function loadingActions(pricing: LoadingPricing, status: LoadingStatus): LoadingAction[] {
  if (status === "invoiced" || status === "cancelled") return [];
  if (pricing === "theoretical") return ["invoice", "cancel"];
  if (status === "open") return ["tare", "cancel"];
  if (status === "weighed-empty") return ["gross", "cancel"];
  return ["gross", "invoice", "cancel"];
}

/**
 * A typed weight or count as it is sent: digits folded (Persian and
 * Arabic-Indic), then the weighbridge's rule (`normalizeWeightText`), blanks
 * inside dropped as the box's reader drops them.
 */
export function typedWeight(text: string): string {
  return normalizeWeightText(toLatinDigits(text)).replace(/\s+/g, "");
}

/** The number of a typed weight or count, read by the weighbridge boxes' rule; NaN when it is none. */
function weightValue(text: string): number {
  const read = readTypedNumber(text, "scaleWeight");
  return read.ok && read.value !== null ? Number(read.text) : Number.NaN;
}

const WRITE_KEYS = [[AHAN_LOADINGS_KEY], AHAN_BOARD_KEY];

const muted = "text-xs text-gray-600 dark:text-gray-400";

export function LoadingsPage() {
  return (
    <SteelLine>
      <Loadings />
    </SteelLine>
  );
}

function Loadings() {
  const { can } = useSession();
  const qc = useQueryClient();
  const toast = useToast();
  const { busy, run } = useBusyAction();
  const [status, setStatus] = useState<string>(OPEN_STATUSES);
  const [creating, setCreating] = useState(false);
  const [weighing, setWeighing] = useState<{ loading: SteelLoading; stage: WeighStage } | null>(null);
  const [cancelling, setCancelling] = useState<SteelLoading | null>(null);
  const [invoice, setInvoice] = useState<{ loading: SteelLoading; total: bigint; open: boolean } | null>(null);
  const [previewError, setPreviewError] = useState<string | null>(null);
  const list = useQuery(loadingsQuery(status));
  const acting = can("sales.invoice.create");

  const startInvoice = (loading: SteelLoading) =>
    run("invoice-" + loading.id, async () => {
      let total: bigint | null;
      try {
        const preview = await apiRequest<{ total: string }>(`/ahan/loadings/${loading.id}/preview`);
        total = rials(preview.total);
      } catch (error) {
        setPreviewError(errorText(error));
        return;
      }
      setInvoice({ loading, total: total ?? 0n, open: true });
    });

  const cancel = async () => {
    if (!cancelling) return false;
    await apiRequest(`/ahan/loadings/${cancelling.id}/cancel`, { method: "POST" });
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
  };

  return (
    <div className="space-y-4">
      <PageHeader
        title="حواله بارگیری و باسکول"
        description="ثبت حواله به شاخه، توزین خالی و پر کامیون و صدور فاکتور به وزن باسکول"
        actions={acting && <Button onClick={() => setCreating(true)}>حواله جدید</Button>}
      />
      <Card
        title="حواله‌ها"
        actions={<StatusFilter label="وضعیت حواله" map={FILTER} value={status} onChange={setStatus} openLabel="باز" />}
      >
        <ListView
          query={list}
          items={list.data}
          empty={{
            title: "حواله‌ای نیست",
            description: "برای هر بار کامیون یک حواله بزنید؛ وزن خالی و پر در باسکول ثبت و فاکتور به وزن واقعی صادر می‌شود.",
          }}
        >
          {(rows) => (
            <Table>
              <thead>
                <tr>
                  <Th>حواله</Th>
                  <Th>مشتری و کامیون</Th>
                  <Th>اقلام</Th>
                  <Th>وزن تئوری</Th>
                  <Th>باسکول</Th>
                  <Th>وضعیت</Th>
                  <Th />
                </tr>
              </thead>
              <tbody>
                {rows.map((l) => (
                  <tr key={l.id} data-testid={`loading-${l.number}`}>
                    <Td>
                      <div>{toPersianDigits(l.number)}</div>
                      <div className={muted}>{formatJalali(new Date(l.createdAt), "MM/dd HH:mm")}</div>
                    </Td>
                    <Td>
                      <div>{l.person.displayName}</div>
                      <div className={muted}>
                        {l.driver || l.plate || l.destination ? (
                          <JoinedParts parts={[l.driver, l.plate ? <Code>{l.plate}</Code> : "", l.destination]} />
                        ) : (
                          "—"
                        )}
                      </div>
                    </Td>
                    <Td>
                      {l.lines.map((line) => (
                        <div key={line.id}>
                          {`${line.name} × ${toPersianDigits(line.pieces)}`}
                          {line.actualKg !== null && line.actualKg !== undefined && ` (${weightText(line.actualKg)} کیلو)`}
                        </div>
                      ))}
                      {l.cuts > 0 && <div className={muted}>{`${toPersianDigits(l.cuts)} برش`}</div>}
                    </Td>
                    <Td>
                      <div>{weightText(l.theoreticalKg)}</div>
                      <div className={muted}>{LOADING_PRICING[l.pricing]?.list ?? l.pricing}</div>
                    </Td>
                    <Td>
                      <div>{l.tareKg ? `خالی ${weightText(l.tareKg)}` : "—"}</div>
                      {l.grossKg && <div>{`پر ${weightText(l.grossKg)}`}</div>}
                      {l.netKg && <NetCell loading={l} />}
                    </Td>
                    <Td>
                      <StatusBadge map={LOADING_STATUS} value={l.status} />
                      {l.invoiceNumber !== null && l.invoiceNumber !== undefined && (
                        <div className={muted}>{`فاکتور ${toPersianDigits(l.invoiceNumber)}`}</div>
                      )}
                    </Td>
                    <Td>
                      {acting && (
                        <div className="flex flex-wrap gap-1">
                          {loadingActions(l.pricing, l.status).map((action) => (
                            <RowAction
                              key={action}
                              action={action}
                              loading={l}
                              busy={busy}
                              onWeigh={(stage) => setWeighing({ loading: l, stage })}
                              onInvoice={() => void startInvoice(l)}
                              onCancel={() => setCancelling(l)}
                            />
                          ))}
                        </div>
                      )}
                    </Td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </ListView>
      </Card>

      {creating && <NewLoadingDialog onClose={() => setCreating(false)} />}
      {weighing && <WeighDialog loading={weighing.loading} stage={weighing.stage} onClose={() => setWeighing(null)} />}

      <ConfirmDialog
        open={cancelling !== null}
        onClose={() => setCancelling(null)}
        title="لغو حواله"
        confirmLabel="لغو حواله"
        cancelLabel="خیر"
        onConfirm={cancel}
        successMessage="حواله لغو شد"
      >
        <p>این حواله لغو می‌شود و قابل توزین یا فاکتور نیست.</p>
      </ConfirmDialog>

      <Dialog open={previewError !== null} onClose={() => setPreviewError(null)} title="صدور فاکتور">
        <ErrorState message={previewError ?? ""} />
      </Dialog>

      {invoice && (
        <SettleAndPost
          open={invoice.open}
          onClose={() => setInvoice((i) => (i ? { ...i, open: false } : i))}
          total={invoice.total}
          allowCredit
          title={`فاکتور حواله ${toPersianDigits(invoice.loading.number)} — ${invoice.loading.person.displayName}`}
          path={`/ahan/loadings/${invoice.loading.id}/invoice`}
          member="payments"
          success={(answer) => `فاکتور ${toPersianDigits((answer as { invoice?: { number?: unknown } }).invoice?.number ?? "")} صادر شد`}
          invalidate={WRITE_KEYS}
          onDone={() => setInvoice(null)}
        />
      )}
    </div>
  );
}

function NetCell({ loading }: { loading: SteelLoading }) {
  const diff = loading.diffPercent;
  const far = diff !== null && diff !== undefined && Math.abs(diff) > 2;
  return (
    <div className={far ? "text-xs text-red-700 dark:text-red-400" : muted}>
      {`خالص ${weightText(loading.netKg)}`}
      {diff !== null && diff !== undefined && ` (${toPersianDigits(diff)}٪)`}
    </div>
  );
}

const ACTION_LABELS: Readonly<Record<LoadingAction, string>> = {
  tare: "وزن خالی",
  gross: "وزن پر",
  invoice: "صدور فاکتور",
  cancel: "لغو",
};

function RowAction({
  action,
  loading,
  busy,
  onWeigh,
  onInvoice,
  onCancel,
}: {
  action: LoadingAction;
  loading: SteelLoading;
  busy: string | null;
  onWeigh: (stage: WeighStage) => void;
  onInvoice: () => void;
  onCancel: () => void;
}) {
  const label = ACTION_LABELS[action];
  const name = `${label} حواله ${toPersianDigits(loading.number)}`;
  if (action === "tare" || action === "gross") {
    return (
      <Button size="sm" variant="secondary" aria-label={name} onClick={() => onWeigh(action)}>
        {label}
      </Button>
    );
  }
  if (action === "invoice") {
    return (
      <Button size="sm" aria-label={name} loading={busy === "invoice-" + loading.id} onClick={onInvoice}>
        {label}
      </Button>
    );
  }
  return (
    <Button size="sm" variant="ghost" aria-label={name} onClick={onCancel}>
      {label}
    </Button>
  );
}

function WeighDialog({ loading, stage, onClose }: { loading: SteelLoading; stage: WeighStage; onClose: () => void }) {
  const qc = useQueryClient();
  const [text, setText] = useState("");
  const kg = weightValue(text);
  const ready = Number.isFinite(kg) && kg > 0;
  const tare = loading.tareKg === null || loading.tareKg === undefined ? null : Number(loading.tareKg);
  const net = stage === "gross" && tare !== null && Number.isFinite(kg) && kg > tare ? Math.round((kg - tare) * 1000) / 1000 : null;

  const save = async () => {
    if (!ready) return false;
    const answer = await apiRequest<{ netKg?: string | null } | null>(`/ahan/loadings/${loading.id}/weigh`, {
      method: "POST",
      body: { stage, kg: typedWeight(text) },
    });
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
    return stage === "tare" ? "وزن خالی ثبت شد" : `وزن خالص ${weightText(answer?.netKg ?? "0")} کیلو`;
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`${stage === "tare" ? "وزن خالی" : "وزن پر"} — حواله ${toPersianDigits(loading.number)}`}
      submitLabel="ثبت وزن"
      submitDisabled={!ready}
      onSubmit={save}
      successMessage={(notice) => notice as string}
    >
      <p className="mb-3 text-sm" data-testid="weigh-head">
        <JoinedParts
          parts={[
            loading.person.displayName,
            loading.plate ? <Code>{loading.plate}</Code> : "بدون پلاک",
            `وزن تئوری بار ${weightText(loading.theoreticalKg)} کیلو`,
            ...(stage === "gross" && loading.tareKg ? [`وزن خالی ${weightText(loading.tareKg)}`] : []),
          ]}
        />
      </p>
      <ScaleWeightField value={text} onChange={setText} />
      {net !== null && <p className="mt-2 text-sm font-medium">{`خالص ${weightText(net)} کیلو`}</p>}
    </FormDialog>
  );
}

interface NoteRow {
  itemId: string;
  pieces: string;
}

const emptyRow = (): NoteRow => ({ itemId: "", pieces: "" });
const rowValid = (r: NoteRow) => r.itemId !== "" && weightValue(r.pieces) > 0;

function NewLoadingDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const board = useQuery(ahanBoardQuery());
  const rows = useRowEditor<NoteRow>({ empty: emptyRow, isValid: rowValid });
  const [person, setPerson] = useState<Person | null>(null);
  const [pricing, setPricing] = useState<LoadingPricing>("weighed");
  const [driver, setDriver] = useState("");
  const [plate, setPlate] = useState("");
  const [phone, setPhone] = useState("");
  const [destination, setDestination] = useState("");
  const [cutsText, setCutsText] = useState("");
  const [freight, setFreight] = useState<bigint | null>(null);

  const cuts = readTypedNumber(typedWeight(cutsText));
  const cutsError = cuts.ok ? null : "عدد نامعتبر: " + cutsText;
  const badPieces = rows.rows.some((r) => r.pieces.trim() !== "" && !Number.isFinite(weightValue(r.pieces)));
  const ready = person !== null && rows.valid.length > 0 && cutsError === null && !badPieces;

  const sections = board.data ?? [];
  const byId = new Map(sections.map((s) => [s.itemId, s]));
  const estimate =
    rows.valid.length > 0
      ? loadingEstimate(
          rows.valid.flatMap((r) => {
            const s = byId.get(r.itemId);
            return s ? [{ pieces: weightValue(r.pieces), pieceKg: s.pieceKg, pricePerPiece: s.pricePerPiece }] : [];
          }),
        )
      : null;

  const save = async () => {
    if (!person || !cuts.ok) return false;
    await apiRequest("/ahan/loadings", {
      method: "POST",
      body: {
        personId: person.id,
        lines: rows.valid.map((r) => ({ itemId: r.itemId, pieces: typedWeight(r.pieces) })),
        pricing,
        driver,
        plate,
        phone,
        destination,
        cuts: cuts.value === null ? 0 : Number(cuts.value),
        freight: freight === null ? null : freight.toString(),
      },
    });
    await invalidateAfterWrite(qc, ...WRITE_KEYS);
  };

  return (
    <FormDialog open wide onClose={onClose} title="حواله بارگیری جدید" submitLabel="ثبت حواله" submitDisabled={!ready} onSubmit={save} successMessage="حواله ثبت شد">
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="مشتری">
          <PersonPicker label="مشتری" placeholder="جستجوی مشتری…" value={person} onChange={setPerson} />
        </Field>
        <Field label="نوع فروش">
          <Select value={pricing} onChange={(e) => setPricing(e.target.value as LoadingPricing)}>
            {(Object.keys(LOADING_PRICING) as LoadingPricing[]).map((p) => (
              <option key={p} value={p}>
                {LOADING_PRICING[p].label}
              </option>
            ))}
          </Select>
        </Field>
      </div>
      <div className="mt-3 space-y-2">
        <QueryError query={board} />
        {rows.rows.map((row, i) => {
          return (
            <div key={rows.keys[i]} className="flex flex-wrap items-end gap-2">
              <Field label="مقطع" className="min-w-56 flex-1">
                <Select aria-label={`مقطع ردیف ${toPersianDigits(i + 1)}`} value={row.itemId} onChange={(e) => rows.update(i, { itemId: e.target.value })}>
                  <option value="">انتخاب مقطع…</option>
                  {sections.map((s) => (
                    <option key={s.itemId} value={s.itemId}>
                      {`${s.name} — ${toPersianDigits(s.stockPieces)} ${s.pieceUnit} موجود`}
                    </option>
                  ))}
                </Select>
              </Field>
              <Field label="تعداد شاخه/برگ">
                <NumberInput
                  aria-label={`تعداد ردیف ${toPersianDigits(i + 1)}`}
                  rule="scaleWeight"
                  text={row.pieces}
                  onTextChange={(pieces) => rows.update(i, { pieces })}
                />
              </Field>
              <Button
                variant="ghost"
                aria-label={`حذف ردیف ${toPersianDigits(i + 1)}`}
                disabled={!rows.canRemove}
                onClick={() => rows.remove(i)}
              >
                <Trash2 className="size-4" aria-hidden />
              </Button>
            </div>
          );
        })}
        <Button variant="secondary" size="sm" onClick={rows.add}>
          ردیف
        </Button>
      </div>
      <div className="mt-3 grid gap-3 md:grid-cols-3">
        <Field label="راننده">
          <Input value={driver} onChange={(e) => setDriver(e.target.value)} />
        </Field>
        <Field label="پلاک">
          <Input value={plate} onChange={(e) => setPlate(e.target.value)} />
        </Field>
        <Field label="موبایل راننده">
          <Input dir="ltr" inputMode="tel" value={phone} onChange={(e) => setPhone(e.target.value)} />
        </Field>
        <Field label="مقصد">
          <Input value={destination} onChange={(e) => setDestination(e.target.value)} />
        </Field>
        <Field label="تعداد برش" error={cutsError ?? undefined}>
          <Input dir="ltr" inputMode="numeric" value={cutsText} onChange={(e) => setCutsText(e.target.value)} />
        </Field>
        <Field label="کرایه حمل">
          <MoneyInput value={freight} onValueChange={setFreight} />
        </Field>
      </div>
      {estimate && (
        <p className="mt-3 rounded-lg bg-gray-50 p-3 text-sm dark:bg-gray-800" data-testid="loading-estimate">
          {`وزن تئوری ${weightText(estimate.kg)} کیلو (${toPersianDigits(estimate.tons)} تن)، مبلغ تقریبی کالا `}
          <Money value={estimate.amount} />
        </p>
      )}
    </FormDialog>
  );
}
