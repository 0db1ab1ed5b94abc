export {
  FilesPage,
  ESTATE_BOARD_KEY,
  DEAL_LABELS,
  PROPERTY_TYPES,
  FEATURES,
  agentShareBp,
  matchTone,
  splitDistricts,
  type DealType,
  type EstateBoard,
  type EstateFile,
  type EstateMatch,
  type EstateRenewal,
  type EstateSeeker,
} from "./FilesPage";
export { AMLAK_CONFIG, AMLAK_DEMO, AMLAK_LINE } from "./config";
