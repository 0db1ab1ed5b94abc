/** A row of a read table: column name → cell text. */
export type RowRecord = Record<string, string>;

/** The rows of one sheet (or of a text file, named without its extension). */
export interface SheetRows {
  name: string;
  rows: RowRecord[];
}

/** A cell as the workbook reader hands it over. */
export type Cell = string | number | boolean | Date | null | undefined;

const DELIMITERS = [",", "\t", ";"] as const;

/** Whether a file name marks delimited text (any case: "DATA.CSV" is text). */
export function isDelimitedName(name: string): boolean {
  return /\.(csv|txt)$/i.test(name);
}

/** The name of a file less its last extension ("report.2024.csv" → "report.2024"). */
export function baseName(name: string): string {
  const dot = name.lastIndexOf(".");
  return dot < 0 ? name : name.slice(0, dot);
}

/** Chooses the delimiter by the first line: most pieces wins, ties go to the earlier of comma, tab, semicolon. */
export function pickDelimiter(firstLine: string): string {
  let best: string = DELIMITERS[0];
  let most = firstLine.split(best).length;
  for (const d of DELIMITERS.slice(1)) {
    const n = firstLine.split(d).length;
    if (n > most) {
      best = d;
      most = n;
    }
  }
  return best;
}

/** One field of delimited text as read, before it goes under its column. */
interface Field {
  text: string;
  /** Whether the field was enclosed in double quotes (its text then stands exactly as written). */
  quoted: boolean;
}

/**
 * Splits delimited text into records of fields (RFC 4180): a field that
 * starts with a double quote (white space before it aside) runs to the
 * matching closing quote, a doubled quote inside it is one quote, and the
 * delimiter and line breaks inside it belong to its text, which is kept
 * exactly as written. Records end at CR LF, LF or a lone CR outside quotes.
 * An unquoted field is trimmed of white space; a quote inside it is an
 * ordinary character.
 */
function splitRecords(text: string, delimiter: string): Field[][] {
  const records: Field[][] = [];
  let record: Field[] = [];
  let field = "";
  let quoted = false;
  let inQuotes = false;
  const endField = () => {
    record.push({ text: quoted ? field : field.trim(), quoted });
    field = "";
    quoted = false;
  };
  const endRecord = () => {
    endField();
    records.push(record);
    record = [];
  };
  for (let i = 0; i < text.length; i++) {
    const ch = text[i];
    if (inQuotes) {
      if (ch !== '"') field += ch;
      else if (text[i + 1] === '"') {
        field += '"';
        i++;
      } else inQuotes = false;
    } else if (ch === delimiter) endField();
    else if (ch === "\r" || ch === "\n") {
      if (ch === "\r" && text[i + 1] === "\n") i++;
      endRecord();
    } else if (ch === '"' && !quoted && field.trim() === "") {
      field = "";
      quoted = true;
      inQuotes = true;
    } else if (quoted && /\s/.test(ch)) {
      // White space between a closing quote and the delimiter is no part of the text.
    } else field += ch;
  }
  if (field !== "" || quoted || record.length > 0) endRecord();
  return records;
}

/** A record that holds nothing: one unquoted field of white space (a blank line). */
const blankRecord = (record: Field[]) => record.length === 1 && !record[0].quoted && record[0].text === "";

/**
 * The guard the exports put before a text cell a spreadsheet would run as a
 * formula: a leading apostrophe. A cell is guarded when it starts (after any
 * apostrophes of its own) with "=", "+", "-", "@", a tab or a carriage
 * return and is not a plain decimal number ("-1500" stays a number). The
 * exports write `guardFormula` of every text cell and the reader takes the
 * guard off with `unguardFormula`, so that a cell read back is the cell
 * written.
 */
