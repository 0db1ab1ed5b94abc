"use client";

import { useQuery } from "@tanstack/react-query";
import { apiRequest } from "@/frame/api";
import { groupedNumber } from "@/framework/value";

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
