import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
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
