import { formatJalali } from "@/framework/value";

export type FurnitureStage = "ordered" | "frame" | "upholstery" | "finishing" | "ready" | "delivered";

/** One made-to-order job. */
export interface FurnitureOrder {
  id: string;
  number: number;
  model: string;
  qty: number;
  customer: string;
  address: string;
  fabric: string;
  color: string;
  status: FurnitureStage | "cancelled";
  statusLabel: string;
  late: boolean;
  progress: number;
  dueAt: string;
  estimate?: string | null;
  total: string;
  deposit: string;
  remaining: string;
}

/** The service's quote of a new order. */
export interface FurnitureQuote {
  total: string;
  minDeposit: string;
  readyBy: string;
}

export const day = (instant: string) => formatJalali(new Date(instant), "d MMMM");
