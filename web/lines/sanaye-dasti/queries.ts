import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import type { MoneyRequest, SettlementWrite } from "@/shared/settlement";
import { entityId, rialText, wireList, wireRecord } from "@/framework/value/wire";
import type { CraftPiece } from "./model";

/** A piece; a status the page has no badge for is drawn as it came. */
const pieceSchema = wireRecord<CraftPiece>({
  id: entityId,
  code: z.string(),
  title: z.string(),
  artist: z.string(),
  craftLabel: z.string(),
  city: z.string(),
  materials: z.string(),
  dimensions: z.string(),
  year: z.number().nullable(),
  mode: z.enum(["owned", "consignment"]),
  price: rialText,
  salePrice: rialText.nullish(),
  status: z.string(),
  artistDue: rialText.nullish(),
  verifyCode: z.string(),
});

export const ART_PIECES_KEY = ["art-pieces"] as const;

/** The pieces with their artist, price, status and what is still owed to the artist. */
export const artPiecesQuery = () =>
  queryOptions({ queryKey: ART_PIECES_KEY, queryFn: () => apiRead(wireList(pieceSchema), "/sanaye-dasti/pieces") });

export const WRITE_KEYS = [ART_PIECES_KEY];

/** POST /sanaye-dasti/pieces, settled: a piece bought outright from its maker (its `pieceBody`); `WRITE_KEYS` go stale after it. */
export const boughtPieceRequest = (body: Record<string, unknown>): MoneyRequest => ({ path: "/sanaye-dasti/pieces", body });

/** POST /sanaye-dasti/pieces: a piece taken on consignment, nothing paid now. */
export async function createPiece(qc: QueryClient, body: Record<string, unknown>): Promise<unknown> {
  const answer = await apiRequest("/sanaye-dasti/pieces", { method: "POST", body });
  await invalidateAfterWrite(qc, ...WRITE_KEYS);
  return answer;
}

/** POST /sanaye-dasti/pieces/{id}/sell, settled: the buyer and the price in whole rials as text. */
export const sellPieceRequest = (pieceId: string, body: { buyerId: string | number; price: string }): MoneyRequest => ({
  path: `/sanaye-dasti/pieces/${pieceId}/sell`,
  body: { ...body },
});

/** `boughtPieceRequest` settled, its payment lines under `payments`; `WRITE_KEYS` and the dashboard go stale after it. */
export const boughtPieceSettlement = (body: Record<string, unknown>): SettlementWrite => ({ ...boughtPieceRequest(body), member: "payments", invalidate: WRITE_KEYS });

/** `sellPieceRequest` settled, its payment lines under `payments`; `WRITE_KEYS` and the dashboard go stale after it. */
export const sellPieceSettlement = (pieceId: string, body: { buyerId: string | number; price: string }): SettlementWrite => ({ ...sellPieceRequest(pieceId, body), member: "payments", invalidate: WRITE_KEYS });

/** The maker of a consigned piece paid, settled: the lines under `payments`; the pieces go stale after it. */
export const piecePayoutSettlement = (pieceId: string): SettlementWrite => ({ path: `/sanaye-dasti/pieces/${pieceId}/payout`, body: {}, member: "payments", invalidate: WRITE_KEYS });
