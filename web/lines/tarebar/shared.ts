"use client";

import { useQuery } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { groupedNumber, readTypedNumber, type NumberFieldRule } from "@/framework/value";

/** The board's answer: the day's prices, and the produce list and settings of the market and waste pages. */
export const TAREBAR_BOARD_KEY = ["tarebar-board"] as const;
export const TAREBAR_WASTE_KEY = ["tarebar-waste"] as const;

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

export const fetchBoard = () => apiRequest<PriceBoard>("/tarebar/board");

export function useBoard() {
  return useQuery({ queryKey: TAREBAR_BOARD_KEY, queryFn: fetchBoard });
}

/** A weight or percentage: grouped, at most three decimals, Persian digits. */
export const measure = (value: number | null | undefined): string => groupedNumber(value ?? null);

/** Weights and percentages typed on the greengrocer pages: "/" and "٫" are points, grouping marks dropped. */
export const PRODUCE_DECIMAL: NumberFieldRule = { decimals: 6, slashDecimal: true };

/** A typed weight: its folded text and value, null when empty, undefined when it is no number. */
export function readWeight(text: string): { text: string; value: number } | null | undefined {
  const read = readTypedNumber(text, PRODUCE_DECIMAL);
  if (!read.ok) return undefined;
  return read.value === null ? null : { text: read.text, value: Number(read.text) };
}
