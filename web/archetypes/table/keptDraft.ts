import { z } from "zod";
import { keptAmount } from "@/frame/drafts";
import type { EntityId } from "@/shared/vocabulary";
import type { OrderType } from "@/framework/engines/tableService";
import type { CartLine } from "./orders";

/** What the hall has chosen: nothing, a table, an open order, or a new takeaway or delivery order. */
export type Selection =
  | { kind: "none" }
  | { kind: "table"; id: EntityId }
  | { kind: "order"; id: EntityId }
  | { kind: "new"; type: Exclude<OrderType, "dine-in"> };

/** What the hall keeps of what was typed and not yet sent to the kitchen. */
export interface HallDraft {
  selection: Selection;
  cart: CartLine[];
  address: string;
  zone: string;
}

/** The kept hall as read back: the cart lines without their keys. */
export const keptHallSchema = z.object({
  selection: z.discriminatedUnion("kind", [
    z.object({ kind: z.literal("none") }),
    z.object({ kind: z.literal("table"), id: z.string() }),
    z.object({ kind: z.literal("order"), id: z.string() }),
    z.object({ kind: z.literal("new"), type: z.enum(["takeaway", "delivery"]) }),
  ]),
  cart: z.array(
    z.object({
      item: z.object({ id: z.string(), name: z.string() }),
      qtyText: z.string(),
      note: z.string(),
      modifiers: z.array(z.object({ groupId: z.string(), options: z.array(z.string()) })),
      label: z.string(),
      extra: keptAmount,
    }),
  ),
  address: z.string(),
  zone: z.string(),
});

/** Only a cart is typing: a table chosen with nothing in it is not kept. */
export const nothingToSend = (d: HallDraft) => d.cart.length === 0;
