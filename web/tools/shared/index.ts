export { useReplyChange } from "./useReplyChange";
export { useOpenNewBusiness } from "./useOpenBusiness";
