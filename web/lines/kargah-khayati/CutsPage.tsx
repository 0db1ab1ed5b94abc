"use client";

import { useState } from "react";
import { Plus } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, errorText, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  EmptyState,
  ErrorState,
  Field,
  FormDialog,
  ListView,
  LoadingState,
  MoneyInput,
  NumberInput,
  PageHeader,
  Table,
  Td,
  Th,
  useToast,
} from "@/frame/ui";
import { useMatrix } from "@/archetypes/matrix";
import { ItemPicker, PersonPicker, type Item, type Person } from "@/shared/lookups";
import {
  divRound,
  formatJalali,
  formatMoney,
  joinParts,
  readTypedNumber,
  toPersianDecimal,
  toPersianDigits,
} from "@/framework/value";
import { rialsOrZero } from "@/archetypes/shared/lineKit";
import { garmentCutsQuery, garmentWsQuery } from "./queries";

export interface CutSize {
  id: string;
  label: string;
  planned: number;
  sent: number;
  good: number;
  damaged: number;
}

export interface SewingDispatch {
  id: string;
  workshop: string;
  fee: string;
  sent: number;
  good: number;
  damaged: number;
  status: string;
  sizes: Array<{ id: string; label: string; sent: number; good: number; damaged: number }>;
}

/** A row of the workshop's cut list. */
export interface GarmentCut {
  id: string;
  number: number | string;
  model: string;
  status: string;
  createdAt: string;
  fabric: string;
  fabricM: number | string;
  layers: number;
  markerM: number | string;
  sizes: CutSize[];
  wip: string;
  fees: string;
  value: string;
  unitCost: string | null;
  dispatches: SewingDispatch[];
}

export interface WorkshopBalance {
  id: string;
  name: string;
  pieces: number;
}

export const GARMENT_CUTS_KEY = ["garment-cuts"] as const;
export const GARMENT_WS_KEY = ["garment-ws"] as const;
const WRITES = [GARMENT_CUTS_KEY, GARMENT_WS_KEY];


const muted = "text-xs text-gray-500 dark:text-gray-400";
const num = (n: number | string | null | undefined) => toPersianDecimal(n ?? 0);
const dash = (n: number) => (n ? toPersianDigits(n) : "—");

/** A typed count: 0 when empty, null when it does not read. */
function countOf(text: string): number | null {
  const read = readTypedNumber(text, "count");
  if (!read.ok) return null;
  return read.value === null ? 0 : Number(read.text);
}

/** Typed counts by id, empty as 0; null when one does not read. */
function countMap(texts: Record<string, string>, ids: readonly string[]): Record<string, number> | null {
  const out: Record<string, number> = {};
  for (const id of ids) {
    const n = countOf(texts[id] ?? "");
    if (n === null) return null;
    out[id] = n;
  }
  return out;
}

export interface CutPreview {
  pieces: bigint;
  /** Fabric in hundredths of a metre. */
  centimetres: bigint;
}

/**
 * The pieces and fabric of a new cut: pieces = sum of the ratios × layers;
 * fabric = layers × marker × (1 + waste ÷ 100), half up to the hundredth.
 * Marker in thousandths of a metre, waste in hundredths of a percent.
 */
export function cutPreview(ratios: readonly bigint[], layers: bigint, marker: bigint, waste: bigint): CutPreview {
  const perLayer = ratios.reduce((a, b) => a + b, 0n);
  return {
    pieces: perLayer * layers,
    centimetres: divRound(layers * marker * (10000n + waste), 100000n, "half-up"),
  };
}

/** Hundredths of a metre as Persian text, without trailing zeros. */
export function metresText(hundredths: bigint): string {
  const whole = hundredths / 100n;
  const frac = (hundredths % 100n).toString().padStart(2, "0").replace(/0+$/, "");
  return toPersianDecimal(frac ? `${whole}.${frac}` : `${whole}`);
}

const variantLabel = (attrs: Record<string, string>) => Object.values(attrs ?? {}).join(" / ");

