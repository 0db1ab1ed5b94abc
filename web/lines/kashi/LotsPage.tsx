"use client";

import { useState } from "react";
import { useQuery } from "@tanstack/react-query";
import { useSession } from "@/frame/session";
import {
  Badge,
  Button,
  Card,
  Code,
  Field,
  lazyDialog,
  LineGate,
  ListView,
  Money,
  NumberInput,
  PageHeader,
  Select,
  Table,
  TableHead,
  Td,
  usePreloadWhenIdle,
} from "@/frame/ui";
import { formatMeasure, groupedNumber, joinParts, lineDecimal, serviceRialOrZero, toPersianDigits } from "@/framework/value";
import { kashiLotKeys, kashiLotsQuery } from "./queries";
import { area3, cartonsFor, type TileStock } from "./model";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.KASHI_LINE);

export type { TileLot, TileStock } from "./model";

// The dialogs come once the page is idle, or when first opened.
const NewTileDialog = lazyDialog(() => import("./LotDialogs").then((m) => m.NewTileDialog));
const BreakageDialog = lazyDialog(() => import("./LotDialogs").then((m) => m.BreakageDialog));

export const KASHI_LOTS_KEY = kashiLotKeys.all;

const muted = "text-xs text-gray-600 dark:text-gray-400";

/** An area for the screen: at most three fraction digits, grouped, Persian digits. */
const area = (value: string | number | null | undefined) => formatMeasure(value, { maxDecimals: 3, grouped: true });

export function LotsPage() {
  return (
    <LineGate line={loadLine}>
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
  usePreloadWhenIdle(NewTileDialog, BreakageDialog);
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
                <TableHead columns={["کاشی", "ابعاد", "هر کارتن", "قیمت متر", "لات‌ها"]} />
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
    tile && tile.cartonM2 && a !== null && waste !== null ? cartonsFor(a, waste, Number(tile.cartonM2), serviceRialOrZero(tile.pricePerM2)) : null;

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