const FORMULA_START = /^'*[=+\-@\t\r]/;
const PLAIN_NUMBER = /^-?\d+(\.\d+)?$/;
const needsGuard = (text: string) => FORMULA_START.test(text) && !PLAIN_NUMBER.test(text.replace(/^'+/, ""));

/** A text cell as the exports write it: with a leading apostrophe when a spreadsheet would run it. */
export function guardFormula(text: string): string {
  return needsGuard(text) ? "'" + text : text;
}

/** A cell as read back: the exports' leading apostrophe taken off where `guardFormula` put it. */
export function unguardFormula(text: string): string {
  return text.startsWith("'") && needsGuard(text.slice(1)) ? text.slice(1) : text;
}

/** Parses delimited text into row records under the first record's column names. */
export function parseDelimited(text: string): RowRecord[] {
  const body = text.startsWith("\uFEFF") ? text.slice(1) : text;
  const firstLine = body.split(/\r\n|\n|\r/, 1)[0] ?? "";
  const records = splitRecords(body, pickDelimiter(firstLine)).filter((r) => !blankRecord(r));
  if (records.length < 2) return [];
  const header = records[0].map((f) => unguardFormula(f.text));
  return records.slice(1).map((fields) => {
    const record: RowRecord = {};
    fields.forEach((field, i) => {
      record[i < header.length ? header[i] : "c" + i] = unguardFormula(field.text);
    });
    return record;
  });
}

const isBlank = (c: Cell) => c === null || c === undefined || c === "";

/** A cell's text: numbers in their shortest form, booleans as true or false, text as it is. */
export function cellText(c: Cell): string {
  if (isBlank(c)) return "";
  if (c instanceof Date) return c.toISOString();
  return String(c);
}

/** The first sheet's cells as records: the first row names the columns, blank rows are skipped. */
export function tableFromCells(cells: Cell[][]): RowRecord[] {
  if (cells.length === 0) return [];
  const header = cells[0].map((c, i) => (isBlank(c) ? "c" + i : cellText(c)));
  return cells
    .slice(1)
    .filter((row) => row.some((c) => !isBlank(c)))
    .map((row) => {
      const record: RowRecord = {};
      header.forEach((name, i) => {
        record[name] = cellText(row[i]);
      });
      return record;
    });
}

/**
 * A workbook sheet's cells as records: the header is the first row with two
 * filled cells (rows above it are titles); without one every non-empty row
 * gives a record without entries.
 */
export function sheetFromCells(cells: Cell[][]): RowRecord[] {
  const filled = (row: Cell[]) => row.filter((c) => !isBlank(c)).length;
  const at = cells.findIndex((row) => filled(row) >= 2);
  if (at < 0) return cells.filter((row) => filled(row) > 0).map(() => ({}));
  const header = cells[at].map((c, i) => (isBlank(c) ? `ستون ${i + 1}` : cellText(c).trim()));
  return cells
    .slice(at + 1)
    .filter((row) => filled(row) > 0)
    .map((row) => {
      const record: RowRecord = {};
      header.forEach((name, i) => {
        record[name] = cellText(row[i]);
      });
      return record;
    });
}

async function fileText(file: Blob): Promise<string> {
  if (typeof file.text === "function") return file.text();
  return new Response(file).text();
}

// The workbook reader is large: loaded the first time a workbook is read.
const loadWorkbookReader = () => import("read-excel-file/browser");

/** Reads one table: delimited text, or the first sheet of a workbook. */
export async function readTable(file: File): Promise<RowRecord[]> {
  if (isDelimitedName(file.name)) return parseDelimited(await fileText(file));
  const { readSheet } = await loadWorkbookReader();
  const cells = (await readSheet(file)) as unknown as Cell[][];
  return tableFromCells(cells);
}

/** Reads every sheet: a text file gives one sheet named after the file. */
export async function readWorkbook(file: File): Promise<SheetRows[]> {
  if (isDelimitedName(file.name)) return [{ name: baseName(file.name), rows: parseDelimited(await fileText(file)) }];
  const { default: readAll } = await loadWorkbookReader();
  const sheets = await readAll(file);
  return sheets.map((s) => ({ name: s.sheet, rows: sheetFromCells(s.data as unknown as Cell[][]) }));
}

/** A dry run's answer as the import endpoints give it. */
export interface DryRunAnswer {
  ok?: number;
  errors?: { row: number | string; message: string }[];
}

/**
 * The import gate: a clean dry run of exactly these rows opens the one real
 * import, which consumes it. Any other rows (or a second real import) find it
 * closed.
 */
export function createDryRunGate<R = unknown>() {
  let cleared: R | null = null;
  return {
    /** Records a dry run's outcome for `rows`; only a run without errors opens the gate. */
    record(rows: R, answer: DryRunAnswer) {
      cleared = (answer.errors ?? []).length === 0 ? rows : null;
    },
    /** Whether a real import of `rows` may go now. */
    isOpen(rows: R) {
      return cleared !== null && cleared === rows;
    },
    /** Takes the opening for `rows`: true once after a clean dry run of them, then false. */
    consume(rows: R) {
      if (cleared === null || cleared !== rows) return false;
      cleared = null;
      return true;
    },
    reset() {
      cleared = null;
    },
  };
}
export type DryRunGate<R = unknown> = ReturnType<typeof createDryRunGate<R>>;

/** An import error line as the pages show it. */
export const importErrorLine = (e: { row: number | string; message: string }) => `ردیف ${e.row}: ${e.message}`;

/**
 * The two-step import: a dry run of the rows; any error stops with the first
 * 20 error lines; else exactly one real import of the same rows.
 */
export async function importWithDryRun<R>(
  rows: R,
  send: (rows: R, dryRun: boolean) => Promise<DryRunAnswer>,
): Promise<{ errors: string[]; answer: DryRunAnswer | null }> {
  const gate = createDryRunGate<R>();
  const dry = await send(rows, true);
  gate.record(rows, dry);
  const errors = dry.errors ?? [];
  if (errors.length > 0) return { errors: errors.slice(0, 20).map(importErrorLine), answer: null };
  if (!gate.consume(rows)) return { errors: [], answer: null };
  return { errors: [], answer: await send(rows, false) };
}