export function CutsPage() {
  const { can } = useSession();
  const acting = can("inventory.adjust");
  const cuts = useQuery(garmentCutsQuery());
  const workshops = useQuery(garmentWsQuery());
  const [creating, setCreating] = useState(false);
  const [dispatching, setDispatching] = useState<GarmentCut | null>(null);
  const [receiving, setReceiving] = useState<SewingDispatch | null>(null);

  return (
    <div className="space-y-4">
      <PageHeader
        title="برش و دوخت"
        description="برش با نسبت سایز، ارسال به کارگاه‌های دوخت، تحویل سایزبه‌سایز و بهای تمام‌شده"
        actions={
          acting && (
            <Button onClick={() => setCreating(true)}>
              <Plus className="size-4" aria-hidden /> برش جدید
            </Button>
          )
        }
      />
      {workshops.data && workshops.data.length > 0 && (
        <div className="flex flex-wrap gap-2" data-testid="workshop-badges">
          {workshops.data.map((w) => (
            <Badge key={w.id} tone={w.pieces > 0 ? "amber" : "neutral"}>
              {`${w.name}: ${toPersianDigits(w.pieces)} قطعه نزد کارگاه`}
            </Badge>
          ))}
        </div>
      )}
      {cuts.data?.length === 0 ? (
        <Card>
          <EmptyState title="برشی ثبت نشده" />
        </Card>
      ) : (
        <ListView query={cuts} items={cuts.data} empty={{ title: "برشی ثبت نشده" }}>
          {(rows) => (
            <div className="space-y-4">
              {rows.map((cut) => (
                <CutCard key={cut.id} cut={cut} acting={acting} onDispatch={() => setDispatching(cut)} onReceive={setReceiving} />
              ))}
            </div>
          )}
        </ListView>
      )}
      {creating && <NewCutDialog onClose={() => setCreating(false)} />}
      {dispatching && <DispatchDialog cut={dispatching} onClose={() => setDispatching(null)} />}
      {receiving && <ReceiptDialog dispatch={receiving} onClose={() => setReceiving(null)} />}
    </div>
  );
}

function CutCard({
  cut,
  acting,
  onDispatch,
  onReceive,
}: {
  cut: GarmentCut;
  acting: boolean;
  onDispatch: () => void;
  onReceive: (d: SewingDispatch) => void;
}) {
  const open = cut.status === "open";
  const number = toPersianDigits(cut.number);
  const canSend = open && cut.sizes.some((s) => s.planned > s.sent);
  const totals = [`در جریان ساخت ${money(cut.wip)}`, `کارمزد دوخت ${money(cut.fees)}`, `ارزش تحویلی ${money(cut.value)}`];
  if (cut.unitCost !== null && cut.unitCost !== undefined) totals.push(`بهای هر قطعه ${money(cut.unitCost)}`);
  return (
    <Card>
      <div className="space-y-3" data-testid={`cut-${cut.number}`}>
        <div className="flex flex-wrap items-center gap-2">
          <h3 className="font-semibold">{`برش ${number} — ${cut.model}`}</h3>
          <Badge tone={open ? "blue" : "green"}>{open ? "باز" : "بسته"}</Badge>
          {acting && canSend && (
            <Button size="sm" variant="outline" className="ms-auto" aria-label={`ارسال برش ${number}`} onClick={onDispatch}>
              ارسال به کارگاه
            </Button>
          )}
        </div>
        <p className={muted}>
          {joinParts([
            cut.createdAt ? formatJalali(new Date(cut.createdAt), "d MMMM") : "—",
            `${cut.fabric} ${num(cut.fabricM)} متر (${toPersianDigits(cut.layers)} لایه × ${num(cut.markerM)} متر)`,
          ])}
        </p>
        <Table>
          <thead>
            <tr>
              <Th>سایز</Th>
              <Th>برش</Th>
              <Th>ارسال</Th>
              <Th>سالم</Th>
              <Th>معیوب</Th>
            </tr>
          </thead>
          <tbody>
            {cut.sizes.map((s) => (
              <tr key={s.id}>
                <Td>{s.label}</Td>
                <Td>{dash(s.planned)}</Td>
                <Td>{dash(s.sent)}</Td>
                <Td>{dash(s.good)}</Td>
                <Td>{dash(s.damaged)}</Td>
              </tr>
            ))}
          </tbody>
        </Table>
        <p className="text-sm">{joinParts(totals)}</p>
        {cut.dispatches.map((d) => {
          const parts = [d.workshop, `کارمزد ${money(d.fee)}`, `ارسال ${toPersianDigits(d.sent)}`, `سالم ${toPersianDigits(d.good)}`];
          if (d.damaged > 0) parts.push(`معیوب ${toPersianDigits(d.damaged)}`);
          parts.push(`مانده ${toPersianDigits(d.sent - d.good - d.damaged)}`);
          return (
            <div key={d.id} className="flex flex-wrap items-center gap-2 text-sm">
              <span>{joinParts(parts)}</span>
              {acting && d.status === "open" && (
                <Button size="sm" variant="secondary" aria-label={`تحویل از ${d.workshop}`} onClick={() => onReceive(d)}>
                  تحویل
                </Button>
              )}
            </div>
          );
        })}
      </div>
    </Card>
  );
}

