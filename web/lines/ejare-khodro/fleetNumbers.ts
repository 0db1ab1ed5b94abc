// The whole numbers the fleet's dialogs read (years, odometers, kilometres a day) and how kilometres are drawn.
import { groupedNumber, readTypedNumber } from "@/framework/value";

/** A whole number as typed, read by the count rule: null when the box is empty or refuses it. */
export const wholeOf = (text: string): number | null => {
  const reading = readTypedNumber(text, "count");
  return reading.ok && reading.value !== null ? Number(reading.value) : null;
};

/** Whether a whole number as typed reads (empty reads too). */
export const readsWhole = (text: string) => readTypedNumber(text, "count").ok;

export const km = (n: number) => groupedNumber(n, 0);
