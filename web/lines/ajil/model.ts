export type RepackKind = "pack" | "roast";

/** One output of a conversion with its cost per package or per kilogram. */
export interface RepackLine {
  itemId: string;
  name: string;
  count: number;
  unitCost: string;
}

/** A stored conversion. */
export interface Repack {
  id: string;
  number: number | string;
  createdAt: string;
  kind: RepackKind;
  source: string;
  sourceKg: number;
  lines: RepackLine[];
  lossKg: number;
  lossPct: number;
  cost: string;
}

export interface RepackRequest {
  kind: RepackKind;
  sourceItemId: string;
  sourceKg: number;
  packagingItemId: string | null;
  outputs: Array<{ itemId: string; count: number }>;
}

export interface RepackPreview {
  sourceCost: string;
  packCost: string;
  outputKg: number;
  lossKg: number;
  lossPct: number;
  lines: RepackLine[];
}

export const AJIL_REPACKS_KEY = ["ajil-repacks"] as const;
