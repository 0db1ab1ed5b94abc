import type { RugWashStatus } from "./model";
export const RUGS_KEY = ["rugs"] as const;
export const RUG_WASHES_KEY = ["rug-washes"] as const;
export const FARSH_SETTINGS_KEY = ["farsh-settings"] as const;

export const muted = "text-xs text-gray-600 dark:text-gray-400";

/** The washing rates per square metre and the minimum charge per rug. */
export interface RugWashRates {
  wash: string;
  "wash-repair": string;
  fringe: string;
  minCharge: string;
}

/** One washing order. */
export interface RugWash {
  id: string;
  number: number;
  customer: string;
  address: string;
  rugs: Array<{ label: string; size: string; charge: string }>;
  area: number | string;
  dueAt: string;
  total: string;
  status: RugWashStatus;
}

/** One rug of the register. */
export interface Rug {
  id: string;
  code: string;
  title: string;
  city: string;
  design: string;
  colors: string;
  size: string;
  widthCm: number;
  lengthCm: number;
  area: number;
  materialLabel: string;
  raj: number | null;
  knots: number | null;
  price: string;
  salePrice: string | null;
  perM2: string;
  buyPrice: string;
  status: "stock" | "sold";
  profit: string | null;
}

export const WRITE_KEYS = [RUG_WASHES_KEY];

/** What a rug is priced at: its sale price once sold, else its list price. */
export const shownPrice = (rug: Rug) => (rug.status === "sold" && rug.salePrice !== null ? rug.salePrice : rug.price);
