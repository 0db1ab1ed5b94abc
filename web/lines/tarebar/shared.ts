"use client";

import { useQuery } from "@tanstack/react-query";
import { groupedNumber, readTypedNumber, type NumberFieldRule, NUMBER_RULES, RIAL_RULE } from "@/framework/value";
import { loadTarebarBoard, tarebarBoardQuery } from "./queries";
import { typedNumberOr } from "@/archetypes/shared/lineKit";
export { TAREBAR_BOARD_KEY, TAREBAR_WASTE_KEY } from "./queries";

export interface PriceBoardRow {
  itemId: string;
  name: string;
  category: string;
  boxKg?: number | null;
  stockKg: number;
  avgCostPerKg: string;
  previous?: string | null;
  /** "0" when there is no suggestion. */
  suggested: string;
  price: string;
  wasteRate30: number;
}

export interface PriceBoardSettings {
  wastePct: number;
  marginPct: number;
  roundTo: string;
  commissionPct: number;
}

export interface PriceBoard {
  rows: PriceBoardRow[];
  settings: PriceBoardSettings;
}

/** The board's fetcher, for the settings form that shares the board's answer. */
export const fetchBoard = loadTarebarBoard;

export function useBoard() {
  return useQuery(tarebarBoardQuery());
}

/** A weight or percentage: grouped, at most three decimals, Persian digits. */
export const measure = (value: number | null | undefined): string => groupedNumber(value ?? null);

/** Weights and percentages typed on the greengrocer pages: "/" and "٫" are points, grouping marks dropped. */
export const PRODUCE_DECIMAL: NumberFieldRule = NUMBER_RULES.lineMeasure;

/** A typed weight: its folded text and value, null when empty, undefined when it is no number. */
export function readWeight(text: string): { text: string; value: number } | null | undefined {
  const read = readTypedNumber(text, PRODUCE_DECIMAL);
  if (!read.ok) return undefined;
  return read.value === null ? null : { text: read.text, value: Number(read.text) };
}

export const GRADES = ["درجه یک", "درجه دو", "درجه سه"] as const;

export type SettingsForm = Record<keyof PriceBoardSettings, string>;

/** The settings as the service takes them: percentages as numbers (empty 0), the multiple as its folded text. */
export function settingsBody(form: SettingsForm) {
  const roundTo = readTypedNumber(form.roundTo, RIAL_RULE);
  return {
    wastePct: typedNumberOr(form.wastePct, PRODUCE_DECIMAL, 0) ?? 0,
    marginPct: typedNumberOr(form.marginPct, PRODUCE_DECIMAL, 0) ?? 0,
    roundTo: roundTo.ok ? roundTo.text : "",
    commissionPct: typedNumberOr(form.commissionPct, PRODUCE_DECIMAL, 0) ?? 0,
  };
}
