import { guardFormula } from "@/shared/spreadsheet/read";

/** A cell of a CSV file: text, a number or a big integer. */
export type CsvCell = string | number | bigint;

/** A cell quoted: one holding a quote, a comma or a line break, or white space at either end (which a reader trims off an unquoted cell). */
const NEEDS_QUOTES = /["\r\n,]|^\s|\s$/;

function cellText(cell: CsvCell): string {
  // Text that a spreadsheet would run as a formula is written as text, with
  // the usual leading apostrophe; a number, or text that is a plain number
  // (a negative amount), is written as it is and stays a number.
  const text = typeof cell === "string" ? guardFormula(cell) : String(cell);
  return NEEDS_QUOTES.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
}

/** A row's line; a row of one empty cell is written `""`, since an empty line is no row to a reader. */
function rowText(row: readonly CsvCell[]): string {
  const line = row.map(cellText).join(",");
  return line === "" && row.length === 1 ? '""' : line;
}

/**
 * The CSV text: cells joined by ",", rows by CR LF with none after the last,
 * a cell holding a double quote, a comma, a line feed or a carriage return
 * (or white space at either end) quoted with its inner quotes doubled, a
 * byte-order mark first. A text cell starting with "=", "+", "-", "@", a tab
 * or a carriage return (after any apostrophes of its own) is written with a
 * leading apostrophe, so that a spreadsheet shows it as text and never runs
 * it; a cell that is a plain decimal number ("-1500") is left a number. The
 * program's reader (`parseDelimited`) reads every such file back cell for cell.
 */
export function csvText(header: readonly CsvCell[], rows: readonly (readonly CsvCell[])[]): string {
  const lines = new Array<string>(rows.length + 1);
  lines[0] = rowText(header);
  for (let i = 0; i < rows.length; i++) lines[i + 1] = rowText(rows[i]);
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
