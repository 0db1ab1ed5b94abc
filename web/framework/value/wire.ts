/**
 * Schemas of the values the service sends, as the value conventions fix them:
 * ids as text, money as whole rials in decimal text, quantities as decimal
 * text, days as ISO dates. The models' own schemas are built from these.
 */

import { z, type ZodRawShape } from "zod";
import { SERVICE_RIAL_PATTERN } from "./money";

/** What a schema reads: any answer in, `T` out. */
type Reading<T> = z.ZodType<T, z.ZodTypeDef, unknown>;

/** The id of a record of the service. */
export const entityId = z.string();

/** A `RialAmount` on the wire: optional "-" then digits, no more than any real amount has (40). */
export const rialText = z.string().regex(SERVICE_RIAL_PATTERN, "مبلغ ریالی نیست");

/** A quantity on the wire: decimal text ("2", "2.500", "-0.25"). */
export const quantityText = z.string().regex(/^-?\d+(\.\d+)?$/, "مقدار عددی نیست");

/** A quantity where the reader also takes a plain number (decimal text or a finite number). */
export const quantityValue = z.union([quantityText, z.number().finite()]);

/** A calendar day; only the first ten characters (yyyy-mm-dd) are read, a time may follow. */
export const isoDateText = z.string().regex(/^\d{4}-\d{2}-\d{2}/, "تاریخ نیست");

/**
 * A record of the service read as `T`: the members in `shape` are checked (the
 * ones the program reads); every other member is kept as it came, unchecked.
 */
export function wireRecord<T>(shape: ZodRawShape): Reading<T> {
  return z.object(shape).passthrough() as unknown as Reading<T>;
}

/** A plain array of records. */
export function wireList<T>(record: Reading<T>): Reading<T[]> {
  return z.array(record);
}

/** A paged list answer {items, total}; only `items` is read. */
export function wirePage<T>(record: Reading<T>): Reading<{ items: T[]; total: number }> {
  return z.object({ items: z.array(record), total: z.number().optional() }).passthrough() as unknown as Reading<{
    items: T[];
    total: number;
  }>;
}
