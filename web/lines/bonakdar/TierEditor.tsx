"use client";

import { Plus, Trash2 } from "lucide-react";
import { Button, MoneyInput, NumberInput, type RowEditor } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { readWholesaleNumber, type CartonTier, type TierRow } from "./model";

export const emptyTier = (): TierRow => ({ min: "", price: null });

/** The editor's rows for stored tiers (lowest minimum first, as the service keeps them). */
export const tierRows = (tiers: readonly CartonTier[]): TierRow[] =>
  tiers.map((t) => ({ min: String(t.minCartons), price: BigInt(t.cartonPrice) }));

/** The tier rows: minimum cartons and price per carton, with the check's message across the rows in red under them. */
export function TierEditor({ rows, error }: { rows: RowEditor<TierRow>; error: string | null }) {
  // A minimum the reader refuses is said under its own box; the line below
  // holds the checks across the rows.
  const boxRefuses = rows.rows.some((row) => !readWholesaleNumber(row.min).ok);
  return (
    <div className="space-y-2">
      <div className="grid grid-cols-[1fr_1fr_auto] gap-2 text-sm font-medium text-gray-700 dark:text-gray-300">
        <span>از تعداد کارتن</span>
        <span>قیمت هر کارتن</span>
        <span className="w-9" />
      </div>
      {rows.rows.map((row, i) => {
        const n = toPersianDigits(i + 1);
        return (
          <div key={rows.keys[i]} className="grid grid-cols-[1fr_1fr_auto] items-start gap-2">
            <NumberInput
              rule="lineQuantity"
              aria-label={`حداقل پله ${n}`}
              text={row.min}
              onTextChange={(min) => rows.update(i, { min })}
            />
            <MoneyInput aria-label={`قیمت پله ${n}`} value={row.price} onValueChange={(price) => rows.update(i, { price })} />
            <Button variant="ghost" aria-label={`حذف پله ${n}`} disabled={!rows.canRemove} onClick={() => rows.remove(i)}>
              <Trash2 className="size-4" aria-hidden />
            </Button>
          </div>
        );
      })}
      {error && !boxRefuses && <p className="text-sm text-red-600 dark:text-red-400">{error}</p>}
      <Button variant="outline" size="sm" onClick={rows.add}>
        <Plus className="size-4" aria-hidden />
        پله
      </Button>
    </div>
  );
}
