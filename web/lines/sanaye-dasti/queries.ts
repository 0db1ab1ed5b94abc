import { queryOptions } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead } from "@/frame/api";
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
