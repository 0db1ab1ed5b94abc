import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { ClubKid, KidGender, ToyMatch } from "./model";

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

/** A child joining the club: the parent, the name, the birth date, the gender ("" when not chosen), and interests when written. */
export interface KidBody {
  personId: string;
  name: string;
  birthDate: string | null;
  gender: KidGender;
  interests?: string;
}

/** POST /asbab-bazi/kids: a child joins the club. */
export async function enrolKid(qc: QueryClient, body: KidBody): Promise<void> {
  await apiRequest("/asbab-bazi/kids", { method: "POST", body });
  await invalidateAfterWrite(qc, TOY_KIDS_KEY);
}

/** POST /asbab-bazi/kids/remind: birthday messages for the coming days; the answer counts the children due and the messages sent. */
export async function remindBirthdays(qc: QueryClient, withinDays: number): Promise<{ candidates: number; sent: number }> {
  const answer = await apiRequest<{ candidates: number; sent: number }>("/asbab-bazi/kids/remind", { method: "POST", body: { withinDays } });
  await invalidateAfterWrite(qc, TOY_KIDS_KEY);
  return answer;
}

/** DELETE /asbab-bazi/kids/{id}: the child leaves the club. */
export async function removeKid(qc: QueryClient, id: ClubKid["id"]): Promise<void> {
  await apiRequest(`/asbab-bazi/kids/${id}`, { method: "DELETE" });
  await invalidateAfterWrite(qc, TOY_KIDS_KEY);
}
