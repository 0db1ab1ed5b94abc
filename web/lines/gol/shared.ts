import type { FlowerOrderStatus, FlowerOrderType } from "./model";

export const FLOWER_ORDERS_KEY = ["flower-orders"] as const;
export const GOL_FRESH_KEY = ["gol-fresh"] as const;

/** One flower order. */
export interface FlowerOrder {
  id: string;
  number: number;
  type: FlowerOrderType;
  status: FlowerOrderStatus;
  recipientName: string;
  recipientPhone: string | null;
  address: string | null;
  deliverAt: string;
  cardMessage: string | null;
  stems: Array<{ qty: number; name: string }>;
  customer: string;
  courier: string | null;
  total: string;
  remaining: string;
}

/** The service's quote of a new order. */
export interface FlowerQuote {
  total: string;
  minPrepay: string;
}

export const WRITE_KEYS = [FLOWER_ORDERS_KEY, GOL_FRESH_KEY];
