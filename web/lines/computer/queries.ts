import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { BuildCheck, BuildPart, PartGroup } from "./BuildPage";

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
