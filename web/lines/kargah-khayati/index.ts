export {
  CutsPage,
  GARMENT_CUTS_KEY,
  GARMENT_WS_KEY,
  cutPreview,
  metresText,
  type CutPreview,
  type CutSize,
  type GarmentCut,
  type SewingDispatch,
  type WorkshopBalance,
} from "./CutsPage";
