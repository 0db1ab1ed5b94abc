"use client";

import { Trash2 } from "lucide-react";
import { toPersianDigits } from "@/framework/value";
import { Button } from "./Button";
import type { RowEditor } from "./useRowEditor";

/** The trash button of row `index` ("<label> n", by default "حذف ردیف n"), disabled while one row is left. */
export function RowRemoveButton<R>({ rows, index, label = "حذف ردیف" }: { rows: RowEditor<R>; index: number; label?: string }) {
  return (
    <Button
      variant="ghost"
      aria-label={`${label} ${toPersianDigits(index + 1)}`}
      disabled={!rows.canRemove}
      onClick={() => rows.remove(index)}
    >
      <Trash2 className="size-4" aria-hidden />
    </Button>
  );
}
