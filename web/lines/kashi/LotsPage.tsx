"use client";

import { useState } from "react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  Field,
  FormDialog,
  Input,
  LineGate,
  ListView,
  Money,
  MoneyInput,
  NumberInput,
  PageHeader,
  Select,
  Table,
  Td,
  Th,
  useToast,
} from "@/frame/ui";
import { formatMeasure, groupedNumber, joinParts, lineDecimal, readTypedNumber, toPersianDigits } from "@/framework/value";
import { KASHI_LINE, TILE_GRADES } from "./config";
import { cartonsFor, tileAreas } from "./model";
import { kashiLotKeys, kashiLotsQuery } from "./queries";

export interface TileLot {
  lot: string;
  m2: string | number;
  cartons: number | null;
}

export interface TileStock {
  itemId: string;
  name: string;
  grade: string;
  totalM2: string;
  size: string;
  cartonM2: number | null;
  pricePerM2: string;
  lots: TileLot[];
}

export const KASHI_LOTS_KEY = kashiLotKeys.all;

const muted = "text-xs text-gray-600 dark:text-gray-400";

/** An area for the screen: at most three fraction digits, grouped, Persian digits. */
const area = (value: string | number | null | undefined) => formatMeasure(value, { maxDecimals: 3, grouped: true });
/** An area with exactly three fraction digits. */
const area3 = (text: string) => formatMeasure(text, { decimals: 3, grouped: true });

const rial = (text: string | null | undefined): bigint => {
  try {
    return BigInt(text ?? "0");
  } catch {
    return 0n;
  }
};

export function LotsPage() {
  return (
    <LineGate line={KASHI_LINE}>
      <Lots />
    </LineGate>
  );
}

