import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, isoDateText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { fiscalYearReport } from "@/shared/account-lookups";
import type { AssetCategory, DepreciationRun, DepreciationScheduleRow, FixedAsset } from "./model";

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
