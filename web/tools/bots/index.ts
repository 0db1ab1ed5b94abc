export { BotsPage, BOTS_KEY, CHATS_KEY, type BotInfo, type BotChat, type BotOrder } from "./BotsPage";
