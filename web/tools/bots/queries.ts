import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { BotChat, BotInfo, BotOrder } from "./BotsPage";

export const BOTS_KEY = ["bots"] as const;
const botInfoSchema = wireRecord<BotInfo>({
  platform: z.string(),
  label: z.string(),
  username: z.string(),
  link: z.string(),
  enabled: z.boolean(),
  sendInvoices: z.boolean(),
  acceptOrders: z.boolean(),
  customers: z.number(),
  staff: z.number(),
});

export const botsQuery = () =>
  queryOptions({ queryKey: BOTS_KEY, queryFn: () => apiRead(wireList(botInfoSchema), "/bots") });

/** An order sent to the bot; a status the page has no badge for is shown as it came. */
const botOrderSchema = wireRecord<BotOrder>({
  id: entityId,
  personName: z.string(),
  mobile: z.string(),
  text: z.string(),
  createdAt: z.string(),
  status: z.string(),
});

const botChatSchema = wireRecord<BotChat>({
  id: entityId,
  name: z.string(),
  mobile: z.string(),
  kind: z.string(),
  platform: z.string(),
  lastSeenAt: z.string().nullable(),
});

export const ORDERS_KEY = ["bot-orders"] as const;
export const ordersQuery = () => queryOptions({ queryKey: ORDERS_KEY, queryFn: () => apiRead(wireList(botOrderSchema), "/bots/orders") });

export const CHATS_KEY = ["bots", "chats"] as const;
export const chatsQuery = () => queryOptions({ queryKey: CHATS_KEY, queryFn: () => apiRead(wireList(botChatSchema), "/bots/chats") });
