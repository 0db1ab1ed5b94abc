import type { QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRequest, invalidateAfterWrite } from "@/frame/api";
import { COST_CENTERS_KEY, PROJECTS_KEY, fiscalYearReport } from "@/shared/account-lookups";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";

export interface DimensionRow {
  /** Null for the lines that carry no cost centre or project. */
  id: string | null;
  name: string;
  revenue: string;
  cogs: string;
  expense: string;
  profit: string;
}

/** Profit and loss of the fiscal year by cost centre or project. */
export const dimensionReport = fiscalYearReport(
  "dimension-report",
  "/finance/dimension-report",
  wireList(wireRecord<DimensionRow>({ id: entityId.nullable(), name: z.string(), revenue: rialText })),
);

/** Cost centres and projects: where each lives on the service and the key of its list. */
export const DIMENSIONS = {
  costCenter: { path: "/accounting/cost-centers", key: COST_CENTERS_KEY },
  project: { path: "/accounting/projects", key: PROJECTS_KEY },
} as const;

export type Dimension = keyof typeof DIMENSIONS;

/** POST /accounting/cost-centers or /accounting/projects: a new entry with its code and name. */
export async function addDimension(qc: QueryClient, dimension: Dimension, body: { code: string; name: string }): Promise<void> {
  const { path, key } = DIMENSIONS[dimension];
  await apiRequest(path, { method: "POST", body });
  await invalidateAfterWrite(qc, key);
}

/** PATCH /accounting/cost-centers/{id} or /accounting/projects/{id}: turns an entry on or off. */
export async function setDimensionActive(qc: QueryClient, dimension: Dimension, id: string, body: { isActive: boolean }): Promise<void> {
  const { path, key } = DIMENSIONS[dimension];
  await apiRequest(`${path}/${encodeURIComponent(id)}`, { method: "PATCH", body });
  await invalidateAfterWrite(qc, key);
}
