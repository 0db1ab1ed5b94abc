import { formatMeasure } from "@/framework/value";

/** A tint formula kept for a customer, for its reference volume. */
export interface TintFormula {
  id: string;
  code: string;
  name: string;
  personId: string | null;
  customer: string;
  base: string;
  liters: number | string;
  uses: number;
  colorants: Array<{ itemId: string; name: string; ml: number | string }>;
}

/** The service's answer to a mix posted as a quote or a sale. */
export interface MixDocument {
  type: string;
  number: number | string;
  total: string;
}


/** Volumes: at most two fraction digits, grouped. */
export const volume = (v: number | string) => formatMeasure(v, { maxDecimals: 2, grouped: true });
