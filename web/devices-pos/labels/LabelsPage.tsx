"use client";

import { useMemo, useRef, useState } from "react";
import { Trash2 } from "lucide-react";
import { EDITION } from "@/framework/edition";
import { formatMoney, readServiceRial, readTypedNumber, toPersianDigits } from "@/framework/value";
import { useSession } from "@/frame/session";
import { Code, AsyncCombobox, Button, Card, Field, Input, PageHeader, Select, code128Svg, Check } from "@/frame/ui";
import { lookupItems, useItemScan, type Item } from "@/shared/lookups";

export const LABEL_SIZES = {
  "40x25": { w: 40, h: 25 },
  "50x30": { w: 50, h: 30 },
  "60x40": { w: 60, h: 40 },
} as const;

export type LabelSize = keyof typeof LABEL_SIZES;

const BAR_HEIGHT = 40;
const MAX_COUNT = 500;

/** An item as the search returns it, with the members a label reads. */
type LabelItem = Item & { barcodes?: { barcode: string }[] | null };

interface LabelRow {
  key: number;
  item: LabelItem;
  count: number;
  /** The "تعداد" box as typed; `count` is what it reads as. */
  countText: string;
}

/** The code a label carries: the item's first barcode, else its code. */
export function labelCode(item: LabelItem): string {
  return item.barcodes?.[0]?.barcode || item.code;
}

function sizeLabel(size: LabelSize): string {
  return toPersianDigits(size.replace("x", "×")) + " میلی‌متر";
}

/** What the "تعداد" box holds as a count: below 1 or empty is 1, above the offered range is its top. */
function readCount(text: string, previous: number): number {
  const r = readTypedNumber(text, "count");
  if (!r.ok) return previous;
  if (r.value === null || r.value < 1n) return 1;
  return r.value > BigInt(MAX_COUNT) ? MAX_COUNT : Number(r.value);
}

export interface BarcodeLabelProps {
  item: LabelItem;
  size: LabelSize;
  shopName: string;
  showPrice: boolean;
}

/** One sticky label at its physical size. */
export function BarcodeLabel({ item, size, shopName, showPrice }: BarcodeLabelProps) {
  const { w, h } = LABEL_SIZES[size];
  const code = labelCode(item);
  const bars = useMemo(() => {
    try {
      return code128Svg(code, BAR_HEIGHT);
    } catch {
      // Not printable ASCII: the label goes out without the barcode.
      return null;
    }
  }, [code]);
  // An item with no sale price (none, empty or zero) prints no price line rather than "۰ ریال".
  const amount = showPrice ? readServiceRial(item.salePrice) : null;
  const price = amount !== null && amount > 0n ? formatMoney(amount) + " ریال" : null;

  return (
    <div
      data-testid="label"
      className="flex flex-col items-center justify-center overflow-hidden bg-white text-center text-black outline-dashed outline-1 outline-gray-300 print:outline-none"
      style={{ width: `${w}mm`, height: `${h}mm`, breakInside: "avoid", pageBreakInside: "avoid" }}
    >
      <div className="w-full truncate px-1" style={{ fontSize: "9px" }}>
        {shopName}
      </div>
      <div className="w-full truncate px-1 font-bold" style={{ fontSize: "10px" }}>
        {item.name}
      </div>
      {bars && (
        <svg
          role="img"
          aria-label={code}
          viewBox={`0 0 ${bars.width} ${BAR_HEIGHT}`}
          preserveAspectRatio="none"
          style={{ width: "90%", height: "40%" }}
        >
          <path d={bars.path} fill="#000" />
        </svg>
      )}
      <div style={{ fontSize: "8px" }}>
        <Code>{code}</Code>
      </div>
      {price && (
        <div className="font-bold" style={{ fontSize: "11px" }}>
          {price}
        </div>
      )}
    </div>
  );
}

