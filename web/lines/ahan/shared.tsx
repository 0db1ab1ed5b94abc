"use client";

import type { ReactNode } from "react";
import { LineGate } from "@/frame/ui";
import { toLatinDigits, type RialAmount } from "@/framework/value";

/** The line's configuration and demo data: a chunk of their own, checked as the page loads. */
const loadLine = () => import("./config").then((m) => m.AHAN_LINE);

/** The daily price board, shared by the board and the loading notes' section choices. */
export const AHAN_BOARD_KEY = ["ahan-board"] as const;
export const AHAN_LOADINGS_KEY = "ahan-loadings";
export const AHAN_RISK_KEY = ["ahan-risk"] as const;
export const AHAN_SETTINGS_KEY = ["ahan-settings"] as const;

/** One row of the daily price board. */
export interface SteelBoardRow {
  itemId: string;
  category: string;
  name: string;
  code: string;
  pieceKg: string;
  pieceUnit: string;
  pricePerKg: string;
  previousPerKg: string | null;
  changedAt: string | null;
  pricePerPiece: string;
  pricePerTon: string;
  stockPieces: number;
  stockKg: string;
}

/** A rial amount from the wire; null when it is missing or no whole number. */
export function rials(value: string | number | null | undefined): RialAmount | null {
  if (value === null || value === undefined) return null;
  const text = String(value).trim();
  return /^-?\d+$/.test(text) ? BigInt(text) : null;
}

/** The steel pages stop with the checker's error when the line's configuration or demo data fail their check. */
export function SteelLine({ children }: { children: ReactNode }) {
  return <LineGate line={loadLine}>{children}</LineGate>;
}

export type RiskLevel = "low" | "medium" | "high" | "blocked";

export interface CustomerRisk {
  person: { id: string; displayName: string; mobile: string | null };
  level: RiskLevel;
  levelLabel: string;
  reasons: string[];
  balance: string;
  chequesInHand: string;
  exposure: string;
  ratio: number | null;
  limit: string | null;
  available: string | null;
  bounced: number;
  overdueDays: number | null;
}

export interface SteelSettings {
  risk: { blockBounced: number; blockOverdueDays: number; includeCheques: boolean };
  cutFee: string;
  [member: string]: unknown;
}

/** A rule count as typed: Persian digits read, and never below 1 (empty, 0 or no number reads 1). */
export function atLeastOne(text: string): number {
  const n = Number(toLatinDigits(text).trim());
  if (text.trim() === "" || !Number.isFinite(n)) return 1;
  return Math.max(1, Math.trunc(n));
}
