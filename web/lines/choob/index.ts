export { CutListPage, pieceOf, pieceValid, CHOOB_SETTINGS_KEY } from "./CutListPage";
export type { CutPiece, CutPlan, CutListSettings, PieceRow } from "./CutListPage";
