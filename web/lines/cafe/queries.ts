import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { z } from "zod";
import { apiRead, apiRequest, invalidateAfterWrite } from "@/frame/api";
import { TABLE_ORDERS_KEY } from "@/archetypes/table";
import { entityId, quantityText, rialText, wireList, wireRecord } from "@/framework/value/wire";
import { CAFE_BOARD_KEY, type CafeBilling, type CafeBoard, type CafeGame, type CafeTable, type PlayItem } from "./model";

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

/** Marks the game board and the tables' orders stale after a write to a game. */
const boardWritten = (qc: QueryClient) => invalidateAfterWrite(qc, CAFE_BOARD_KEY, TABLE_ORDERS_KEY);

/** A game started on a table: the play item it is billed by, the players, and the game's name. */
export interface StartGameBody {
  tableId: CafeTable["id"];
  playItemId: string;
  players: number;
  game: string;
}

/** POST /cafe/sessions: a game's timer starts on the table. */
export async function startGame(qc: QueryClient, body: StartGameBody): Promise<void> {
  await apiRequest("/cafe/sessions", { method: "POST", body });
  await boardWritten(qc);
}

/** POST /cafe/sessions/{id}: the game is paused or resumed, or its players change. */
export async function changeGame(
  qc: QueryClient,
  id: CafeGame["id"],
  body: { action: "pause" | "resume" } | { action: "players"; players: number },
): Promise<void> {
  await apiRequest(`/cafe/sessions/${id}`, { method: "POST", body });
  await boardWritten(qc);
}

/** POST /cafe/sessions/{id}/stop: the game ends and its billed minutes go on the table's order. */
export async function stopGame(qc: QueryClient, id: CafeGame["id"]): Promise<{ billedMinutes?: number } | null> {
  const answer = await apiRequest<{ billedMinutes?: number } | null>(`/cafe/sessions/${id}/stop`, { method: "POST" });
  await boardWritten(qc);
  return answer;
}

/** The game timer's rules: minutes rounded up to, the least minutes billed, and whether a game is billed per person or per table. */
export interface CafeSettingsBody {
  roundMinutes: number;
  minMinutes: number;
  billing: CafeBilling;
}

/** PUT /cafe/settings: the timer's rules; the board and the tables' orders are read again after it. */
export async function saveCafeSettings(qc: QueryClient, body: CafeSettingsBody): Promise<void> {
  await apiRequest("/cafe/settings", { method: "PUT", body });
  await boardWritten(qc);
}
