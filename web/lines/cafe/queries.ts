import { queryOptions, useQueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { TABLE_ORDERS_KEY } from "@/archetypes/table";
import { entityId, quantityText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { CAFE_BOARD_KEY, type CafeBoard, type PlayItem } from "./model";

const boardSchema = wireRecord<CafeBoard>({
  settings: wireRecord({ roundMinutes: z.number(), minMinutes: z.number() }),
  tables: wireList(
    wireRecord({ id: entityId, name: z.string(), area: z.string(), session: wireRecord({ ratePerHour: rialText }).nullable().optional() }),
  ),
  /** An item's sale price as the item list writes it (decimal text); one not set reads as 0 an hour. */
  playItems: wireList(wireRecord<PlayItem>({ id: entityId, name: z.string(), salePrice: quantityText.nullish() })),
});

/** GET /cafe/board: the timer's settings, the game tables with their running games, the play items. */
export const cafeBoardQuery = () => queryOptions({ queryKey: CAFE_BOARD_KEY, queryFn: () => apiRead(boardSchema, "/cafe/board") });

/** Posts a write to the game board; the board and the tables' orders are read again after it. */
export function useBoardWrite() {
  const qc = useQueryClient();
  return async (path: string, body?: unknown) => {
    const answer = await apiRequest<unknown>(path, { method: "POST", body });
    await invalidateAfterWrite(qc, CAFE_BOARD_KEY, TABLE_ORDERS_KEY);
    return answer;
  };
}
