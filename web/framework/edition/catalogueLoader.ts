import type { BusinessLine } from "./catalogue";

/** The catalogue of business lines with its search, loaded on first use. */
export function loadBusinessLines(): Promise<{
  BUSINESS_LINES: readonly BusinessLine[];
  searchBusinessLines: (query: string, limit?: number) => BusinessLine[];
}> {
  return import("./catalogue");
}
