import { lineDecimal } from "@/framework/value";

/** One piece of the cut list, as sent. */
export interface CutPiece {
  w: number;
  h: number;
  count: number;
  edges: number;
}

/** A piece row as typed. */
export interface PieceRow {
  w: string;
  h: string;
  count: string;
  edges: string;
}

export const emptyRow = (): PieceRow => ({ w: "", h: "", count: "1", edges: "0" });

/** The piece a row stands for, or null when a field cannot be read. */
export function pieceOf(row: PieceRow): CutPiece | null {
  const w = lineDecimal(row.w);
  const h = lineDecimal(row.h);
  // Pieces are cut whole: a fraction is refused by the box.
  const count = lineDecimal(row.count, "lineCount");
  if (w === null || h === null || count === null) return null;
  const edges = Number(row.edges);
  return { w, h, count, edges: Number.isFinite(edges) ? edges : 0 };
}

/** A row is sent when its length, width and count are all above 0. */
export function pieceValid(row: PieceRow): boolean {
  const p = pieceOf(row);
  return p !== null && p.w > 0 && p.h > 0 && p.count > 0;
}
