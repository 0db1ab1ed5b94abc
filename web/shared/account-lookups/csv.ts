/** A cell of a CSV file: text, a number or a big integer. */
export type CsvCell = string | number | bigint;

const NEEDS_QUOTES = /["\r\n,]/;
/** What a spreadsheet would take as the start of a formula (or a command) in a cell of text. */
const FORMULA_START = /^[=+\-@\t\r]/;
/** A plain decimal number, as the program writes an amount or a quantity ("-1500", "-2.500"). */
const PLAIN_NUMBER = /^-?\d+(\.\d+)?$/;

function cellText(cell: CsvCell): string {
  let text = String(cell);
  // Text that a spreadsheet would run as a formula is written as text, with
  // the usual leading apostrophe; a number, or text that is a plain number
  // (a negative amount), is written as it is and stays a number.
  if (typeof cell === "string" && FORMULA_START.test(text) && !PLAIN_NUMBER.test(text)) text = "'" + text;
  return NEEDS_QUOTES.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
}

/**
 * The CSV text: cells joined by ",", rows by CR LF with none after the last,
 * a cell holding a double quote, a comma, a line feed or a carriage return
 * quoted with its inner quotes doubled, a byte-order mark first. A text cell
 * starting with "=", "+", "-", "@", a tab or a carriage return is written
 * with a leading apostrophe, so that a spreadsheet shows it as text and never
 * runs it; a cell that is a plain decimal number ("-1500") is left a number.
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
