import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { ClubKid, ToyMatch } from "./model";

export const TOY_KIDS_KEY = ["toy-kids"] as const;

/** GET /asbab-bazi/kids, kept as sent; the page reads its members. */
export const toyKidsQuery = () => queryOptions({ queryKey: TOY_KIDS_KEY, queryFn: () => apiRead(wireList(wireRecord<ClubKid>({ id: entityId })), "/asbab-bazi/kids") });

const toySchema = wireRecord<ToyMatch>({ id: entityId, name: z.string(), price: rialText, onHand: z.number() });

/** The toys in stock for a child's age within a budget (asked only once both are given). */
export const toyFinderQuery = (asked: { age: number; budget: string } | null) =>
  queryOptions({
    queryKey: ["toy-finder", asked?.age ?? null, asked?.budget ?? null],
    queryFn: () => apiRead(wireList(toySchema), "/asbab-bazi/finder", { query: { age: String(asked!.age), budget: asked!.budget } }),
  });
