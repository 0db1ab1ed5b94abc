import { toPersianDigits } from "@/framework/value";
import { Table, Td, Th } from "@/frame/ui";
import type { RowRecord } from "@/shared/spreadsheet";

export const PREVIEW_ROWS = 50;

/** The first 50 records under the first record's columns; "#" is the sheet's row number (header = 1). */
export function PreviewTable({ rows }: { rows: readonly RowRecord[] }) {
  const columns = Object.keys(rows[0] ?? {});
  return (
    <div className="max-h-96 overflow-auto">
      <Table>
        <thead>
          <tr>
            <Th>#</Th>
            {columns.map((c) => <Th key={c}>{c}</Th>)}
          </tr>
        </thead>
        <tbody>
          {rows.slice(0, PREVIEW_ROWS).map((r, i) => (
            <tr key={i}>
              <Td>{toPersianDigits(i + 2)}</Td>
              {columns.map((c) => <Td key={c}>{r[c] ?? ""}</Td>)}
            </tr>
          ))}
        </tbody>
      </Table>
    </div>
  );
}
