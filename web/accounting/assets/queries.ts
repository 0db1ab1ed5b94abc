import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { fiscalYearReport } from "@/shared/account-lookups";
import type { AssetCategory, DepreciationRun, DepreciationScheduleRow, FixedAsset, FundingMode } from "./model";

const text = z.string();

const categoryListSchema = wireList(wireRecord<AssetCategory>({ key: text, name: text }));
const assetListSchema = wireList(
  wireRecord<FixedAsset>({ id: entityId, code: text, name: text, cost: rialText, accumulated: rialText, status: text }),
);
const runListSchema = wireList(
  wireRecord<DepreciationRun>({ id: entityId, periodStart: isoDateText, periodEnd: isoDateText, total: rialText, status: text }),
);

/** The keys of the fixed-asset register. */
export const assetKeys = {
  categories: ["asset-categories"] as const,
  assets: ["fixed-assets"] as const,
  runs: ["dep-runs"] as const,
};

export const assetCategoriesQuery = () =>
  queryOptions({ queryKey: assetKeys.categories, queryFn: () => apiRead(categoryListSchema, "/fixed-assets/categories") });

export const assetsQuery = () => queryOptions({ queryKey: assetKeys.assets, queryFn: () => apiRead(assetListSchema, "/fixed-assets") });

export const depreciationRunsQuery = () =>
  queryOptions({ queryKey: assetKeys.runs, queryFn: () => apiRead(runListSchema, "/fixed-assets/runs") });

/** The year's depreciation schedule, asset by asset. */
export const depreciationSchedule = fiscalYearReport(
  "dep-schedule",
  "/fixed-assets/schedule",
  wireList(wireRecord<DepreciationScheduleRow>({ id: entityId, code: text, name: text, cost: rialText, bookValue: rialText })),
);

/** The body of POST /fixed-assets. Amounts in rials; the optional members are left out when not given. */
export interface NewAssetBody {
  name: string;
  categoryKey: string;
  cost: bigint | null;
  salvage?: bigint;
  openingAccum?: bigint;
  acquiredAt: string;
  inServiceAt?: string;
  location: string;
  custodian: string;
  serialNo: string | null;
  /** How the purchase is booked: the vendor's payable, another account, or an opening balance. */
  funding: { mode: FundingMode; personId: string | null; accountId: string | null };
}

/** POST /fixed-assets: registers an asset and books its purchase. */
export async function createAsset(qc: QueryClient, body: NewAssetBody): Promise<void> {
  await apiRequest("/fixed-assets", { method: "POST", body });
  await invalidateAfterWrite(qc, assetKeys.assets);
}

/** The body of POST /fixed-assets/{id}/dispose. */
export interface DisposeAssetBody {
  type: "sale" | "scrap";
  date: string;
  amount: bigint;
  personId: string | null;
  accountId: string | null;
}

/** POST /fixed-assets/{id}/dispose: sells or scraps an asset; the answer's `gain` is negative for a loss. */
export async function disposeAsset(qc: QueryClient, id: string, body: DisposeAssetBody): Promise<{ gain: string | number }> {
  const answer = await apiRequest<{ gain: string | number }>(`/fixed-assets/${encodeURIComponent(id)}/dispose`, { method: "POST", body });
  await invalidateAfterWrite(qc, assetKeys.assets);
  return answer;
}

/** The runs and the assets' book values change together. */
const runsWritten = (qc: QueryClient) => invalidateAfterWrite(qc, assetKeys.runs, assetKeys.assets);

/** POST /fixed-assets/runs: books the depreciation of every asset up to `periodEnd`. */
export async function runDepreciation(qc: QueryClient, body: { periodEnd: string }): Promise<{ count: number }> {
  const answer = await apiRequest<{ count: number }>("/fixed-assets/runs", { method: "POST", body });
  await runsWritten(qc);
  return answer;
}

/** POST /fixed-assets/runs/{id}/reverse: reverses the voucher of the latest final run. */
export async function reverseDepreciationRun(qc: QueryClient, id: string): Promise<void> {
  await apiRequest(`/fixed-assets/runs/${encodeURIComponent(id)}/reverse`, { method: "POST" });
  await runsWritten(qc);
}