/** An amount inside a line of text: grouped, Persian digits. */
const money = (value: string | null | undefined) => formatMoney(rialsOrZero(value));

function NewCutDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [model, setModel] = useState<Item | null>(null);
  const [fabric, setFabric] = useState<Item | null>(null);
  const [layers, setLayers] = useState("");
  const [marker, setMarker] = useState("");
  const [waste, setWaste] = useState("3");
  const [ratios, setRatios] = useState<Record<string, string>>({});
  const matrix = useMatrix(model ? String(model.id) : null);
  const variants = matrix.data?.variants ?? [];

  const pickModel = (item: Item | null) => {
    if (String(item?.id ?? "") !== String(model?.id ?? "")) setRatios({});
    setModel(item);
  };

  const layersRead = readTypedNumber(layers, "count");
  const markerRead = readTypedNumber(marker, "quantity");
  const wasteRead = readTypedNumber(waste, "percent");
  const ratio = countMap(ratios, variants.map((v) => v.id));
  const readable = layersRead.ok && markerRead.ok && wasteRead.ok && ratio !== null;
  const preview = readable
    ? cutPreview(
        Object.values(ratio).map(BigInt),
        layersRead.value ?? 0n,
        markerRead.value ?? 0n,
        wasteRead.value ?? 0n,
      )
    : null;
  const ready =
    model !== null &&
    fabric !== null &&
    preview !== null &&
    (layersRead.ok && layersRead.value !== null && layersRead.value > 0n) &&
    (markerRead.ok && markerRead.value !== null && markerRead.value > 0n) &&
    preview.pieces > 0n;

  const submit = async () => {
    if (!ready || !layersRead.ok || !markerRead.ok || !wasteRead.ok) return false;
    const answer = await apiRequest<{ number: number }>("/kargah-khayati/cuts", {
      method: "POST",
      body: {
        modelItemId: model.id,
        fabricItemId: fabric.id,
        layers: Number(layersRead.text),
        markerM: Number(markerRead.text),
        wastePct: wasteRead.value === null ? 0 : Number(wasteRead.text),
        ratio,
      },
    });
    toast(`برش ${toPersianDigits(answer?.number ?? "")} ثبت و مواد از انبار کسر شد`, "success");
    await invalidateAfterWrite(qc, ...WRITES);
  };

  return (
    <FormDialog
      open
      wide
      onClose={onClose}
      title="سفارش برش"
      submitLabel="ثبت برش"
      submitDisabled={!ready}
      onSubmit={submit}
      successMessage={null}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="مدل">
          <ItemPicker label="مدل" placeholder="مدل…" value={model} onChange={pickModel} />
        </Field>
        <Field label="پارچه">
          <ItemPicker label="پارچه" placeholder="پارچه…" value={fabric} onChange={setFabric} />
        </Field>
        <Field label="تعداد لایه">
          <NumberInput aria-label="تعداد لایه" rule="count" text={layers} onTextChange={(t) => setLayers(t)} />
        </Field>
        <Field label="طول مارکر (متر)">
          <NumberInput aria-label="طول مارکر (متر)" rule="quantity" text={marker} onTextChange={(t) => setMarker(t)} />
        </Field>
        <Field label="درصد پرت">
          <NumberInput aria-label="درصد پرت" rule="percent" text={waste} onTextChange={(t) => setWaste(t)} />
        </Field>
      </div>
      {model && (
        <div className="mt-3 space-y-2">
          <h4 className="text-sm font-medium">نسبت سایز در هر لایه</h4>
          {matrix.isPending ? (
            <LoadingState />
          ) : matrix.isError ? (
            <ErrorState message={errorText(matrix.error)} onRetry={() => void matrix.refetch()} />
          ) : variants.length === 0 ? (
            <EmptyState title="این مدل ماتریس سایز ندارد؛ از صفحه «ماتریس» تعریف کنید." />
          ) : (
            <div className="grid gap-2 md:grid-cols-4">
              {variants.map((v) => {
                const label = variantLabel(v.attrs);
                return (
                  <Field key={v.id} label={label}>
                    <NumberInput
                      aria-label={`نسبت ${label}`}
                      rule="count"
                      text={ratios[v.id] ?? ""}
                      onTextChange={(t) => setRatios((r) => ({ ...r, [v.id]: t }))}
                    />
                  </Field>
                );
              })}
            </div>
          )}
        </div>
      )}
      {preview && (
        <p className="mt-3 rounded-lg bg-gray-50 p-3 text-sm font-medium dark:bg-gray-800" data-testid="cut-preview">
          {joinParts([`${toPersianDigits(preview.pieces)} قطعه`, `پارچه ${metresText(preview.centimetres)} متر`])}
        </p>
      )}
    </FormDialog>
  );
}

