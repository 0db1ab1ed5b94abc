/**
 * Schemas of the values the service sends, as the value conventions fix them:
 * ids as text, money as whole rials in decimal text, quantities as decimal
 * text, days as ISO dates. The models' own schemas are built from these.
 */

import { z, type ZodRawShape, type ZodTypeAny } from "zod";
import { SERVICE_RIAL_PATTERN } from "./money";

/** What a schema reads: any answer in, `T` out. */
type Reading<T> = z.ZodType<T, z.ZodTypeDef, unknown>;

/** The id of a record of the service. */
export const entityId = z.string();

/** A `RialAmount` on the wire: optional "-" then digits, no more than any real amount has (40). */
export const rialText = z.string().regex(SERVICE_RIAL_PATTERN, "مبلغ ریالی نیست");

/** A `RialAmount`, or empty text where the service has none yet (a price set only once sold). */
export const rialTextOrEmpty = z.union([rialText, z.literal("")]);

/** A quantity on the wire: decimal text ("2", "2.500", "-0.25"). */
export const quantityText = z.string().regex(/^-?\d+(\.\d+)?$/, "مقدار عددی نیست");

/** A quantity where the reader also takes a plain number (decimal text or a finite number). */
export const quantityValue = z.union([quantityText, z.number().finite()]);

/** A calendar day; only the first ten characters (yyyy-mm-dd) are read, a time may follow. */
export const isoDateText = z.string().regex(/^\d{4}-\d{2}-\d{2}/, "تاریخ نیست");

/** The members of `T` a record's schema may name. */
export type WireFields<T> = { [K in keyof T]?: ZodTypeAny };

/** The members `T` names itself (an index signature names none). */
type NamedKey<T> = keyof { [K in keyof T as string extends K ? never : number extends K ? never : symbol extends K ? never : K]: unknown };

/** At least one named member: a record's schema checks something. */
type SomeMember<T> = { [K in NamedKey<T>]-?: { [P in K]-?: unknown } }[NamedKey<T>];

/** What an unnamed record's shape reads as. */
type ShapeOutput<S extends ZodRawShape> = z.objectOutputType<S, ZodTypeAny, "passthrough">;

/**
 * A record of the service read as `T`: the members in `shape` are checked (the
 * ones the program reads); every other member is kept as it came, unchecked.
 * The shape names at least one member, and only members of `T`: an empty
 * shape would pass any object as `T` and leave the page to fail on a missing
 * member, so it does not compile (nor run). Without `T`, the record reads as
 * its shape says.
 */
export function wireRecord<S extends ZodRawShape>(shape: S & SomeMember<S>): Reading<ShapeOutput<S>>;
export function wireRecord<T>(shape: WireFields<T> & SomeMember<T>): Reading<T>;
export function wireRecord(shape: Partial<ZodRawShape>): ZodTypeAny {
  if (Object.keys(shape).length === 0) throw new Error("wireRecord: a record's schema names the members the program reads");
  return z.object(shape as ZodRawShape).passthrough();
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
