export {
  ExpiryPage,
  LABANIAT_EXPIRY_KEY,
  type ExpiryBoard,
  type ExpiryRow,
  type ExpirySettings,
  type ExpiryState,
} from "./ExpiryPage";
