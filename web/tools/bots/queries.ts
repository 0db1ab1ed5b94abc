import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { BotChat, BotInfo, BotOrder } from "./model";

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

/** After a bot is connected, changed or cut off, or a chat unlinked: the bots' list (only it) and the chats go stale. */
export const botsWritten = (qc: QueryClient) =>
  Promise.all([qc.invalidateQueries({ queryKey: BOTS_KEY, exact: true }), qc.invalidateQueries({ queryKey: CHATS_KEY }), invalidateAfterWrite(qc)]);

/** POST /bots/connect: a bot of a platform connected with its token; answers the bot's user name. */
export const connectBot = (body: { platform: string; token: string }) =>
  apiRequest<{ username: string }>("/bots/connect", { method: "POST", body });

/** PUT /bots/{platform}: one of a bot's switches set (the page shows it at once and reads the list again after). */
export async function setBotFlag(platform: string, key: string, value: boolean): Promise<void> {
  await apiRequest(`/bots/${encodeURIComponent(platform)}`, { method: "PUT", body: { [key]: value } });
}

/** DELETE /bots/{platform}: the bot cut off, with every chat linked to it; then `botsWritten`. */
export async function disconnectBot(platform: string): Promise<void> {
  await apiRequest(`/bots/${encodeURIComponent(platform)}`, { method: "DELETE" });
}

/** POST /bots/orders/{id}: an order that came through a bot done or rejected; the customer is told. */
export async function decideBotOrder(id: string, status: "done" | "rejected"): Promise<void> {
  await apiRequest(`/bots/orders/${encodeURIComponent(id)}`, { method: "POST", body: { status } });
}

/** After an order is decided: the orders go stale. */
export const botOrderDecided = (qc: QueryClient) => invalidateAfterWrite(qc, ORDERS_KEY);

/** DELETE /bots/chats/{id}: a chat unlinked from the business; then `botsWritten`. */
export async function unlinkBotChat(id: string): Promise<void> {
  await apiRequest(`/bots/chats/${encodeURIComponent(id)}`, { method: "DELETE" });
}
