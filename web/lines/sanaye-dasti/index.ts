export { HandicraftsPage, CRAFTS, PIECE_STATUSES, ART_PIECES_KEY, verifyAddress, pieceBody } from "./HandicraftsPage";
export type { CraftPiece, PieceMode, PieceForm } from "./HandicraftsPage";
export { SANAYE_DASTI_CONFIG, SANAYE_DASTI_DEMO, SANAYE_DASTI_LINE } from "./config";
