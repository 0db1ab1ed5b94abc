export { QueuePage, BOARD_COLUMNS, CARWASH_REFRESH_MS, type WashQueue, type WashTicket, type WashStatus } from "./QueuePage";
export { CARWASH_QUEUE_KEY } from "./queries";
