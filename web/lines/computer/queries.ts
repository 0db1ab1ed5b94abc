import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import type { EntityId } from "@/shared/vocabulary";

export type PartType = "cpu" | "board" | "ram" | "gpu" | "storage" | "psu" | "case";

export interface PartItem {
  id: EntityId;
  name: string;
  /** Decimal text of whole rials. */
  price: string;
  socket: string | null;
  ramType: string | null;
  watts: number | string | null;
  stock: number;
}

export interface PartGroup {
  type: PartType;
  items: PartItem[];
}

export interface BuildPart {
  itemId: EntityId;
  qty: number;
}

export interface BuildCheck {
  watts: number;
  minPsu: number;
  errors: string[];
  warnings: string[];
}

export const PARTS_KEY = ["computer-parts"] as const;

// An empty price is read as no price.
const partGroupSchema = wireRecord<PartGroup>({
  type: z.string(),
  items: wireList(wireRecord({ id: entityId, name: z.string(), price: z.union([rialText, z.literal("")]) })),
});

/** GET /computer/parts, the parts by type. */
export const partsQuery = () => queryOptions({ queryKey: PARTS_KEY, queryFn: () => apiRead(wireList(partGroupSchema), "/computer/parts") });

const checkSchema = wireRecord<BuildCheck>({
  watts: z.number(),
  minPsu: z.number(),
  errors: z.array(z.string()),
  warnings: z.array(z.string()),
});

/** POST /computer/check: whether the chosen parts go together, and the power they need. Only reads. */
export const computerCheckQuery = (parts: BuildPart[] | null) =>
  queryOptions({
    queryKey: ["computer-check", parts],
    queryFn: () => apiRead(checkSchema, "/computer/check", { method: "POST", body: { parts } }),
  });

/** A build: the customer, the parts and their quantities, and the assembly fee in whole rials. */
export type BuildBody = { personId: string | undefined; parts: BuildPart[] | null; assemblyFee: string };

/** POST /computer/build as a sale, sent with its payment lines under one key. */
export const buildSaleRequest = (body: BuildBody): MoneyRequest => ({ path: "/computer/build", body: { ...body, mode: "sale" } });

/** POST /computer/build as a quotation: nothing is paid and nothing leaves the store; the answer carries its number. */
export async function quoteBuild(qc: QueryClient, body: BuildBody): Promise<unknown> {
  const answer = await apiRequest("/computer/build", { method: "POST", body: { ...body, mode: "quote" } });
  await invalidateAfterWrite(qc, PARTS_KEY);
  return answer;
}

/** `buildSaleRequest` settled, its payment lines under `payments`; `[PARTS_KEY]` and the dashboard go stale after it. */
export const buildSaleSettlement = (body: BuildBody): SettlementWrite => ({ ...buildSaleRequest(body), member: "payments", invalidate: [PARTS_KEY] });
