export { CutListPage } from "./CutListPage";
export { pieceOf, pieceValid } from "./model";
export { CHOOB_SETTINGS_KEY } from "./queries";
export type { CutPiece, PieceRow } from "./model";
export type { CutPlan, CutListSettings } from "./queries";
