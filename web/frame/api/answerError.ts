import { UNREADABLE_REPLY } from "./client";

/**
 * Every answer of the service is read through a schema where it is fetched:
 * an answer that does not match fails like an unreachable service (the page's
 * error state with its retry), is reported once, and nothing downstream ever
 * sees an unchecked value.
 */
export class AnswerError extends Error {
  /** Where the answer came from (a path or a query's name), for the report. */
  readonly where: string;
  /** The first mismatches, as "path: message". */
  readonly issues: string[];

  constructor(where: string, issues: string[]) {
    super(UNREADABLE_REPLY);
    this.name = "AnswerError";
    this.where = where;
    this.issues = issues;
  }
}

type Reporter = (error: AnswerError) => void;

let reporter: Reporter | null = null;
const reported = new Set<string>();

/** The error reporter installs itself here; one report per place and load. */
export function setAnswerReporter(next: Reporter | null): void {
  reporter = next;
  reported.clear();
}

/** Reports a mismatch once per place and load (never throws). */
export function reportAnswerError(error: AnswerError): void {
  if (reported.has(error.where)) return;
  reported.add(error.where);
  try {
    reporter?.(error);
  } catch {
    // Reporting never takes the page down.
  }
}
