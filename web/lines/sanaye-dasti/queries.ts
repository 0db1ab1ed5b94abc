import { queryOptions } from "@tanstack/react-query";
import { apiRead } from "@/frame/api";
import { entityId, wireList, wireRecord } from "@/framework/value/wire";
import type { CraftPiece } from "./model";

export const ART_PIECES_KEY = ["art-pieces"] as const;
export const artPiecesQuery = () =>
  queryOptions({ queryKey: ART_PIECES_KEY, queryFn: () => apiRead(wireList(wireRecord<CraftPiece>({ id: entityId })), "/sanaye-dasti/pieces") });

export const WRITE_KEYS = [ART_PIECES_KEY];
