export { useReplyChange } from "./useReplyChange";
