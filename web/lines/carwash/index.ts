export { QueuePage, BOARD_COLUMNS, CARWASH_QUEUE_KEY, CARWASH_REFRESH_MS, type WashQueue, type WashTicket, type WashStatus } from "./QueuePage";