/** Barcode and price labels, printed through the browser's own print. */
export function LabelsPage() {
  const { tenant } = useSession();
  const shopName = tenant?.tenant?.name ?? EDITION.name.fa;
  const [rows, setRows] = useState<LabelRow[]>([]);
  const [size, setSize] = useState<LabelSize>("40x25");
  const [showPrice, setShowPrice] = useState(true);
  const nextKey = useRef(1);
  const scan = useItemScan<LabelItem>();

  // Each pick or scan adds a row; the box empties for the next item and keeps the focus.
  const add = (item: LabelItem | null) => {
    if (!item) return;
    const key = nextKey.current++;
    setRows((r) => [...r, { key, item, count: 1, countText: "1" }]);
  };

  const setCount = (key: number, text: string) =>
    setRows((r) => r.map((row) => (row.key === key ? { ...row, countText: text, count: readCount(text, row.count) } : row)));

  // Leaving the box shows the count it stands for.
  const settleCount = (key: number) =>
    setRows((r) => r.map((row) => (row.key === key ? { ...row, countText: String(row.count) } : row)));

  return (
    <div className="flex flex-col gap-4">
      <div className="print:hidden">
        <PageHeader
          title="چاپ لیبل بارکد و قیمت"
          actions={
            <Button disabled={rows.length === 0} onClick={() => window.print()}>
              چاپ
            </Button>
          }
        />
      </div>
      <div className="print:hidden">
        <Card>
          <div className="grid gap-3 sm:grid-cols-3">
            <div className="flex flex-col gap-1 text-sm">
              <span className="font-medium text-gray-700 dark:text-gray-300">افزودن کالا</span>
              <AsyncCombobox<LabelItem>
                fetcher={(text) => lookupItems(text) as Promise<LabelItem[]>}
                value={null}
                onChange={add}
                {...scan}
                getKey={(i) => i.id}
                getLabel={(i) => i.name}
                getCode={(i) => i.code}
                placeholder="نام، کد یا بارکد"
                aria-label="افزودن کالا"
              />
            </div>
            <Field label="اندازه لیبل">
              <Select value={size} onChange={(e) => setSize(e.target.value as LabelSize)}>
                {(Object.keys(LABEL_SIZES) as LabelSize[]).map((s) => (
                  <option key={s} value={s}>
                    {sizeLabel(s)}
                  </option>
                ))}
              </Select>
            </Field>
            <Check className="flex items-center gap-2 self-end pb-3 text-sm" label="نمایش قیمت" checked={showPrice} onCheckedChange={(on) => setShowPrice(on)} />
          </div>
          {rows.length > 0 && (
            <ul className="mt-3 divide-y divide-gray-200 dark:divide-gray-700">
              {rows.map((row) => (
                <li key={row.key} className="flex items-center gap-3 py-2" data-testid="label-row">
                  <span className="flex-1 truncate">{row.item.name}</span>
                  <label className="flex items-center gap-2 text-sm">
                    تعداد
                    <Input
                      type="number"
                      min={1}
                      max={MAX_COUNT}
                      dir="ltr"
                      className="w-24"
                      value={row.countText}
                      onChange={(e) => setCount(row.key, e.target.value)}
                      onBlur={() => settleCount(row.key)}
                    />
                  </label>
                  <Button
                    variant="ghost"
                    size="sm"
                    onClick={() => setRows((r) => r.filter((x) => x.key !== row.key))}
                  >
                    <Trash2 className="h-4 w-4" />
                    حذف
                  </Button>
                </li>
              ))}
            </ul>
          )}
        </Card>
      </div>
      <div className="print-area flex flex-wrap gap-1" data-testid="label-sheet">
        {rows.flatMap((row) =>
          Array.from({ length: row.count }, (_, i) => (
            <BarcodeLabel key={`${row.key}-${i}`} item={row.item} size={size} shopName={shopName} showPrice={showPrice} />
          )),
        )}
      </div>
    </div>
  );
}
