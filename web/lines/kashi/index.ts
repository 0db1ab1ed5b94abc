export { LotsPage, KASHI_LOTS_KEY, type TileStock, type TileLot } from "./LotsPage";
export { cartonsFor, tileAreas, type CartonResult } from "./model";
export { KASHI_CONFIG, KASHI_DEMO, KASHI_LINE, TILE_GRADES } from "./config";
