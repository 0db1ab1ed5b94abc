"use client";

import { toPersianDigits } from "@/framework/value";
import { Check, CodeInput, Button, Input } from "@/frame/ui";
import { emptyPassengerRow, type PassengerRow } from "./passengers";

export interface PassengerRowsProps {
  rows: readonly PassengerRow[];
  onChange: (rows: PassengerRow[]) => void;
  /** Fewest rows; below this no row can be removed (default 1). */
  min?: number;
  /** Most rows; at this many no row can be added (default 20). */
  max?: number;
  /** Shows a child check box on each row (default false). */
  withChild?: boolean;
}

/** The traveller lines of a ticket or booking. Keeps no state: every edit hands a new list to `onChange`. */
export function PassengerRows({ rows, onChange, min = 1, max = 20, withChild = false }: PassengerRowsProps) {
  const update = (index: number, change: Partial<PassengerRow>) =>
    onChange(rows.map((row, i) => (i === index ? { ...row, ...change } : row)));

  return (
    <div className="flex flex-col gap-2">
      {rows.map((row, i) => {
        const n = i + 1;
        return (
          <div key={i} className="flex flex-wrap items-center gap-2 sm:flex-nowrap">
            <span className="w-6 shrink-0 text-center text-sm text-gray-500 dark:text-gray-400">{toPersianDigits(n)}</span>
            <Input
              aria-label={`نام مسافر ${n}`}
              placeholder="نام و نام خانوادگی"
              value={row.name}
              onChange={(e) => update(i, { name: e.target.value })}
            />
            <CodeInput
              aria-label={`مدرک مسافر ${n}`}
              placeholder="کد ملی / گذرنامه"
              value={row.doc}
              onChange={(e) => update(i, { doc: e.target.value })}
            />
            {withChild && (
              <Check
                label="کودک"
                className="flex shrink-0 items-center gap-1 text-sm"
                checked={row.child ?? false}
                onCheckedChange={(child) => update(i, { child })}
              />
            )}
            {rows.length > min && (
              <Button
                variant="ghost"
                size="sm"
                aria-label={`حذف مسافر ${n}`}
                onClick={() => onChange(rows.filter((_, j) => j !== i))}
              >
                ×
              </Button>
            )}
          </div>
        );
      })}
      {rows.length < max && (
        <div>
          <Button variant="outline" size="sm" onClick={() => onChange([...rows, emptyPassengerRow()])}>
            + مسافر
          </Button>
        </div>
      )}
    </div>
  );
}
