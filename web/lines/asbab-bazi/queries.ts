import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { ClubKid, ToyMatch } from "./model";

export const TOY_KIDS_KEY = ["toy-kids"] as const;

const kidSchema = wireRecord<ClubKid>({
  id: entityId,
  name: z.string(),
  age: z.number(),
  interests: z.string(),
  parent: z.string(),
  mobile: z.string(),
  next: z.string(),
  inDays: z.number(),
  reminded: z.boolean(),
});

/** GET /asbab-bazi/kids: the birthday club's children with their next birthday. */
export const toyKidsQuery = () => queryOptions({ queryKey: TOY_KIDS_KEY, queryFn: () => apiRead(wireList(kidSchema), "/asbab-bazi/kids") });

/** A toy found; its age range may be missing at either end. */
const toySchema = wireRecord<ToyMatch>({
  id: entityId,
  name: z.string(),
  brand: z.string(),
  batteries: z.string(),
  standard: z.boolean(),
  ageMin: z.number().nullish(),
  ageMax: z.number().nullish(),
  price: rialText,
  onHand: z.number(),
});

/** The toys in stock for a child's age within a budget (asked only once both are given). */
export const toyFinderQuery = (asked: { age: number; budget: string } | null) =>
  queryOptions({
    queryKey: ["toy-finder", asked?.age ?? null, asked?.budget ?? null],
    queryFn: () => apiRead(wireList(toySchema), "/asbab-bazi/finder", { query: { age: String(asked!.age), budget: asked!.budget } }),
  });
