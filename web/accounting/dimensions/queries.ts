import { z } from "zod";
import { fiscalYearReport } from "@/shared/account-lookups";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { DimensionRow } from "./DimensionsPage";

/** Profit and loss of the fiscal year by cost centre or project. */
export const dimensionReport = fiscalYearReport(
  "dimension-report",
  "/finance/dimension-report",
  wireList(wireRecord<DimensionRow>({ id: entityId.nullable(), name: z.string(), revenue: rialText })),
);
