/** A cell of a CSV file: text, a number or a big integer. */
export type CsvCell = string | number | bigint;

const NEEDS_QUOTES = /["\n,]/;

function cellText(cell: CsvCell): string {
  const text = String(cell);
  return NEEDS_QUOTES.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
}

/**
 * The CSV text: cells joined by ",", rows by CR LF with none after the last,
 * a cell holding a double quote, a comma or a line feed quoted with its inner
 * quotes doubled (a lone carriage return is not quoted), a byte-order mark first.
 */
export function csvText(header: readonly CsvCell[], rows: readonly (readonly CsvCell[])[]): string {
  const lines = new Array<string>(rows.length + 1);
  lines[0] = header.map(cellText).join(",");
  for (let i = 0; i < rows.length; i++) lines[i + 1] = rows[i].map(cellText).join(",");
  return "\uFEFF" + lines.join("\r\n");
}

/** Saves a CSV file (UTF-8 with a byte-order mark) through the browser's download. */
export function downloadCsv(fileName: string, header: readonly CsvCell[], rows: readonly (readonly CsvCell[])[]): void {
  const blob = new Blob([csvText(header, rows)], { type: "text/csv;charset=utf-8" });
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}
