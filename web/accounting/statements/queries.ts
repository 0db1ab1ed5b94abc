import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { wireRecord } from "@/framework/value/wire";
import type { GroupOverview } from "./GroupPage";

const overviewSchema = wireRecord<GroupOverview>({
  companies: z.array(z.object({ tenantId: z.string(), name: z.string() }).passthrough()),
  missingFiscalYear: z.array(z.string()),
  consolidated: z.object({}).passthrough().nullable(),
});

/** The keys of the group overview (`all` reaches every date). */
export const groupKeys = { all: ["group"] as const, overview: (to: string) => ["group", to] as const };

/** Every business of the user up to a day, and the consolidated statements. */
export const groupOverviewQuery = (to: string) =>
  queryOptions({ queryKey: groupKeys.overview(to), queryFn: () => apiRead(overviewSchema, "/group/overview", { query: { to } }) });
