import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, DASHBOARD_KEY, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { EntityId } from "@/shared/vocabulary";

export interface JuiceFruit {
  id: EntityId;
  name: string;
  juice: string;
  fruitKg: number;
  juiceLiters: number;
  yield30: number | null;
  standard: number;
  costPerLiter30: string | null;
}

export const FRUITS_KEY = ["abmive-fruits"] as const;

const juiceFruitSchema = wireRecord<JuiceFruit>({
  id: entityId,
  name: z.string(),
  juice: z.string(),
  fruitKg: z.number(),
  juiceLiters: z.number(),
  yield30: z.number().nullable(),
  standard: z.number(),
  costPerLiter30: rialText.nullable(),
});

/** GET /abmive/fruits. */
export const fruitsQuery = () => queryOptions({ queryKey: FRUITS_KEY, queryFn: () => apiRead(wireList(juiceFruitSchema), "/abmive/fruits") });

/** What a pressing consumes and yields: the fruit's item, its kilos and the juice's litres. */
export interface PressBody {
  fruitItemId: string;
  kg: number | null;
  liters: number | null;
}

/** POST /abmive/juice: a pressing is recorded; the answer is its litres per kilo. */
export async function recordPressing(qc: QueryClient, body: PressBody): Promise<{ perKg: number }> {
  const answer = await apiRequest<{ perKg: number }>("/abmive/juice", { method: "POST", body });
  await invalidateAfterWrite(qc, FRUITS_KEY, DASHBOARD_KEY);
  return answer;
}
