import type { ReactNode } from "react";
import { Money, jalaliText } from "@/frame/ui";
import { toPersianDigits } from "@/framework/value";
import { formatQty } from "@/shared/lookups";

export type ReportColumnType = "money" | "qty" | "date" | "int" | "percent" | "text";

export interface ReportColumn {
  key: string;
  label: string;
  type: ReportColumnType | string;
}

/** One cell of a report, drawn by its column's type; "—" for no value. */
export function formatReportCell(column: Pick<ReportColumn, "type">, value: unknown): ReactNode {
  if (value === null || value === undefined || value === "") return "—";
  const text = String(value);
  switch (column.type) {
    case "money":
      return <Money value={text} colored />;
    case "qty":
      return formatQty(text);
    case "date":
      return jalaliText(text);
    case "int":
      return toPersianDigits(text);
    case "percent": {
      const n = Number(value);
      if (!Number.isFinite(n)) return toPersianDigits(text);
      return `${toPersianDigits((Math.round(n * 10) / 10).toFixed(1))}٪`;
    }
    default:
      return text;
  }
}

/** Text and date columns follow the reading direction; figures line up on the left. */
export function reportAlign(column: Pick<ReportColumn, "type">, totals = false): string {
  if (column.type === "text") return "";
  if (column.type === "date" && !totals) return "";
  return "text-left";
}
