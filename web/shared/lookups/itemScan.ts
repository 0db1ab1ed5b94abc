"use client";

import { useMemo } from "react";
import { errorText } from "@/frame/api";
import { useToast } from "@/frame/ui";
import { toLatinDigits } from "@/framework/value";

/** The notice of a scanned code no item has as its barcode or code. */
export const SCANNED_ITEM_NOT_FOUND = "کالا یافت نشد";

/** What a scan is matched against: the item's code and its barcodes. */
interface Scannable {
  code?: unknown;
  barcodes?: unknown;
}

/** The item whose barcode or code is exactly the typed text (a scanned code), if the answer holds one. */
export function exactCodeMatch<T extends Scannable>(text: string, items: readonly T[]): T | undefined {
  const code = toLatinDigits(text).trim();
  if (code === "") return undefined;
  const barcodes = (item: T) => (Array.isArray(item.barcodes) ? (item.barcodes as { barcode?: unknown }[]) : []);
  return (
    items.find((item) => barcodes(item).some((entry) => entry?.barcode === code)) ??
    items.find((item) => item.code === code)
  );
}

/** The unit a scanned barcode stands for (a pack's barcode), when it names one of the item's units; null for the main unit. */
export function scannedUnitId(item: Scannable & { units?: readonly { unitId: string }[] }, code: string): string | null {
  const scanned = toLatinDigits(code).trim();
  const entries = Array.isArray(item.barcodes) ? (item.barcodes as { barcode?: unknown; unitId?: unknown }[]) : [];
  const unitId = entries.find((entry) => entry?.barcode === scanned)?.unitId;
  return typeof unitId === "string" && (item.units ?? []).some((u) => u.unitId === unitId) ? unitId : null;
}

const isolated = (code: string) => `\u2066${code}\u2069`;

/**
 * What an item pick list needs to take scans (see `AsyncCombobox`): a scanned
 * code picks the item whose barcode or code it is exactly; a code that finds
 * none is a notice naming it, and one whose search failed a notice of the failure.
 */
export function useItemScan<T extends Scannable>() {
  const toast = useToast();
  return useMemo(
    () => ({
      pickOnEnter: exactCodeMatch<T>,
      onScanMiss: (code: string, error?: unknown) =>
        toast(error === undefined ? `${SCANNED_ITEM_NOT_FOUND}: ${isolated(code)}` : `${isolated(code)}: ${errorText(error)}`, "error"),
    }),
    [toast],
  );
}
