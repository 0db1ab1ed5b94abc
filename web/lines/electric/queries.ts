import { apiRequest } from "@/frame/api";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";

/** A cable of the suggested section in stock: its price per metre and the metres left. */
export interface CableChoice {
  id: string;
  name: string;
  pricePerM: string;
  availableM: number | string;
}

export interface CableSuggestion {
  mm2: number;
  current: number;
  dropPct: number;
  breaker?: number | null;
  cables: CableChoice[];
}

/** What a cable is sized for: the load in watts, the run in metres, one phase or three. */
export interface SizingRequest {
  watts: number;
  lengthM: number;
  phase: 1 | 3;
}

/** POST /electric/suggest: the section, current, voltage drop and breaker for the load, with the cables of that section (a question; nothing is stored). */
export const suggestCable = (request: SizingRequest) => apiRequest<CableSuggestion>("/electric/suggest", { method: "POST", body: request });

/** POST /electric/cable-sale, sent with its payment lines: metres of a cable cut from its reel and sold. */
export const cableSaleRequest = (body: { personId: string; itemId: string; meters: number }): MoneyRequest => ({ path: "/electric/cable-sale", body });

/** `cableSaleRequest` settled, its payment lines under `payments`; `[]` and the dashboard go stale after it. */
export const cableSaleSettlement = (body: { personId: string; itemId: string; meters: number }): SettlementWrite => ({ ...cableSaleRequest(body), member: "payments", invalidate: [] });