function Lots() {
  const { can } = useSession();
  const stock = useQuery(kashiLotsQuery());
  const [creating, setCreating] = useState(false);
  const [breaking, setBreaking] = useState<{ tile: TileStock; lot: string } | null>(null);
  const managing = can("inventory.items.manage");
  const breakable = can("inventory.docs.create");
  const newTile = managing ? <Button onClick={() => setCreating(true)}>کاشی جدید</Button> : undefined;

  return (
    <div className="space-y-4">
      <PageHeader
        title="لات‌ها و محاسبه‌گر"
        description="موجودی هر لات (درجه و تونالیته) به متر مربع و کارتن؛ فروش کاشی با لات مشخص"
        actions={newTile}
      />
      <div className="grid gap-4 lg:grid-cols-3">
        <Card className="lg:col-span-2">
          <ListView query={stock} items={stock.data} empty={{ title: "کاشی تعریف نشده", action: newTile }}>
            {(rows) => (
              <Table>
                <thead>
                  <tr>
                    <Th>کاشی</Th>
                    <Th>ابعاد</Th>
                    <Th>هر کارتن</Th>
                    <Th>قیمت متر</Th>
                    <Th>لات‌ها</Th>
                  </tr>
                </thead>
                <tbody>
                  {rows.map((t) => (
                    <tr key={t.itemId} data-testid={`tile-${t.itemId}`}>
                      <Td>
                        <div>{t.name}</div>
                        <div className={muted}>{joinParts([t.grade, `${area(t.totalM2)} متر`])}</div>
                      </Td>
                      <Td>{toPersianDigits(t.size)}</Td>
                      <Td>{t.cartonM2 ? `${area(t.cartonM2)} متر` : "—"}</Td>
                      <Td>
                        <Money value={t.pricePerM2} />
                      </Td>
                      <Td>
                        {t.lots.length === 0 ? (
                          "ناموجود"
                        ) : (
                          <div className="space-y-1">
                            {t.lots.map((l) => (
                              <div key={l.lot} className="flex flex-wrap items-center gap-2">
                                <Badge tone="blue">
                                  <Code>{l.lot}</Code>
                                </Badge>
                                <span>
                                  {`${area(l.m2)} متر`}
                                  {l.cartons !== null && l.cartons !== undefined && ` (${groupedNumber(l.cartons)} کارتن)`}
                                </span>
                                {breakable && (
                                  <button
                                    type="button"
                                    className="text-xs text-[var(--kelvaro-primary-text)] underline"
                                    aria-label={`شکستگی لات ${l.lot}`}
                                    onClick={() => setBreaking({ tile: t, lot: l.lot })}
                                  >
                                    شکستگی
                                  </button>
                                )}
                              </div>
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
        <CartonCalculator tiles={stock.data ?? []} />
      </div>
      {creating && <NewTileDialog onClose={() => setCreating(false)} />}
      {breaking && <BreakageDialog tile={breaking.tile} lot={breaking.lot} onClose={() => setBreaking(null)} />}
    </div>
  );
}

function CartonCalculator({ tiles }: { tiles: readonly TileStock[] }) {
  const [itemId, setItemId] = useState("");
  const [areaText, setAreaText] = useState("");
  const [wasteText, setWasteText] = useState("10");
  const tile = tiles.find((t) => t.itemId === itemId);
  const a = lineDecimal(areaText);
  const waste = lineDecimal(wasteText);
  const result =
    tile && tile.cartonM2 && a !== null && waste !== null ? cartonsFor(a, waste, Number(tile.cartonM2), rial(tile.pricePerM2)) : null;

  return (
    <Card title="محاسبه‌گر کارتن">
      <div className="space-y-3">
        <Field label="کاشی">
          <Select value={itemId} onChange={(e) => setItemId(e.target.value)}>
            <option value="">انتخاب کاشی…</option>
            {tiles.map((t) => (
              <option key={t.itemId} value={t.itemId}>
                {t.name}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="مساحت (متر مربع)">
          <NumberInput rule="lineMeasure" text={areaText} onTextChange={setAreaText} />
        </Field>
        <Field label="درصد پرت">
          <NumberInput rule="lineMeasure" text={wasteText} onTextChange={setWasteText} />
        </Field>
        {result && (
          <p className="rounded-lg bg-gray-50 p-3 text-sm dark:bg-gray-800" data-testid="carton-result">
            {`${groupedNumber(result.cartons)} کارتن = ${area3(result.areaM2)} متر مربع، `}
            <Money value={result.price} />
          </p>
        )}
      </div>
    </Card>
  );
}

function NewTileDialog({ onClose }: { onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [name, setName] = useState("");
  const [grade, setGrade] = useState<string>(TILE_GRADES[0]);
  const [width, setWidth] = useState("60");
  const [length, setLength] = useState("60");
  const [pieces, setPieces] = useState("4");
  const [price, setPrice] = useState<bigint | null>(null);
  const w = lineDecimal(width);
  const l = lineDecimal(length);
  const p = lineDecimal(pieces);
  const preview = w !== null && l !== null && p !== null ? tileAreas(w, l, p) : null;
  const ready = name.trim().length >= 2 && preview !== null && price !== null && price !== 0n;

  const save = async () => {
    if (!ready || w === null || l === null || p === null || price === null) return false;
    await apiRequest("/kashi/tiles", {
      method: "POST",
      body: { name, widthCm: w, heightCm: l, piecesPerCarton: p, grade, pricePerM2: price.toString() },
    });
    toast("کاشی با واحدهای کارتن و عدد ساخته شد", "success");
    await invalidateAfterWrite(qc, kashiLotKeys.all);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title="کاشی جدید"
      submitLabel="ساخت"
      submitDisabled={!ready}
      successMessage={null}
      onSubmit={save}
    >
      <div className="grid gap-3 md:grid-cols-2">
        <Field label="نام">
          <Input value={name} onChange={(e) => setName(e.target.value)} />
        </Field>
        <Field label="درجه">
          <Select value={grade} onChange={(e) => setGrade(e.target.value)}>
            {TILE_GRADES.map((g) => (
              <option key={g} value={g}>
                {g}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="عرض (سانتی‌متر)">
          <NumberInput rule="lineMeasure" text={width} onTextChange={setWidth} />
        </Field>
        <Field label="طول (سانتی‌متر)">
          <NumberInput rule="lineMeasure" text={length} onTextChange={setLength} />
        </Field>
        <Field label="تعداد در کارتن">
          <NumberInput rule="lineMeasure" text={pieces} onTextChange={setPieces} />
        </Field>
        <Field label="قیمت هر متر مربع">
          <MoneyInput value={price} onValueChange={setPrice} />
        </Field>
      </div>
      {preview && (
        <p className="mt-3 text-sm" data-testid="tile-preview">
          {`هر عدد ${area3(preview.pieceM2)} متر، هر کارتن ${area3(preview.cartonM2)} متر مربع`}
        </p>
      )}
    </FormDialog>
  );
}

function BreakageDialog({ tile, lot, onClose }: { tile: TileStock; lot: string; onClose: () => void }) {
  const qc = useQueryClient();
  const toast = useToast();
  const [qty, setQty] = useState(tile.cartonM2 ? String(tile.cartonM2) : "");
  const [reason, setReason] = useState("");
  const read = readTypedNumber(qty, "lineMeasure");
  const amount = read.ok && read.value !== null ? Number(read.text) : 0;
  const ready = read.ok && amount > 0 && reason.trim().length >= 2;

  const save = async () => {
    if (!ready || !read.ok) return false;
    await apiRequest("/kashi/breakage", { method: "POST", body: { itemId: tile.itemId, lot, qtyM2: read.text, reason } });
    toast("شکستگی ثبت شد", "success");
    await invalidateAfterWrite(qc, kashiLotKeys.all);
  };

  return (
    <FormDialog
      open
      onClose={onClose}
      title={`شکستگی ${tile.name} — لات ${lot}`}
      submitLabel="ثبت"
      submitDisabled={!ready}
      successMessage={null}
      onSubmit={save}
    >
      <div className="space-y-3">
        <Field label="متراژ شکسته (متر مربع)">
          <NumberInput rule="lineMeasure" text={qty} onTextChange={setQty} />
        </Field>
        <Field label="علت">
          <Input value={reason} onChange={(e) => setReason(e.target.value)} />
        </Field>
      </div>
    </FormDialog>
  );
}
