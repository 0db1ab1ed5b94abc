import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import { entityId, wireRecord } from "@/framework/value/wire";
import type { FabricStock } from "./model";

export const PARCHE_FABRICS_KEY = ["parche-fabrics"] as const;

const fabricSchema = wireRecord<FabricStock>({
  id: entityId,
  rolls: z.array(z.object({ id: entityId, status: z.string() }).passthrough()),
});
const fabricsSchema = wireRecord<{ fabrics?: FabricStock[] | null }>({ fabrics: z.array(fabricSchema).nullable().optional() });

/** The fabrics with their rolls and remnants. */
export const parcheFabricsQuery = () => queryOptions({ queryKey: PARCHE_FABRICS_KEY, queryFn: () => apiRead(fabricsSchema, "/parche/fabrics") });

/** A fabric sale: metres cut from each fabric's stock, and remnant rolls sold whole. */
export interface FabricSaleBody {
  personId: string | number;
  lines: Array<{ itemId: string | number; meters: number }>;
  remnantRollIds: Array<string | number>;
}

/** POST /parche/sell, settled (its payments in `payments`); the fabric stock goes stale after it. */
export const fabricSaleRequest = (body: FabricSaleBody): MoneyRequest => ({ path: "/parche/sell", body: { ...body } });

/** `fabricSaleRequest` settled, its payment lines under `payments`; `[PARCHE_FABRICS_KEY]` and the dashboard go stale after it. */
export const fabricSaleSettlement = (body: FabricSaleBody): SettlementWrite => ({ ...fabricSaleRequest(body), member: "payments", invalidate: [PARCHE_FABRICS_KEY] });
