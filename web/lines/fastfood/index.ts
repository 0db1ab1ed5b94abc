export { QueuePage, type QueueOrder, type QueueSettings } from "./QueuePage";
