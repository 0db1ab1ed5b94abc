import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { BotChat, BotInfo, BotOrder } from "./BotsPage";

export const BOTS_KEY = ["bots"] as const;
export const botsQuery = () =>
  queryOptions({ queryKey: BOTS_KEY, queryFn: () => apiRead(wireList(wireRecord<BotInfo>({})), "/bots") });

export const ORDERS_KEY = ["bot-orders"] as const;
export const ordersQuery = () =>
  queryOptions({ queryKey: ORDERS_KEY, queryFn: () => apiRead(wireList(wireRecord<BotOrder>({ id: entityId })), "/bots/orders") });

export const CHATS_KEY = ["bots", "chats"] as const;
export const chatsQuery = () =>
  queryOptions({ queryKey: CHATS_KEY, queryFn: () => apiRead(wireList(wireRecord<BotChat>({ id: entityId })), "/bots/chats") });
