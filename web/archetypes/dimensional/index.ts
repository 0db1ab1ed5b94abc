export { DimensionalPage } from "./DimensionalPage";
export {
  cuttingView,
  parsePieces,
  metresToCm,
  ROLLS_KEY,
  REMNANTS_KEY,
  rollsKey,
  type RollList,
  type Roll,
  type Remnant,
  type CutResult,
} from "./model";
