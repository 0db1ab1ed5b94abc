"use client";

import { Trash2 } from "lucide-react";
import { toPersianDigits } from "@/framework/value";
import { Button } from "./Button";
import type { RowEditor } from "./useRowEditor";

/** The trash button of row `index` ("حذف ردیف n"), disabled while one row is left. */
export function RowRemoveButton<R>({ rows, index }: { rows: RowEditor<R>; index: number }) {
  return (
    <Button
      variant="ghost"
      aria-label={`حذف ردیف ${toPersianDigits(index + 1)}`}
      disabled={!rows.canRemove}
      onClick={() => rows.remove(index)}
    >
      <Trash2 className="size-4" aria-hidden />
    </Button>
  );
}
