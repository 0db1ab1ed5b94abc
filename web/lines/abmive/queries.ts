import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { FRUITS_KEY } from "./JuicePage";
import type { JuiceFruit } from "./JuicePage";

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
