export { TAREBAR_CONFIG, TAREBAR_DEMO, TAREBAR_LINE } from "./config";
export {
  TAREBAR_BOARD_KEY,
  TAREBAR_WASTE_KEY,
  useBoard,
  readWeight,
  PRODUCE_DECIMAL,
  type PriceBoard,
  type PriceBoardRow,
  type PriceBoardSettings,
} from "./shared";
export { BoardPage, GRADES, settingsBody, wasteTone } from "./BoardPage";
export { MarketPage, type MarketPreview } from "./MarketPage";
export { WastePage, rateTone, shrinkage } from "./WastePage";
export type { WasteReport } from "./queries";
