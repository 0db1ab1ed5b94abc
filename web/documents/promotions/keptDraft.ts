import { z } from "zod";
import { PROMOTION_KINDS } from "@/framework/promotions";
import { keptAmount } from "@/frame/drafts";

/** The promotion editor's kept typing, read back as its form. */
export const keptPromotionSchema = z.object({
  name: z.string(),
  kind: z.enum(PROMOTION_KINDS),
  allItems: z.boolean(),
  items: z.array(z.object({ id: z.string(), name: z.string() })),
  categoryIds: z.array(z.string()),
  percent: z.string(),
  amount: keptAmount.nullable(),
  buyQty: z.string(),
  getQty: z.string(),
  minTotal: keptAmount.nullable(),
  tiers: z.array(z.object({ minQty: z.string(), percent: z.string() })),
  membersOnly: z.boolean(),
  startsOn: z.string().nullable(),
  endsOn: z.string().nullable(),
  weekdays: z.array(z.number().int()),
  from: z.string(),
  to: z.string(),
  priority: z.string(),
  isActive: z.boolean(),
});
