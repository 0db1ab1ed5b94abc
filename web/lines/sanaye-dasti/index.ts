export { PiecesPage, CRAFTS, PIECE_STATUSES, ART_PIECES_KEY, verifyAddress, pieceBody } from "./PiecesPage";
export type { CraftPiece, PieceMode, PieceForm } from "./PiecesPage";
export { SANAYE_DASTI_CONFIG, SANAYE_DASTI_DEMO, SANAYE_DASTI_LINE } from "./config";