function DispatchDialog({ cut, onClose }: { cut: GarmentCut; onClose: () => void }) {
  const qc = useQueryClient();
  const [workshop, setWorkshop] = useState<Person | null>(null);
  const [fee, setFee] = useState<bigint | null>(null);
  const [counts, setCounts] = useState<Record<string, string>>(() =>
    Object.fromEntries(cut.sizes.map((s) => [s.id, String(Math.max(0, s.planned - s.sent))])),
  );
  const sizes = countMap(counts, cut.sizes.map((s) => s.id));
  const ready = workshop !== null && fee !== null && sizes !== null;
  const submit = async () => {
    if (!ready) return false;
    await apiRequest(`/kargah-khayati/cuts/${encodeURIComponent(cut.id)}/dispatches`, {
      method: "POST",
      body: { personId: workshop.id, fee: fee.toString(), sizes },
    });
    await invalidateAfterWrite(qc, ...WRITES);
  };
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`ارسال برش ${toPersianDigits(cut.number)} به کارگاه`}
      submitLabel="ثبت ارسال"
      submitDisabled={!ready}
      onSubmit={submit}
      successMessage="ارسال به کارگاه ثبت شد"
    >
      <div className="grid gap-3">
        <Field label="کارگاه دوخت">
          <PersonPicker label="کارگاه دوخت" role="supplier" value={workshop} onChange={setWorkshop} />
        </Field>
        <Field label="کارمزد هر قطعه">
          <MoneyInput value={fee} onValueChange={setFee} />
        </Field>
        <div className="grid gap-2 md:grid-cols-3">
          {cut.sizes.map((s) => {
            const label = `${s.label} (مانده ${toPersianDigits(Math.max(0, s.planned - s.sent))})`;
            return (
              <Field key={s.id} label={label}>
                <NumberInput
                  aria-label={label}
                  rule="count"
                  text={counts[s.id] ?? ""}
                  onTextChange={(t) => setCounts((c) => ({ ...c, [s.id]: t }))}
                />
              </Field>
            );
          })}
        </div>
      </div>
    </FormDialog>
  );
}

function ReceiptDialog({ dispatch, onClose }: { dispatch: SewingDispatch; onClose: () => void }) {
  const qc = useQueryClient();
  const openOf = (s: SewingDispatch["sizes"][number]) => Math.max(0, s.sent - s.good - s.damaged);
  const [good, setGood] = useState<Record<string, string>>(() =>
    Object.fromEntries(dispatch.sizes.map((s) => [s.id, String(openOf(s))])),
  );
  const [damaged, setDamaged] = useState<Record<string, string>>({});
  const ids = dispatch.sizes.map((s) => s.id);
  const goodMap = countMap(good, ids);
  const damagedMap = countMap(damaged, ids);
  const ready = goodMap !== null && damagedMap !== null;
  const submit = async () => {
    if (!ready) return false;
    await apiRequest(`/kargah-khayati/dispatches/${encodeURIComponent(dispatch.id)}/receipts`, {
      method: "POST",
      body: { good: goodMap, damaged: damagedMap },
    });
    await invalidateAfterWrite(qc, ...WRITES);
  };
  return (
    <FormDialog
      open
      onClose={onClose}
      title={`تحویل از ${dispatch.workshop}`}
      submitLabel="ثبت تحویل"
      submitDisabled={!ready}
      onSubmit={submit}
      successMessage="تحویل ثبت شد و لباس وارد انبار شد"
    >
      <Table>
        <thead>
          <tr>
            <Th>سایز</Th>
            <Th>مانده</Th>
            <Th>سالم</Th>
            <Th>معیوب</Th>
          </tr>
        </thead>
        <tbody>
          {dispatch.sizes.map((s) => (
            <tr key={s.id}>
              <Td>{s.label}</Td>
              <Td>{toPersianDigits(openOf(s))}</Td>
              <Td>
                <NumberInput
                  aria-label={`سالم ${s.label}`}
                  rule="count"
                  text={good[s.id] ?? ""}
                  onTextChange={(t) => setGood((g) => ({ ...g, [s.id]: t }))}
                />
              </Td>
              <Td>
                <NumberInput
                  aria-label={`معیوب ${s.label}`}
                  rule="count"
                  text={damaged[s.id] ?? ""}
                  onTextChange={(t) => setDamaged((d) => ({ ...d, [s.id]: t }))}
                />
              </Td>
            </tr>
          ))}
        </tbody>
      </Table>
      <p className={`mt-3 ${muted}`}>کارمزد فقط برای قطعات سالم به حساب کارگاه منظور می‌شود.</p>
    </FormDialog>
  );
}
